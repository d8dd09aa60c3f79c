#include "app/drawings/DrawingsTest.h"

#include "app/cutlist/PdfInfo.h"
#include "app/drawings/DxfReadBack.h"
#include "app/cutlist/HandWorkedWardrobe.h"
#include "app/support/ModalAnswer.h"
#include "app/support/StoredSettings.h"
#include "app/support/TestEnvironment.h"
#include "core/AppSettings.h"
#include "cutlist/CutListDialog.h"
#include "drawings/DrawingCanvas.h"
#include "drawings/DrawingsDialog.h"
#include "mainwindow/MainWindow.h"
#include "cutlist/CutList.h"
#include "drawings/DrawingsPdf.h"
#include "drawings/DrillingDxf.h"
#include "drawings/PanelDrilling.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProcess>
#include <QTest>

namespace {

QString holeText(const DrillHole& h) {
    return QStringLiteral("side %1 at %2, %3 ⌀%4 × %5 %6").arg(h.side).arg(h.u).arg(h.v).arg(h.diameter).arg(h.depth).arg(h.purpose);
}

QStringList holesOf(const PanelDrilling& drilling, const QString& label) {
    QStringList lines;
    for (const DrilledPanel& panel : drilling.panels()) {
        if (panel.label() != label) continue;
        for (const DrillHole& h : panel.holes) lines << holeText(h);
    }
    lines.sort();
    return lines;
}

// Holes at each of `at` along v (or along u when alongU), the other coordinate fixed.
void row(QStringList& list, DrillHole::Side side, bool alongU, double fixed, const QVector<double>& at, double d, double depth,
         const char* purpose) {
    for (const double p : at)
        list << holeText({side, alongU ? p : fixed, alongU ? fixed : p, d, depth, QString::fromUtf8(purpose)});
}

// A shelf's pins: its own pair 6 under the shelf's lower face (u0) and two more each way, 32 apart,
// in rows 37 from the shelf's rear and front edges (the shelf 500 deep from the rear).
void pins(QStringList& list, DrillHole::Side side, double u0) {
    for (const double v : {37.0, 463.0})
        row(list, side, true, v, {u0 - 64, u0 - 32, u0, u0 + 32, u0 + 64}, 5, 12, "полкодержатель");
}

// The hand-worked file written for the real program.
QString writeProject(const QTemporaryDir& folder) {
    const QString project = folder.filePath(QStringLiteral("руками.wprj"));
    QFile file(project);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(HandWorked::handWorkedFile({}).toUtf8());
    return project;
}

void typeFileName(QFileDialog* dialog, const QString& file) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(file);
    else dialog->selectFile(file);
}

int runMorvane(const QStringList& arguments) {
    return QProcess::execute(QDir(TestEnvironment::runDir()).filePath(QStringLiteral("morvane")), arguments);
}

}  // namespace

void DrawingsTest::initTestCase() {
    engine_ = std::make_unique<EngineBinding>();
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
    project_ = (*engine_)->workspace_create_project();
    QVERIFY(project_ != 0);
}

void DrawingsTest::cleanupTestCase() { engine_.reset(); }

