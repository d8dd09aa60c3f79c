// One sheet filled by guillotine cuts.
#include "sheetlayout/GuillotineSheet.h"

#include <algorithm>

namespace {

// Which of the at most two cuts that free a piece in a leaf's corner are needed, and the stage
// each one counts as.
struct CutPlan {
    bool first = false;   // a cut in the first direction is needed
    bool second = false;  // then one in the other
    int firstStage = 0;
    int secondStage = 0;
};

}  // namespace

GuillotineSheet::GuillotineSheet(int stock, int length, int width, const SheetLayoutRequest& rules)
    : stock_(stock),
      length_(length),
      width_(width),
      kerf_(rules.kerf),
      trim_(rules.trim),
      stages_(rules.stages),
      firstAlong_(rules.firstCut == SheetLayoutRequest::FirstCut::AlongLength) {
    // The usable area is the sheet less the trim on every side, e.g. 2800×2070 with trim 10 gives
    // 2780×2050 at (10, 10). It becomes node 0, the root, at level 1.
    const SheetRect usable{trim_, trim_, length_ - 2 * trim_, width_ - 2 * trim_};
    if (usable.length > 0 && usable.width > 0) {
        free_.push_back(leaf(usable, 1));
        largestFree_ = usable.area();
    } else {
        // When the trim leaves nothing, an empty node 0 still gives emitCuts a root without a cut.
        // free_ stays empty and largestFree_ stays 0, so bestFit never finds a leaf.
        nodes_.push_back(Node{});
    }
}

bool GuillotineSheet::directionAlong(int level) const {
    // Odd levels cut in the first-cut direction and even levels in the other, e.g. with
    // firstAlong_ true: level 1 along, 2 across, 3 along.
    return (level % 2 == 1) == firstAlong_;
}

int GuillotineSheet::leaf(const SheetRect& rect, int level) {
    Node node;
    node.rect = rect;
    node.level = level;
    nodes_.push_back(node);
    return int(nodes_.size()) - 1;
}

namespace {

// The cuts that free a piece of w × h in the corner of a leaf, first along x or first across.
CutPlan planCuts(const SheetRect& rect, int level, bool levelAlong, bool alongFirst, int w, int h) {
    CutPlan plan;
    // An along-first cut takes a strip of height h across the whole length, so it is needed only
    // when h < rect.width. The cut across then trims that strip to w, which is needed only when w
    // < rect.length.
    plan.first = alongFirst ? h < rect.width : w < rect.length;
    plan.second = alongFirst ? w < rect.length : h < rect.width;
    // A cut in the direction the leaf's level allows counts at that level; the other direction
    // needs the next stage. A second cut after a first always turns, so it is one stage later.
    // E.g. a level-1 along leaf needing both cuts: along first gives stages 1 and 2, across first
    // gives 2 and 3.
    if (plan.first) plan.firstStage = alongFirst == levelAlong ? level : level + 1;
    if (plan.second) {
        if (plan.first) plan.secondStage = plan.firstStage + 1;
        else plan.secondStage = (!alongFirst) == levelAlong ? level : level + 1;
    }
    return plan;
}

}  // namespace

