/*
 * Checks DoorSheet::compute against the three doors of handWorkedDoors, calculated by hand in the
 * constants below. It covers each door's size, rail, profile cuts and infill cuts, the profile and
 * glass totals, and the board rows. A second test saves the same sheet as CSV and PDF and reads
 * both back. The door systems file is tested next: with no file only the two shipped systems load,
 * and an own system is appended and round-tripped through DoorSystemList text. A table of
 * malformed files must each be refused with a given message. A last test makes one door too small
 * and one with panels that do not add up.
 */
#include "app/doorsheet/DoorSheetTest.h"

#include "app/cutlist/CsvReadBack.h"
#include "app/cutlist/PdfInfo.h"
#include "app/doorsheet/HandWorkedDoors.h"

#include "core/DoorSystemsFile.h"
#include "doorsheet/DoorSheet.h"
#include "doorsheet/DoorSheetCsv.h"
#include "doorsheet/DoorSheetPrint.h"
#include "tessarine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Worked out by hand: the opening 2368 shared by three doors, each 20 wider (809.333) and 10
// lower than the opening (2158); panels of door 1 2158 / 3 = 719.333, of door 3 719.333 and
// 1438.667. "Стандарт 40": handle cut 2, rail cut 64, divider cut 66; board 60/30/70/10, glass
// 62/31/71/12; visible top 40, bottom 80, divider 30.
constexpr double kWidth = 809.333, kHeight = 2158;
constexpr double kHandle = 2156;           // 2158 - 2
constexpr double kRail = 745.333;          // 809.333 - 64
constexpr double kDivider = 743.333;       // 809.333 - 66
constexpr double kGlassWidth = 747.333;    // 809.333 - 62
constexpr double kBoardWidth = 749.333;    // 809.333 - 60

// One expected infill cut of a door. Panel numbers start at 1 at the top, since the face check
// below gives panel 1 the top deduction, and quantity is the number of pieces.
struct Infill {
    int panel;
    int infill;
    int tint;
    double height;
    double width;
    int quantity;
};

// One inner list per door, in door order, compared row for row with each door's infills.
const QVector<QVector<Infill>> kInfills{
    // door 1: mirror, board, mirror in three equal panels
    {{1, DoorPanelSpec::Mirror, 0, 682.333, kGlassWidth, 1},   // 719.333 - 31 - 12 / 2
     {2, DoorPanelSpec::Board, 0, 709.333, kBoardWidth, 1},    // 719.333 - 10 / 2 - 10 / 2
     {3, DoorPanelSpec::Mirror, 0, 642.333, kGlassWidth, 1}},  // 719.333 - 12 / 2 - 71
    // door 2: one frosted glass panel
    {{1, DoorPanelSpec::Glass, 1, 2056, kGlassWidth, 1}},  // 2158 - 31 - 71
    // door 3: 1:2, the upper panel in two halves
    {{1, DoorPanelSpec::Board, 0, 684.333, 369.667, 2},  // 719.333 - 30 - 5; (749.333 - 10) / 2
     {2, DoorPanelSpec::Board, 0, 1363.667, kBoardWidth, 1}},  // 1438.667 - 5 - 70
};

// The hand values are rounded to three decimals, so 0.001 is the widest gap that still catches a
// wrong deduction.
bool near(double a, double b) { return std::abs(a - b) < 0.001; }

QString describe(double actual, double expected) { return QStringLiteral("%1 != %2").arg(actual, 0, 'f', 4).arg(expected); }

// Succeeds only when every byte was written.
bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An own system in the file's format, with twelve lines. The line numbers in the refusal messages
// below count from its first line. The lines mix \r\n and \n endings, one carries a # comment
// after its value, and one has a space before its separator, so the loader must take all three.
const char* const kOwnSystem =
    "\xEF\xBB\xBF# the workshop's own\r\n"
    "system; Мастерская 45\r\n"
    "overlap; 22.5\n"
    "handle width; 45\n"
    "top height; 42\n"
    "bottom height; 85 # with the rollers\n"
    "divider height; 32\n"
    "handle cut; 0\n"
    "rail cut; 70\n"
    "divider cut ;71\n"
    "board; 66; 31; 74; 11\n"
    "glass; 68; 33; 76; 13\n";

}  // namespace