// The engine's parts of the hand-worked wardrobe (carcass 2400 x 2200 x 600, 16 mm boards, bottom
// at y -1100; the left section's three shelves at y -538, 8 and 554, 584 deep, its back board 16
// at the rear; the rod's centre at y 550 and z -362.5), drilled by the default rules, worked out
// by hand. A joint 600 long gets fixings 50 from each end and 250 at most apart: 50, 300, 550.
void DrawingsTest::holesOfTheHandWorkedWardrobe() {
    QTemporaryDir folder;
    QVERIFY(HandWorked::buildHandWorked(*engine_, project_, folder));
    const QVector<CutListPart> parts = CutList::readParts(*engine_, project_);
    const PanelDrilling drilling = PanelDrilling::fromParts(parts);
    QVERIFY2(drilling.warnings().isEmpty(), qPrintable(drilling.warnings().join(QLatin1Char('\n'))));

    // The left side wall "2.1", 2168 x 600, u from its lower end, v from its rear edge; face A the
    // inside (+x), face B the left section's side.
    QStringList side;
    row(side, DrillHole::EdgeRight, false, 2168, {50, 300, 550}, 5, 36, "конфирмат");  // the top on it
    row(side, DrillHole::EdgeLeft, false, 0, {50, 300, 550}, 5, 36, "конфирмат");      // it on the bottom
    // The section's shelves (centres 1084 - 530, + 16, + 562): 584 deep from v 16, so 66, 308, 550.
    for (const double u : {554.0, 1100.0, 1646.0}) row(side, DrillHole::FaceB, false, u, {66, 308, 550}, 7, 16, "конфирмат");
    // The section's back board (centre v 8) along the whole wall: 50 to 2118 in 9 steps of 229.78.
    QVector<double> along;
    for (int k = 0; k <= 9; ++k) along << std::round((50 + 2068.0 * k / 9) * 100) / 100;
    row(side, DrillHole::FaceB, true, 8, along, 7, 16, "конфирмат");
    pins(side, DrillHole::FaceA, 684 + 1084 - 6);  // the left shelf's lower face at 1768
    row(side, DrillHole::FaceA, false, 1634, {237.5 - 16, 237.5 + 16}, 3, 10, "штангодержатель");
    side.sort();
    QCOMPARE(holesOf(drilling, QStringLiteral("2.1")), side);

    // The partition "4.1", 2168 x 500 (behind the doors' 100): the left shelf on face B, the right
    // one (lower face at 300) on face A, the rod's other holder on face B.
    QStringList partition;
    row(partition, DrillHole::EdgeRight, false, 2168, {50, 250, 450}, 5, 36, "конфирмат");
    row(partition, DrillHole::EdgeLeft, false, 0, {50, 250, 450}, 5, 36, "конфирмат");
    pins(partition, DrillHole::FaceB, 1762);
    pins(partition, DrillHole::FaceA, 300 + 1084 - 6);
    row(partition, DrillHole::FaceB, false, 1634, {221.5, 253.5}, 3, 10, "штангодержатель");
    partition.sort();
    QCOMPARE(holesOf(drilling, QStringLiteral("4.1")), partition);

    // A movable shelf has no holes; a shelf of the left section "7.1" (400 x 584) is fixed: into its
    // right end from the side wall, into its rear edge from the section's back board.
    QVERIFY(holesOf(drilling, QStringLiteral("5.1")).isEmpty());
    QStringList sectionShelf;
    row(sectionShelf, DrillHole::EdgeRight, false, 400, {50, 292, 534}, 5, 36, "конфирмат");
    row(sectionShelf, DrillHole::EdgeBottom, true, 0, {50, 200, 350}, 5, 36, "конфирмат");
    sectionShelf.sort();
    QCOMPARE(holesOf(drilling, QStringLiteral("7.1")), sectionShelf);

    // Fixed shelves: the left shelf "5.1" (1584 x 500) gets confirmats into both ends.
    DrillingRules fixed;
    fixed.shelvesFixed = true;
    QStringList shelf;
    row(shelf, DrillHole::EdgeLeft, false, 0, {50, 250, 450}, 5, 36, "конфирмат");
    row(shelf, DrillHole::EdgeRight, false, 1584, {50, 250, 450}, 5, 36, "конфирмат");
    shelf.sort();
    QCOMPARE(holesOf(PanelDrilling::fromParts(parts, fixed), QStringLiteral("5.1")), shelf);
}