GuillotineSheet::Fit GuillotineSheet::bestFit(int length, int width, int turns, FitRule fit,
                                              SplitRule split) const {
    Fit best;
    // Rejects by area alone, e.g. a 600×400 piece (240000) is never tried against a largest free
    // leaf of 500×450 (225000).
    if (std::int64_t(length) * width > largestFree_) return best;
    for (const int index : free_) {
        const Node& node = nodes_[size_t(index)];
        const SheetRect& r = node.rect;
        for (int turn = 0; turn < 2; ++turn) {
            // Skips orientations `turns` forbids. A square piece is not tried turned when it is
            // tried as given, since both are the same.
            if (!(turns & (turn ? Turned : AsGiven)) || (turn && length == width && (turns & AsGiven))) continue;
            const int w = turn ? width : length;
            const int h = turn ? length : width;
            if (w > r.length || h > r.width) continue;
            const std::int64_t leftX = r.length - w;
            const std::int64_t leftY = r.width - h;
            std::int64_t score = 0;
            switch (fit) {
            // Lower is better. The score rates how tightly the piece fills the leaf and is the
            // same for both cut orders.
            case FitRule::Area: score = r.area() - std::int64_t(w) * h; break;
            case FitRule::ShortSide: score = std::min(leftX, leftY); break;
            case FitRule::LongSide: score = std::max(leftX, leftY); break;
            }
            for (const bool alongFirst : {true, false}) {
                const CutPlan cuts = planCuts(r, node.level, directionAlong(node.level), alongFirst, w, h);
                // A stage limit of 0 or less means no limit. Otherwise a cut order needing a later
                // stage is dropped.
                if (stages_ > 0 && std::max(cuts.firstStage, cuts.secondStage) > stages_) continue;
                // restX and restY are what is left beside the piece after a kerf, at least 0. `a`
                // is the rest cut off by the first cut, `b` the rest cut off by the second. E.g.
                // leaf 1000×500, piece 400×200, kerf 4: along first gives a 296000 and b 119200;
                // across first gives a 298000 and b 118400.
                const std::int64_t restX = std::max<std::int64_t>(0, r.length - w - kerf_);
                const std::int64_t restY = std::max<std::int64_t>(0, r.width - h - kerf_);
                const std::int64_t a = alongFirst ? r.length * restY : restX * r.width;
                const std::int64_t b = alongFirst ? restX * h : w * restY;
                Fit candidate;
                candidate.leaf = index;
                candidate.rotated = turn == 1;
                candidate.alongFirst = alongFirst;
                candidate.score = score;
                // LargerRest negates the larger rest so a bigger one wins, choosing across first
                // in that example. EvenRests lets the smaller maximum win.
                candidate.tie = split == SplitRule::LargerRest ? -std::max(a, b) : std::max(a, b);
                // Only a strictly better candidate replaces the best. On exact ties the earlier
                // free leaf, the as-given orientation and the along-first order win.
                if (candidate.better(best)) best = candidate;
            }
        }
    }
    return best;
}

void GuillotineSheet::cut(int index, bool along, int at, int stage) {
    const SheetRect r = nodes_[size_t(index)].rect;
    SheetRect first = r;
    SheetRect second = r;
    if (along) {
        // The first child keeps the `at` side nearer the origin and the second starts past the
        // kerf, e.g. y 10, width 500, at 200, kerf 4: first y 10 width 200, second y 214 width
        // 296.
        first.width = at;
        second.y = r.y + at + kerf_;
        second.width = r.width - at - kerf_;
    } else {
        first.length = at;
        second.x = r.x + at + kerf_;
        second.length = r.length - at - kerf_;
    }
    const int firstIndex = leaf(first, stage);
    int secondIndex = -1;
    // When the kerf takes the whole rest, there is no second leaf. The first child is never free:
    // it is cut again or takes the piece.
    if (second.length > 0 && second.width > 0) {
        secondIndex = leaf(second, stage);
        free_.push_back(secondIndex);
    }
    // The reference is taken only after leaf() has pushed, because push_back may move nodes_.
    Node& node = nodes_[size_t(index)];
    node.stage = stage;
    node.along = along;
    node.cutAt = at;
    node.first = firstIndex;
    node.second = secondIndex;
}

