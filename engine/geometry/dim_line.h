// Dimension lines around the wardrobe: DIM_LINE (extension lines, dimension segments and tick
// marks compiled into a display list of its own, one text label per segment), TEXT_LABEL and the
// factors of the length units. What the lines measure comes from the caller
// (model/wardrobe_dimensions.h lays them out around a wardrobe).
//
// Frames: a line's local x runs along the measured edge from its anchor, local y away from it;
// lengths are millimetres. Label texts are narrow strings in the font's character codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/geometry.h"

namespace tess {

class FONT;

// Factor from millimetres to the scene's length unit: 0 millimetres, 1 centimetres, 2 inches,
// taken modulo 3. A negative unit (which the host never passes) counts as millimetres.
double unit_factor(int unit);

// A text drawn with a label font's glyph lists, placed by `matrix` in the frame of `owner`.
struct TEXT_LABEL {
    TEXT_LABEL();

    // Draws the text with `view` applied after the owner's world transform; nothing without font
    // lists or text. The caller has selected the model-view matrix mode.
    void draw(const Matrix& view) const;

    Rgba color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string text;
    const GEOMETRY* owner = nullptr;  // not owned
    Matrix matrix;                    // glyph em units to the owner's frame; a scale by `height`
    const FONT* font = nullptr;       // not owned (the workspace keeps fonts)
    double height = 100;              // text height in millimetres
};

// One dimension line. Its base list, `build` and `emit` are unused: the line work lives in
// `lines_list`, drawn by `draw_dimension`.
class DIM_LINE : public GEOMETRY {
public:
    DIM_LINE() = default;
    ~DIM_LINE() override;  // deletes `lines_list` and returns its name

    void build() override {}
    void emit() override {}
    void release() override {}

    // Stores the parameters and places the line at `anchor` (world millimetres); a vertical line is
    // turned 90° about z, so that its local x runs up and its local +y points to world −x.
    void setup(bool horizontal, const FONT* label_font, double label_offset, double text_height,
               const Rgba& line_color, const std::array<float, 3>& origin);
    // Rebuilds labels and line work for `positions` (distances in millimetres from the anchor,
    // ascending; a position less than 1 mm beyond the last kept one is dropped). Label texts are
    // the segment lengths in `unit` (see unit_factor); a segment that starts at one of `silent`
    // (within half a millimetre) gets an empty label. Needs a current OpenGL context.
    void set_positions(int unit, const std::vector<double>& positions, const std::vector<double>& silent = {});
    // Draws the line work and every label but the first with `view` applied after the line's own
    // transform. The caller has selected the model-view matrix mode.
    virtual void draw_dimension(const Matrix& view) const;

    std::array<float, 3> anchor{};
    int orientation = 1;          // 1 horizontal, 0 vertical
    double offset = 0;            // label baseline from the measured edge, along local y
    const FONT* font = nullptr;   // not owned
    Rgba line_color{1.0f, 1.0f, 1.0f, 1.0f};
    double label_height = 60;     // millimetres
    std::vector<TEXT_LABEL> labels;
    uint32_t lines_list = 0;      // display-list name of the line work, 0 = none
};

}  // namespace tess
