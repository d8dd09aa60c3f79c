#include "app/drawings/DrillingOfPartsTest.h"

#include "app/drawings/DxfReadBack.h"
#include "drawings/DrillingDxf.h"
#include "drawings/PanelDrilling.h"
#include "tessarine.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

CutListPart board(int kind, double x, double y, double z, double width, double height, double depth, double thickness) {
    CutListPart item;
    item.part = tess_part{};
    item.part.kind = kind;
    item.part.x = x;
    item.part.y = y;
    item.part.z = z;
    item.part.width = width;
    item.part.height = height;
    item.part.depth = depth;
    item.part.thickness = thickness;
    item.material = QStringLiteral("бук");
    item.textured = true;
    return item;
}

// A wardrobe the way the engine lays one out (origin at the front's centre, z 0 the front, the
// interior behind the doors' 100 mm): 1 to 3 partitions, 1 to 4 shelves in each compartment, a rod
// under the top shelf of some, a drawer at the bottom of others, a left section with fixed shelves
// in some wardrobes, 2 or 3 doors on two rails.
QVector<CutListPart> generatedWardrobe(quint32 seed) {
    QRandomGenerator random(seed);
    auto between = [&](int lo, int hi) { return random.bounded(lo, hi + 1); };
    const double t = between(0, 1) ? 16 : 18;
    const double width = between(1500, 3000), height = between(2000, 2600), depth = between(450, 700);
    const double interior = depth - 100;
    const bool section = between(0, 1);
    const double sectionWidth = section ? between(250, 450) : 0;
    QVector<CutListPart> parts;
    const double left = -width / 2, bottom = -height / 2;
    parts << board(TESS_KIND_WALL_HORIZONTAL, left - sectionWidth, height / 2 - t, 0, width + sectionWidth, t, depth, t);
    parts << board(TESS_KIND_WALL_VERTICAL, left, bottom + t, 0, t, height - 2 * t, depth, t);
    parts << board(TESS_KIND_WALL_VERTICAL, width / 2 - t, bottom + t, 0, t, height - 2 * t, depth, t);
    parts << board(TESS_KIND_WALL_HORIZONTAL, left - sectionWidth, bottom, 0, width + sectionWidth, t, depth, t);
    const int partitions = between(1, 3);
    QVector<double> walls{left + t};
    const double step = (width - 2 * t) / (partitions + 1);
    for (int i = 1; i <= partitions; ++i) {
        const double x = std::round(left + t + step * i + between(-40, 40));
        parts << board(TESS_KIND_PARTITION, x, bottom + t, -100, t, height - 2 * t, interior, t);
        walls << x << x + t;
    }
    walls << width / 2 - t;
    for (int c = 0; c + 1 < walls.size(); c += 2) {
        const double x0 = walls[c], x1 = walls[c + 1];
        double y = bottom + t;
        if (between(0, 2) == 0) {
            const double drawer = between(150, 250);
            parts << board(TESS_KIND_DRAWER, x0 + 13, y, -100, x1 - x0 - 26, drawer, interior, t);
            y += drawer;
        }
        const int shelves = between(1, 4);
        const double room = height / 2 - t - y;
        for (int s = 1; s <= shelves; ++s) {
            const double at = std::round(y + room * s / (shelves + 1) + between(-30, 30));
            parts << board(TESS_KIND_SHELF, x0, at, -100, x1 - x0, t, interior, t);
            if (s == shelves && between(0, 1))
                parts << board(TESS_KIND_ROD_HORIZONTAL, x0, at - 80, -100 - interior / 2 + 12.5, x1 - x0, 25, 25, 25);
        }
    }
    if (section) {
        for (int s = 1; s <= 3; ++s)
            parts << board(TESS_KIND_SIDE_SHELF_LEFT, left - sectionWidth, bottom + t + (height - 2 * t) * s / 4, 0,
                           sectionWidth, t, depth - t, t);
        parts << board(TESS_PART_SECTION_BOARD_LEFT, left - sectionWidth, bottom + t, -depth + t, sectionWidth, height - 2 * t, t, t);
    }
    parts << board(TESS_PART_BACK_PANEL, left + 1, bottom + 1, -depth, width - 2, height - 2, 3, 3);
    const int doors = between(2, 3);
    const double opening = width - 2 * t, doorWidth = (opening + 20 * (doors - 1)) / doors;
    for (int d = 0; d < doors; ++d)
        parts << board(TESS_KIND_DOOR, left + t + d * (doorWidth - 20), bottom + t + 5, d % 2 ? -40 : 0, doorWidth,
                       height - 2 * t - 10, 40, 40);
    return parts;
}

