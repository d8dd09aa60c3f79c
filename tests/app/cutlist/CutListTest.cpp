/*
 * Checks the cut list worked out from the hand-worked wardrobe in a real engine project: its
 * panels, fittings and totals, the CSV presets as a spreadsheet reads them back, the dialog
 * reached from the main window's menu, drawer boxes written by the running program, and door
 * infills. initTestCase loads the engine once and creates one project that each test shares. Every
 * engine-based test first calls buildHandWorked on that project with its own temporary folder,
 * then reads the list with CutList::fromEngine, or with readParts and fromParts to set the
 * banding. cleanupTestCase destroys the binding after the last test.
 */
#include "app/cutlist/CutListTest.h"

#include "app/cutlist/HandWorkedWardrobe.h"

#include "core/AppSettings.h"
#include "app/support/StoredSettings.h"
#include "core/EngineBinding.h"
#include "mainwindow/MainWindow.h"
#include "app/support/ModalAnswer.h"
#include "app/support/TestEnvironment.h"
#include "app/cutlist/CsvReadBack.h"
#include "app/cutlist/PdfInfo.h"
#include "cutlist/CutList.h"
#include "cutlist/CutListCsv.h"
#include "cutlist/CutListDialog.h"
#include "cutlist/CutListPrint.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>

namespace {

using namespace HandWorked;

// Sets the name field of a widget-based file dialog by its object name, so accept() uses that
// text. Where no such field exists, it falls back to selectFile.
void typeFileName(QFileDialog* dialog, const QString& file) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(file);
    else dialog->selectFile(file);
}

}  // namespace

// The engine is loaded once for the whole class; if that fails, its failure message becomes the
// test failure.
void CutListTest::initTestCase() {
    engine_ = std::make_unique<EngineBinding>();
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
    // (*engine_)-> dereferences the unique_ptr and then goes through EngineBinding's operator-> to
    // reach the bound functions.
    project_ = (*engine_)->workspace_create_project();
    QVERIFY(project_ != 0);
}

// Destroys the binding only after every test has used the shared project.
void CutListTest::cleanupTestCase() {
    engine_.reset();
}

