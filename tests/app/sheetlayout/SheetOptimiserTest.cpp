// The sheet optimiser against its independent check.
#include "app/sheetlayout/SheetOptimiserTest.h"

#include "sheetlayout/SheetLayoutCheck.h"
#include "sheetlayout/SheetOptimiser.h"

#include <QTest>

#include <algorithm>
#include <random>

Q_DECLARE_METATYPE(SheetLayoutRequest)
Q_DECLARE_METATYPE(SheetLayout)

namespace {

using FirstCut = SheetLayoutRequest::FirstCut;

// A wardrobe-like list: `count` kinds of panel of seeded sizes, some textured.
SheetLayoutRequest wardrobeLike(unsigned seed, int count, int kerf, int trim, int stages, FirstCut first) {
    std::mt19937 random(seed);
    SheetLayoutRequest request;
    request.stock = {{2800, 2070, -1, false}};
    request.kerf = kerf;
    request.trim = trim;
    request.stages = stages;
    request.firstCut = first;
    request.minOffcutLength = request.minOffcutWidth = 300;
    request.searchBudget = 300;
    for (int i = 0; i < count; ++i) {
        SheetPiece piece;
        piece.id = i + 1;
        piece.length = 100 + int(random() % 2600);
        piece.width = 60 + int(random() % 700);
        piece.quantity = 1 + int(random() % 4);
        piece.mayRotate = random() % 3 == 0;
        request.pieces.push_back(piece);
    }
    return request;
}

bool samePlacements(const SheetLayout& a, const SheetLayout& b) {
    if (a.sheets.size() != b.sheets.size()) return false;
    for (size_t s = 0; s < a.sheets.size(); ++s) {
        const auto& pa = a.sheets[s].placements;
        const auto& pb = b.sheets[s].placements;
        if (pa.size() != pb.size()) return false;
        for (size_t i = 0; i < pa.size(); ++i) {
            if (pa[i].piece != pb[i].piece || pa[i].rect.x != pb[i].rect.x || pa[i].rect.y != pb[i].rect.y ||
                pa[i].rotated != pb[i].rotated)
                return false;
        }
    }
    return true;
}

}  // namespace

void SheetOptimiserTest::layoutsPassTheCheck_data() {
    QTest::addColumn<SheetLayoutRequest>("request");
    QTest::newRow("2 stages along, kerf 4, trim 10") << wardrobeLike(1, 12, 4, 10, 2, FirstCut::AlongLength);
    QTest::newRow("3 stages along") << wardrobeLike(2, 20, 4, 10, 3, FirstCut::AlongLength);
    QTest::newRow("3 stages across") << wardrobeLike(3, 20, 4, 10, 3, FirstCut::Across);
    QTest::newRow("any depth, no kerf, no trim") << wardrobeLike(4, 25, 0, 0, 0, FirstCut::AlongLength);
    QTest::newRow("thick kerf, wide trim") << wardrobeLike(5, 15, 12, 40, 4, FirstCut::Across);
    QTest::newRow("300 parts") << wardrobeLike(6, 100, 4, 10, 3, FirstCut::AlongLength);
    SheetLayoutRequest offcuts = wardrobeLike(7, 15, 4, 10, 3, FirstCut::AlongLength);
    offcuts.stock = {{1200, 900, 2, true}, {2100, 700, 1, true}, {2800, 2070, -1, false}};
    QTest::newRow("offcuts then sheets") << offcuts;
    SheetLayoutRequest backs = wardrobeLike(8, 10, 3, 5, 3, FirstCut::AlongLength);
    backs.stock = {{2440, 1220, -1, false}};
    for (SheetPiece& piece : backs.pieces) {
        piece.length = std::min(piece.length, 2400);
        piece.mayRotate = true;
    }
    QTest::newRow("back panels, every piece may turn") << backs;
}