DrillingRules rulesFor(quint32 seed) {
    DrillingRules rules;
    rules.shelvesFixed = seed % 3 == 2;
    rules.fastener = seed % 2 ? DrillingRules::Fastener::DowelMinifix : DrillingRules::Fastener::Confirmat;
    return rules;
}

constexpr quint32 kSeeds[] = {11, 12, 13, 14, 15};

QString holeText(const DrillHole& h) {
    return QStringLiteral("side %1 at %2, %3 ⌀%4 %5").arg(h.side).arg(h.u).arg(h.v).arg(h.diameter).arg(h.purpose);
}

}  // namespace

// The invariant over five generated wardrobes: every hole's centre at least the minimum from the
// panel's edges (across the face; along the edge for an edge hole), and no two holes that can meet
// (same face or edge, or opposite faces whose depths reach through the board) closer than the
// minimum. Each kind of hole occurs in the five, so the check is not run on empty panels.
void DrillingOfPartsTest::generatedWardrobesKeepTheMinimumDistances() {
    QSet<QString> purposes;
    for (const quint32 seed : kSeeds) {
        const DrillingRules rules = rulesFor(seed);
        const PanelDrilling drilling = PanelDrilling::fromParts(generatedWardrobe(seed), rules);
        QVERIFY(drilling.panels().size() >= 8);
        for (const DrilledPanel& panel : drilling.panels()) {
            for (int i = 0; i < panel.holes.size(); ++i) {
                const DrillHole& a = panel.holes[i];
                purposes << a.purpose;
                const QString where = QStringLiteral("seed %1, panel %2 %3: ").arg(seed).arg(panel.label(), panel.name) + holeText(a);
                const double edge = std::max(rules.minEdge, a.diameter / 2 + 4);
                const bool alongU = a.side != DrillHole::EdgeLeft && a.side != DrillHole::EdgeRight;
                const bool alongV = a.side != DrillHole::EdgeTop && a.side != DrillHole::EdgeBottom;
                if (alongU) QVERIFY2(a.u >= edge - 0.01 && a.u <= panel.length - edge + 0.01, qPrintable(where));
                if (alongV) QVERIFY2(a.v >= edge - 0.01 && a.v <= panel.width - edge + 0.01, qPrintable(where));
                for (int j = i + 1; j < panel.holes.size(); ++j) {
                    const DrillHole& b = panel.holes[j];
                    const bool meet = a.side == b.side || (a.inFace() && b.inFace() && a.depth + b.depth >= panel.thickness);
                    if (!meet) continue;
                    const double least = std::max(rules.minCentres, (a.diameter + b.diameter) / 2 + 6);
                    QVERIFY2(std::hypot(a.u - b.u, a.v - b.v) >= least - 0.01, qPrintable(where + QStringLiteral(" and ") + holeText(b)));
                }
            }
        }
    }
    for (const char* purpose : {"конфирмат", "эксцентрик", "шкант", "полкодержатель", "штангодержатель", "направляющая ящика",
                                "направляющая дверей"})
        QVERIFY2(purposes.contains(QString::fromUtf8(purpose)), purpose);
}

// Every generated wardrobe's DXF, a file per panel and a file per material: ezdxf's audit finds no
// error, and the circles and outlines it reads are the panels' holes and sizes.
void DrillingOfPartsTest::generatedWardrobesReadBackFromDxf() {
    for (const quint32 seed : kSeeds) {
        const PanelDrilling drilling = PanelDrilling::fromParts(generatedWardrobe(seed), rulesFor(seed));
        for (const DrillingDxf::Files files : {DrillingDxf::Files::PerPanel, DrillingDxf::Files::PerMaterial}) {
            QTemporaryDir folder;
            QString reason;
            QVERIFY2(DrillingDxf::write(folder.path(), drilling.panels(), files, &reason), qPrintable(reason));
            QString failure;
            const QJsonObject read = readDxfBack(folder.path(), &failure);
            QVERIFY2(!read.isEmpty(), qPrintable(failure));
            for (const QString& name : read.keys()) {
                const QJsonObject file = read.value(name).toObject();
                QVERIFY2(file.value(QStringLiteral("errors")).toInt() == 0,
                         qPrintable(name + QLatin1Char(' ') + QJsonDocument(file.value(QStringLiteral("messages")).toArray()).toJson()));
                QCOMPARE(file.value(QStringLiteral("version")).toString(), QStringLiteral("AC1009"));
            }
            double x = 0;
            QString lastFile;
            for (const DrilledPanel& panel : drilling.panels()) {
                QString name = DrillingDxf::panelFileName(panel);
                if (files == DrillingDxf::Files::PerMaterial) {
                    name = panel.thickness < 10 ? QStringLiteral("material-2.dxf") : QStringLiteral("material-1.dxf");
                    if (name != lastFile) x = 0;
                    lastFile = name;
                }
                const QJsonObject file = read.value(name).toObject();
                const QString where = QStringLiteral("seed %1 %2 in %3").arg(seed).arg(panel.label(), name);
                QVERIFY2(hasOutline(file, x, panel.length, panel.width), qPrintable(where));
                QCOMPARE(readCircles(file, x, x + panel.length), expectedCircles(panel, x));
                if (files == DrillingDxf::Files::PerMaterial) x += panel.length + DrillingDxf::kGap;
            }
        }
    }
}

