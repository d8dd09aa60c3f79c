// The rules of the design warnings on made-up wardrobes, without the engine.
#include "app/core/DesignWarningsTest.h"

#include "app/support/StoredSettings.h"
#include "core/AppSettings.h"
#include "core/DesignWarnings.h"
#include "core/WarningSettings.h"

#include <QTest>

Q_DECLARE_METATYPE(QVector<tess_part>)
Q_DECLARE_METATYPE(DesignWarnings::Carcass)

namespace {

using Kind = DesignWarning::Kind;

tess_part part(int kind, double x, double y, double width, double height) {
    tess_part p{};
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    return p;
}

// A carcass width x height: top, left, right and bottom walls of 16 mm, as the engine lists them.
QVector<tess_part> carcass(double width, double height) {
    const double w = width / 2, h = height / 2;
    return {part(TESS_KIND_WALL_HORIZONTAL, -w, h - 16, width, 16), part(TESS_KIND_WALL_VERTICAL, -w, -h + 16, 16, height - 32),
            part(TESS_KIND_WALL_VERTICAL, w - 16, -h + 16, 16, height - 32), part(TESS_KIND_WALL_HORIZONTAL, -w, -h, width, 16)};
}

// count doors laid out across the opening the way the engine lays them out.
QVector<tess_part> withDoors(QVector<tess_part> parts, double width, double height, int count) {
    const double inner = width - 32, step = inner / count;
    for (int i = 0; i < count; ++i)
        parts << part(TESS_KIND_DOOR, -width / 2 + 16 + i * step, -height / 2 + 21, step + 20, height - 42);
    return parts;
}

QVector<Kind> kinds(const QVector<DesignWarning>& warnings) {
    QVector<Kind> result;
    for (const DesignWarning& w : warnings) result << w.kind;
    return result;
}

}  // namespace

void DesignWarningsTest::warnings_data() {
    QTest::addColumn<QVector<tess_part>>("parts");
    QTest::addColumn<DesignWarnings::Carcass>("size");
    QTest::addColumn<QVector<Kind>>("expected");
    QTest::addColumn<QVector<int>>("partIndices");

    QTest::newRow("a sound wardrobe: two doors of 1004 mm")
        << withDoors(carcass(2000, 2400), 2000, 2400, 2) << DesignWarnings::Carcass{2000, 2400, 600} << QVector<Kind>{}
        << QVector<int>{};
    // 268 mm of opening shared by three doors of 109 mm, in a carcass too narrow for any door.
    QTest::newRow("300 mm with three doors")
        << withDoors(carcass(300, 2000), 300, 2000, 3) << DesignWarnings::Carcass{300, 2000, 600}
        << QVector<Kind>{Kind::CarcassWidth, Kind::DoorTooNarrow, Kind::DoorTooNarrow, Kind::DoorTooNarrow}
        << QVector<int>{-1, 4, 5, 6};
    QTest::newRow("one door of 1488 mm is too wide")
        << withDoors(carcass(1500, 2000), 1500, 2000, 1)
        << DesignWarnings::Carcass{1500, 2000, 600} << QVector<Kind>{Kind::DoorTooWide} << QVector<int>{4};
    QTest::newRow("doors of 450 and 1200 mm exactly")
        << QVector<tess_part>{part(TESS_KIND_DOOR, 0, 0, 450, 1000), part(TESS_KIND_DOOR, 0, 0, 1200, 1000)}
        << DesignWarnings::Carcass{} << QVector<Kind>{} << QVector<int>{};
    QTest::newRow("carcass too low, too high, too shallow, too deep")
        << QVector<tess_part>{} << DesignWarnings::Carcass{1000, 1500, 300}
        << QVector<Kind>{Kind::CarcassHeight, Kind::CarcassDepth} << QVector<int>{-1, -1};
    QTest::newRow("carcass too wide and deep")
        << QVector<tess_part>{} << DesignWarnings::Carcass{5000, 2750, 900}
        << QVector<Kind>{Kind::CarcassWidth, Kind::CarcassDepth} << QVector<int>{-1, -1};

    // A partition at x 0 leaves 484 mm on the left of a 1000 mm carcass; a 500 mm shoe holder does
    // not fit there, a drawer of 484 does; on the right a second partition leaves 200 mm, too narrow
    // for a drawer's runners.
    QVector<tess_part> compartments = carcass(1000, 2000);
    compartments << part(TESS_KIND_PARTITION, 0, -984, 16, 1968) << part(TESS_KIND_PARTITION, 216, -984, 16, 1968)
                 << part(TESS_KIND_SHOE_HOLDER, -484, -984, 500, 446) << part(TESS_KIND_DRAWER, -484, 0, 484, 200)
                 << part(TESS_KIND_DRAWER, 16, -984, 200, 200) << part(TESS_KIND_HANGER, 400, 500, 60, 120);
    QTest::newRow("compartments narrower than their elements")
        << compartments << DesignWarnings::Carcass{1000, 2000, 600}
        << QVector<Kind>{Kind::CompartmentTooNarrow, Kind::CompartmentTooNarrow} << QVector<int>{6, 8};
    // A partition that stops below the element does not bound its compartment.
    QVector<tess_part> lowPartition = carcass(1000, 2000);
    lowPartition << part(TESS_KIND_PARTITION, 0, -984, 16, 500) << part(TESS_KIND_SHOE_HOLDER, -250, 0, 500, 446);
    QTest::newRow("a partition below the element") << lowPartition << DesignWarnings::Carcass{1000, 2000, 600}
                                                    << QVector<Kind>{} << QVector<int>{};
}

