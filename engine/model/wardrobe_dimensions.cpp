/*
 * Builds the scene's six dimension lines from one wardrobe. plan_dimension_lines reads the bottom,
 * top and left walls, the side section widths and the positions and bounds of the walls, shelves
 * and partitions, and turns them into one DIM_LINE_LAYOUT per line. layout_dimension_lines then
 * hands each layout to the matching DIM_LINE, calling setup before set_positions. Every position
 * is measured from its line's start: the bottom wall's left edge for the overall width, the left
 * wall's left edge for the partitions, and the bottom wall's bottom for the heights. Each list
 * holds 0 and is sorted without exact duplicates.
 */
#include "model/wardrobe_dimensions.h"

#include <algorithm>

#include "base/defaults.h"
#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"

namespace tess {

namespace {

constexpr Rgba kWidthColor{1.0f, 1.0f, 0.5f, 1.0f};
constexpr Rgba kHeightColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kSectionColor{0.6f, 0.6f, 0.6f, 1.0f};

// Indices of the process-wide line offsets (defaults().dimension_offsets: −200, −250, 100, −100,
// 200, 250).
enum OffsetIndex { kOffsetPartitions, kOffsetShelves, kOffsetLeftSection, kOffsetRightSection, kOffsetWidths, kOffsetHeight };

// Only exact duplicates are dropped, so {5, 0, 5} gives {0, 5}, while two values a rounding error
// apart both stay.
std::vector<double> sorted_unique(std::vector<double> positions) {
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

}  // namespace

std::array<DIM_LINE_LAYOUT, DIM_LINE_COUNT> plan_dimension_lines(const WARDROBE& wardrobe) {
    std::array<DIM_LINE_LAYOUT, DIM_LINE_COUNT> plan{};
    // With any of these walls missing, every line keeps its defaults (horizontal, shown, no
    // positions). The right wall is never read.
    if (!wardrobe.bottom_wall || !wardrobe.top_wall || !wardrobe.left_wall) return plan;
    const Box w = wardrobe.bottom_wall->get_bounds();  // reaches over both side sections
    // A negative section width counts as no section.
    const double left = std::max(wardrobe.left_section_width, 0.0);
    const double right = std::max(wardrobe.right_section_width, 0.0);
    const double top = wardrobe.top_wall->get_bounds().top;
    const double carcass_left = wardrobe.left_wall->bounds.left;
    // The interior lies at negative Z, so the side-section lines stand in the back plane and the
    // others in the door plane.
    const auto depth = static_cast<float>(-wardrobe.depth);
    const auto door_depth = static_cast<float>(-wardrobe.door_depth);
    const std::array<double, 6>& offsets = defaults().dimension_offsets;
    auto f = [](double v) { return static_cast<float>(v); };

    // Reference x (or y) of every element of the kinds, measured from `origin`.
    auto chain = [&](std::initializer_list<int> kinds, bool along_x, double origin) {
        // The 0 entry gives the line its start even when no element of the kinds exists.
        std::vector<double> positions{0};
        for (int kind : kinds)
            for (const ENTITY* e : wardrobe.elements_of_kind(kind)) {
                const Vec3 p = e->position();
                positions.push_back((along_x ? p.x : p.y) - origin);
            }
        return sorted_unique(positions);
    };

    // Both faces of every vertical board: the segments between boards are the compartments' clear
    // widths, which with the boards' thicknesses (segments without a label) add up to the width.
    auto board_faces = [&](std::vector<double>& silent) {
        std::vector<double> faces{0};
        for (int kind : {TESS_KIND_WALL_VERTICAL, TESS_KIND_PARTITION})
            for (const ENTITY* e : wardrobe.elements_of_kind(kind)) {
                const Box b = e->get_bounds();
                // Taking min and max keeps from <= to for any box. Only the lower face goes into
                // silent, so the segment from it to the upper face, the board's thickness, gets no
                // label.
                const double from = std::min(b.left, b.right) - carcass_left, to = std::max(b.left, b.right) - carcass_left;
                faces.push_back(from);
                faces.push_back(to);
                silent.push_back(from);
            }
        silent = sorted_unique(silent);
        return sorted_unique(faces);
    };

    // The overall width stands in the door plane like the other lines, so that the top board
    // never hides it from an eye below the top.
    DIM_LINE_LAYOUT& widths = plan[DIM_OVERALL_WIDTH];
    widths = {true, {f(w.left), f(top), door_depth}, offsets[kOffsetWidths], kWidthColor, {0}, {}, true};
    if (left != 0) widths.positions.push_back(left);
    // For example, a bottom wall from -1200 to 1200 with sections of 400 and 300 gives carcass_end
    // 2100 and positions {0, 400, 2100, 2400}.
    const double carcass_end = (w.right - w.left) - right;
    widths.positions.push_back(carcass_end);
    if (right != 0) widths.positions.push_back(carcass_end + right);
    widths.positions = sorted_unique(widths.positions);

    DIM_LINE_LAYOUT& partitions = plan[DIM_PARTITIONS];
    partitions = {true, {f(carcass_left), f(w.bottom), door_depth}, offsets[kOffsetPartitions], kWidthColor, {}, {}, true};
    partitions.positions = board_faces(partitions.silent);
    // The height line stands at the carcass's left edge, and its offset grows by the left
    // section's width so that it clears that section. It measures from 0 to the top wall's top.
    plan[DIM_OVERALL_HEIGHT] = {false, {f(w.left + left), f(w.bottom), door_depth}, left + offsets[kOffsetHeight],
                                kHeightColor, sorted_unique({0, top - w.bottom}), {}, true};
    // The shelves line stands at the carcass's right edge, with its offset reduced by the right
    // section's width.
    plan[DIM_SHELVES] = {false, {f(w.right - right), f(w.bottom), door_depth}, offsets[kOffsetShelves] - right,
                         kHeightColor, chain({TESS_KIND_WALL_HORIZONTAL, TESS_KIND_SHELF}, false, w.bottom), {}, true};

    // With a left section, the horizontal walls are chained too, so its shelves are measured
    // together with the top and bottom walls. The line is shown only while left > 0.
    plan[DIM_LEFT_SECTION] = {false, {f(w.left), f(w.bottom), depth}, offsets[kOffsetLeftSection], kSectionColor,
                              left > 0 ? chain({TESS_KIND_SIDE_SHELF_LEFT, TESS_KIND_WALL_HORIZONTAL}, false, w.bottom)
                                       : chain({TESS_KIND_SIDE_SHELF_LEFT}, false, w.bottom),
                              {}, left > 0};
    plan[DIM_RIGHT_SECTION] = {false, {f(w.right), f(w.bottom), depth}, offsets[kOffsetRightSection], kSectionColor,
                               right > 0 ? chain({TESS_KIND_SIDE_SHELF_RIGHT, TESS_KIND_WALL_HORIZONTAL}, false, w.bottom)
                                         : chain({TESS_KIND_SIDE_SHELF_RIGHT}, false, w.bottom),
                               {}, right > 0};
    return plan;
}

void layout_dimension_lines(const WARDROBE& wardrobe, const FONT* label_font, int unit,
                            std::array<DIM_LINE, DIM_LINE_COUNT>& lines) {
    const std::array<DIM_LINE_LAYOUT, DIM_LINE_COUNT> plan = plan_dimension_lines(wardrobe);
    // lines and plan both have DIM_LINE_COUNT entries, so the same index serves both.
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].setup(plan[i].horizontal, label_font, plan[i].offset, kDimensionLabelHeight, plan[i].color,
                       plan[i].anchor);
        lines[i].set_positions(unit, plan[i].positions, plan[i].silent);
    }
}

}  // namespace tess
