/*
 * Tests the door sheet inside the real application over the hand-worked wardrobe built through the
 * real engine. The first test reads the wardrobe's parts back into a DoorWardrobe and compares its
 * doors with DoorSheet::evenDoors. The second opens DoorSheetDialog from the File menu, reads its
 * tables and summary, and saves its PDF and CSV. It then opens the same sheet from the cut list's
 * button. Every modal dialog is answered by a ModalAnswer registered before the action that opens
 * it, and the test waits on answered(). The engine is loaded once and shared by both tests.
 */
#include "app/doorsheet/DoorSheetDialogTest.h"

#include "app/cutlist/CsvReadBack.h"
#include "app/cutlist/HandWorkedWardrobe.h"
#include "app/cutlist/PdfInfo.h"
#include "app/support/ModalAnswer.h"
#include "app/support/StoredSettings.h"
#include "app/support/TestEnvironment.h"

#include "core/AppSettings.h"
#include "cutlist/CutList.h"
#include "cutlist/CutListDialog.h"
#include "doorsheet/DoorSheet.h"
#include "doorsheet/DoorSheetDialog.h"
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Types into the widget dialog's own line edit when one named fileNameEdit exists, and otherwise
// falls back to selectFile.
void typeFileName(QFileDialog* dialog, const QString& file) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(file);
    else dialog->selectFile(file);
}

// Registers an answer for the next QFileDialog that types the given name and accepts. The handle
// goes into the caller's pointer, so assigning a second answer to the same pointer drops the
// caller's hold on the first.
void answerFile(const QString& file, std::shared_ptr<ModalAnswer>& answer) {
    answer = ModalAnswer::next<QFileDialog>([file](QFileDialog* save) {
        typeFileName(save, file);
        static_cast<QDialog*>(save)->accept();
    });
}

}  // namespace

void DoorSheetDialogTest::initTestCase() {
    engine_ = std::make_unique<EngineBinding>();
    // A failed load stops the whole test case with the binding's own message.
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
}

void DoorSheetDialogTest::cleanupTestCase() { engine_.reset(); }

// The sheet reads the opening and the doors from the engine's parts; the engine lays its doors
// out as DoorSheet::evenDoors says (the 2400 × 2200 carcass of 16 mm walls: 2368 × 2168).
void DoorSheetDialogTest::doorsOfTheEngineAreTheLaidOutDoors() {
    const tess_project project = (*engine_)->workspace_create_project();
    QVERIFY(project != 0);
    QTemporaryDir folder;
    QVERIFY(HandWorked::buildHandWorked(*engine_, project, folder));
    const DoorSystem system = DoorSystem::shipped().front();
    // The doors come from the engine's parts, read through the cut list, and are paired with the
    // first shipped system.
    const DoorWardrobe wardrobe = DoorSheet::wardrobeOfParts(CutList::readParts(*engine_, project), system);
    // 2400 minus two 16 mm walls gives 2368, and 2200 minus two gives 2168.
    QCOMPARE(wardrobe.openingWidth, 2368.0);
    QCOMPARE(wardrobe.openingHeight, 2168.0);
    const QVector<DoorSpec> laidOut = DoorSheet::evenDoors(2368, 2168, 3, system);
    QCOMPARE(wardrobe.doors.size(), laidOut.size());
    for (int i = 0; i < laidOut.size(); ++i) {
        // Widths are thirds of the opening and not exact, so they are compared within 0.01.
        QVERIFY2(std::abs(wardrobe.doors[i].width - laidOut[i].width) < 0.01, qPrintable(QString::number(wardrobe.doors[i].width)));
        QCOMPARE(wardrobe.doors[i].height, laidOut[i].height);
        // Each engine door is read back as a single panel of the door's full height.
        QCOMPARE(wardrobe.doors[i].panels.size(), 1);
        QCOMPARE(wardrobe.doors[i].panels[0].height, laidOut[i].height);
    }
}

