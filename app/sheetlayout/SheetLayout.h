// The optimiser's answer: for each sheet used, the pieces placed on it, the cuts in the order a
// panel saw makes them, and what is left over. Units and axes as in SheetLayoutRequest.
#pragma once

#include <cstdint>
#include <vector>

struct SheetRect final {
    int x = 0;
    int y = 0;
    int length = 0;  // along x
    int width = 0;   // along y
    std::int64_t area() const { return std::int64_t(length) * width; }
};

struct SheetPlacement final {
    int piece = 0;  // the piece's id
    SheetRect rect;
    bool rotated = false;  // the piece's length runs along y
};

struct SheetCut final {
    // A straight cut from (x1, y1) to (x2, y2) on the line where the kerf starts; the kerf lies on
    // the side of larger coordinates.
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int stage = 0;  // 0 for trimming the edges, then 1, 2, 3 … from the first cut direction on
    int length() const { return (x2 - x1) + (y2 - y1); }
    bool alongLength() const { return y1 == y2; }
};

struct SheetPlan final {
    int stock = 0;  // index into the request's stock
    int length = 0;
    int width = 0;
    std::vector<SheetPlacement> placements;
    std::vector<SheetCut> cuts;        // in the saw's order
    std::vector<SheetRect> offcuts;    // leftovers worth keeping
    std::vector<SheetRect> leftovers;  // every other unused piece, smaller than an offcut
    std::int64_t usedArea() const;
    double use() const;  // the placed area over the sheet's, 0 to 1
    std::int64_t cutLength() const;
};

struct SheetLayout final {
    std::vector<SheetPlan> sheets;
    std::vector<int> unplaced;  // ids of pieces (one entry per copy) larger than any stock
    int lowerBound = 0;         // the fewest sheets any layout could use (single stock size only)
    int decoded = 0;            // layouts tried by the search
    bool cancelled = false;
};