// The whole list of the hand-worked wardrobe against a table worked out on paper. Bands: 2 mm on
// the front edge and 0.4 mm on the rear one of every board of the carcass and every shelf.
void CutListTest::handWorkedWardrobe() {
    QTemporaryDir folder;
    QVERIFY(buildHandWorked(*engine_, project_, folder));
    const CutList list = CutList::fromEngine(*engine_, project_);

    // One expected panel. front and rear are the Top and Bottom bands, and cutLength and cutWidth
    // are the sizes after the bands are taken off, e.g. 600 - 2 - 0.4 = 597.6.
    struct Row {
        const char* name;
        double length, width, thickness;
        int quantity;
        QString material;
        bool grain;
        double front, rear;  // Top and Bottom bands
        double cutLength, cutWidth;
    };
    const QString white = QStringLiteral("цвет #FFFFFF");
    const QString doorColour = QStringLiteral("цвет #54565B");  // 0.33, 0.34, 0.36 truncated to bytes
    // Doors: the opening 2400 - 2 x 16 = 2368 shared by three, each 20 wider for the overlap
    // (809.33), 2200 - 2 x 16 - 2 x 5 high, 40 the profile. Each is listed by its board infill, 10 mm,
    // the default system taking 60 from the width and 30 + 70 from the height: 749.33 x 2058.
    const Row expected[] = {
        {"Крыша", 2800, 600, 16, 1, kOak, true, 2, 0.4, 2800, 597.6},  // over the 400 section too
        {"Боковина", 2168, 600, 16, 2, kOak, true, 2, 0.4, 2168, 597.6},
        {"Дно", 2800, 600, 16, 1, kOak, true, 2, 0.4, 2800, 597.6},
        {"Перегородка", 2168, 500, 16, 1, kOak, true, 2, 0.4, 2168, 497.6},  // 600 less the 100 for doors
        {"Полка", 1584, 500, 16, 1, kOak, true, 2, 0.4, 1584, 497.6},
        {"Полка", 768, 500, 16, 1, kOak, true, 2, 0.4, 768, 497.6},
        {"Полка левой секции", 400, 584, 16, 3, kOak, true, 2, 0.4, 400, 581.6},  // 600 less its back board
        {"Заполнение двери-купе", 2058, 749.33, 10, 3, doorColour, false, 0, 0, 2058, 749.33},
        {"Задняя стенка", 2198, 2398, 3, 1, white, false, 0, 0, 2198, 2398},
        {"Задняя стенка левой секции", 2168, 400, 16, 1, kOak, true, 0, 0, 2168, 400},
    };
    // The counts are compared first, so the loop below never indexes past the expected table.
    QCOMPARE(list.panels().size(), qsizetype(std::size(expected)));
    for (int i = 0; i < list.panels().size(); ++i) {
        const CutListPanel& p = list.panels()[i];
        const Row& e = expected[i];
        // Names the row and its panel in every failure message, so a mismatch points at one line
        // of the table.
        const QString where = QStringLiteral("row %1 (%2)").arg(i + 1).arg(p.name);
        // Panels are numbered from 1 in list order.
        QCOMPARE(p.number, i + 1);
        QVERIFY2(p.name == QString::fromUtf8(e.name), qPrintable(where));
        // A tolerance of 0.01 lets 749.33 stand for 2368 / 3 + 20 - 60, whose third is never
        // exact.
        QVERIFY2(qAbs(p.length - e.length) < 0.01 && qAbs(p.width - e.width) < 0.01, qPrintable(where));
        QVERIFY2(p.thickness == e.thickness && p.quantity == e.quantity, qPrintable(where));
        QVERIFY2(p.material == e.material && p.grain == e.grain, qPrintable(where + QLatin1Char(' ') + p.material));
        // Band thicknesses are given values, not sums, so they are compared exactly.
        QVERIFY2(p.bands[CutListPanel::Top] == e.front && p.bands[CutListPanel::Bottom] == e.rear, qPrintable(where));
        QVERIFY2(p.bands[CutListPanel::Left] == 0 && p.bands[CutListPanel::Right] == 0, qPrintable(where));
        // Row 1: 600 - 2 - 0.4 gives a cut width of 597.6, while the length has no bands and stays
        // 2800.
        QVERIFY2(qAbs(p.cutLength() - e.cutLength) < 0.01 && qAbs(p.cutWidth() - e.cutWidth) < 0.01, qPrintable(where));
    }

    struct Fitting {
        const char* name;
        double length;
        int quantity;
    };
    // Both tracks are the 2368 opening wide. The doors are counted, not measured, so their length
    // is 0.
    const Fitting fittings[] = {
        {"Штанга", 1584, 1},  // from the left wall to the partition
        {"Двери-купе", 0, 3},
        {"Направляющая верхняя", 2368, 1},
        {"Направляющая нижняя", 2368, 1},
    };
    // As with the panels, the count is checked before indexing.
    QCOMPARE(list.fittings().size(), qsizetype(std::size(fittings)));
    for (int i = 0; i < list.fittings().size(); ++i) {
        const CutListFitting& f = list.fittings()[i];
        QCOMPARE(f.name, QString::fromUtf8(fittings[i].name));
        QCOMPARE(f.length, fittings[i].length);
        QCOMPARE(f.quantity, fittings[i].quantity);
    }

    // Oak 16: 2 x 2.8 x 0.6 + 2 x 2.168 x 0.6 + 2.168 x 0.5 + (1.584 + 0.768) x 0.5 + 3 x 0.4 x 0.584
    // + 2.168 x 0.4 = 9.7896 m²; door infills 3 x 2.058 x 0.74933; the back 2.198 x 2.398.
    const CutListSummary& s = list.summary();
    // Boards are grouped by material and thickness in this order: oak 16, the door colour at 10,
    // and the white back.
    QCOMPARE(s.boards.size(), qsizetype(3));
    QCOMPARE(s.boards[0].material, kOak);
    QCOMPARE(s.boards[0].thickness, 16.0);
    // Term by term: 3.36 + 2.6016 + 1.084 + 1.176 + 0.7008 + 0.8672 = 9.7896.
    QVERIFY(qAbs(s.boards[0].squareMetres - 9.7896) < 1e-6);
    QCOMPARE(s.boards[1].material, doorColour);
    QCOMPARE(s.boards[1].thickness, 10.0);
    // About 4.6264 m² for the three 2058 x 749.33 infills.
    QVERIFY(qAbs(s.boards[1].squareMetres - 3 * 2.058 * 0.74933) < 1e-6);
    // The doors whole, for pricing by their fronts.
    QCOMPARE(list.doorFronts().size(), qsizetype(1));
    // All three doors share one size, so they form one group of 3.
    QCOMPARE(list.doorFronts()[0].quantity, 3);
    // 2158 = 2200 - 2 x 16 - 2 x 5 and 809.33 = 2368 / 3 + 20, the doors' outer size before the
    // infill is cut.
    QVERIFY(qAbs(list.doorFronts()[0].length - 2158) < 0.01 && qAbs(list.doorFronts()[0].width - 809.33) < 0.01);
    QCOMPARE(s.boards[2].material, white);
    // 2.198 x 2.398 = 5.270804 m² for the back.
    QVERIFY(qAbs(s.boards[2].squareMetres - 2.198 * 2.398) < 1e-6);
    // Front and rear edges: 2 x 2.8 + 2 x 2.168 + 2.168 + 1.584 + 0.768 + 3 x 0.4 = 15.656 m each.
    QCOMPARE(s.bands.size(), qsizetype(2));
    QCOMPARE(s.bands[0].thickness, 2.0);
    // The sum is 5.6 + 4.336 + 2.168 + 1.584 + 0.768 + 1.2. Both band totals are equal because
    // every banded board carries both bands, while the left back board and the infills carry none.
    QVERIFY(qAbs(s.bands[0].metres - 15.656) < 1e-6);
    QCOMPARE(s.bands[1].thickness, 0.4);
    QVERIFY(qAbs(s.bands[1].metres - 15.656) < 1e-6);
    // The rail's 1584 mm in metres.
    QVERIFY(qAbs(s.hangingRailMetres - 1.584) < 1e-9);
    // Only the shelves count here, not the carcass boards.
    QVERIFY(qAbs(s.shelfSquareMetres - (1.584 * 0.5 + 0.768 * 0.5 + 3 * 0.4 * 0.584)) < 1e-9);
    QCOMPARE(s.shoePairs, 0);
    QCOMPARE(s.drawers, 0);
    // The footnote writes thicknesses with a decimal comma. It names the 4 pairs a shoe holder
    // takes even though this wardrobe has none.
    QVERIFY(list.footnote().contains(QStringLiteral("2 мм")));
    QVERIFY(list.footnote().contains(QStringLiteral("0,4 мм")));
    QVERIFY(list.footnote().contains(QStringLiteral("4 пары")));
}