// `morvane --dxf` of the hand-worked file: a DXF per panel that ezdxf audits without error, with
// the panel's outline and holes, and a manifest row for each.
void DrawingsTest::dxfFromTheCommandLineReadsBack() {
    QTemporaryDir folder;
    const QString project = writeProject(folder);
    QVERIFY(!project.isEmpty());
    const QString out = folder.filePath(QStringLiteral("станок"));
    QCOMPARE(runMorvane({QStringLiteral("--dxf"), project, out}), 0);
    (*engine_)->project_load_wardrobe(project_, EngineBinding::utf16(project));
    const PanelDrilling drilling = PanelDrilling::fromParts(CutList::readParts(*engine_, project_));
    QString failure;
    const QJsonObject read = readDxfBack(out, &failure);
    QVERIFY2(!read.isEmpty(), qPrintable(failure));
    QCOMPARE(read.size(), qsizetype(drilling.panels().size()));
    int holes = 0;
    for (const DrilledPanel& panel : drilling.panels()) {
        const QJsonObject file = read.value(DrillingDxf::panelFileName(panel)).toObject();
        QCOMPARE(file.value(QStringLiteral("errors")).toInt(), 0);
        QVERIFY2(hasOutline(file, 0, panel.length, panel.width), qPrintable(panel.label()));
        QCOMPARE(readCircles(file), expectedCircles(panel));
        QVERIFY(file.value(QStringLiteral("texts")).toArray().first().toString().startsWith(panel.label() + QLatin1Char(' ') + panel.name));
        holes += panel.holes.size();
    }
    QVERIFY(holes > 50);
    QFile manifest(QDir(out).filePath(QStringLiteral("manifest.csv")));
    QVERIFY(manifest.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(manifest.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), drilling.panels().size() + 1);
    QVERIFY(lines.contains(QStringLiteral("2.1.dxf,2.1,Боковина,цвет #7F7F7F,16,2168,600,2,0,0.4,0,0,0")));
}

void DrawingsTest::drawingsPdfShowsTheDimensions_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("pageSize");
    QTest::newRow("A4 landscape") << int(QPageSize::A4) << int(QPageLayout::Landscape) << QStringLiteral("842 x 595 pts (A4)");
    QTest::newRow("A3 portrait") << int(QPageSize::A3) << int(QPageLayout::Portrait) << QStringLiteral("842 x 1191 pts (A3)");
    QTest::newRow("A4 portrait") << int(QPageSize::A4) << int(QPageLayout::Portrait) << QStringLiteral("595 x 842 pts (A4)");
}