void DesignWarningsTest::warnings() {
    QFETCH(QVector<tess_part>, parts);
    QFETCH(DesignWarnings::Carcass, size);
    QFETCH(QVector<Kind>, expected);
    QFETCH(QVector<int>, partIndices);
    const QVector<DesignWarning> found = DesignWarnings::check(parts, size, {});
    QCOMPARE(kinds(found), expected);
    QVector<int> indices;
    for (const DesignWarning& w : found) {
        indices << w.part;
        QVERIFY2(!w.text.isEmpty(), "every warning says what is wrong");
    }
    QCOMPARE(indices, partIndices);
}

// The door limits come from the settings; a pair that contradicts itself gives the defaults.
void DesignWarningsTest::limitsInTheSettings() {
    StoredSettings stored;
    stored.remove(QStringLiteral("Warnings_MinDoorWidth"));
    stored.remove(QStringLiteral("Warnings_MaxDoorWidth"));
    stored.sync();
    AppSettings settings;
    QCOMPARE(WarningSettings::read(settings).minDoorWidth, 450);
    QCOMPARE(WarningSettings::read(settings).maxDoorWidth, 1200);
    WarningSettings narrow;
    narrow.minDoorWidth = 300;
    narrow.maxDoorWidth = 900;
    narrow.write(settings);
    QCOMPARE(WarningSettings::read(settings).limits().minDoorWidth, 300.0);
    QCOMPARE(WarningSettings::read(settings).limits().maxDoorWidth, 900.0);
    // A 1004 mm door is too wide under these limits only.
    const QVector<tess_part> doors{part(TESS_KIND_DOOR, 0, 0, 1004, 2000)};
    QCOMPARE(DesignWarnings::check(doors, {}, WarningSettings::read(settings).limits()).size(), 1);
    QCOMPARE(DesignWarnings::check(doors, {}, {}).size(), 0);
    WarningSettings crossed;
    crossed.minDoorWidth = 1000;
    crossed.maxDoorWidth = 500;
    crossed.write(settings);
    QCOMPARE(WarningSettings::read(settings).minDoorWidth, 450);
    QCOMPARE(WarningSettings::read(settings).maxDoorWidth, 1200);
}
