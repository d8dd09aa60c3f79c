// One sheet being filled by guillotine cuts: a tree whose inner nodes are cuts from edge to edge
// of the piece they split and whose leaves are placed pieces or free rectangles. A piece goes into
// the corner of a free leaf with at most two cuts, never more cut directions than the stage limit.
#pragma once

#include "sheetlayout/SheetLayout.h"
#include "sheetlayout/SheetLayoutRequest.h"

#include <cstdint>
#include <vector>

class GuillotineSheet final {
public:
    // How a free leaf is chosen: least area left, least short side left, least long side left.
    enum class FitRule { Area, ShortSide, LongSide };
    // Which of the two cut orders around a piece: keep the larger rest as large as possible, or
    // make the two rests even.
    enum class SplitRule { LargerRest, EvenRests };

    struct Fit {
        int leaf = -1;
        bool rotated = false;
        bool alongFirst = true;  // the first cut runs along x
        std::int64_t score = 0;
        std::int64_t tie = 0;
        bool better(const Fit& other) const {
            return other.leaf < 0 || score < other.score || (score == other.score && tie < other.tie);
        }
    };

    GuillotineSheet(int stock, int length, int width, const SheetLayoutRequest& rules);

    // Which ways round a piece may go: as given, turned, or either.
    enum Turns { AsGiven = 1, Turned = 2, Either = 3 };

    // The best free leaf for a piece of length × width by the rules, or a Fit with leaf -1.
    Fit bestFit(int length, int width, int turns, FitRule fit, SplitRule split) const;
    // Places a piece (`item` is the caller's index of this copy) where `fit` says.
    void place(const Fit& fit, int piece, int item, int length, int width);

    int stock() const { return stock_; }
    std::int64_t usedArea() const { return usedArea_; }
    std::int64_t sheetArea() const { return std::int64_t(length_) * width_; }
    // The caller's indices of the copies placed, in placing order.
    const std::vector<int>& items() const { return items_; }

    SheetPlan plan(int minOffcutLength, int minOffcutWidth) const;

private:
    struct Node {
        SheetRect rect;
        int level = 1;    // the stage whose cuts may split this piece
        int stage = 0;    // of the cut made here, 0 where none
        bool along = true;  // the cut made here runs along x (a line of constant y)
        int cutAt = 0;
        int first = -1;   // the piece on the side of smaller coordinates
        int second = -1;  // the rest, -1 where the kerf took it all
        int piece = -1;
        bool rotated = false;
    };

    bool directionAlong(int level) const;
    int leaf(const SheetRect& rect, int level);
    // Splits node `index` at `at` (a length from its corner) in the given direction at `stage`.
    void cut(int index, bool along, int at, int stage);
    void emitCuts(int index, std::vector<SheetCut>& cuts) const;

    int stock_;
    int length_;
    int width_;
    int kerf_;
    int trim_;
    int stages_;
    bool firstAlong_;
    std::vector<Node> nodes_;
    std::vector<int> free_;
    std::vector<int> items_;
    std::int64_t usedArea_ = 0;
    std::int64_t largestFree_ = 0;  // the area of the largest free leaf: a quick no for larger pieces
};