// The drawings of the hand-worked wardrobe with its three doors: the page size, and every
// dimension of the table below, worked out by hand, found as text in the PDF.
void DrawingsTest::drawingsPdfShowsTheDimensions() {
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QString, pageSize);
    QTemporaryDir folder;
    QVERIFY(HandWorked::buildHandWorked(*engine_, project_, folder));
    const QVector<CutListPart> parts = CutList::readParts(*engine_, project_);
    DrawingsPdf::Options options;
    options.paper = static_cast<QPageSize::PageSizeId>(paper);
    options.orientation = static_cast<QPageLayout::Orientation>(orientation);
    options.project = QStringLiteral("Шкаф руками");
    options.company = QStringLiteral("Мастерская «Дуб»");
    options.date = QDate(2026, 12, 13);
    const QString file = folder.filePath(QStringLiteral("чертежи.pdf"));
    QString reason;
    QVERIFY2(DrawingsPdf::write(file, parts, PanelDrilling::fromParts(parts), options, &reason), qPrintable(reason));
    const PdfInfo info = pdfInfo(file);
    QCOMPARE(info.pageSize, pageSize);
    QVERIFY(info.pages >= 3);
    const QByteArray shots = qgetenv("MORVANE_PAGE_SCREENSHOTS");
    if (!shots.isEmpty() && paper == QPageSize::A4 && orientation == QPageLayout::Landscape) {
        // The front without doors and the first panel sheet.
        const QString prefix = QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("drawings"));
        for (const int page : {1, 3})
            QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                                   QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                                                   QStringLiteral("-l"), QString::number(page), file,
                                                                   prefix + (page == 1 ? QStringLiteral("_front") : QStringLiteral("_panels"))}),
                     0);
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), file,
                                             QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000) && text.exitCode() == 0);
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    const QStringList tokens = words.split(QLatin1Char(' '));
    const char* const dimensions[] = {
        "2800", "2200", "600",       // overall width, height, depth (plan and section)
        "400", "2400",               // the left section and the carcass
        "1584", "768",               // the compartments between the inner faces: 400 - -1184, 1184 - 416
        "1634", "134", "384",        // left compartment: bottom 1084 to the rod's centre 550, to the shelf 684, shelf top 700 to 1084
        "1384",                      // right compartment: 1084 to the shelf at 300; above it 1084 - 316 = 768
        "+1800", "+1416",            // the shelves' upper faces above the floor (-1100)
        "+1650",                     // the rod's centre above the floor
        "809,33", "2368", "2158",    // the doors: (2368 + 2 x 20 + 20) / 3 wide, the opening, their height
        "80", "520",                 // the doors' two rails 40 deep each, the rest of the depth
    };
    for (const char* d : dimensions) QVERIFY2(tokens.contains(QString::fromUtf8(d)), qPrintable(QString::fromUtf8(d) + QStringLiteral(" in: ") + words));
    // Doors 1 and 2 overlap by -374.67 - -394.67, doors 2 and 3 by 414.67 - 374.67.
    QVERIFY(words.contains(QStringLiteral("нахлёст 20")));
    QVERIFY(words.contains(QStringLiteral("нахлёст 40")));
    QVERIFY(words.contains(QStringLiteral("Шкаф руками")));
    QVERIFY(words.contains(QStringLiteral("Мастерская «Дуб»")));
    QVERIFY(words.contains(QStringLiteral("13.12.2026")));
    QVERIFY(QRegularExpression(QStringLiteral("М 1:(10|15|20|25|40|50)")).match(words).hasMatch());
    // Vector: lines and text, not a single picture in the file.
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    QVERIFY(images.waitForFinished(60000) && images.exitCode() == 0);
    const QStringList imageLines = QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(imageLines.size(), qsizetype(2));  // the heading and its rule, no image rows
    // The panel sheets: several panels to a sheet, and each coordinate of the left side wall's
    // holes written out.
    QVERIFY2(info.pages < 2 + 13, qPrintable(QString::number(info.pages)));
    QProcess sheetText;
    sheetText.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("3"), file, QStringLiteral("-")});
    QVERIFY(sheetText.waitForFinished(60000) && sheetText.exitCode() == 0);
    const QString sheets = QString::fromUtf8(sheetText.readAllStandardOutput()).simplified();
    const QStringList sheetTokens = sheets.split(QLatin1Char(' '));
    // The doors' infills come from the cut list (its row 8), undrilled.
    for (const char* text : {"2.1 Боковина", "кромка 2", "кромка 0,4", "волокна", "Детали", "8.1 Заполнение двери-купе, 3 шт."})
        QVERIFY2(sheets.contains(QString::fromUtf8(text)), text);
    const PanelDrilling drilling = PanelDrilling::fromParts(parts);
    for (const DrilledPanel& panel : drilling.panels()) {
        if (panel.label() != QStringLiteral("2.1")) continue;
        QVERIFY(panel.holes.size() > 30);
        for (const DrillHole& h : panel.holes) {
            for (const double at : {h.u, h.v}) {
                if (at == 0 || at == panel.length || at == panel.width) continue;  // an edge hole's own edge
                const QString number = DrawingCanvas::number(at);
                QVERIFY2(sheetTokens.contains(number), qPrintable(number));
            }
        }
    }
    // The real program writes the same drawings.
    if (paper == QPageSize::A4 && orientation == QPageLayout::Landscape) {
        QVERIFY(words.contains(QStringLiteral("М 1:25")));  // 2800 + 600 wide, 2200 + 600 high
        const QString project = writeProject(folder);
        const QString pdf = folder.filePath(QStringLiteral("из командной строки.pdf"));
        QCOMPARE(runMorvane({QStringLiteral("--drawings"), project, pdf}), 0);
        QCOMPARE(pdfInfo(pdf).pageSize, pageSize);
    }
}

