// Composite geometry kinds that forward every operation to their parts: the horizontal carcass
// wall with its rounded side-section ends (GWALLH) and the drawer (GDRAWER).
//
// Each takes the element's own panel node as `main` at construction (the element owns it and must
// declare it before the composite) and becomes the `parent` of main and of its embedded parts, so
// the owner places the composite with `set_position` and the parts relative to it.
#pragma once

#include "geometry/gmodel.h"
#include "geometry/shapes.h"

namespace tess {

// A top or bottom wall: `main` is the panel (x 0..width, y 0..thickness, z 0..-D); `left` and
// `right` are the rounded ends over the side sections, drawn only when present. The element sets
// the ends' shapes (left mirrored) and positions them in the wall's frame: the left end at x = 0,
// the right one at x = wall width, both at z = -D.
class GWALLH : public GEOMETRY {
public:
    explicit GWALLH(GBOX& main_panel);

    void emit() override {}
    void build() override;  // colour into all three parts, then builds them
    void release() override;
    void render(const Matrix& view, bool with_edges) override;  // main, then present ends
    void share_from(GEOMETRY& other) override;                  // each part from the other's
    void set_color(float r, float g, float b) override;         // own and all three parts
    void set_texture(const TEXTURE_BINDING* binding) override;  // all three parts
    const TEXTURE_BINDING* texture() const override { return main->texture(); }
    void save_xml(tinyxml2::XMLElement& element, TextureList& textures) const override;  // + main, left, right
    void load_xml(const tinyxml2::XMLElement* element, TEXTURE_REGISTRY* registry) override;
    void collect_export(ExportList& list) const override;  // skips absent ends
    void set_name(const std::string& new_name) override;   // n, n-front, n-left, n-right
    void dump() const override;

    bool left_present = false, right_present = false;
    GBOX* main;  // owned by the element
    GSEGMENT_HOR left, right;
};

// A drawer: `main` is the drawer front; the embedded sides, bottom, back and knob are sized and
// positioned by the element in the drawer's frame. Recolouring or texturing changes the front,
// sides and back; the bottom (the wardrobe's back material) and the knob keep theirs.
class GDRAWER : public GEOMETRY {
public:
    explicit GDRAWER(GBOX& front_panel);

    void emit() override {}
    void build() override;  // colour into main only, then builds all six
    void release() override;
    void render(const Matrix& view, bool with_edges) override;  // all six parts
    void share_from(GEOMETRY& other) override;
    void set_color(float r, float g, float b) override;         // own, main, left, right, back
    void set_texture(const TEXTURE_BINDING* binding) override;  // main, left, right, back
    const TEXTURE_BINDING* texture() const override { return main->texture(); }
    void save_xml(tinyxml2::XMLElement& element, TextureList& textures) const override;  // + 6 children
    void load_xml(const tinyxml2::XMLElement* element, TEXTURE_REGISTRY* registry) override;
    void collect_export(ExportList& list) const override;
    void set_name(const std::string& new_name) override;  // n-front, -left, -right, -bottom, -back, -knob
    void dump() const override;

    GBOX* main;  // owned by the element
    GBOX left, right, bottom, back;
    GMODEL knob;
    std::array<int, 4> reserved{};
};

}  // namespace tess
