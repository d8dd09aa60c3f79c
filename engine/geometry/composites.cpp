// Composite geometry kinds: every operation forwarded to the parts of a wall or a drawer.
#include "geometry/composites.h"

#include <tinyxml2.h>

namespace tess {

namespace {

// Creates a new child element named child_name under element and lets the part write itself into
// it, so each part's data sits in its own named sub-element.
void save_child(const GEOMETRY& part, const char* child_name, tinyxml2::XMLElement& element, TextureList& textures) {
    part.save_xml(*element.InsertNewChildElement(child_name), textures);
}

// Reads only the first child with that name; when it is missing the part keeps its current state
// instead of being reset.
void load_child(GEOMETRY& part, const char* child_name, const tinyxml2::XMLElement& element,
                TEXTURE_REGISTRY* registry) {
    if (const tinyxml2::XMLElement* child = element.FirstChildElement(child_name)) part.load_xml(child, registry);
}

}  // namespace

// -------------------------------------------------------------------------------------- GWALLH

GWALLH::GWALLH(GBOX& main_panel) : main(&main_panel) {
    // The left end is flagged mirrored here, and all three parts get the wall as parent so their
    // positions are taken relative to the wall.
    left.mirrored = true;
    main->parent = this;
    left.parent = this;
    right.parent = this;
}

// Copies the wall's colour field straight into the parts before building, so each part is built
// with the wall's colour.
void GWALLH::build() {
    main->color = color;
    left.color = color;
    right.color = color;
    main->build();
    left.build();
    right.build();
}

// Releases the wall's own resources first, then each part's, including ends that are not present.
void GWALLH::release() {
    GEOMETRY::release();
    main->release();
    left.release();
    right.release();
}

// The panel is always drawn; the ends are drawn only when flagged present, though they are still
// built and released either way.
void GWALLH::render(const Matrix& view, bool with_edges) {
    main->render(view, with_edges);
    if (left_present) left.render(view, with_edges);
    if (right_present) right.render(view, with_edges);
}

// Base sharing always happens; the presence flags and parts are copied only when other is also a
// GWALLH, otherwise the call stops after the base.
void GWALLH::share_from(GEOMETRY& other) {
    GEOMETRY::share_from(other);
    auto* wall = dynamic_cast<GWALLH*>(&other);
    if (!wall) return;
    left_present = wall->left_present;
    right_present = wall->right_present;
    main->share_from(*wall->main);
    left.share_from(wall->left);
    right.share_from(wall->right);
}

// Alpha is always set to 1, whatever the previous colour was.
void GWALLH::set_color(float r, float g, float b) {
    color = {r, g, b, 1.0f};
    main->set_color(r, g, b);
    left.set_color(r, g, b);
    right.set_color(r, g, b);
}

void GWALLH::set_texture(const TEXTURE_BINDING* binding) {
    main->set_texture(binding);
    left.set_texture(binding);
    right.set_texture(binding);
}

void GWALLH::save_xml(tinyxml2::XMLElement& element, TextureList& textures) const {
    GEOMETRY::save_xml(element, textures);
    save_child(*main, "main", element, textures);
    save_child(left, "left", element, textures);
    save_child(right, "right", element, textures);
}

// The base load runs before the null check, so it receives a null element too; the parts are
// skipped in that case.
void GWALLH::load_xml(const tinyxml2::XMLElement* element, TEXTURE_REGISTRY* registry) {
    GEOMETRY::load_xml(element, registry);
    if (!element) return;
    load_child(*main, "main", *element, registry);
    load_child(left, "left", *element, registry);
    load_child(right, "right", *element, registry);
}

// Absent ends are left out of the export, matching what render draws.
void GWALLH::collect_export(ExportList& list) const {
    GEOMETRY::collect_export(list);
    main->collect_export(list);
    if (left_present) left.collect_export(list);
    if (right_present) right.collect_export(list);
}

// For example, "top" names the parts "top-front", "top-left" and "top-right".
void GWALLH::set_name(const std::string& new_name) {
    name = new_name;
    main->set_name(new_name + "-front");
    left.set_name(new_name + "-left");
    right.set_name(new_name + "-right");
}

// Dumps all three parts, present or not.
void GWALLH::dump() const {
    GEOMETRY::dump();
    main->dump();
    left.dump();
    right.dump();
}

// ------------------------------------------------------------------------------------ GDRAWER

GDRAWER::GDRAWER(GBOX& front_panel) : main(&front_panel) {
    // Every part, the borrowed front included, gets the drawer as parent, so the element positions
    // them in the drawer's frame.
    for (GEOMETRY* part : {static_cast<GEOMETRY*>(main), static_cast<GEOMETRY*>(&left), static_cast<GEOMETRY*>(&right),
                           static_cast<GEOMETRY*>(&bottom), static_cast<GEOMETRY*>(&back), static_cast<GEOMETRY*>(&knob)})
        part->parent = this;
}

// Only the front receives the drawer's colour before building; the sides, bottom, back and knob
// keep whatever colour they already hold.
void GDRAWER::build() {
    main->color = color;
    main->build();
    left.build();
    right.build();
    bottom.build();
    back.build();
    knob.build();
}

void GDRAWER::release() {
    GEOMETRY::release();
    main->release();
    left.release();
    right.release();
    bottom.release();
    back.release();
    knob.release();
}

void GDRAWER::render(const Matrix& view, bool with_edges) {
    main->render(view, with_edges);
    left.render(view, with_edges);
    right.render(view, with_edges);
    bottom.render(view, with_edges);
    back.render(view, with_edges);
    knob.render(view, with_edges);
}

// Besides the parts, the reserved array is copied from the other drawer when it is a GDRAWER.
void GDRAWER::share_from(GEOMETRY& other) {
    GEOMETRY::share_from(other);
    auto* drawer = dynamic_cast<GDRAWER*>(&other);
    if (!drawer) return;
    reserved = drawer->reserved;
    main->share_from(*drawer->main);
    left.share_from(drawer->left);
    right.share_from(drawer->right);
    bottom.share_from(drawer->bottom);
    back.share_from(drawer->back);
    knob.share_from(drawer->knob);
}

// The bottom and knob are not recoloured, so they keep their own colours.
void GDRAWER::set_color(float r, float g, float b) {
    color = {r, g, b, 1.0f};
    main->set_color(r, g, b);
    left.set_color(r, g, b);
    right.set_color(r, g, b);
    back.set_color(r, g, b);
}

// The bottom and knob keep their own textures.
void GDRAWER::set_texture(const TEXTURE_BINDING* binding) {
    main->set_texture(binding);
    left.set_texture(binding);
    right.set_texture(binding);
    back.set_texture(binding);
}

void GDRAWER::save_xml(tinyxml2::XMLElement& element, TextureList& textures) const {
    GEOMETRY::save_xml(element, textures);
    save_child(*main, "main", element, textures);
    save_child(left, "left", element, textures);
    save_child(right, "right", element, textures);
    save_child(bottom, "bottom", element, textures);
    save_child(back, "back", element, textures);
    save_child(knob, "knob", element, textures);
}

void GDRAWER::load_xml(const tinyxml2::XMLElement* element, TEXTURE_REGISTRY* registry) {
    GEOMETRY::load_xml(element, registry);
    // As with the wall, missing child elements leave the matching parts unchanged.
    if (!element) return;
    load_child(*main, "main", *element, registry);
    load_child(left, "left", *element, registry);
    load_child(right, "right", *element, registry);
    load_child(bottom, "bottom", *element, registry);
    load_child(back, "back", *element, registry);
    load_child(knob, "knob", *element, registry);
}

void GDRAWER::collect_export(ExportList& list) const {
    GEOMETRY::collect_export(list);
    main->collect_export(list);
    left.collect_export(list);
    right.collect_export(list);
    bottom.collect_export(list);
    back.collect_export(list);
    knob.collect_export(list);
}

// For example, "d1" names the parts "d1-front", "d1-left" and so on through "d1-knob".
void GDRAWER::set_name(const std::string& new_name) {
    name = new_name;
    main->set_name(new_name + "-front");
    left.set_name(new_name + "-left");
    right.set_name(new_name + "-right");
    bottom.set_name(new_name + "-bottom");
    back.set_name(new_name + "-back");
    knob.set_name(new_name + "-knob");
}

// Dumps the drawer itself, then each of the six parts in the same order as render.
void GDRAWER::dump() const {
    GEOMETRY::dump();
    main->dump();
    left.dump();
    right.dump();
    bottom.dump();
    back.dump();
    knob.dump();
}

}  // namespace tess