// A drawer 200 high under the right shelf gives the boards of its box, its front banded all round
// and its bottom of the back panel's material. Drawers need the shipped handle model beside the
// executable, so the real program writes this list.
void CutListTest::drawerBoxesAreListed() {
    // The project file is written by hand and given to the program binary, so the list comes from
    // a full run of the program.
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("ящик.wprj"));
    QFile file(project);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(handWorkedFile(entity(TESS_KIND_DRAWER, 8, "drawer", 416, -884, 1184, -1084,
                                     QStringLiteral("thickness=\"200\""), 4, -1, 2, -1))
                   .toUtf8());
    file.close();
    const QString csv = folder.filePath(QStringLiteral("ящик.csv"));
    // QProcess::execute waits for the program to finish and returns its exit code, with negative
    // values when it could not start or crashed, so only a clean run passes.
    QCOMPARE(QProcess::execute(QDir(TestEnvironment::runDir()).filePath(QStringLiteral("morvane")),
                               {QStringLiteral("--cut-list"), project, csv}),
             0);
    const QVector<QStringList> rows = readCsvBack(csv, QLatin1Char(','));
    // Finds the first row whose second field is the given name. value(1) is safe on short rows,
    // and a missing name gives an empty list, so the comparisons fail instead of crashing.
    const auto row = [&](const QString& name) {
        for (const QStringList& r : rows)
            if (r.value(1) == name) return r;
        return QStringList();
    };
    // 768 wide between partition and wall, 200 high, 500 deep; boards 16, the bottom 3.
    // Columns: length, width, thickness, quantity, then the bands top, left, bottom, right.
    QCOMPARE(row(QStringLiteral("Фасад ящика")).mid(2, 4), (QStringList{"768", "200", "16", "1"}));
    // After the four bands come the cut sizes: 768 - 2 - 2 = 764 and 200 - 2 - 2 = 196.
    QCOMPARE(row(QStringLiteral("Фасад ящика")).mid(8, 6), (QStringList{"2", "2", "2", "2", "764", "196"}));
    QCOMPARE(row(QStringLiteral("Боковина ящика")).mid(2, 4), (QStringList{"468", "200", "16", "2"}));
    QCOMPARE(row(QStringLiteral("Задняя стенка ящика")).mid(2, 4), (QStringList{"768", "200", "16", "1"}));
    // The sides carry no band at all.
    QCOMPARE(row(QStringLiteral("Боковина ящика")).mid(8, 4), (QStringList{"0", "0", "0", "0"}));
    QCOMPARE(row(QStringLiteral("Дно ящика")).mid(2, 4), (QStringList{"766", "498", "3", "1"}));
    // Field 6 is the material: the drawer bottom uses the back panel's, and the front uses the
    // carcass side's.
    QCOMPARE(row(QStringLiteral("Дно ящика")).value(6), row(QStringLiteral("Задняя стенка")).value(6));
    QCOMPARE(row(QStringLiteral("Фасад ящика")).value(6), row(QStringLiteral("Боковина")).value(6));
}