// Every layout passes the check, the lower bound holds, and the same request gives the same layout.
void SheetOptimiserTest::layoutsPassTheCheck() {
    QFETCH(SheetLayoutRequest, request);
    const SheetLayout layout = SheetOptimiser::optimise(request);
    QCOMPARE(QString::fromStdString(SheetLayoutCheck::fault(request, layout)), QString());
    QVERIFY(layout.unplaced.empty());
    QVERIFY(int(layout.sheets.size()) >= layout.lowerBound);
    QVERIFY(samePlacements(layout, SheetOptimiser::optimise(request)));
    int cuts = 0;
    for (const SheetPlan& sheet : layout.sheets) {
        cuts += int(sheet.cuts.size());
        QVERIFY(sheet.use() > 0 && sheet.use() <= 1);
        for (const SheetRect& offcut : sheet.offcuts) QVERIFY(offcut.length >= 300 && offcut.width >= 300);
        for (const SheetRect& rest : sheet.leftovers) QVERIFY(rest.length < 300 || rest.width < 300);
    }
    // At least one cut frees each piece that does not fill its sheet.
    QVERIFY(cuts >= int(layout.sheets.size()));
}

void SheetOptimiserTest::exactTilingIsFound_data() {
    QTest::addColumn<SheetLayoutRequest>("request");
    QTest::addColumn<int>("sheets");
    // 2800 × 2070 less 10 mm trim is 2780 × 2050: four 692 mm lengths and three 4 mm kerfs fill the
    // length, two 1021 mm widths and one kerf the width; the second row is two 1388 mm lengths.
    SheetLayoutRequest rows;
    rows.stock = {{2800, 2070, -1, false}};
    rows.kerf = 4;
    rows.trim = 10;
    rows.stages = 2;
    rows.searchBudget = 2000;
    rows.pieces = {{1, 692, 1021, 8, false}, {2, 1388, 1021, 4, false}};
    QTest::newRow("two sheets of rows, 2 stages") << rows << 2;
    SheetLayoutRequest across = rows;
    across.firstCut = FirstCut::Across;
    across.stages = 3;
    QTest::newRow("first cut across") << across << 2;
    // The same tiling from turned pieces: each must turn back to fit.
    SheetLayoutRequest turned = rows;
    turned.pieces = {{1, 1021, 692, 8, true}, {2, 1021, 1388, 4, true}};
    QTest::newRow("pieces given turned") << turned << 2;
    // Columns of 1388, 692 and 692 mm, one a single piece: no cut runs along the whole sheet, so
    // the first stage along it stays empty and the stacks need the third.
    SheetLayoutRequest columns = rows;
    columns.stages = 3;
    columns.pieces = {{1, 1388, 1023, 2, false}, {2, 692, 2050, 1, false}, {3, 692, 1023, 2, false}};
    QTest::newRow("columns of stacks") << columns << 1;
}

// Pieces that fill whole sheets exactly, kerf included, go on the fewest sheets.
void SheetOptimiserTest::exactTilingIsFound() {
    QFETCH(SheetLayoutRequest, request);
    QFETCH(int, sheets);
    const SheetLayout layout = SheetOptimiser::optimise(request);
    QCOMPARE(QString::fromStdString(SheetLayoutCheck::fault(request, layout)), QString());
    QCOMPARE(int(layout.sheets.size()), sheets);
    QCOMPARE(layout.lowerBound, sheets);
    for (const SheetPlan& sheet : layout.sheets) QVERIFY(sheet.offcuts.empty());
}

// Offcuts are used before sheets and only as many as there are; a textured piece too long for
// every stock is reported, not placed.
void SheetOptimiserTest::offcutsFirstAndTooLargePieces() {
    SheetLayoutRequest request;
    request.kerf = 4;
    request.stock = {{1000, 600, 1, true}, {2800, 2070, -1, false}};
    request.pieces = {{1, 450, 280, 8, false}, {2, 2900, 300, 1, false}, {3, 600, 2500, 1, false}};
    const SheetLayout layout = SheetOptimiser::optimise(request);
    QCOMPARE(QString::fromStdString(SheetLayoutCheck::fault(request, layout)), QString());
    std::vector<int> unplaced = layout.unplaced;
    std::sort(unplaced.begin(), unplaced.end());
    QCOMPARE(unplaced, (std::vector<int>{2, 3}));
    QCOMPARE(int(layout.sheets.size()), 2);
    QCOMPARE(layout.sheets[0].stock, 0);
    QCOMPARE(int(layout.sheets[0].placements.size()), 4);
    QCOMPARE(layout.sheets[1].stock, 1);
}