void DoorSheetDialogTest::dialogOpensFromTheMenuAndTheCutList() {
    // Clears the stored settings and marks the first run done, so the window starts from defaults.
    StoredSettings().clear();
    AppSettings().setFirstRunDone();
    MainWindow window(*engine_, QString());
    QVERIFY2(window.startupError().isEmpty(), qPrintable(window.startupError()));
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTemporaryDir folder;
    // Builds into the window's own project, which is the one the menu's dialogs read.
    QVERIFY(HandWorked::buildHandWorked(*engine_, window.handles().project, folder));
    const QString pdf = folder.filePath(QStringLiteral("двери.pdf"));
    const QString csv = folder.filePath(QStringLiteral("двери.csv"));
    int doors = 0, profiles = 0, infills = 0;
    QString infillSize, summary, pdfStatus, csvStatus;
    const QString screenshots = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    // Registered before the menu click. The callback runs while the dialog is modal, copies what
    // it shows into the captured locals, saves both files, then rejects.
    auto answer = ModalAnswer::next<DoorSheetDialog>([&](DoorSheetDialog* dialog) {
        doors = dialog->findChild<QTableWidget*>(QStringLiteral("DoorsTable"))->rowCount();
        profiles = dialog->findChild<QTableWidget*>(QStringLiteral("ProfilesTable"))->rowCount();
        auto* infillTable = dialog->findChild<QTableWidget*>(QStringLiteral("InfillsTable"));
        infills = infillTable->rowCount();
        // Height and width of the first infill, taken from columns 4 and 5 as the dialog formats
        // them.
        infillSize = infillTable->item(0, 4)->text() + QLatin1Char('x') + infillTable->item(0, 5)->text();
        summary = dialog->findChild<QLabel*>(QStringLiteral("SummaryLabel"))->text();
        if (!screenshots.isEmpty()) dialog->grab().save(QDir(screenshots).filePath(QStringLiteral("doors_sheet.png")));
        std::shared_ptr<ModalAnswer> file;
        // Each file answer is registered before its button is clicked. The status label is read
        // right after the click and must name the path that was typed.
        answerFile(pdf, file);
        dialog->findChild<QPushButton*>(QStringLiteral("PdfButton"))->click();
        pdfStatus = dialog->findChild<QLabel*>(QStringLiteral("StatusLabel"))->text();
        answerFile(csv, file);
        dialog->findChild<QPushButton*>(QStringLiteral("SaveCsvButton"))->click();
        csvStatus = dialog->findChild<QLabel*>(QStringLiteral("StatusLabel"))->text();
        dialog->reject();
    });
    auto* fileMenu = window.findChild<QMenu*>(QStringLiteral("MenuFile"));
    QVERIFY(fileMenu);
    QAction* item = window.findChild<QAction*>(QStringLiteral("ItemDoorsSheet"));
    QVERIFY(item && fileMenu->actions().contains(item));
    QCOMPARE(item->text(), QStringLiteral("Двери-купе..."));
    // Pops the menu up and clicks the action's rectangle, so the real menu path is exercised
    // rather than trigger().
    fileMenu->popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(fileMenu));
    QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(item).center());
    QTRY_COMPARE_WITH_TIMEOUT(answer->answered(), 1, 30000);
    QCOMPARE(doors, 3);
    QCOMPARE(profiles, 3 * 3);  // one-panel doors: handles, top, bottom
    QCOMPARE(infills, 3);
    // Numbers as the Russian interface writes them, thousands apart by a no-break space.
    QCOMPARE(infillSize, QStringLiteral("2\u00A0058x749,3"));  // 2158 - 30 - 70; 809.333 - 60
    QVERIFY2(summary.contains(QStringLiteral("по 2\u00A0368 мм")) && summary.contains(QStringLiteral("роликов: 3")),
             qPrintable(summary));
    QVERIFY2(pdfStatus.contains(pdf), qPrintable(pdfStatus));
    QVERIFY2(csvStatus.contains(csv), qPrintable(csvStatus));
    const PdfInfo info = pdfInfo(pdf);
    QVERIFY2(info.pageSize.contains(QStringLiteral("(A4)")), qPrintable(info.pageSize));
    // The CSV uses commas, and exactly three of its rows are door rows.
    const QVector<QStringList> rows = readCsvBack(csv, QLatin1Char(','));
    QVERIFY(rows.size() > 1);
    QCOMPARE(std::count_if(rows.begin(), rows.end(), [](const QStringList& r) { return r.value(1) == QStringLiteral("Дверь"); }), 3);

    // The cut list's button opens the same sheet over the cut list.
    auto fromList = ModalAnswer::next<CutListDialog>([&](CutListDialog* list) {
        // Registered inside the cut list's callback before its button is clicked. The door sheet's
        // dialog has therefore been answered by the time click() returns, which is why answered()
        // is checked without waiting.
        auto nested = ModalAnswer::next<DoorSheetDialog>([](DoorSheetDialog* dialog) {
            QCOMPARE(dialog->sheet().doors().size(), 3);
            dialog->reject();
        });
        list->findChild<QPushButton*>(QStringLiteral("DoorsSheetButton"))->click();
        QCOMPARE(nested->answered(), 1);
        list->reject();
    });
    window.findChild<QAction*>(QStringLiteral("ItemCutList"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(fromList->answered(), 1, 30000);
}