void DoorSheetTest::handWorkedWardrobe() {
    const DoorSheet sheet = DoorSheet::compute(handWorkedDoors());
    QVERIFY(sheet.warnings().isEmpty());
    QCOMPARE(sheet.doors().size(), 3);
    // Horizontal dividers per door: door 1 has three panels and two dividers, door 2 one panel and
    // none, door 3 two panels and one.
    const QVector<int> dividers{2, 0, 1};
    for (int d = 0; d < 3; ++d) {
        const DoorSheetDoor& door = sheet.doors()[d];
        QVERIFY2(near(door.width, kWidth), qPrintable(describe(door.width, kWidth)));
        QCOMPARE(door.height, kHeight);
        // Doors alternate rails: doors 1 and 3 are on rail 0 and door 2 on rail 1.
        QCOMPARE(door.rail, d % 2);
        // Profiles are expected in a fixed order: the two handles, the top rail, the bottom rail,
        // then any divider and vertical divider.
        QVector<DoorProfileCut> expected{{DoorProfile::Handle, kHandle, 2}, {DoorProfile::Top, kRail, 1},
                                         {DoorProfile::Bottom, kRail, 1}};
        if (dividers[d] > 0) expected.append({DoorProfile::Divider, kDivider, dividers[d]});
        if (d == 2) expected.append({DoorProfile::VerticalDivider, 664.333, 1});  // 719.333 - 40 - 30 / 2
        QCOMPARE(door.profiles.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(door.profiles[i].profile, expected[i].profile);
            QVERIFY2(near(door.profiles[i].length, expected[i].length),
                     qPrintable(QStringLiteral("door %1 profile %2: ").arg(d + 1).arg(i) +
                                describe(door.profiles[i].length, expected[i].length)));
            QCOMPARE(door.profiles[i].quantity, expected[i].quantity);
        }
        QCOMPARE(door.infills.size(), kInfills[d].size());
        for (int i = 0; i < kInfills[d].size(); ++i) {
            const DoorInfillCut& cut = door.infills[i];
            const Infill& want = kInfills[d][i];
            QCOMPARE(cut.panel, want.panel);
            QCOMPARE(cut.infill, want.infill);
            QCOMPARE(cut.tint, want.tint);
            QVERIFY2(near(cut.height, want.height) && near(cut.width, want.width),
                     qPrintable(QStringLiteral("door %1 infill %2: %3 × %4").arg(d + 1).arg(i).arg(cut.height).arg(cut.width)));
            QCOMPARE(cut.quantity, want.quantity);
            // Board infills are 10 mm thick, and mirror and glass are 4 mm.
            QCOMPARE(cut.thickness, want.infill == DoorPanelSpec::Board ? 10.0 : 4.0);
        }
    }
    // The board takes the oak texture's name, comma included.
    QCOMPARE(sheet.doors()[0].infills[1].material, QStringLiteral("дуб, светлый"));

    // The rail spans the whole opening, and each door gets one roller set and one stopper.
    QCOMPARE(sheet.railLength(), 2368.0);
    QCOMPARE(sheet.rollerSets(), 3);
    QCOMPARE(sheet.stoppers(), 3);
    // Totals by hand: 6 handles, 3 tops and bottoms, 3 dividers, 1 vertical divider, the rails.
    const QVector<DoorProfileTotal> totals{{DoorProfile::Handle, 12.936, 6},   {DoorProfile::Top, 2.236, 3},
                                           {DoorProfile::Bottom, 2.236, 3},    {DoorProfile::Divider, 2.230, 3},
                                           {DoorProfile::VerticalDivider, 0.664333, 1},
                                           {DoorProfile::TopRail, 2.368, 1},   {DoorProfile::BottomRail, 2.368, 1}};
    QCOMPARE(sheet.profileTotals().size(), totals.size());
    for (int i = 0; i < totals.size(); ++i) {
        QCOMPARE(sheet.profileTotals()[i].profile, totals[i].profile);
        QVERIFY2(std::abs(sheet.profileTotals()[i].metres - totals[i].metres) < 1e-5,
                 qPrintable(describe(sheet.profileTotals()[i].metres, totals[i].metres)));
        QCOMPARE(sheet.profileTotals()[i].pieces, totals[i].pieces);
    }
    // The totals are the sums of the doors' own rows.
    for (const DoorProfileTotal& total : sheet.profileTotals()) {
        // The rails are whole-sheet rows with no door row to sum.
        if (total.profile == DoorProfile::TopRail || total.profile == DoorProfile::BottomRail) continue;
        double metres = 0;
        for (const DoorSheetDoor& door : sheet.doors())
            for (const DoorProfileCut& cut : door.profiles)
                if (cut.profile == total.profile) metres += cut.length * cut.quantity / 1000;
        QVERIFY(std::abs(metres - total.metres) < 1e-9);
    }
    // Mirror 747.333 × (682.333 + 642.333), two pieces; frosted glass 747.333 × 2056, one.
    QCOMPARE(sheet.glassTotals().size(), 2);
    QCOMPARE(sheet.glassTotals()[0].infill, int(DoorPanelSpec::Mirror));
    // 0.747333 × (0.682333 + 0.642333) ≈ 0.98997 m².
    QVERIFY(std::abs(sheet.glassTotals()[0].squareMetres - 0.98997) < 1e-5);
    QCOMPARE(sheet.glassTotals()[0].pieces, 2);
    QCOMPARE(sheet.glassTotals()[1].infill, int(DoorPanelSpec::Glass));
    QCOMPARE(sheet.glassTotals()[1].tint, 1);
    // 0.747333 × 2.056 ≈ 1.536517 m².
    QVERIFY(std::abs(sheet.glassTotals()[1].squareMetres - 1.536517) < 1e-5);
    QCOMPARE(sheet.glassTotals()[1].pieces, 1);

    // The board infills as cut-list rows: length along the door's height, grain of the texture.
    const QVector<CutListPanel>& boards = sheet.boards();
    // Three board rows: door 1's middle panel and door 3's two boards. Door 3's boards carry a
    // plain colour, so they have no grain. Sizes are rounded to two decimals, for example 709.333
    // to 709.33.
    QCOMPARE(boards.size(), 3);
    QCOMPARE(boards[0].number, 1);
    QCOMPARE(boards[0].kind, int(TESS_KIND_DOOR));
    QCOMPARE(boards[0].material, QStringLiteral("дуб, светлый"));
    QVERIFY(boards[0].grain);
    QCOMPARE(boards[0].length, 709.33);
    QCOMPARE(boards[0].width, 749.33);
    QCOMPARE(boards[0].thickness, 10.0);
    QCOMPARE(boards[1].material, QStringLiteral("цвет #FFFFFF"));
    QVERIFY(!boards[1].grain);
    QCOMPARE(boards[1].length, 684.33);
    QCOMPARE(boards[1].width, 369.67);
    QCOMPARE(boards[1].quantity, 2);
    QCOMPARE(boards[2].length, 1363.67);
    QCOMPARE(boards[2].quantity, 1);
    // Infill boards carry no edge bands on any side.
    for (const CutListPanel& board : boards) QCOMPARE(board.bands, (std::array<double, 4>{}));

    // Every door's face is its infills and profiles: each panel's infill height plus its share of
    // the deductions gives the panel again.
    const DoorSystem& s = sheet.wardrobe().system;
    for (int d = 0; d < 3; ++d) {
        const DoorSpec& spec = sheet.wardrobe().doors[d];
        double sum = 0;
        for (const DoorInfillCut& cut : sheet.doors()[d].infills) {
            const DoorSystem::Deductions& k = cut.infill == DoorPanelSpec::Board ? s.board : s.glass;
            const int n = static_cast<int>(spec.panels.size());
            // The first panel takes the top deduction and the others half a divider above. The
            // last takes the bottom deduction and the others half a divider below. For door 3:
            // 684.333 + 30 + 5 + 1363.667 + 5 + 70 = 2158. The split upper board is one row, so it
            // is counted once.
            sum += cut.height + (cut.panel == 1 ? k.top : k.divider / 2) + (cut.panel == n ? k.bottom : k.divider / 2);
        }
        QVERIFY(std::abs(sum - spec.height) < 1e-9);
    }
}