// Same parts, new banding: front 1 mm, rear none.
void CutListTest::bandThicknessesChangeCutSizesAndTotals() {
    QTemporaryDir folder;
    QVERIFY(buildHandWorked(*engine_, project_, folder));
    const QVector<CutListPart> parts = CutList::readParts(*engine_, project_);
    EdgeBanding banding;
    banding.front = 1;
    banding.rear = 0;
    const CutList list = CutList::fromParts(parts, banding);
    // The roof's cut width becomes 600 - 1 - 0 = 599.
    QCOMPARE(list.panels()[0].cutWidth(), 599.0);
    // A zero rear band adds no band total, so only the 1 mm one is left.
    QCOMPARE(list.summary().bands.size(), qsizetype(1));
    QCOMPARE(list.summary().bands[0].thickness, 1.0);
    // With no rear band, the footnote has no rear-band text.
    QVERIFY(!list.footnote().contains(QStringLiteral("задняя")));
}

// Each row gives a preset, separator, decimal mark and unit, the heading expected, and the fields
// of the 1584 shelf, which is the fifth panel.
void CutListTest::csvPresetsReadBack_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QStringList>("heading");
    QTest::addColumn<QStringList>("shelfRow");  // the 1584 shelf
    using P = CutListCsv::Preset;
    using U = CutListCsv::Unit;
    const QStringList generic{"№", "Наименование", "Длина, мм", "Ширина, мм", "Толщина, мм", "Кол-во", "Материал",
                              "Текстура (не поворачивать)", "Кромка сверху, мм", "Кромка слева, мм",
                              "Кромка снизу, мм", "Кромка справа, мм", "Длина в распил, мм", "Ширина в распил, мм"};
    // Plain values with a decimal point: 0.4 and 497.6.
    QTest::newRow("generic, comma, point, mm")
        << int(P::Generic) << "," << "." << int(U::Millimetres) << generic
        << QStringList{"5", "Полка", "1584", "500", "16", "1", kOak, "да", "2", "0", "0.4", "0", "1584", "497.6"};
    // A decimal comma inside semicolon-separated fields needs no quoting.
    QTest::newRow("generic, semicolon, decimal comma")
        << int(P::Generic) << ";" << "," << int(U::Millimetres) << generic
        << QStringList{"5", "Полка", "1584", "500", "16", "1", kOak, "да", "2", "0", "0,4", "0", "1584", "497,6"};
    // With a comma as both separator and decimal mark, "0,4" must be quoted to come back as one
    // field; a short row would fail the field-count check.
    QTest::newRow("generic, comma, decimal comma (quoted)")
        << int(P::Generic) << "," << "," << int(U::Millimetres) << generic
        << QStringList{"5", "Полка", "1584", "500", "16", "1", kOak, "да", "2", "0", "0,4", "0", "1584", "497,6"};
    // Sizes in inches to three places: 1584 / 25.4 = 62.362 and the cut width 497.6 / 25.4 =
    // 19.591. The label joins the number and the name.
    QTest::newRow("optimizer, comma, inches")
        << int(P::Optimizer) << "," << "." << int(U::Inches)
        << QStringList{"Length", "Width", "Qty", "Label", "Enabled", "Material"}
        << QStringList{"62.362", "19.591", "1", "5 Полка", "true", "дуб светлый"};
    // Tab-separated, with empty fields rather than 0 for the unbanded sides.
    QTest::newRow("edge bands, tab")
        << int(P::EdgeBands) << "\t" << "." << int(U::Millimetres)
        << QStringList{"Description", "Length", "Width", "Qty", "Rotate", "Material", "Top band", "Left band",
                       "Bottom band", "Right band"}
        << QStringList{"5 Полка", "1584", "500", "1", "false", kOak, "2", "", "0.4", ""};
}

