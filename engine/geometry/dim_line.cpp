// Dimension lines and their labels: placement, label texts, the line work's display list, drawing.
#include "geometry/dim_line.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "base/list_names.h"
#include "base/number_text.h"
#include "base/text.h"
#include "geometry/font.h"

namespace tess {

namespace {

// Line work in the line's local frame (millimetres), relative to the level u of the labels:
// extension lines reach from the measured edge to u − 50, the dimension segments run at u − 50,
// and each position gets a 20 × 20 tick slanted at 45°.
constexpr double kLineBelowLabel = 50;
// The tick reaches this far from its position along both axes, so each tick is a 20 mm diagonal
// cross-piece where the extension line meets the dimension segment.
constexpr double kTickHalf = 10;
// Positions closer than this to the last kept one are dropped (millimetres).
constexpr double kMinimumStep = 1;
constexpr double kSilentTolerance = 0.5;

void vertex(double x, double y) { glVertex3d(x, y, 0); }

}  // namespace

double unit_factor(int unit) {
    static constexpr double kFactors[3] = {1.0, 0.1, 0.03937007874015748};
    // The index wraps modulo 3, so unit 4 picks 0.1 as unit 1 does. With unit 2, a 600 mm segment
    // becomes 600 × 0.03937… ≈ 23.6 before it is formatted.
    return unit < 0 ? kFactors[0] : kFactors[unit % 3];
}

TEXT_LABEL::TEXT_LABEL() : matrix(scale(identity_matrix(), 100, 100, 100)) {}

void TEXT_LABEL::draw(const Matrix& view) const {
    if (!font || !font->has_lists() || text.empty()) return;
    Matrix world = matrix;
    if (owner) world = mul(world, owner->world_matrix());
    // The label's own placement is applied first, then the owner's world transform, then `view`.
    // This replaces whatever model-view matrix was loaded.
    glLoadMatrixf(mul(world, view).data());
    glPushAttrib(GL_CURRENT_BIT);
    glColor4fv(color.data());
    font->draw_text(text);
    glPopAttrib();
}

DIM_LINE::~DIM_LINE() {
    // The name may be reserved while no list was ever compiled, so deletion is guarded, but the
    // name is returned either way.
    if (!lines_list) return;
    if (glIsList(lines_list)) glDeleteLists(lines_list, 1);
    release_list_name(lines_list);
}

void DIM_LINE::setup(bool horizontal, const FONT* label_font, double label_offset, double text_height,
                     const Rgba& color_rgba, const std::array<float, 3>& origin) {
    anchor = origin;
    orientation = horizontal ? 1 : 0;
    font = label_font;
    offset = label_offset;
    line_color = color_rgba;
    label_height = text_height;
    if (!lines_list) {
        lines_list = allocate_list_names(1);
    }
    transform_base = horizontal ? identity_matrix() : rotate(identity_matrix(), 90, 0, 0, 1);
    set_position(anchor[0], anchor[1], anchor[2]);
}

void DIM_LINE::set_positions(int unit, const std::vector<double>& positions, const std::vector<double>& silent) {
    // Without a reserved name (setup not called), nothing changes, not even the labels.
    if (!lines_list) return;
    const double factor = unit_factor(unit);

    std::vector<double> kept;
    for (double p : positions)
        if (kept.empty() || p >= kept.back() + kMinimumStep) kept.push_back(p);

    labels.assign(kept.size(), TEXT_LABEL{});
    const bool has_glyphs = font && font->has_lists();
    for (size_t i = 0; i < kept.size(); ++i) {
        const double previous = i == 0 ? 0.0 : kept[i - 1];
        // Label 0 measures nothing and is skipped by draw_dimension. Label i measures from kept[i
        // − 1] to kept[i].
        const double length = i == 0 ? 0.0 : kept[i] - previous;
        TEXT_LABEL& label = labels[i];
        // Silent values are compared with the segment's start. With silent {600}, the segment 600
        // → 1200 gets an empty label.
        const bool quiet = i > 0 && std::any_of(silent.begin(), silent.end(),
                                                [&](double start) { return std::fabs(start - previous) < kSilentTolerance; });
        label.text = quiet ? std::string() : format_fixed(length * factor, 0);
        label.color = line_color;
        label.font = font;
        label.height = label_height;
        label.owner = this;
        const double text_width = has_glyphs ? font->black_box_width(label.text) * label_height : 0.0;
        const auto h = static_cast<float>(label_height);
        // Centres the text on its segment, converting em width to millimetres by label_height. For
        // kept {0, 600} and a 90 mm text, x = 0 + (600 − 90) / 2 = 255.
        label.matrix = scale(translate(identity_matrix(), static_cast<float>(previous + (length - text_width) / 2),
                                       static_cast<float>(offset), 0),
                             h, h, h);
    }

    // With fewer than two positions, the list stays deleted, and draw_dimension's glIsList check
    // then draws no lines.
    if (glIsList(lines_list)) glDeleteLists(lines_list, 1);
    if (kept.size() < 2) return;

    double level = offset;
    if (offset < 0 && font && !labels.front().text.empty()) level += font->glyph('W').black_box_y;
    const double line = level - kLineBelowLabel;
    glNewList(lines_list, GL_COMPILE);
    glColor4fv(line_color.data());
    glBegin(GL_LINES);
    // For each position, this emits an extension line from the segment level to the edge (y = 0),
    // then the segment from the previous position (0 for the first), then the tick. With offset
    // 100, segments run at y = 50.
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

void DIM_LINE::draw_dimension(const Matrix& view) const {
    glPushAttrib(GL_CURRENT_BIT);
    // Each label's draw loads its own full matrix afterwards.
    glLoadMatrixf(mul(transform, view).data());
    if (lines_list && glIsList(lines_list)) glCallList(lines_list);
    for (size_t i = 1; i < labels.size(); ++i) labels[i].draw(view);
    glPopAttrib();
}

}  // namespace tess
