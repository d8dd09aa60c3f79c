// The scene's six dimension lines around a wardrobe: where each one stands and what it measures,
// read from the wardrobe's walls, sections and elements.
#pragma once

#include <array>
#include <vector>

#include "geometry/dim_line.h"

namespace tess {

class WARDROBE;

// The scene's six dimension lines, in this order.
enum DimensionLine : int {
    DIM_OVERALL_WIDTH = 0,  // along the top: side sections and carcass
    DIM_PARTITIONS = 1,     // along the bottom: the clear widths between the vertical boards
    DIM_OVERALL_HEIGHT = 2, // on the left
    DIM_SHELVES = 3,        // on the right: the horizontal walls and shelves
    DIM_LEFT_SECTION = 4,   // the left side section's shelves
    DIM_RIGHT_SECTION = 5,  // the right side section's shelves
    DIM_LINE_COUNT = 6,
};

// Where and what one of the six lines measures.
struct DIM_LINE_LAYOUT {
    bool horizontal = true;
    std::array<float, 3> anchor{};
    double offset = 0;
    Rgba color{};
    std::vector<double> positions;  // ascending, without exact duplicates
    std::vector<double> silent;     // starts of the segments without a label (board thicknesses)
    bool shown = true;              // the side-section lines only while their section exists
};

inline constexpr double kDimensionLabelHeight = 60;  // millimetres

// The six lines of a wardrobe with walls; the offsets come from the process-wide defaults.
std::array<DIM_LINE_LAYOUT, DIM_LINE_COUNT> plan_dimension_lines(const WARDROBE& wardrobe);
// Sets up and fills the scene's lines from the wardrobe, labels in `unit` with `label_font`.
void layout_dimension_lines(const WARDROBE& wardrobe, const FONT* label_font, int unit,
                            std::array<DIM_LINE, DIM_LINE_COUNT>& lines);

}  // namespace tess
