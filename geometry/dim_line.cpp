// Dimension lines and their labels: placement, label texts, the line work's display list, drawing,
// and the layout of the six lines around a wardrobe.
#include "geometry/dim_line.h"

#include <GL/glew.h>

#include <algorithm>

#include "core/defaults.h"
#include "core/number_text.h"
#include "core/text.h"
#include "core/workspace.h"
#include "geometry/font.h"
#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"

namespace tess {

namespace {

// Line work in the line's local frame (millimetres), relative to the level u of the labels:
// extension lines reach from the measured edge to u − 50, the dimension segments run at u − 50,
// and each position gets a 20 × 20 tick slanted at 45°.
constexpr double kLineBelowLabel = 50;
constexpr double kTickHalf = 10;
// Positions closer than this to the last kept one are dropped (millimetres).
constexpr double kMinimumStep = 1;

// The plan gives widths and partitions kWidthColor, overall height and shelves kHeightColor, and
// both side sections kSectionColor.
constexpr Rgba kWidthColor{1.0f, 1.0f, 0.5f, 1.0f};
constexpr Rgba kHeightColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kSectionColor{0.6f, 0.6f, 0.6f, 1.0f};

// Indices of the process-wide line offsets (defaults().dimension_offsets: −200, −250, 100, −100,
// 200, 250).
enum OffsetIndex { kOffsetPartitions, kOffsetShelves, kOffsetLeftSection, kOffsetRightSection, kOffsetWidths, kOffsetHeight };

// All line work lies at z = 0 of the line's local frame; its place in depth comes from the anchor
// passed to set_position in setup.
void vertex(double x, double y) { glVertex3d(x, y, 0); }

// std::unique only drops adjacent equal values, hence the sort first; equality is exact, so values
// a fraction apart both survive here and are thinned later by set_positions.
std::vector<double> sorted_unique(std::vector<double> positions) {
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

}  // namespace

// A negative unit uses the first factor; any other wraps modulo 3, so unit 4 gives 4 % 3 = 1 and
// the factor 0.1.
double unit_factor(int unit) {
    static constexpr double kFactors[3] = {1.0, 0.1, 0.03937007874015748};
    return unit < 0 ? kFactors[0] : kFactors[unit % 3];
}

TEXT_LABEL::TEXT_LABEL() : matrix(scale(identity_matrix(), 100, 100, 100)) {}

// Nothing is drawn without a font that has lists, or with empty text. The label matrix is local to
// its owning line, so it is composed with the owner's world matrix and then the view; the
// attribute push keeps the colour change from leaking.
void TEXT_LABEL::draw(const Matrix& view) const {
    if (!font || !font->has_lists() || text.empty()) return;
    Matrix world = matrix;
    if (owner) world = mul(world, owner->world_matrix());
    glLoadMatrixf(mul(world, view).data());
    glPushAttrib(GL_CURRENT_BIT);
    glColor4fv(color.data());
    font->draw_text(text);
    glPopAttrib();
}

// The display list is deleted only if GL still knows it, but its name is handed back to the
// workspace either way.
DIM_LINE::~DIM_LINE() {
    if (!lines_list) return;
    if (glIsList(lines_list)) glDeleteLists(lines_list, 1);
    if (WORKSPACE* ws = workspace()) ws->release_list_name(lines_list);
}

// A list name is allocated only on the first setup and reused afterwards. Vertical lines are
// rotated 90° about z, so the same x-based line work in set_positions runs along y for them.
void DIM_LINE::setup(bool horizontal, const FONT* label_font, double label_offset, double text_height,
                     const Rgba& color_rgba, const std::array<float, 3>& origin) {
    anchor = origin;
    orientation = horizontal ? 1 : 0;
    font = label_font;
    offset = label_offset;
    line_color = color_rgba;
    label_height = text_height;
    if (!lines_list) {
        if (WORKSPACE* ws = workspace()) lines_list = ws->allocate_list_names(1);
    }
    transform_base = horizontal ? identity_matrix() : rotate(identity_matrix(), 90, 0, 0, 1);
    set_position(anchor[0], anchor[1], anchor[2]);
}

// Without a list name nothing changes, not even the labels.
void DIM_LINE::set_positions(int unit, const std::vector<double>& positions) {
    if (!lines_list) return;
    const double factor = unit_factor(unit);

    std::vector<double> kept;
    // The filter compares with the last kept value, so it expects ascending input: {0, 0.5, 600,
    // 1200} keeps {0, 600, 1200}.
    for (double p : positions)
        if (kept.empty() || p >= kept.back() + kMinimumStep) kept.push_back(p);

    // Each label shows the distance from the previous kept position; the first is always a zero
    // length and draw_dimension never draws it.
    labels.assign(kept.size(), TEXT_LABEL{});
    const bool has_glyphs = font && font->has_lists();
    for (size_t i = 0; i < kept.size(); ++i) {
        const double previous = i == 0 ? 0.0 : kept[i - 1];
        const double length = i == 0 ? 0.0 : kept[i] - previous;
        TEXT_LABEL& label = labels[i];
        label.text = format_fixed(length * factor, 0);
        label.color = line_color;
        label.font = font;
        label.height = label_height;
        label.owner = this;
        const double text_width = has_glyphs ? font->black_box_width(label.text) * label_height : 0.0;
        const auto h = static_cast<float>(label_height);
        // The label is centred on its segment: previous 0, length 600 and a text 90 wide place it
        // at x = 255.
        label.matrix = scale(translate(identity_matrix(), static_cast<float>(previous + (length - text_width) / 2),
                                       static_cast<float>(offset), 0),
                             h, h, h);
    }

    // The old list is deleted before the early return, so fewer than two positions leave no line
    // work, and draw_dimension's glIsList check then skips the call.
    if (glIsList(lines_list)) glDeleteLists(lines_list, 1);
    if (kept.size() < 2) return;

    double level = offset;
    // The shift by the black_box_y of 'W' applies only for a negative offset, a font and a
    // non-empty first label.
    if (offset < 0 && font && !labels.front().text.empty()) level += font->glyph('W').black_box_y;
    const double line = level - kLineBelowLabel;
    glNewList(lines_list, GL_COMPILE);
    glColor4fv(line_color.data());
    glBegin(GL_LINES);
    // For each position: an extension line from the dimension level up to the measured edge at 0,
    // the segment from the previous position (zero length for the first), and the tick.
    for (size_t i = 0; i < kept.size(); ++i) {
        const double x = kept[i];
        const double p = i == 0 ? 0.0 : kept[i - 1];
        vertex(x, line);
        vertex(x, 0);
        vertex(p, line);
        vertex(x, line);
        vertex(x - kTickHalf, line - kTickHalf);
        vertex(x + kTickHalf, line + kTickHalf);
    }
    glEnd();
    glEndList();
}

// Each label loads its own matrix, so after the loop the modelview holds the last label's; the
// attribute push restores only the current colour.
void DIM_LINE::draw_dimension(const Matrix& view) const {
    glPushAttrib(GL_CURRENT_BIT);
    glLoadMatrixf(mul(transform, view).data());
    if (lines_list && glIsList(lines_list)) glCallList(lines_list);
    for (size_t i = 1; i < labels.size(); ++i) labels[i].draw(view);
    glPopAttrib();
}

std::array<DIM_LINE_LAYOUT, DIM_LINE_COUNT> plan_dimension_lines(const WARDROBE& wardrobe) {
    std::array<DIM_LINE_LAYOUT, DIM_LINE_COUNT> plan{};
    // With any of the three walls missing the plan stays value-initialised, so every line gets no
    // positions and no line work.
    if (!wardrobe.bottom_wall || !wardrobe.top_wall || !wardrobe.left_wall) return plan;
    const Box w = wardrobe.bottom_wall->get_bounds();  // reaches over both side sections
    const double left = std::max(wardrobe.left_section_width, 0.0);
    const double right = std::max(wardrobe.right_section_width, 0.0);
    const double top = wardrobe.top_wall->get_bounds().top;
    const double carcass_left = wardrobe.left_wall->bounds.left;
    const auto depth = static_cast<float>(-wardrobe.depth);
    const auto door_depth = static_cast<float>(-wardrobe.door_depth);
    const std::array<double, 6>& offsets = defaults().dimension_offsets;
    auto f = [](double v) { return static_cast<float>(v); };

    // Reference x (or y) of every element of the kinds, measured from `origin`.
    auto chain = [&](std::initializer_list<int> kinds, bool along_x, double origin) {
        std::vector<double> positions{0};
        for (int kind : kinds)
            for (const ENTITY* e : wardrobe.elements_of_kind(kind)) {
                const Vec3 p = e->position();
                positions.push_back((along_x ? p.x : p.y) - origin);
            }
        return sorted_unique(positions);
    };

    DIM_LINE_LAYOUT& widths = plan[DIM_OVERALL_WIDTH];
    // With bounds 0 to 2400, a left section of 300 and a right one of 400, carcass_end is 2000 and
    // the positions become {0, 300, 2000, 2400}.
    widths = {true, {f(w.left), f(top), depth}, offsets[kOffsetWidths], kWidthColor, {0}, true};
    if (left != 0) widths.positions.push_back(left);
    const double carcass_end = (w.right - w.left) - right;
    widths.positions.push_back(carcass_end);
    if (right != 0) widths.positions.push_back(carcass_end + right);
    widths.positions = sorted_unique(widths.positions);

    plan[DIM_PARTITIONS] = {true, {f(w.left + left), f(w.bottom), door_depth}, offsets[kOffsetPartitions],
                            kWidthColor, chain({KIND_WALLV, KIND_VSHELF}, true, carcass_left), true};
    // Adding the left section's width to the offset moves the height line's labels past that
    // section.
    plan[DIM_OVERALL_HEIGHT] = {false, {f(w.left + left), f(w.bottom), door_depth}, left + offsets[kOffsetHeight],
                                kHeightColor, sorted_unique({0, top - w.bottom}), true};
    plan[DIM_SHELVES] = {false, {f(w.right - right), f(w.bottom), door_depth}, offsets[kOffsetShelves] - right,
                         kHeightColor, chain({KIND_WALLH, KIND_HSHELF}, false, w.bottom), true};

    // With a section present, horizontal walls join its side shelves in the chain, and the last
    // field shows the line only when the section's width is positive.
    plan[DIM_LEFT_SECTION] = {false, {f(w.left), f(w.bottom), depth}, offsets[kOffsetLeftSection], kSectionColor,
                              left > 0 ? chain({KIND_SSHELF_LEFT, KIND_WALLH}, false, w.bottom)
                                       : chain({KIND_SSHELF_LEFT}, false, w.bottom),
                              left > 0};
    plan[DIM_RIGHT_SECTION] = {false, {f(w.right), f(w.bottom), depth}, offsets[kOffsetRightSection], kSectionColor,
                               right > 0 ? chain({KIND_SSHELF_RIGHT, KIND_WALLH}, false, w.bottom)
                                         : chain({KIND_SSHELF_RIGHT}, false, w.bottom),
                               right > 0};
    return plan;
}

void layout_dimension_lines(const WARDROBE& wardrobe, const FONT* label_font, int unit,
                            std::array<DIM_LINE, DIM_LINE_COUNT>& lines) {
    const std::array<DIM_LINE_LAYOUT, DIM_LINE_COUNT> plan = plan_dimension_lines(wardrobe);
    // setup must run before set_positions, which relies on the font, offset, colour and list name
    // that setup stores.
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].setup(plan[i].horizontal, label_font, plan[i].offset, kDimensionLabelHeight, plan[i].color,
                       plan[i].anchor);
        lines[i].set_positions(unit, plan[i].positions);
    }
}

}  // namespace tess
