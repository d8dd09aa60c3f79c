// The sheet layout dialog driven as a user would.
#include "app/sheetlayout/SheetLayoutDialogTest.h"

#include "app/cutlist/CsvReadBack.h"
#include "app/cutlist/PdfInfo.h"
#include "app/support/ModalAnswer.h"
#include "app/support/StoredSettings.h"
#include "app/support/TestEnvironment.h"
#include "core/AppSettings.h"
#include "cutlist/CutList.h"
#include "cutlist/CutListDialog.h"
#include "mainwindow/MainWindow.h"
#include "sheetlayout/SheetLayoutCheck.h"
#include "sheetlayout/SheetLayoutDialog.h"
#include "sheetlayout/SheetStockFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Puts the name into the dialog's own "fileNameEdit" line edit when it has one, so accepting saves
// under that name; with no such child it falls back to selectFile.
void typeFileName(QFileDialog* dialog, const QString& file) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(file);
    else dialog->selectFile(file);
}

// Each count starts at -1, so a default or failed result, such as the empty return of
// checkedCounts after a fault, cannot match any real count in a later comparison.
struct Counts {
    int sheets = -1;
    int placed = -1;
    int tooLarge = -1;  // copies larger than the stock
};

// Every group's layout passes the check; what it holds in all.
Counts checkedCounts(const SheetLayoutDialog& dialog) {
    // Sums start at zero here, unlike the -1 defaults that mark a failed check.
    Counts counts{0, 0, 0};
    for (const MaterialSheets& group : dialog.groups()) {
        const std::string fault = SheetLayoutCheck::fault(group.request, group.layout);
        if (!fault.empty()) {
            // qFail records the failure with this file and line but does not stop the caller, so
            // the all -1 result is returned and later comparisons fail as well.
            QTest::qFail(fault.c_str(), __FILE__, __LINE__);
            return {};
        }
        // Sheets come from the group itself, while placed copies are counted across every sheet
        // plan and unplaced copies from the layout's unplaced list.
        counts.sheets += group.sheets();
        for (const SheetPlan& sheet : group.layout.sheets) counts.placed += int(sheet.placements.size());
        counts.tooLarge += int(group.layout.unplaced.size());
    }
    return counts;
}

}  // namespace

void SheetLayoutDialogTest::initTestCase() {
    // One engine is loaded for the whole test case and failing to load stops the test with the
    // engine's message.
    engine_ = std::make_unique<EngineBinding>();
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
    // Removes the default stock file so the wardrobe test can show that opening the dialog writes
    // it again.
    QFile::remove(SheetStockFile::defaultPath());
}

void SheetLayoutDialogTest::cleanupTestCase() {
    engine_.reset();
}

