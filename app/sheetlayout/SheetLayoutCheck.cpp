// The layout check: placements, counts, kerf and the guillotine stages.
#include "sheetlayout/SheetLayoutCheck.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

// The stage count that means no guillotine cuts separate the pieces; need caps its results here,
// so a failure nested deep in the recursion still returns this value.
constexpr int kNotGuillotine = 1000;

// Fault messages show a rectangle as its size and corner, e.g. "600x400 at (10, 10)".
std::string describe(const SheetRect& r) {
    std::ostringstream out;
    out << r.length << "x" << r.width << " at (" << r.x << ", " << r.y << ")";
    return out.str();
}

// Along x or along y, as the start and end of a rectangle on that axis.
int start(const SheetRect& r, bool alongY) { return alongY ? r.y : r.x; }
// The end is exclusive: a rectangle at x 10 with length 600 ends at 610, and a neighbour may start
// there.
int end(const SheetRect& r, bool alongY) { return alongY ? r.y + r.width : r.x + r.length; }

// The stages a region needs when its first cuts run along x (lines of constant y) or across.
int need(const std::vector<SheetRect>& parts, const SheetRect& region, bool along, int kerf, bool lastVoid) {
    // A region with no parts needs no cuts. Neither does a region that one part fills exactly,
    // which is the test on the next line.
    if (parts.empty()) return 0;
    if (parts.size() == 1 && parts[0].x == region.x && parts[0].y == region.y &&
        parts[0].length == region.length && parts[0].width == region.width)
        return 0;
    // A cut along x is a line of constant y: it works on the y axis.
    const bool axisY = along;
    // Each part offers two cut positions: its far edge, and one kerf before its near edge, where a
    // kerf starting there ends exactly at the part. For a part at y 100..300 with kerf 4, these
    // are 300 and 96.
    std::vector<int> candidates;
    for (const SheetRect& p : parts) {
        candidates.push_back(end(p, axisY));
        candidates.push_back(start(p, axisY) - kerf);
    }
    std::sort(candidates.begin(), candidates.end());
    // Sorting and removing duplicates means positions are tried in increasing order, each only
    // once.
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<int> cuts;
    for (const int c : candidates) {
        // A cut must take something off: a cut on the region's edge without kerf leaves it whole.
        const int from = start(region, axisY);
        // With kerf 4 and a region starting at 10, a cut at 6 puts its kerf on 6..10 and takes
        // nothing off, so it is skipped; a cut at 7 cuts into the region and is kept.
        if (kerf > 0 ? c + kerf <= from : c <= from) continue;
        // A cut at or past the region's far end would not divide the region.
        if (c >= end(region, axisY)) continue;
        // Each accepted cut must start at least one kerf after the previous one, so that two kerfs
        // never overlap.
        if (!cuts.empty() && c < cuts.back() + kerf) continue;
        if (kerf == 0 && !cuts.empty() && c == cuts.back()) continue;
        // A position is kept only when every part lies wholly before it or wholly after its kerf,
        // the band from c to c + kerf.
        const bool clear = std::all_of(parts.begin(), parts.end(), [&](const SheetRect& p) {
            return end(p, axisY) <= c || start(p, axisY) >= c + kerf;
        });
        if (clear) cuts.push_back(c);
    }
    // When no cut runs in this direction, the other direction is tried, and the unused direction
    // still counts as one stage. lastVoid stops the recursion from flipping back and forth: if the
    // second direction is also blocked, the region is not guillotine.
    if (cuts.empty()) {
        if (lastVoid) return kNotGuillotine;
        return 1 + need(parts, region, !along, kerf, true);
    }
    // The cuts split the region into slabs. Each slab is checked in the other direction, and this
    // region needs one stage more than its deepest slab.
    int most = 0;
    int from = start(region, axisY);
    // The region's far edge closes the last slab.
    cuts.push_back(end(region, axisY));
    for (size_t i = 0; i < cuts.size(); ++i) {
        const int to = cuts[i];
        SheetRect slab = region;
        if (axisY) {
            slab.y = from;
            slab.width = to - from;
        } else {
            slab.x = from;
            slab.length = to - from;
        }
        std::vector<SheetRect> inside;
        for (const SheetRect& p : parts) {
            // Only parts that lie wholly between the slab's bounds are passed into that slab.
            if (start(p, axisY) >= from && end(p, axisY) <= to) inside.push_back(p);
        }
        most = std::max(most, need(inside, slab, !along, kerf, false));
        // The next slab starts after this cut's kerf.
        from = to + kerf;
    }
    // Without the cap, a nested kNotGuillotine plus one would rise above the sentinel.
    return std::min(kNotGuillotine, 1 + most);
}

bool overlapsKerf(const SheetRect& p, const SheetCut& cut, int kerf) {
    if (cut.alongLength()) {
        if (p.x >= cut.x2 || p.x + p.length <= cut.x1) return false;
        return kerf > 0 ? (p.y < cut.y1 + kerf && p.y + p.width > cut.y1) : (p.y < cut.y1 && p.y + p.width > cut.y1);
    }
    if (p.y >= cut.y2 || p.y + p.width <= cut.y1) return false;
    return kerf > 0 ? (p.x < cut.x1 + kerf && p.x + p.length > cut.x1) : (p.x < cut.x1 && p.x + p.length > cut.x1);
}

}  // namespace