// Every preset written to a file and read back by Python's csv module as a spreadsheet would.
void CutListTest::csvPresetsReadBack() {
    QFETCH(int, preset);
    QFETCH(QString, separator);
    QFETCH(QString, decimal);
    QFETCH(int, unit);
    QFETCH(QStringList, heading);
    QFETCH(QStringList, shelfRow);
    QTemporaryDir folder;
    QVERIFY(buildHandWorked(*engine_, project_, folder));
    const CutList list = CutList::fromEngine(*engine_, project_);
    CutListCsv::Options options;
    options.preset = static_cast<CutListCsv::Preset>(preset);
    // Only the first character of each data string is used.
    options.separator = separator.at(0);
    options.decimalMark = decimal.at(0);
    options.unit = static_cast<CutListCsv::Unit>(unit);
    const QString file = folder.filePath(QStringLiteral("детали.csv"));
    QVERIFY(CutListCsv::save(list, file, options));
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // Each preset starts with the UTF-8 byte-order mark, which the Python reader then drops.
    QVERIFY(raw.readAll().startsWith("\xEF\xBB\xBF"));
    const QVector<QStringList> rows = readCsvBack(file, separator.at(0));
    // One heading row plus one row per panel.
    QCOMPARE(rows.size(), list.panels().size() + 1);
    QCOMPARE(rows.first(), heading);
    // Index 5 is the fifth panel, because row 0 is the heading.
    QCOMPARE(rows.at(5), shelfRow);
    // Every row has as many fields as the heading, which catches a badly quoted decimal comma.
    for (const QStringList& row : rows) QCOMPARE(row.size(), heading.size());
}

