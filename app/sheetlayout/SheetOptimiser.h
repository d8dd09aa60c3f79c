// Lays pieces out on sheets with guillotine cuts: fewest sheets (least stock area where sizes
// differ), then the leftover gathered on as few sheets as possible. A greedy start over several
// piece orders and placing rules, then a search that reorders the pieces, puts the pieces of the
// emptiest sheet first and tries to move them onto the other sheets. The search is seeded, so the
// same request gives the same layout unless the time limit or a cancel cuts it short.
#pragma once

#include "sheetlayout/SheetLayout.h"
#include "sheetlayout/SheetLayoutRequest.h"

#include <atomic>
#include <functional>

class SheetOptimiser final {
public:
    // Called now and then with the layouts decoded so far and the budget.
    using Progress = std::function<void(int done, int total)>;

    static SheetLayout optimise(const SheetLayoutRequest& request, const std::atomic<bool>* cancel = nullptr,
                                const Progress& progress = {});
    // The fewest sheets of one size any layout of these pieces needs: their area over the usable
    // area, or the pieces too large to share a sheet, whichever is more.
    static int lowerBound(const SheetLayoutRequest& request, int stock);
};