// The cut list shows the sheets per board and its "Раскрой..." button opens the dialog: every
// panel of the list is placed as often as listed, on sheets that pass the check; the PDF has one
// A4 landscape page a sheet and the CSV a row a placed copy. A first run writes the stock file.
void SheetLayoutDialogTest::layoutOfTheWindowsWardrobe() {
    // Cleared settings and a finished first run give the window a known start for this test.
    StoredSettings().clear();
    AppSettings().setFirstRunDone();
    MainWindow window(*engine_, QString());
    QVERIFY2(window.startupError().isEmpty(), qPrintable(window.startupError()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window's wardrobe with a section of shelves on each side and three doors.
    const tess_project project = window.handles().project;
    (*engine_)->wardrobe_create_leftside_ext(project, 4, 500, 16);
    (*engine_)->wardrobe_create_rightside_ext(project, 3, 600, 16);
    (*engine_)->wardrobe_create_doors(project, 1, 2);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("раскрой.pdf"));
    const QString csv = folder.filePath(QStringLiteral("раскрой.csv"));
    const QString screenshots = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    QString summary;
    int listed = 0;
    Counts counts;
    QStringList statuses;
    // Answers are registered before the menu command runs, because each dialog opens modally and
    // blocks; this handler runs inside the cut list's handler when its button is clicked.
    auto layoutAnswer = ModalAnswer::next<SheetLayoutDialog>([&](SheetLayoutDialog* dialog) {
        // The first layout is computed in the background when the dialog opens, so nothing is
        // counted until computing ends or 30 s pass.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->computing(), 30000);
        counts = checkedCounts(*dialog);
        QCOMPARE(dialog->findChild<QListWidget*>(QStringLiteral("SheetList"))->count(), counts.sheets);
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("TotalsLabel"))->text().contains(QStringLiteral("листов")));
        if (!screenshots.isEmpty()) {
            dialog->resize(1280, 800);
            QTest::qWait(100);
            dialog->grab().save(QDir(screenshots).filePath(QStringLiteral("sheet_layout.png")));
        }
        // The save dialog opened by the PDF button is answered with the PDF path; the same is done
        // for the CSV button below.
        auto pdfFile = ModalAnswer::next<QFileDialog>([&](QFileDialog* save) {
            typeFileName(save, pdf);
            static_cast<QDialog*>(save)->accept();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("PdfButton"))->click();
        // The click returns only after the modal save has finished, so the status label already
        // reports that export.
        statuses << dialog->findChild<QLabel*>(QStringLiteral("StatusLabel"))->text();
        auto csvFile = ModalAnswer::next<QFileDialog>([&](QFileDialog* save) {
            typeFileName(save, csv);
            static_cast<QDialog*>(save)->accept();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("CsvButton"))->click();
        statuses << dialog->findChild<QLabel*>(QStringLiteral("StatusLabel"))->text();
        // Closing the layout dialog returns control to the cut list handler, which then closes its
        // own dialog.
        dialog->reject();
    });
    auto listAnswer = ModalAnswer::next<CutListDialog>([&](CutListDialog* dialog) {
        summary = dialog->findChild<QLabel*>(QStringLiteral("SummaryLabel"))->text();
        for (const CutListPanel& panel : dialog->cutList().panels()) listed += panel.quantity;
        dialog->findChild<QPushButton*>(QStringLiteral("SheetLayoutButton"))->click();
        dialog->reject();
    });
    auto* fileMenu = window.findChild<QMenu*>(QStringLiteral("MenuFile"));
    QVERIFY(fileMenu && fileMenu->actions().contains(window.findChild<QAction*>(QStringLiteral("ItemSheetLayout"))));
    // The trigger runs through both modal dialogs before returning, so each answer must have been
    // used exactly once.
    window.findChild<QAction*>(QStringLiteral("ItemCutList"))->trigger();
    QCOMPARE(listAnswer->answered(), 1);
    QCOMPARE(layoutAnswer->answered(), 1);
    QVERIFY2(summary.contains(QStringLiteral("Листов ")), qPrintable(summary));
    QVERIFY(counts.sheets > 0);
    // Every listed copy is either placed on a sheet or reported as too large, so the two counts
    // add up to the listed total.
    QCOMPARE(counts.placed + counts.tooLarge, listed);
    QVERIFY2(statuses.value(0).contains(pdf) && statuses.value(1).contains(csv), qPrintable(statuses.join('|')));
    const PdfInfo info = pdfInfo(pdf);
    QCOMPARE(info.pages, counts.sheets);
    QVERIFY2(info.pageSize.endsWith(QLatin1String("(A4)")), qPrintable(info.pageSize));
    const QVector<QStringList> rows = readCsvBack(csv, QLatin1Char(','));
    // One header row plus a row for each placed copy.
    QCOMPARE(rows.size(), qsizetype(counts.placed + 1));
    QCOMPARE(rows.first().size(), 10);
    // The stock file written with the defaults reads back without a fault.
    QVERIFY(QFile::exists(SheetStockFile::defaultPath()));
    QString fault;
    SheetStockList stock;
    // Load passes its fault text back through the pointer, which becomes the failure message.
    QVERIFY2(SheetStockFile::load(SheetStockFile::defaultPath(), stock, &fault), qPrintable(fault));
}

// A long search over many shelves, cancelled while it runs, ends with a complete layout and
// says so.
void SheetLayoutDialogTest::cancelKeepsTheBestLayout() {
    QVector<CutListPart> parts;
    // Shelf widths step by 7 from 300, and depths vary as 250 plus 37·i mod 400: for i = 1, a
    // width of 307 and a depth of 287, on textured beech, since odd i are textured.
    for (int i = 0; i < 150; ++i) {
        CutListPart item;
        item.part.kind = TESS_KIND_SHELF;
        item.part.width = 300 + 7 * i;
        item.part.height = 16;
        item.part.depth = 250 + (i * 37) % 400;
        item.part.thickness = 16;
        item.material = i % 2 ? QStringLiteral("бук") : QStringLiteral("цвет #FFFFFF");
        item.textured = i % 2 == 1;
        parts << item;
    }
    QTemporaryDir folder;
    SheetLayoutDialog dialog(CutList::fromParts(parts), QStringLiteral("полки"), folder.filePath(QStringLiteral("запас.txt")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Showing starts a first computation, which must end before the new one is started.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.computing(), 60000);
    // Other entries of the effort and stages combos are chosen, and the recomputation that follows
    // is expected to still be running after 300 ms.
    dialog.findChild<QComboBox*>(QStringLiteral("EffortCombo"))->setCurrentIndex(2);
    dialog.findChild<QComboBox*>(QStringLiteral("StagesCombo"))->setCurrentIndex(3);
    dialog.findChild<QPushButton*>(QStringLiteral("ComputeButton"))->click();
    QVERIFY(dialog.computing());
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"))->isVisible());
    QTest::qWait(300);
    // Still computing after 300 ms shows the cancel below interrupts a search in progress.
    QVERIFY(dialog.computing());
    dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.computing(), 10000);
    const QString status = dialog.findChild<QLabel*>(QStringLiteral("StatusLabel"))->text();
    QVERIFY2(status.contains(QStringLiteral("Поиск прерван")), qPrintable(status));
    const Counts counts = checkedCounts(dialog);
    // Although the search was interrupted, all 150 shelves are placed on sheets that pass the
    // check.
    QCOMPARE(counts.placed, 150);
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("запас.txt"))));
}
