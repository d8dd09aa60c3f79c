// Horizontal shelves and vertical partitions: placement between neighbours, following anchors,
// sizes and their XML attribute.
#include "model/shelf.h"

#include "base/log.h"
#include "model/kinds.h"
#include "model/xml_attributes.h"

namespace tess {

SHELF::SHELF() = default;

SHELF::~SHELF() = default;

void SHELF::copy_panel(const ENTITY& source) {
    // Only a SHELF source has a thickness to copy. The base copy is done by the caller.
    if (const auto* panel = dynamic_cast<const SHELF*>(&source)) thickness = panel->thickness;
}

// The mesh is rebuilt only when the size changed. The position is set on every call.
void SHELF::rebuild_panel(const Vec3& s, bool size_changed) {
    if (size_changed) {
        box.set_size(to_float(s.x), to_float(s.y), to_float(s.z));
        log("Entity %s build mesh [%.1f, %.1f, %.1f]\n", name.c_str(), s.x, s.y, s.z);
        box.build();
    }
    box.set_position(to_float(bounds.left), to_float(bounds.bottom), to_float(front_z()));
}

// ---- HSHELF

HSHELF::HSHELF() {
    kind = TESS_KIND_SHELF;
    // Horizontal with FLAG_ANCHOR, so a shelf can be the top or bottom carrier of a partition or a
    // vertical rod. Guarded moves change only Y.
    flags = FLAG_USER | FLAG_LOCK_X | FLAG_HORIZONTAL | FLAG_ANCHOR;
}

bool HSHELF::place(double, double y, const SideRecord& neighbours, SideRecord& anchors) {
    ENTITY* left = neighbours[SIDE_LEFT];
    ENTITY* top = neighbours[SIDE_TOP];
    ENTITY* right = neighbours[SIDE_RIGHT];
    ENTITY* bottom = neighbours[SIDE_BOTTOM];
    if (!left || !top || !right || !bottom) return false;
    const Box below = bottom->get_bounds(), above = top->get_bounds();
    // The two vertical neighbours must leave at least one thickness of room.
    if (vertical_gap(below, above) < thickness) return false;
    const unsigned carrier = FLAG_VERTICAL | FLAG_ANCHOR;
    if (!has_flags(left->flags, carrier) || !has_flags(right->flags, carrier)) return false;

    bounds.left = left->get_bounds().right;
    bounds.right = right->get_bounds().left;
    // Unlike a rod, the drop height is the shelf's bottom face.
    bounds.bottom = y;
    bounds.top = y + thickness;
    // Example: below.top 316 and y 310 put the shelf at 316..332.
    if (y < below.top) {  // dropped into the shelf underneath: rest on it
        bounds.bottom = below.top;
        bounds.top = bounds.bottom + thickness;
    }
    // Example: thickness 16, above.bottom 600 and bottom 590 give a distance of 10. The shelf is
    // pushed down to 584..600.
    if (distance_to(bounds.bottom, above) < thickness) {  // would reach into the one above
        bounds.top = above.bottom;
        bounds.bottom = bounds.top - thickness;
    }
    anchors = {left, nullptr, right, nullptr};
    return true;
}

void HSHELF::copy_from(const ENTITY& source, const IdMap& map) {
    ENTITY::copy_from(source, map);
    copy_panel(source);
}

// Both depth and front follow the interior behind the doors, so they change when the owner's depth
// or door depth changes.
double HSHELF::depth() const { return interior_depth(*this); }

double HSHELF::front_z() const { return interior_front(*this); }

// Horizontal centre and bottom, matching how place reads the drop height.
Vec3 HSHELF::position() const { return {(bounds.left + bounds.right) / 2, bounds.bottom, front_z()}; }

void HSHELF::save_xml(tinyxml2::XMLElement& element, TextureList& textures) const {
    save_xml_head(element);
    set_double_attribute(element, "thickness", thickness);
    save_xml_tail(element, textures);
}

void HSHELF::load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) {
    thickness = read_double_attribute(element, "thickness");
    ENTITY::load_xml(element, map, textures);
}