// Cancelled at once, the optimiser still hands back its greedy layout, complete and sound.
void SheetOptimiserTest::cancelKeepsACompleteLayout() {
    const SheetLayoutRequest request = wardrobeLike(9, 60, 4, 10, 3, FirstCut::AlongLength);
    std::atomic<bool> cancel{true};
    int calls = 0;
    const SheetLayout layout = SheetOptimiser::optimise(request, &cancel, [&calls](int, int) { ++calls; });
    QVERIFY(layout.cancelled);
    QVERIFY(layout.decoded < 10);
    QVERIFY(calls > 0);
    QCOMPARE(QString::fromStdString(SheetLayoutCheck::fault(request, layout)), QString());
}

void SheetOptimiserTest::checkFindsBrokenLayouts_data() {
    QTest::addColumn<SheetLayoutRequest>("request");
    QTest::addColumn<SheetLayout>("layout");
    QTest::addColumn<QString>("fault");
    SheetLayoutRequest request;
    request.stock = {{1000, 1000, -1, false}};
    request.kerf = 4;
    request.trim = 10;
    request.stages = 0;
    request.pieces = {{1, 400, 300, 1, false}, {2, 300, 300, 1, true}};
    auto sheet = [](std::vector<SheetPlacement> placements) {
        SheetLayout layout;
        SheetPlan plan;
        plan.length = plan.width = 1000;
        plan.placements = std::move(placements);
        layout.sheets.push_back(plan);
        return layout;
    };
    const SheetPlacement a{1, {10, 10, 400, 300}, false};
    const SheetPlacement b{2, {414, 10, 300, 300}, false};
    QTest::newRow("sound") << request << sheet({a, b}) << QString();
    QTest::newRow("closer than the kerf") << request << sheet({a, {2, {412, 10, 300, 300}, false}})
                                          << "closer than the kerf";
    QTest::newRow("overlap") << request << sheet({a, {2, {200, 100, 300, 300}, false}}) << "closer than the kerf";
    QTest::newRow("in the trim") << request << sheet({{1, {5, 10, 400, 300}, false}, b}) << "outside the trimmed";
    QTest::newRow("against the grain") << request << sheet({{1, {10, 10, 300, 400}, true}, b}) << "grain";
    QTest::newRow("wrong size") << request << sheet({{1, {10, 10, 300, 400}, false}, b}) << "wrong size";
    QTest::newRow("missing") << request << sheet({a}) << "placed 0 times";
    QTest::newRow("twice") << request << sheet({a, b, {2, {10, 500, 300, 300}, false}}) << "placed 2 times";
    // Four pieces turning round a centre: no straight cut crosses the sheet without hitting one.
    SheetLayoutRequest wheel;
    wheel.stock = {{1000, 1000, -1, false}};
    wheel.stages = 0;
    wheel.pieces = {{1, 600, 400, 2, true}};
    QTest::newRow("pinwheel") << wheel
                              << sheet({{1, {0, 0, 600, 400}, false}, {1, {600, 0, 400, 600}, true},
                                        {1, {400, 600, 600, 400}, false}, {1, {0, 400, 400, 600}, true}})
                              << "not guillotine";
    SheetLayoutRequest twoStages = request;
    twoStages.stages = 2;
    twoStages.trim = 0;
    twoStages.kerf = 0;
    twoStages.pieces = {{1, 500, 200, 1, false}, {2, 500, 100, 1, false}};
    // Side by side, of different widths: rip, crosscut, then trim the narrower one: three stages.
    QTest::newRow("too many stages") << twoStages
                                     << sheet({{1, {0, 0, 500, 200}, false}, {2, {500, 0, 500, 100}, false}})
                                     << "needs 3 stages";
    SheetLayout cutThrough = sheet({a, b});
    cutThrough.sheets[0].cuts.push_back({0, 200, 1000, 200, 1});
    QTest::newRow("a cut through a piece") << request << cutThrough << "a cut runs through";
}

// The check is what the other tests lean on: it must see each kind of fault.
void SheetOptimiserTest::checkFindsBrokenLayouts() {
    QFETCH(SheetLayoutRequest, request);
    QFETCH(SheetLayout, layout);
    QFETCH(QString, fault);
    const QString found = QString::fromStdString(SheetLayoutCheck::fault(request, layout));
    if (fault.isEmpty()) QCOMPARE(found, QString());
    else QVERIFY2(found.contains(fault), qPrintable(found));
}