void DoorSheetTest::csvAndPdfOfTheSheet() {
    const DoorSheet sheet = DoorSheet::compute(handWorkedDoors());
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("doors.csv"));
    QString error;
    QVERIFY2(DoorSheetCsv::save(sheet, csv, &error), qPrintable(error));
    const QVector<QStringList> rows = readCsvBack(csv, QLatin1Char(','));
    QVERIFY(!rows.isEmpty());
    // Every row, header included, has 11 columns, and the header begins with the door column.
    QCOMPARE(rows[0].size(), 11);
    QCOMPARE(rows[0][0], QStringLiteral("Дверь"));
    int doors = 0, profiles = 0, infills = 0;
    double handleMetres = 0, mirror = 0;
    for (const QStringList& row : rows.mid(1)) {
        QCOMPARE(row.size(), 11);
        if (row[1] == QStringLiteral("Дверь")) {
            ++doors;
            QCOMPARE(row[3], QStringLiteral("2158"));
            // The CSV writes a decimal point and one decimal, unlike the dialog's Russian comma.
            QCOMPARE(row[4], QStringLiteral("809.3"));
            QCOMPARE(row[7], QStringLiteral("Стандарт 40"));
        }
        if (row[1] == QStringLiteral("Профиль")) ++profiles;
        if (row[1] == QStringLiteral("Профиль") && row[2] == QStringLiteral("Ручка вертикальная")) {
            QCOMPARE(row[3], QStringLiteral("2156"));
            QCOMPARE(row[6], QStringLiteral("2"));
            QCOMPARE(row[8], QStringLiteral("серебро"));
            // Only the per-door handle rows are summed, 3 × 2 × 2.156; the total row has its own
            // kind and is checked apart.
            handleMetres += row[10].toDouble();
        }
        if (row[1].startsWith(QStringLiteral("Заполнение"))) ++infills;
        // The third panel of door 1: the lower mirror, 642.3 × 747.3 and 4 mm thick.
        if (row[1] == QStringLiteral("Заполнение 3") && row[0] == QStringLiteral("1")) {
            QCOMPARE(row[2], QStringLiteral("Зеркало серебро"));
            QCOMPARE(row[3], QStringLiteral("642.3"));
            QCOMPARE(row[4], QStringLiteral("747.3"));
            QCOMPARE(row[5], QStringLiteral("4"));
        }
        if (row[1] == QStringLiteral("Итого") && row[2] == QStringLiteral("Зеркало серебро")) mirror = row[9].toDouble();
        if (row[1] == QStringLiteral("Итого") && row[2] == QStringLiteral("Ручка вертикальная"))
            QCOMPARE(row[10], QStringLiteral("12.936"));
        if (row[2] == QStringLiteral("Стопор")) QCOMPARE(row[6], QStringLiteral("3"));
    }
    QCOMPARE(doors, 3);
    QCOMPARE(profiles, 4 + 3 + 5);  // door 3 has a divider and a vertical divider
    QCOMPARE(infills, 3 + 1 + 2);
    QVERIFY(std::abs(handleMetres - 12.936) < 1e-9);
    // The mirror's 0.98997 m² is written rounded to two decimals.
    QCOMPARE(mirror, 0.99);

    const QString pdf = folder.filePath(QStringLiteral("doors.pdf"));
    QVERIFY2(DoorSheetPrint::writePdf(pdf, sheet, QStringLiteral("Двери-купе: test"), &error), qPrintable(error));
    const PdfInfo info = pdfInfo(pdf);
    QVERIFY(info.pages >= 1);
    QVERIFY2(info.pageSize.contains(QStringLiteral("(A4)")), qPrintable(info.pageSize));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    // Each name must come out of pdftotext as text, Cyrillic included.
    for (const char* word : {"Стандарт 40", "Дверь 3", "Зеркало серебро", "Стекло матовое", "Разделитель вертикальный"})
        QVERIFY2(words.contains(QString::fromUtf8(word)), word);
}

