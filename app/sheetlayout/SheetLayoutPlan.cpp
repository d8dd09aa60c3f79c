// Grouping a cut list by board and laying each group out.
#include "sheetlayout/SheetLayoutPlan.h"

#include "cutlist/CutList.h"
#include "sheetlayout/SheetOptimiser.h"

#include <algorithm>
#include <cmath>

namespace {
// The number of part copies above which a group's search budget shrinks.
constexpr int kFullBudgetParts = 100;
}  // namespace

// Rounds to the nearest whole unit; std::lround rounds halves away from zero.
int SheetLayoutPlan::units(double millimetres) {
    return int(std::lround(millimetres * kUnitsPerMillimetre));
}

// A linear search that returns the first panel with this number, or nullptr when none has it.
const CutListPanel* MaterialSheets::panel(int number) const {
    for (const CutListPanel& p : panels) {
        if (p.number == number) return &p;
    }
    return nullptr;
}

// Weighs the sheets by area: this is total placed area over total sheet area, not the mean of each
// sheet's use. With no sheets it gives 0.
double MaterialSheets::use() const {
    double placed = 0;
    double total = 0;
    for (const SheetPlan& sheet : layout.sheets) {
        placed += double(sheet.usedArea());
        total += double(sheet.length) * sheet.width;
    }
    return total > 0 ? placed / total : 0;
}

// Waste is each sheet's area less its placed pieces and its kept offcuts, so leftovers count as
// waste. The sum is converted from square units to square metres.
double MaterialSheets::wasteSquareMetres() const {
    double waste = 0;
    for (const SheetPlan& sheet : layout.sheets) {
        double kept = 0;
        for (const SheetRect& offcut : sheet.offcuts) kept += double(offcut.area());
        waste += double(sheet.length) * sheet.width - double(sheet.usedArea()) - kept;
    }
    const double unitsPerMetre = 1000.0 * SheetLayoutPlan::kUnitsPerMillimetre;
    return waste / (unitsPerMetre * unitsPerMetre);
}

double MaterialSheets::cutMetres() const {
    double length = 0;
    for (const SheetPlan& sheet : layout.sheets) length += double(sheet.cutLength());
    // Converts the total cut length from units to metres.
    return length / (1000.0 * SheetLayoutPlan::kUnitsPerMillimetre);
}

int MaterialSheets::cuts() const {
    int count = 0;
    for (const SheetPlan& sheet : layout.sheets) count += int(sheet.cuts.size());
    return count;
}

QVector<MaterialSheets> SheetLayoutPlan::prepare(const CutList& list, const SheetStockList& stock,
                                                 const SheetLayoutOptions& options) {
    return prepare(list.panels(), stock, options);
}

// Skips panels with no length, width or quantity. Groups are matched on exact equality of material
// and thickness, and the first panel of a group fixes that group's stock and saw settings.
QVector<MaterialSheets> SheetLayoutPlan::prepare(const QVector<CutListPanel>& panels, const SheetStockList& stock,
                                                 const SheetLayoutOptions& options) {
    QVector<MaterialSheets> groups;
    for (const CutListPanel& panel : panels) {
        if (panel.cutLength() <= 0 || panel.cutWidth() <= 0 || panel.quantity <= 0) continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&panel](const MaterialSheets& g) {
            return g.material == panel.material && g.thickness == panel.thickness;
        });
        if (group == groups.end()) {
            MaterialSheets added;
            added.material = panel.material;
            added.thickness = panel.thickness;
            SheetLayoutRequest& r = added.request;
            for (const SheetStockEntry& e : stock.stockFor(panel.material.toStdString(), panel.thickness,
                                                           options.offcutsFirst))
                r.stock.push_back({units(e.length), units(e.width), e.count, e.offcut});
            r.kerf = units(stock.kerf);
            r.trim = units(stock.trim);
            r.stages = options.stages;
            r.firstCut = options.firstCutAlong ? SheetLayoutRequest::FirstCut::AlongLength
                                               : SheetLayoutRequest::FirstCut::Across;
            r.minOffcutLength = units(stock.minOffcutLength);
            r.minOffcutWidth = units(stock.minOffcutWidth);
            r.searchBudget = options.searchBudget;
            groups.append(added);
            group = groups.end() - 1;
        }
        group->panels.append(panel);
        group->request.pieces.push_back(
            {panel.number, units(panel.cutLength()), units(panel.cutWidth()), panel.quantity, !panel.grain});
    }
    // A layout of many parts costs more to decode: past 100 parts the budget shrinks in proportion,
    // so that a large list takes about as long as a wardrobe's.
    for (MaterialSheets& group : groups) {
        int copies = 0;
        for (const SheetPiece& piece : group.request.pieces) copies += piece.quantity;
        // Example: a budget of 3000 and 250 copies gives 3000 × 100 / 250 = 1200. The product is
        // formed in 64 bits so that it cannot overflow int.
        if (copies > kFullBudgetParts)
            group.request.searchBudget = int(std::int64_t(group.request.searchBudget) * kFullBudgetParts / copies);
    }
    return groups;
}

void SheetLayoutPlan::solve(QVector<MaterialSheets>& groups, const std::atomic<bool>* cancel,
                            const std::function<void(int done, int total)>& progress) {
    int total = 0;
    // Each group's share of the progress is its budget plus 100, so even a group with a small
    // budget moves the bar.
    for (const MaterialSheets& group : groups) total += group.request.searchBudget + 100;
    int before = 0;
    for (MaterialSheets& group : groups) {
        const int share = group.request.searchBudget + 100;
        // The callback captures before by reference, so it reports each group's progress on top of
        // the shares already finished. The groups are laid out in order, and a cancel reaches the
        // groups not yet started through the same flag.
        group.layout = SheetOptimiser::optimise(group.request, cancel, [&](int done, int all) {
            if (progress && all > 0) progress(before + int(double(done) / all * share), total);
        });
        before += share;
    }
    // The last report is always total of total, even after a cancel.
    if (progress) progress(total, total);
}

QVector<MaterialSheets> SheetLayoutPlan::layOut(const CutList& list, const SheetStockList& stock,
                                                const SheetLayoutOptions& options) {
    // Runs without a cancel flag or progress reporting.
    QVector<MaterialSheets> groups = prepare(list, stock, options);
    solve(groups);
    return groups;
}