void GuillotineSheet::place(const Fit& fit, int piece, int item, int length, int width) {
    const int w = fit.rotated ? width : length;
    const int h = fit.rotated ? length : width;
    const Node& node = nodes_[size_t(fit.leaf)];
    const CutPlan cuts = planCuts(node.rect, node.level, directionAlong(node.level), fit.alongFirst, w, h);
    // The chosen leaf must still be free. It leaves the free list before it is split.
    free_.erase(std::find(free_.begin(), free_.end(), fit.leaf));
    int target = fit.leaf;
    if (cuts.first) {
        // The first cut is at h when along (at w when across), then the turned cut at the other
        // size. The piece always ends in the first child, at the leaf's low-x, low-y corner.
        cut(target, fit.alongFirst, fit.alongFirst ? h : w, cuts.firstStage);
        target = nodes_[size_t(target)].first;
    }
    if (cuts.second) {
        cut(target, !fit.alongFirst, fit.alongFirst ? w : h, cuts.secondStage);
        target = nodes_[size_t(target)].first;
    }
    nodes_[size_t(target)].piece = piece;
    nodes_[size_t(target)].rotated = fit.rotated;
    usedArea_ += std::int64_t(w) * h;
    items_.push_back(item);
    // Recomputed over every free leaf, since the leaf just used may have been the largest.
    largestFree_ = 0;
    for (const int index : free_) largestFree_ = std::max(largestFree_, nodes_[size_t(index)].rect.area());
}

void GuillotineSheet::emitCuts(int index, std::vector<SheetCut>& cuts) const {
    const Node& node = nodes_[size_t(index)];
    // A leaf has no cut and nothing below it.
    if (node.first < 0) return;
    const SheetRect& r = node.rect;
    SheetCut cut;
    // An along cut is a line of constant y at cutAt from the node's edge, across its full length.
    // An across cut spans its full width.
    if (node.along) cut = {r.x, r.y + node.cutAt, r.x + r.length, r.y + node.cutAt, node.stage};
    else cut = {r.x + node.cutAt, r.y, r.x + node.cutAt, r.y + r.width, node.stage};
    cuts.push_back(cut);
    // The saw finishes a run of parallel cuts of one stage before it turns to the strips.
    const bool restFirst = node.second >= 0 && nodes_[size_t(node.second)].first >= 0 &&
                           nodes_[size_t(node.second)].stage == node.stage;
    // For strips A, B and C cut at stage 1, both stage-1 cuts are emitted before any cut inside A.
    if (restFirst) {
        emitCuts(node.second, cuts);
        emitCuts(node.first, cuts);
    } else {
        emitCuts(node.first, cuts);
        if (node.second >= 0) emitCuts(node.second, cuts);
    }
}

SheetPlan GuillotineSheet::plan(int minOffcutLength, int minOffcutWidth) const {
    SheetPlan result;
    result.stock = stock_;
    result.length = length_;
    result.width = width_;
    if (trim_ > 0) {
        // The kerf of the cuts on the near edges goes into the trim.
        result.cuts.push_back({0, trim_ - kerf_, length_, trim_ - kerf_, 0});
        result.cuts.push_back({0, width_ - trim_, length_, width_ - trim_, 0});
        result.cuts.push_back({trim_ - kerf_, trim_, trim_ - kerf_, width_ - trim_, 0});
        result.cuts.push_back({length_ - trim_, trim_, length_ - trim_, width_ - trim_, 0});
    }
    // Node 0 is the root, so the whole tree is emitted.
    emitCuts(0, result.cuts);
    for (const Node& node : nodes_) {
        // Placements come in node order, not in placing order.
        if (node.piece >= 0) result.placements.push_back({node.piece, node.rect, node.rotated});
    }
    for (const int index : free_) {
        const SheetRect& r = nodes_[size_t(index)].rect;
        // Kept in either orientation, e.g. with a 300×100 minimum, a 150×400 rectangle is kept and
        // a 90×400 one is not.
        const bool keep = (r.length >= minOffcutLength && r.width >= minOffcutWidth) ||
                          (r.length >= minOffcutWidth && r.width >= minOffcutLength);
        (keep ? result.offcuts : result.leftovers).push_back(r);
    }
    auto larger = [](const SheetRect& a, const SheetRect& b) { return a.area() > b.area(); };
    // A stable sort keeps tree order among offcuts of equal area.
    std::stable_sort(result.offcuts.begin(), result.offcuts.end(), larger);
    return result;
}