void DoorSheetTest::doorSystemsFileReadsAndWritesBack() {
    QTemporaryDir folder;
    // The folder is new, so the file does not exist at the first load.
    const QString path = folder.filePath(DoorSystemsFile::kFileName);
    std::vector<DoorSystem> systems;
    QString error;
    QVERIFY(DoorSystemsFile::load(path, systems, &error));  // no file: the shipped ones
    QCOMPARE(int(systems.size()), 2);
    QCOMPARE(systems[0].overlap, 20.0);
    QVERIFY(write(path, kOwnSystem));
    // The file's systems are added after the two shipped ones.
    QVERIFY2(DoorSystemsFile::load(path, systems, &error), qPrintable(error));
    QCOMPARE(int(systems.size()), 3);
    const DoorSystem& own = systems[2];
    QCOMPARE(QString::fromStdString(own.name), QStringLiteral("Мастерская 45"));
    QCOMPARE(own.overlap, 22.5);
    QCOMPARE(own.handleWidth, 45.0);
    QCOMPARE(own.bottomHeight, 85.0);
    QCOMPARE(own.handleCut, 0.0);
    QCOMPARE(own.dividerCut, 71.0);
    QVERIFY(own.board == (DoorSystem::Deductions{66, 31, 74, 11}));
    QVERIFY(own.glass == (DoorSystem::Deductions{68, 33, 76, 13}));
    // Written and read again, the shipped systems too.
    const std::string text = DoorSystemList::text(systems);
    std::vector<DoorSystem> again;
    DoorSystemList::Error fault;
    // Text written from all three systems repeats the shipped names, so only the own systems
    // round-trip and compare equal.
    QVERIFY(!DoorSystemList::parse(text, again, fault));  // the shipped names are taken
    QCOMPARE(fault.problem, DoorSystemList::Problem::Repeated);
    const std::vector<DoorSystem> ownOnly(systems.begin() + 2, systems.end());
    QVERIFY(DoorSystemList::parse(DoorSystemList::text(ownOnly), again, fault));
    QVERIFY(again == ownOnly);
}