// A fixed shelf only 80 deep against a side wall: one confirmat in the middle of the joint, and a
// warning that names the joint.
void DrillingOfPartsTest::shortJointGetsOneFixingAndAWarning() {
    const QVector<CutListPart> parts{board(TESS_KIND_WALL_VERTICAL, -16, 0, 0, 16, 1000, 500, 16),
                                     board(TESS_KIND_SHELF, 0, 400, -100, 300, 16, 80, 16)};
    DrillingRules rules;
    rules.shelvesFixed = true;
    const PanelDrilling drilling = PanelDrilling::fromParts(parts, rules);
    QCOMPARE(drilling.panels().size(), qsizetype(2));
    // The wall: the shelf's middle at height 408, depth 500 - 100 - 40 = 360 from the rear.
    const QVector<DrillHole>& wall = drilling.panels()[0].holes;
    QCOMPARE(wall.size(), qsizetype(1));
    QCOMPARE(wall[0].side, DrillHole::FaceA);
    QCOMPARE(wall[0].u, 408.0);
    QCOMPARE(wall[0].v, 360.0);
    QCOMPARE(wall[0].diameter, 7.0);
    const QVector<DrillHole>& shelf = drilling.panels()[1].holes;
    QCOMPARE(shelf.size(), qsizetype(1));
    QCOMPARE(shelf[0].side, DrillHole::EdgeLeft);
    QCOMPARE(shelf[0].v, 40.0);
    QCOMPARE(shelf[0].depth, 36.0);
    QCOMPARE(drilling.warnings().size(), qsizetype(1));
    QVERIFY(drilling.warnings()[0].contains(QStringLiteral("80 мм короче 100 мм")));
}

// A top wall 1000 x 600 on a side wall, dowels and minifixes: fixings at 50, 300 and 550 from the
// rear; each a screw ⌀5 in the top's lower face, a bolt hole ⌀8 in the side's upper end and a cam
// ⌀15 in the side's inner face 24 below its end; a dowel 32 towards the joint's middle (the one
// in the middle towards the front).
void DrillingOfPartsTest::dowelsAndMinifixesByHand() {
    const QVector<CutListPart> parts{board(TESS_KIND_WALL_HORIZONTAL, 0, 1000, 0, 1000, 16, 600, 16),
                                     board(TESS_KIND_WALL_VERTICAL, 0, 0, 0, 16, 1000, 600, 16)};
    DrillingRules rules;
    rules.fastener = DrillingRules::Fastener::DowelMinifix;
    const PanelDrilling drilling = PanelDrilling::fromParts(parts, rules);
    QVERIFY(drilling.warnings().isEmpty());
    QStringList top, side;
    for (const DrillHole& h : drilling.panels()[0].holes) top << holeText(h);
    for (const DrillHole& h : drilling.panels()[1].holes) side << holeText(h);
    top.sort();
    side.sort();
    QStringList expectedTop, expectedSide;
    for (const double at : {50.0, 300.0, 550.0}) {
        const double dowel = at <= 300 ? at + 32 : at - 32;
        expectedTop << holeText({DrillHole::FaceB, 8, at, 5, 11, QStringLiteral("эксцентрик")})
                    << holeText({DrillHole::FaceB, 8, dowel, 8, 12, QStringLiteral("шкант")});
        expectedSide << holeText({DrillHole::EdgeRight, 1000, at, 8, 34, QStringLiteral("эксцентрик")})
                     << holeText({DrillHole::FaceA, 1000 - 24, at, 15, 13, QStringLiteral("эксцентрик")})
                     << holeText({DrillHole::EdgeRight, 1000, dowel, 8, 20, QStringLiteral("шкант")});
    }
    expectedTop.sort();
    expectedSide.sort();
    QCOMPARE(top, expectedTop);
    QCOMPARE(side, expectedSide);
}
