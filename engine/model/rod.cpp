// Horizontal and vertical rods.
#include "model/rod.h"

#include "base/log.h"
#include "model/kinds.h"
#include "model/wardrobe.h"
#include "model/xml_attributes.h"

namespace tess {

// ---- ROD

ROD::ROD() { tube.set_color(0.8f, 0.8f, 0.8f); }

ROD::~ROD() = default;

void ROD::copy_from(const ENTITY& source, const IdMap& map) {
    ENTITY::copy_from(source, map);
    // Only a ROD source has a radius to copy. The base copy runs first either way.
    if (const auto* tube = dynamic_cast<const ROD*>(&source)) radius = tube->radius;
}

// Halfway into the interior: -DD - (D - DD) / 2.
double ROD::front_z() const {
    // Example: D = 600 and DD = 100 give -100 - 250 = -350. Without an owner the rod sits at Z 0.
    if (!owner) return 0;
    return -owner->door_depth - (owner->depth - owner->door_depth) / 2;
}

void ROD::save_xml(tinyxml2::XMLElement& element, TextureList& textures) const {
    save_xml_head(element);
    set_double_attribute(element, "radius", radius);
    save_xml_tail(element, textures);
}

void ROD::load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) {
    radius = read_double_attribute(element, "radius");
    ENTITY::load_xml(element, map, textures);
}

// ---- ROD_HORIZONTAL

ROD_HORIZONTAL::ROD_HORIZONTAL() {
    kind = TESS_KIND_ROD_HORIZONTAL;
    // FLAG_ANCHOR is absent, so the rod never passes the carrier test of a shelf, a partition or a
    // vertical rod. FLAG_LOCK_X limits guarded moves to Y.
    flags = FLAG_USER | FLAG_LOCK_X | FLAG_HORIZONTAL;
}

bool ROD_HORIZONTAL::place(double, double y, const SideRecord& neighbours, SideRecord& anchors) {
    const auto [left, top, right, bottom] = neighbours;  // in the order of Side
    // All four neighbours are required, even though only left and right become anchors.
    if (!left || !top || !right || !bottom) return false;
    const double diameter = 2 * radius;
    const Box below = bottom->get_bounds(), above = top->get_bounds();
    if (vertical_gap(below, above) < diameter) return false;
    const unsigned carrier = FLAG_VERTICAL | FLAG_ANCHOR;
    // Both sides must carry FLAG_VERTICAL and FLAG_ANCHOR, as partitions do.
    if (!has_flags(left->flags, carrier) || !has_flags(right->flags, carrier)) return false;

    bounds.left = left->get_bounds().right;
    bounds.right = right->get_bounds().left;
    // The drop height is the rod's centre.
    bounds.bottom = y - radius;
    bounds.top = y + radius;
    // Example: radius 12.5 and below.top 300 with y 310 give a bottom of 297.5, which is 2.5 from
    // below. The rod then rests from 300 to 325.
    if (distance_to(bounds.bottom, below) < diameter) {  // close above the element below: rest on it
        bounds.bottom = below.top;
        bounds.top = bounds.bottom + diameter;
    }
    // This runs after the check against below, so when both apply the element above wins.
    if (distance_to(bounds.bottom, above) < diameter) {  // would reach into the one above
        bounds.top = above.bottom;
        bounds.bottom = bounds.top - diameter;
    }
    anchors = {left, nullptr, right, nullptr};
    return true;
}

Vec3 ROD_HORIZONTAL::position() const { return {bounds.left, (bounds.top + bounds.bottom) / 2, front_z()}; }

// Only the ends follow the anchors; the height stays where it was placed.
void ROD_HORIZONTAL::follow_anchor(ENTITY* anchor) {
    if (!anchor) return;
    if (anchor == anchors[SIDE_LEFT]) bounds.left = anchor->get_bounds().right;
    if (anchor == anchors[SIDE_RIGHT]) bounds.right = anchor->get_bounds().left;
}

Vec3 ROD_HORIZONTAL::size() const { return {bounds.right - bounds.left, 2 * radius, 2 * radius}; }

// The mesh is rebuilt only when the size changed, with the length taken from s.x. The position is
// updated on every call, with x at the left end and y at the centre.
void ROD_HORIZONTAL::rebuild(const Vec3& s, const Vec3&, bool size_changed, bool) {
    if (size_changed) {
        tube.set_shape(to_float(radius), to_float(s.x), true);
        log("Entity %s build mesh [%.1f]\n", name.c_str(), s.x);
        tube.build();
    }
    tube.set_position(to_float(bounds.left), to_float(bounds.bottom + radius),
                      to_float(front_z() - radius));
}

// ---- ROD_VERTICAL

ROD_VERTICAL::ROD_VERTICAL() {
    kind = TESS_KIND_ROD_VERTICAL;
    flags = FLAG_USER | FLAG_LOCK_Y | FLAG_VERTICAL;
}

bool ROD_VERTICAL::place(double x, double, const SideRecord& neighbours, SideRecord& anchors) {
    const auto [left, top, right, bottom] = neighbours;  // in the order of Side
    if (!left || !top || !right || !bottom) return false;
    const double diameter = 2 * radius;
    const Box left_box = left->get_bounds(), right_box = right->get_bounds();
    if (horizontal_gap(left_box, right_box) < diameter) return false;
    const unsigned carrier = FLAG_HORIZONTAL | FLAG_ANCHOR;
    if (!has_flags(top->flags, carrier) || !has_flags(bottom->flags, carrier)) return false;

    bounds.top = top->get_bounds().bottom;
    bounds.bottom = bottom->get_bounds().top;
    // Example: left_box.right 16, right_box.left 500, x 490 and radius 12.5 give 477.5..502.5.
    // This is pushed back to 475..500.
    fit_between(bounds, x - radius, x + radius, diameter, left_box, right_box);
    anchors = {nullptr, top, nullptr, bottom};
    return true;
}

Vec3 ROD_VERTICAL::position() const { return {(bounds.left + bounds.right) / 2, bounds.bottom, front_z()}; }

// Only the ends follow the anchors; x stays where it was placed.
void ROD_VERTICAL::follow_anchor(ENTITY* anchor) {
    if (!anchor) return;
    if (anchor == anchors[SIDE_TOP]) bounds.top = anchor->get_bounds().bottom;
    if (anchor == anchors[SIDE_BOTTOM]) bounds.bottom = anchor->get_bounds().top;
}

Vec3 ROD_VERTICAL::size() const { return {2 * radius, bounds.top - bounds.bottom, 2 * radius}; }

// The length is taken from s.y. The tube is placed at its horizontal centre and its bottom.
void ROD_VERTICAL::rebuild(const Vec3& s, const Vec3&, bool size_changed, bool) {
    if (size_changed) {
        tube.set_shape(to_float(radius), to_float(s.y), false);
        log("Entity %s build mesh [%.1f]\n", name.c_str(), s.y);
        tube.build();
    }
    tube.set_position(to_float(bounds.left + radius), to_float(bounds.bottom),
                      to_float(front_z() - radius));
}

}  // namespace tess