// "Список деталей..." in the "Файл" menu of the real window opens the dialog with the current
// project's list; its PDF button writes the list on the paper chosen.
void CutListTest::dialogOpensFromTheMenu() {
    // Starts from cleared settings with the first run marked done, so the window opens from known
    // settings.
    StoredSettings().clear();
    AppSettings().setFirstRunDone();
    MainWindow window(*engine_, QString());
    QVERIFY2(window.startupError().isEmpty(), qPrintable(window.startupError()));
    window.move(0, 0);
    window.show();
    // The window must be shown and exposed before the menu can pop up over it and take clicks.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTemporaryDir folder;
    // Builds into the window's own project, which is the one the dialog lists.
    QVERIFY(buildHandWorked(*engine_, window.handles().project, folder));
    const QString pdf = folder.filePath(QStringLiteral("список.pdf"));
    const QString csv = folder.filePath(QStringLiteral("список.csv"));
    // These are filled inside the modal handler and checked only after it has run.
    int rows = 0;
    QString footnote, status;
    const QString screenshots = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    // The handler gets the next CutListDialog to open. answer->answered() is polled below to wait
    // until it has run.
    auto answer = ModalAnswer::next<CutListDialog>([&](CutListDialog* dialog) {
        rows = dialog->findChild<QTableWidget*>(QStringLiteral("PanelsTable"))->rowCount();
        footnote = dialog->findChild<QLabel*>(QStringLiteral("FootnoteLabel"))->text();
        if (!screenshots.isEmpty()) dialog->grab().save(QDir(screenshots).filePath(QStringLiteral("cut_list.png")));
        // Index 1 is Letter, which the PDF must show.
        dialog->findChild<QComboBox*>(QStringLiteral("PaperCombo"))->setCurrentIndex(1);  // Letter
        // Set up before the click, because the click opens the save dialog modally and does not
        // return until it closes.
        auto file = ModalAnswer::next<QFileDialog>([&](QFileDialog* save) {
            typeFileName(save, pdf);
            static_cast<QDialog*>(save)->accept();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("ListPdfButton"))->click();
        // Read after the click returns, once the PDF has been written.
        status = dialog->findChild<QLabel*>(QStringLiteral("StatusLabel"))->text();
        // The CSV as chosen in the dialog: edge-band columns, semicolons, decimal comma.
        dialog->findChild<QComboBox*>(QStringLiteral("CsvPresetCombo"))->setCurrentIndex(2);
        // Indices 2, 1 and 1 select the edge-band preset, semicolons and the decimal comma.
        dialog->findChild<QComboBox*>(QStringLiteral("CsvSeparatorCombo"))->setCurrentIndex(1);
        dialog->findChild<QComboBox*>(QStringLiteral("DecimalMarkCombo"))->setCurrentIndex(1);
        auto csvFile = ModalAnswer::next<QFileDialog>([&](QFileDialog* save) {
            typeFileName(save, csv);
            static_cast<QDialog*>(save)->accept();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("SaveCsvButton"))->click();
        // Rejecting closes the dialog, which ends the modal handler.
        dialog->reject();
    });
    auto* fileMenu = window.findChild<QMenu*>(QStringLiteral("MenuFile"));
    QVERIFY(fileMenu);
    QAction* item = window.findChild<QAction*>(QStringLiteral("ItemCutList"));
    QVERIFY(item && fileMenu->actions().contains(item));
    // Pops the File menu at a point inside the window and clicks the item's centre, as a user
    // would.
    fileMenu->popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(fileMenu));
    QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(item).center());
    // Waits up to 30 s for the dialog's handler to have run once.
    QTRY_COMPARE_WITH_TIMEOUT(answer->answered(), 1, 30000);
    QCOMPARE(rows, 10);  // the rows of the hand-worked list
    QVERIFY(footnote.contains(QStringLiteral("Кромка")));
    QVERIFY2(status.contains(pdf), qPrintable(status));
    const PdfInfo info = pdfInfo(pdf);
    QCOMPARE(info.pageSize, QStringLiteral("612 x 792 pts (letter)"));
    QCOMPARE(info.pages, 1);
    const QVector<QStringList> csvRows = readCsvBack(csv, QLatin1Char(';'));
    // 11 rows: the heading and the ten panels.
    QCOMPARE(csvRows.size(), qsizetype(11));
    // The edge-band preset with a decimal comma: 0,4 for the rear band, and empty fields for the
    // sides.
    QCOMPARE(csvRows.at(1), (QStringList{"1 Крыша", "2800", "600", "1", "false", kOak, "2", "", "0,4", ""}));
}