// "Чертежи..." in the Файл menu: the counts follow the fastener, the PDF goes where the file
// dialog says on the paper chosen with the company typed in (kept in the settings), the DXF files
// per material; the cut list's "Присадка и DXF..." opens the same dialog.
void DrawingsTest::dialogFromTheMenuAndFromTheCutList() {
    StoredSettings().clear();
    AppSettings().setFirstRunDone();
    MainWindow window(*engine_, QString());
    QVERIFY2(window.startupError().isEmpty(), qPrintable(window.startupError()));
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTemporaryDir folder;
    QVERIFY(HandWorked::buildHandWorked(*engine_, window.handles().project, folder));
    const QString pdf = folder.filePath(QStringLiteral("чертежи.pdf"));
    const QString dxf = folder.filePath(QStringLiteral("dxf"));
    QString confirmats, minifixes, saved;
    bool dxfWritten = false;
    const QString screenshots = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    auto answer = ModalAnswer::next<DrawingsDialog>([&](DrawingsDialog* dialog) {
        auto* status = dialog->findChild<QLabel*>(QStringLiteral("StatusLabel"));
        confirmats = status->text();
        if (!screenshots.isEmpty()) dialog->grab().save(QDir(screenshots).filePath(QStringLiteral("drawings_dialog.png")));
        dialog->findChild<QComboBox*>(QStringLiteral("FastenerCombo"))->setCurrentIndex(1);
        minifixes = status->text();
        dialog->findChild<QComboBox*>(QStringLiteral("DrawingsPaperCombo"))->setCurrentIndex(1);  // A3
        dialog->findChild<QLineEdit*>(QStringLiteral("CompanyEdit"))->setText(QStringLiteral("Мастерская «Дуб»"));
        auto file = ModalAnswer::next<QFileDialog>([&](QFileDialog* save) {
            typeFileName(save, pdf);
            static_cast<QDialog*>(save)->accept();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("SaveDrawingsPdfButton"))->click();
        saved = status->text();
        dialog->findChild<QComboBox*>(QStringLiteral("DxfFilesCombo"))->setCurrentIndex(1);
        dxfWritten = dialog->writeDxf(dxf);
        dialog->reject();
    });
    auto* fileMenu = window.findChild<QMenu*>(QStringLiteral("MenuFile"));
    QAction* item = window.findChild<QAction*>(QStringLiteral("ItemDrawings"));
    QVERIFY(fileMenu && item && fileMenu->actions().contains(item));
    QCOMPARE(item->text(), QStringLiteral("Чертежи..."));
    fileMenu->popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(fileMenu));
    QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(item).center());
    QTRY_COMPARE_WITH_TIMEOUT(answer->answered(), 1, 30000);
    QVERIFY2(confirmats.startsWith(QStringLiteral("Деталей: 12, отверстий: ")), qPrintable(confirmats));
    QVERIFY2(minifixes != confirmats, qPrintable(minifixes));  // a minifix takes more holes than a confirmat
    QVERIFY2(saved.contains(pdf), qPrintable(saved));
    QCOMPARE(pdfInfo(pdf).pageSize, QStringLiteral("1191 x 842 pts (A3)"));
    QCOMPARE(AppSettings().company(), QStringLiteral("Мастерская «Дуб»"));
    QVERIFY(dxfWritten);
    QVERIFY(QFile::exists(QDir(dxf).filePath(QStringLiteral("material-1.dxf"))));
    QVERIFY(QFile::exists(QDir(dxf).filePath(QStringLiteral("manifest.csv"))));

    int opened = 0;
    auto fromList = ModalAnswer::next<CutListDialog>([&](CutListDialog* list) {
        auto drawings = ModalAnswer::next<DrawingsDialog>([&](DrawingsDialog* dialog) {
            ++opened;
            dialog->reject();
        });
        list->findChild<QPushButton*>(QStringLiteral("DrillingButton"))->click();
        list->reject();
    });
    window.findChild<QAction*>(QStringLiteral("ItemCutList"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(fromList->answered(), 1, 30000);
    QCOMPARE(opened, 1);
}