// Only the ends follow the anchors; the height stays where it was placed.
void HSHELF::follow_anchor(ENTITY* anchor) {
    if (!anchor) return;
    if (anchor == anchors[SIDE_LEFT]) bounds.left = anchor->get_bounds().right;
    if (anchor == anchors[SIDE_RIGHT]) bounds.right = anchor->get_bounds().left;
}

Vec3 HSHELF::size() const { return {bounds.right - bounds.left, thickness, depth()}; }

void HSHELF::rebuild(const Vec3& s, const Vec3&, bool size_changed, bool) { rebuild_panel(s, size_changed); }

// The bottom is kept and the top moves. Nothing is rebuilt or checked for collisions here.
void HSHELF::set_thickness(double value) {
    thickness = value;
    bounds.top = bounds.bottom + value;
}

// ---- PARTITION

PARTITION::PARTITION() {
    kind = TESS_KIND_PARTITION;
    // Vertical with FLAG_ANCHOR, so a partition can carry horizontal shelves and rods at its
    // sides. Guarded moves change only X.
    flags = FLAG_USER | FLAG_LOCK_Y | FLAG_VERTICAL | FLAG_ANCHOR;
}

bool PARTITION::place(double x, double, const SideRecord& neighbours, SideRecord& anchors) {
    ENTITY* left = neighbours[SIDE_LEFT];
    ENTITY* top = neighbours[SIDE_TOP];
    ENTITY* right = neighbours[SIDE_RIGHT];
    ENTITY* bottom = neighbours[SIDE_BOTTOM];
    if (!left || !top || !right || !bottom) return false;
    const Box left_box = left->get_bounds(), right_box = right->get_bounds();
    // The side neighbours must leave at least one thickness of room.
    if (horizontal_gap(left_box, right_box) < thickness) return false;
    const unsigned carrier = FLAG_HORIZONTAL | FLAG_ANCHOR;
    if (!has_flags(top->flags, carrier) || !has_flags(bottom->flags, carrier)) return false;

    bounds.top = top->get_bounds().bottom;
    bounds.bottom = bottom->get_bounds().top;
    // The drop x is the left face. Example: left_box.right 16, right_box.left 400, x 390 and
    // thickness 16 give 390..406. This is pushed back to 384..400.
    fit_between(bounds, x, x + thickness, thickness, left_box, right_box);
    anchors = {nullptr, top, nullptr, bottom};
    return true;
}

void PARTITION::copy_from(const ENTITY& source, const IdMap& map) {
    ENTITY::copy_from(source, map);
    copy_panel(source);
}

double PARTITION::depth() const { return interior_depth(*this); }

double PARTITION::front_z() const { return interior_front(*this); }

// Left face and vertical centre, matching how place reads the drop x.
Vec3 PARTITION::position() const { return {bounds.left, (bounds.top + bounds.bottom) / 2, front_z()}; }

void PARTITION::save_xml(tinyxml2::XMLElement& element, TextureList& textures) const {
    save_xml_head(element);
    set_double_attribute(element, "thickness", thickness);
    save_xml_tail(element, textures);
}

void PARTITION::load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) {
    thickness = read_double_attribute(element, "thickness");
    ENTITY::load_xml(element, map, textures);
}

// Only the top and bottom follow the anchors; x stays where it was placed.
void PARTITION::follow_anchor(ENTITY* anchor) {
    if (!anchor) return;
    if (anchor == anchors[SIDE_TOP]) bounds.top = anchor->get_bounds().bottom;
    if (anchor == anchors[SIDE_BOTTOM]) bounds.bottom = anchor->get_bounds().top;
}

Vec3 PARTITION::size() const { return {thickness, bounds.top - bounds.bottom, depth()}; }

void PARTITION::rebuild(const Vec3& s, const Vec3&, bool size_changed, bool) { rebuild_panel(s, size_changed); }

// The left face is kept and the right face moves. Nothing is rebuilt or checked for collisions
// here.
void PARTITION::set_thickness(double value) {
    thickness = value;
    bounds.right = bounds.left + value;
}

}  // namespace tess
