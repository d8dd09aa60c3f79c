/*
 * Checks DoorDivision's pure functions without a window, using a door 2158 mm high. The presets
 * must split it into whole millimetres that add back up exactly and are recognised again by
 * presetOf. format and parse must round-trip, also under a locale that groups thousands. A
 * data-driven table feeds typed texts to parse: the accepted ones give their heights in
 * millimetres, and the refused ones give an error message that holds a given word.
 */
#include "app/pages/DoorDivisionTest.h"

#include "pages/DoorDivision.h"

#include <QTest>

#include <numeric>

using Heights = std::vector<double>;

void DoorDivisionTest::presetsAddUpToTheDoor() {
    // 2158 does not divide evenly by three, so the thirds below show where a preset puts the
    // leftover millimetre.
    const double door = 2158;
    for (DoorDivision::Preset preset : DoorDivision::presets()) {
        const Heights heights = DoorDivision::heights(preset, door);
        QCOMPARE(std::accumulate(heights.begin(), heights.end(), 0.0), door);
        QCOMPARE(DoorDivision::presetOf(heights, door), preset);
        QVERIFY(!DoorDivision::presetName(preset).isEmpty());
    }
    // 2158 / 3 = 719.33, so the preset gives whole 719s and the last panel takes the remainder:
    // 719 + 719 + 720 = 2158.
    QCOMPARE(DoorDivision::heights(DoorDivision::Preset::ThreeEqual, door), (Heights{719, 719, 720}));
    // One third and two thirds: 719 and 2158 - 719 = 1439.
    QCOMPARE(DoorDivision::heights(DoorDivision::Preset::OneToTwo, door), (Heights{719, 1439}));
    // Here the whole-millimetre third is 720 and sits at the bottom, leaving 1438 above it.
    QCOMPARE(DoorDivision::heights(DoorDivision::Preset::TwoToOne, door), (Heights{1438, 720}));
    // Heights that add up to the door but match no preset are reported as no preset at all.
    QCOMPARE(DoorDivision::presetOf({700, 1458}, door), std::nullopt);
    // What the page shows reads back as the same heights.
    const Heights mosaic = DoorDivision::heights(DoorDivision::Preset::Mosaic5, door);
    // The arguments 1 and 0 are one millimetre per unit and no decimals, which is the text as the
    // page shows it in millimetres.
    QCOMPARE(DoorDivision::parse(DoorDivision::format(mosaic, 1, 0), door, 1, nullptr), mosaic);
    // Russian numbers group thousands with a space, which would split a height in two.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString shown = DoorDivision::format({1000, 1158}, 1, 0);
    // In centimetres (10 mm per unit, 2 decimals), 1000.5 mm is shown as 100,05.
    const QString shownInCentimetres = DoorDivision::format({1000.5, 1157.5}, 10, 2);
    QLocale::setDefault(previous);
    QCOMPARE(shown, QStringLiteral("1000; 1158"));
    QCOMPARE(shownInCentimetres, QStringLiteral("100,05; 115,75"));
    // Parsing with the default locale restored still reads the comma decimals and multiplies by 10
    // back to millimetres.
    QCOMPARE(DoorDivision::parse(shownInCentimetres, door, 10, nullptr), (Heights{1000.5, 1157.5}));
}

void DoorDivisionTest::typedHeights_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("millimetresPerUnit");
    QTest::addColumn<Heights>("expected");  // empty: refused
    QTest::addColumn<QString>("reason");    // a word of the refusal

    QTest::newRow("exact") << "700; 700; 758" << 1.0 << Heights{700, 700, 758} << "";
    QTest::newRow("spaces and comma decimals") << " 700,5  1457,5 " << 1.0 << Heights{700.5, 1457.5} << "";
    // The star stands for whatever is left: 2158 - 500 - 500 = 1158.
    QTest::newRow("the star takes the rest") << "500; *; 500" << 1.0 << Heights{500, 1158, 500} << "";
    // 71.9 cm times 10 is rounded to a whole 719 mm.
    QTest::newRow("centimetres rounded") << "71,9; 71,9; 72" << 10.0 << Heights{719, 719, 720} << "";
    // 720 + 720 + 717 = 2157, so the last panel takes the missing millimetre and becomes 718.
    QTest::newRow("centimetres, last absorbs") << "72; 72; 71,7" << 10.0 << Heights{720, 720, 718} << "";
    // 1400 mm falls short of the door, and the refusal names the door height.
    QTest::newRow("sum short") << "700; 700" << 1.0 << Heights{} << "2158";
    QTest::newRow("not a number") << "700; abc; *" << 1.0 << Heights{} << "abc";
    QTest::newRow("negative") << "-100; *" << 1.0 << Heights{} << "-100";
    QTest::newRow("two stars") << "*; *" << 1.0 << Heights{} << "*";
    // Seven panels are one more than allowed; the refusal mentions 6, the limit.
    QTest::newRow("seven panels") << "300 300 300 300 300 300 *" << 1.0 << Heights{} << "6";
    QTest::newRow("empty") << "  " << 1.0 << Heights{} << "6";
    // 1000 + 1100 leaves only 58 mm for the star.
    QTest::newRow("rest too low") << "1000; 1100; *" << 1.0 << Heights{} << "100";
    // 1e400 is beyond the range of a double, so reading it would give infinity; the refusal quotes
    // the text.
    QTest::newRow("infinite") << "1e400; *" << 1.0 << Heights{} << "1e400";
}

void DoorDivisionTest::typedHeights() {
    QFETCH(QString, typed);
    QFETCH(double, millimetresPerUnit);
    QFETCH(Heights, expected);
    QFETCH(QString, reason);
    QString error;
    const std::optional<Heights> heights = DoorDivision::parse(typed, 2158, millimetresPerUnit, &error);
    if (expected.empty()) {
        // On a wrongful acceptance, the failure shows the typed text.
        QVERIFY2(!heights, qPrintable(typed));
        QVERIFY2(error.contains(reason), qPrintable(error));
        return;
    }
    QVERIFY2(heights, qPrintable(error));
    QCOMPARE(heights->size(), expected.size());
    // Compared within 1e-9 rather than exactly, because converting from centimetres goes through
    // floating multiplication.
    for (size_t i = 0; i < expected.size(); ++i) QVERIFY(std::abs((*heights)[i] - expected[i]) < 1e-9);
}