void DoorSheetTest::badDoorSystemsFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray whole(kOwnSystem);
    // Both helpers copy the whole text first, so each row changes one thing in an otherwise valid
    // file.
    auto without = [&](const char* line) { return QByteArray(whole).replace(line, ""); };
    auto replaced = [&](const char* from, const char* to) { return QByteArray(whole).replace(from, to); };
    QTest::newRow("unknown entry") << replaced("overlap;", "overlay;") << "строка 3: неизвестная запись «overlay»";
    QTest::newRow("before a system") << QByteArray("overlap; 20\n") << "строка 1: запись «overlap» стоит до первой записи system";
    QTest::newRow("entry missing") << without("rail cut; 70\n") << "строка 2: в системе не хватает записи «rail cut»";
    QTest::newRow("entry twice") << whole + "overlap; 20\n" << "строка 13: «overlap» повторяется";
    QTest::newRow("comma decimal") << replaced("22.5", "22,5") << "строка 3: «22,5» — не число";
    QTest::newRow("negative") << replaced("handle cut; 0", "handle cut; -2") << "строка 8: «-2» — не число";
    QTest::newRow("too large") << replaced("rail cut; 70", "rail cut; 700") << "строка 9: число «700» вне допустимых пределов";
    // Only the message's tail is checked here, as it is for the long name.
    QTest::newRow("overlap too large") << replaced("22.5", "250") << "число «250» вне допустимых пределов";
    QTest::newRow("deduction missing") << replaced("board; 66; 31; 74; 11", "board; 66; 31; 74") << "строка 11: в записи «board» не хватает полей";
    QTest::newRow("extra field") << replaced("glass; 68; 33; 76; 13", "glass; 68; 33; 76; 13; 4") << "строка 12: лишнее поле «4»";
    QTest::newRow("shipped name") << replaced("Мастерская 45", "Стандарт 40") << "строка 2: «Стандарт 40» повторяется";
    QTest::newRow("same name twice") << whole + whole.mid(3) << "строка 14: «Мастерская 45» повторяется";
    QTest::newRow("empty name") << replaced("Мастерская 45", "") << "строка 2: имя системы «» пусто или длиннее 63 знаков";
    QTest::newRow("long name") << replaced("Мастерская 45", QByteArray(64, 'x').constData()) << "пусто или длиннее 63 знаков";
    QTest::newRow("not UTF-8") << replaced("Мастерская 45", "\xC0\xC1") << "строка 2: строка не является текстом в UTF-8";
    // The second system has only its overlap, and the error names the system's own line, 13.
    QTest::newRow("last system cut short") << whole + "system; Вторая\noverlap; 20\n" << "строка 13: в системе не хватает записи «handle width»";
}

void DoorSheetTest::badDoorSystemsFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath(DoorSystemsFile::kFileName);
    QVERIFY(write(path, bytes));
    std::vector<DoorSystem> systems;
    QString error;
    // A refused file leaves only the shipped systems, and the message names the systems file.
    QVERIFY(!DoorSystemsFile::load(path, systems, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("Файл систем дверей")), qPrintable(error));
    QCOMPARE(int(systems.size()), 2);  // the shipped ones alone
}

// A door narrower than its system's deductions, and panels that do not add up, are named.
void DoorSheetTest::doorTooSmallIsReported() {
    DoorWardrobe wardrobe;
    wardrobe.openingWidth = 60;
    wardrobe.openingHeight = 2000;
    wardrobe.system = DoorSystem::shipped()[0];
    wardrobe.doors = DoorSheet::evenDoors(60, 2000, 2, wardrobe.system);  // 50 wide: top and bottom 50 - 64
    // Widening door 2 leaves only door 1 too small. Door 2's single panel is then set to 1000
    // against its full height, so it gets the panel warning. The warnings come in door order.
    wardrobe.doors[1].width = 800;
    wardrobe.doors[1].panels[0].height = 1000;
    const DoorSheet sheet = DoorSheet::compute(wardrobe);
    QCOMPARE(sheet.warnings().size(), 2);
    QVERIFY2(sheet.warnings()[0].contains(QStringLiteral("Дверь 1 слишком мала")), qPrintable(sheet.warnings()[0]));
    QVERIFY2(sheet.warnings()[1].contains(QStringLiteral("Дверь 2: высоты панелей")), qPrintable(sheet.warnings()[1]));
}
