#pragma once
#include <QObject>

// The sheet optimiser: layouts of a table of requests checked piece by piece, a tiling it must
// find, the stock order, the grain, determinism and cancelling; and the check itself on broken
// layouts.
class SheetOptimiserTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutsPassTheCheck_data();
    void layoutsPassTheCheck();
    void exactTilingIsFound_data();
    void exactTilingIsFound();
    void offcutsFirstAndTooLargePieces();
    void cancelKeepsACompleteLayout();
    void checkFindsBrokenLayouts_data();
    void checkFindsBrokenLayouts();
};