// Doors of mirror, board and glass: board infills join the boards, mirror and glass are listed apart
// with their cut sizes and their areas. Door sizes as in handWorkedWardrobe: 809.33 x 2158; the
// default system takes 60 / 30 / 70 / 10 (width, top, bottom, divider) from board and 62 / 31 / 71 / 12
// from mirror and glass.
void CutListTest::doorInfillsReplaceTheDoors() {
    QTemporaryDir folder;
    QVERIFY(buildHandWorked(*engine_, project_, folder));
    const EngineBinding& engine = *engine_;
    tess_door_panel panels[6]{};
    // Door 0 starts with a single panel.
    QCOMPARE(engine->wardrobe_get_door_panels(project_, 0, panels, 6), 1);
    // Splits door 0 into three copies of that panel, 719 + 719 + 720 = 2158 high.
    tess_door_panel three[3] = {panels[0], panels[0], panels[0]};
    const double heights[3] = {719, 719, 720};
    for (int i = 0; i < 3; ++i) three[i].height = heights[i];
    // Top and bottom become mirror, and the middle stays board.
    three[0].infill = three[2].infill = TESS_INFILL_MIRROR;
    QVERIFY(engine->wardrobe_set_door_panels(project_, 0, three, 3));
    panels[0].infill = TESS_INFILL_GLASS;
    panels[0].tint = 1;
    // Door 1 becomes one tinted glass pane, while door 2 keeps its board infill.
    QVERIFY(engine->wardrobe_set_door_panels(project_, 1, panels, 1));
    const CutList list = CutList::fromEngine(engine, project_);

    struct Board {
        double length, width;
        int quantity;
    };
    // Only the middle of door 0 and the whole of door 2 remain board. Their lengths differ, so
    // each is its own row.
    const Board boards[] = {{709, 749.33, 1}, {2058, 749.33, 1}};  // 719 - 5 - 5; the plain door
    QVector<CutListPanel> infills;
    for (const CutListPanel& p : list.panels())
        if (p.kind == TESS_KIND_DOOR) infills << p;
    QCOMPARE(infills.size(), qsizetype(std::size(boards)));
    for (int i = 0; i < infills.size(); ++i) {
        QCOMPARE(infills[i].name, QStringLiteral("Заполнение двери-купе"));
        QVERIFY(qAbs(infills[i].length - boards[i].length) < 0.01 && qAbs(infills[i].width - boards[i].width) < 0.01);
        QCOMPARE(infills[i].thickness, 10.0);
        QCOMPARE(infills[i].quantity, boards[i].quantity);
    }
    struct Pane {
        const char* name;
        const char* size;  // height x width
    };
    // The pane width is 809.33 - 62 = 747.33. Sizes are written with a decimal comma, a no-break
    // space between thousands and a multiplication sign.
    const Pane panes[] = {{"Зеркало серебристое", "682 × 747,33"},   // 719 - 31 - 6
                          {"Зеркало серебристое", "643 × 747,33"},   // 720 - 6 - 71
                          {"Стекло матовое", "2\u00A0056 × 747,33"}};  // 2158 - 31 - 71, grouped as sizes are
    QVector<CutListFitting> glass;
    for (const CutListFitting& f : list.fittings())
        if (f.doorInfill) glass << f;
    QCOMPARE(glass.size(), qsizetype(std::size(panes)));
    for (int i = 0; i < glass.size(); ++i) {
        QCOMPARE(glass[i].name, QString::fromUtf8(panes[i].name));
        QCOMPARE(glass[i].size, QString::fromUtf8(panes[i].size));
        QCOMPARE(glass[i].quantity, 1);
    }
    const QVector<CutListSummary::Glass>& totals = list.summary().glass;
    // Totals are grouped by kind of pane: the two mirrors, then the glass.
    QCOMPARE(totals.size(), qsizetype(2));
    QCOMPARE(totals[0].pieces, 2);
    // (789.333 + 20 - 62) / 1000 m. The unrounded width is what the area uses.
    const double paneWidth = (2368.0 / 3 + 20 - 62) / 1000;  // the doors' width is not rounded
    QVERIFY(qAbs(totals[0].squareMetres - paneWidth * (0.682 + 0.643)) < 1e-9);
    QCOMPARE(totals[1].pieces, 1);
    QVERIFY(qAbs(totals[1].squareMetres - paneWidth * 2.056) < 1e-9);
    // The doors' outer sizes are unchanged, so they still form one group of 3.
    QCOMPARE(list.doorFronts().size(), qsizetype(1));
    QCOMPARE(list.doorFronts()[0].quantity, 3);
}