int SheetLayoutCheck::stagesNeeded(const SheetLayoutRequest& request, const SheetPlan& sheet) {
    std::vector<SheetRect> parts;
    for (const SheetPlacement& placement : sheet.placements) parts.push_back(placement.rect);
    // The guillotine search works inside the sheet less the trim on every side: a 2800×2070 sheet
    // with trim 10 gives a region at (10, 10) of 2780×2050.
    const SheetRect region{request.trim, request.trim, sheet.length - 2 * request.trim,
                           sheet.width - 2 * request.trim};
    return need(parts, region, request.firstCut == SheetLayoutRequest::FirstCut::AlongLength, request.kerf, false);
}

// For each sheet, in order, this checks the stock, size, stock count, non-emptiness, every
// placement, the cuts and the stages, and it returns the first message. Piece counts are checked
// only after every sheet passes.
std::string SheetLayoutCheck::fault(const SheetLayoutRequest& request, const SheetLayout& layout) {
    std::map<int, const SheetPiece*> pieces;
    std::map<int, int> count;
    // If two request pieces share an id, the map keeps the later one. Counting starts from the
    // unplaced list, so placed plus unplaced copies must equal the quantity.
    for (const SheetPiece& piece : request.pieces) pieces[piece.id] = &piece;
    for (const int id : layout.unplaced) ++count[id];
    std::vector<int> stockUsed(request.stock.size(), 0);
    for (size_t s = 0; s < layout.sheets.size(); ++s) {
        const SheetPlan& sheet = layout.sheets[s];
        const std::string where = "sheet " + std::to_string(s + 1) + ": ";
        if (sheet.stock < 0 || size_t(sheet.stock) >= request.stock.size()) return where + "unknown stock";
        const SheetStock& stock = request.stock[size_t(sheet.stock)];
        if (sheet.length != stock.length || sheet.width != stock.width) return where + "size differs from its stock";
        // A negative stock count means no limit. Sheets are counted per stock index across the
        // whole layout.
        if (stock.count >= 0 && ++stockUsed[size_t(sheet.stock)] > stock.count) return where + "stock used up";
        if (sheet.placements.empty()) return where + "empty";
        for (size_t i = 0; i < sheet.placements.size(); ++i) {
            const SheetPlacement& a = sheet.placements[i];
            const auto found = pieces.find(a.piece);
            if (found == pieces.end()) return where + "unknown piece " + std::to_string(a.piece);
            const SheetPiece& piece = *found->second;
            ++count[a.piece];
            // A turned placement swaps the piece's length and width.
            const int length = a.rotated ? piece.width : piece.length;
            const int width = a.rotated ? piece.length : piece.width;
            if (a.rect.length != length || a.rect.width != width)
                return where + "piece " + std::to_string(a.piece) + " has the wrong size " + describe(a.rect);
            if (a.rotated && !piece.mayRotate) return where + "piece " + std::to_string(a.piece) + " turned against its grain";
            if (a.rect.x < request.trim || a.rect.y < request.trim || a.rect.x + a.rect.length > sheet.length - request.trim ||
                a.rect.y + a.rect.width > sheet.width - request.trim)
                return where + "piece " + std::to_string(a.piece) + " outside the trimmed sheet " + describe(a.rect);
            // Each pair is compared once. A gap is the distance between the two rectangles on one
            // axis, and it is negative where they overlap on that axis. A pair fails only when it
            // is closer than the kerf on both axes. With kerf 4, pieces 3 apart in x that overlap
            // in y give gapX 3 and a negative gapY, which is a fault.
            for (size_t j = i + 1; j < sheet.placements.size(); ++j) {
                const SheetRect& b = sheet.placements[j].rect;
                const int gapX = std::max(b.x - (a.rect.x + a.rect.length), a.rect.x - (b.x + b.length));
                const int gapY = std::max(b.y - (a.rect.y + a.rect.width), a.rect.y - (b.y + b.width));
                if (gapX < request.kerf && gapY < request.kerf)
                    return where + "pieces " + describe(a.rect) + " and " + describe(b) + " closer than the kerf";
            }
        }
        for (const SheetCut& cut : sheet.cuts) {
            // A cut must be vertical or horizontal; a cut with both ends equal passes this test.
            if (cut.x1 != cut.x2 && cut.y1 != cut.y2) return where + "a cut is not straight";
            for (const SheetPlacement& p : sheet.placements) {
                if (overlapsKerf(p.rect, cut, request.kerf)) return where + "a cut runs through " + describe(p.rect);
            }
        }
        const int stages = stagesNeeded(request, sheet);
        if (stages >= kNotGuillotine) return where + "not guillotine";
        // A stage limit of 0 or less in the request means no limit.
        if (request.stages > 0 && stages > request.stages)
            return where + "needs " + std::to_string(stages) + " stages";
    }
    for (const SheetPiece& piece : request.pieces) {
        // count[] inserts 0 for a piece never placed, so such a piece is reported as placed 0
        // times.
        if (count[piece.id] != piece.quantity)
            return "piece " + std::to_string(piece.id) + " placed " + std::to_string(count[piece.id]) + " times of " +
                   std::to_string(piece.quantity);
    }
    // The empty string means every check passed.
    return {};
}
