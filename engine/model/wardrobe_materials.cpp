// Materials of the wardrobe: the body (walls, shelves, partitions, drawers, side sections and the
// section boards), the back wall (the back panel and every drawer's bottom) and the selected door.
// Texture scales are repeats per millimetre.
#include "model/door.h"
#include "model/drawer.h"
#include "model/kinds.h"
#include "model/wardrobe.h"

namespace tess {

// Each channel divided by 255.
Colour colour_from_rgb(uint32_t rgb) {
    // For example, 0x00FF8000 gives {1, 0.502, 0}.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}

namespace {
// A channel 0..1 times 255, truncated.
uint32_t channel_byte(float value) { return static_cast<uint32_t>(value * 255.0f) & 0xFF; }
}  // namespace

// Truncation means 0.5 becomes 127 and not 128, so a colour does not always survive a round trip
// through colour_from_rgb unchanged.
uint32_t rgb_from_colour(const Colour& c) {
    return (channel_byte(c[0]) << 16) | (channel_byte(c[1]) << 8) | channel_byte(c[2]);
}

void paint(GEOMETRY& node, const TEXTURE_BINDING& texture, const Colour& colour) {
    if (texture.texture) {
        node.color = {colour[0], colour[1], colour[2], 0.5f};
        node.set_texture(&texture);
    } else {
        node.set_color(colour[0], colour[1], colour[2]);
    }
}

void WARDROBE::paint_carcass_boards() {
    paint(left_section_box, body_texture, body_colour);
    paint(right_section_box, body_texture, body_colour);
    paint(back_panel, back_texture, back_colour);
}

void WARDROBE::set_body_texture(const TEXTURE_BINDING* binding, double scale) {
    if (!binding) return;
    // The same texture with the same scale changes nothing. Only scale_x is compared, because both
    // scales are set together below.
    if (binding->texture == body_texture.texture && scale == body_texture.scale_x) return;
    body_texture = *binding;
    body_texture.scale_x = body_texture.scale_y = scale;
    // Only the kinds that take the body material are changed; doors keep their own material.
    for (const auto& e : entities)
        if (takes_body_material(e->kind)) e->geometry()->set_texture(&body_texture);
    left_section_box.set_texture(&body_texture);
    right_section_box.set_texture(&body_texture);
}

void WARDROBE::set_body_colour(const Colour& colour) {
    for (const auto& e : entities)
        if (takes_body_material(e->kind)) e->geometry()->set_color(colour[0], colour[1], colour[2]);
    left_section_box.set_color(colour[0], colour[1], colour[2]);
    right_section_box.set_color(colour[0], colour[1], colour[2]);
    body_colour = colour;
    // Clearing the texture marks the body as a plain colour, which is how save_xml tells the two
    // apart.
    body_texture.texture = nullptr;
}

void WARDROBE::set_back_texture(const TEXTURE_BINDING* binding, double scale) {
    if (!binding) return;
    if (binding->texture == back_texture.texture && scale == back_texture.scale_x) return;
    back_texture = *binding;
    back_texture.scale_x = back_texture.scale_y = scale;
    back_panel.set_texture(&back_texture);
    // Every drawer's bottom shares the back material with the back panel.
    for (ENTITY* e : elements_of_kind(TESS_KIND_DRAWER)) static_cast<DRAWER*>(e)->node.bottom.set_texture(&back_texture);
}

void WARDROBE::set_back_colour(const Colour& colour) {
    back_panel.set_color(colour[0], colour[1], colour[2]);
    for (ENTITY* e : elements_of_kind(TESS_KIND_DRAWER))
        static_cast<DRAWER*>(e)->node.bottom.set_color(colour[0], colour[1], colour[2]);
    back_colour = colour;
    back_texture.texture = nullptr;
}

void WARDROBE::texture_door(ENTITY& door, const TEXTURE_BINDING& binding, double scale) {
    if (door.kind != TESS_KIND_DOOR) return;
    TEXTURE_BINDING door_texture = binding;
    // For example, a door 800 wide and 2000 tall gets scales of 1/800 and 1/2000, so with repeats
    // per millimetre the texture spans the door exactly once.
    if (scale == 0) {  // stretched to cover the door once
        const Box& b = door.bounds;
        door_texture.scale_x = 1 / (b.right - b.left);
        door_texture.scale_y = 1 / (b.top - b.bottom);
    } else {
        door_texture.scale_x = door_texture.scale_y = scale;
    }
    static_cast<DOOR&>(door).box.set_texture(&door_texture);
}

void WARDROBE::colour_door(ENTITY& door, const Colour& colour) {
    if (door.kind != TESS_KIND_DOOR) return;
    static_cast<DOOR&>(door).box.set_color(colour[0], colour[1], colour[2]);
}

// The panel (or, for -1 or a door without panels, the whole door with every panel) becomes a
// board of the material.
void WARDROBE::texture_door_panel(ENTITY& element, int panel, const TEXTURE_BINDING& binding, double scale) {
    if (element.kind != TESS_KIND_DOOR) return;
    auto& door = static_cast<DOOR&>(element);
    // When panel < 0 the whole door is textured and the loop then covers every panel. A panel
    // index past the end changes no panel.
    if (panel < 0 || door.panels.empty()) texture_door(door, binding, scale);
    for (size_t i = 0; i < door.panels.size(); ++i) {
        if (panel >= 0 && static_cast<size_t>(panel) != i) continue;
        DOOR_PANEL& p = door.panels[i];
        p.infill = INFILL_BOARD;
        p.texture = binding;
        // The panel takes the scale as given: a 0 scale is not turned into the cover-once scales
        // that texture_door uses.
        p.texture.scale_x = p.texture.scale_y = scale;
        p.texture_scale = scale;
    }
    door.panels_changed();
}

void WARDROBE::colour_door_panel(ENTITY& element, int panel, const Colour& colour) {
    if (element.kind != TESS_KIND_DOOR) return;
    auto& door = static_cast<DOOR&>(element);
    if (panel < 0 || door.panels.empty()) colour_door(door, colour);
    for (size_t i = 0; i < door.panels.size(); ++i) {
        if (panel >= 0 && static_cast<size_t>(panel) != i) continue;
        DOOR_PANEL& p = door.panels[i];
        p.infill = INFILL_BOARD;
        // Clearing the panel's texture lets its colour show.
        p.texture.texture = nullptr;
        p.colour = rgb_from_colour(colour);
    }
    door.panels_changed();
}

void WARDROBE::set_door_texture(const TEXTURE_BINDING* binding, double scale) {
    // Nothing happens without a binding or a selection, and texture_door_panel in turn ignores a
    // selected element that is not a door.
    if (binding && selected) texture_door_panel(*selected, selected_panel, *binding, scale);
}

void WARDROBE::set_door_colour(const Colour& colour) {
    if (selected) colour_door_panel(*selected, selected_panel, colour);
}

}  // namespace tess
