// The simple geometry kinds: panels (GBOX), rods (GTUBE), the rounded slabs of the side sections
// (GSEGMENT_HOR), selection boxes (GSKELETON) and the scene's diagnostic frame (GFRAME).
//
// Use from an element: set the shape parameters (fields or the setters, which do not rebuild),
// call `build()` to recompile, and place the node with `set_position(x, y, z)` (the translation is
// applied after `transform_base`). All sizes are millimetres in the node's local frame: x right,
// y up, z towards the viewer.
#pragma once

#include "texture/texture.h"
#include "geometry/geometry.h"

namespace tess {

// A rectangular panel: x from 0 to width, y from 0 to height, z from 0 back to -depth.
// Textured: texture coordinates run along each face, scaled by the binding's scales (repeats per
// millimetre: 1/width covers a face once, 0.001 repeats once a metre).
class GBOX : public GEOMETRY {
public:
    void set_size(float w, float h, float d) { width = w, height = h, depth = d; }

    void emit() override;
    void share_from(GEOMETRY& other) override;             // also sizes and binding
    void set_texture(const TEXTURE_BINDING* b) override;   // copies (null: clears texture), builds
    const TEXTURE_BINDING* texture() const override { return &binding; }

    float width = 0, height = 0, depth = 0;
    TEXTURE_BINDING binding;  // scales default to 1; `texture` null = coloured
};

// A rod without end caps: radius `radius`, its axis along x (horizontal) or y (vertical) from 0
// to `length`, centred on the other two axes. The inner surface is drawn as well.
class GTUBE : public GEOMETRY {
public:
    void set_shape(float r, float len, bool is_horizontal) { radius = r, length = len, horizontal = is_horizontal; }

    void emit() override;
    void share_from(GEOMETRY& other) override;  // also radius, length, axis

    float radius = 0, length = 0;
    bool horizontal = true;
};

// A slab `thickness` high (y from 0 up) whose plan is bounded by the x and z axes and a circular
// arc from (width, 0) to (0, depth) in the x-z plane; mirrored, from (-width, 0) to (0, depth).
// Its owner places it with z = 0 at the back of the wardrobe (the plan reaches towards +z).
// A plan of zero width or depth emits nothing.
class GSEGMENT_HOR : public GEOMETRY {
public:
    void set_shape(bool is_mirrored, float w, float t, float d) { mirrored = is_mirrored, width = w, thickness = t, depth = d; }

    void emit() override;
    void share_from(GEOMETRY& other) override;             // also the shape and binding
    void set_texture(const TEXTURE_BINDING* b) override;   // copies (null: clears texture), builds
    const TEXTURE_BINDING* texture() const override { return &binding; }

    // The arc in the x-z plane: radius, centre and the 37 points from the x-axis end or the z-axis
    // end as the shape prescribes. Exposed for tests.
    struct Arc {
        float radius = 0, centre_x = 0, centre_z = 0;
        std::array<std::array<float, 2>, 37> points{};
    };
    Arc arc() const;

    bool mirrored = false;
    float width = 0, thickness = 0, depth = 0;
    TEXTURE_BINDING binding;
};

// A selection or highlight box: the element's box expanded by 1 mm on every side, drawn as six
// quads straight to OpenGL (never captured, so never exported) in its own colour, which the scene
// sets before drawing. Coordinates are the element's world millimetres (the node stays at the
// identity transform).
class GSKELETON : public GEOMETRY {
public:
    GSKELETON();
    // left/right along x, top/bottom along y, front_z > back_z along z (e.g. front_z - depth).
    void set_box(float l, float t, float r, float b, float front, float back) {
        left = l, top = t, right = r, bottom = b, front_z = front, back_z = back;
    }
    // The colour with its alpha as given (set_color would force alpha 1).
    void set_rgba(float r, float g, float b, float a) { color = {r, g, b, a}; }

    void emit() override;
    void share_from(GEOMETRY& other) override;
    Rgba unlit_color() const override { return color; }
    void collect_export(ExportList&) const override {}

    float left = 0, top = 0, right = 0, bottom = 0, front_z = 0, back_z = 0;
    bool filled = true;
};

// The 12 edges of an axis-aligned box as red lines, straight to OpenGL (not captured).
class GFRAME : public GEOMETRY {
public:
    void set_bounds(float ax0, float ax1, float ay0, float ay1, float az0, float az1) {
        x0 = ax0, x1 = ax1, y0 = ay0, y1 = ay1, z0 = az0, z1 = az1;
    }

    void emit() override;
    void share_from(GEOMETRY& other) override;
    void collect_export(ExportList&) const override {}

    float x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
};

}  // namespace tess
