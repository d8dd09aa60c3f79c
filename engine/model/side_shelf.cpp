// Side-section shelves.
#include "model/side_shelf.h"

#include "base/log.h"
#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"
#include "model/xml_attributes.h"

namespace tess {

namespace {
constexpr double kBackBoard = 16;  // depth taken by the section's back board
}

// Any value other than SIDE_RIGHT becomes SIDE_LEFT, so side only ever holds one of the two, and
// is_left() decides the kind here and the geometry everywhere else.
SIDE_SHELF::SIDE_SHELF(int shelf_side) : side(shelf_side == SIDE_RIGHT ? SIDE_RIGHT : SIDE_LEFT) {
    kind = is_left() ? TESS_KIND_SIDE_SHELF_LEFT : TESS_KIND_SIDE_SHELF_RIGHT;
    flags = FLAG_USER | FLAG_HORIZONTAL;
}

SIDE_SHELF::~SIDE_SHELF() = default;

// A left shelf hangs off the left face of neighbours[SIDE_RIGHT] and a right shelf off the right
// face of neighbours[SIDE_LEFT]. It returns false with bounds untouched when there is no such
// wall, when the pointer is farther than cx from the face, or when the free gap is thinner than
// the shelf.
bool SIDE_SHELF::place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) {
    // The wall face the shelf is mounted on, and its children on that face.
    ENTITY* face = is_left() ? neighbours[SIDE_RIGHT] : neighbours[SIDE_LEFT];
    if (!face) return false;
    const Box face_box = face->get_bounds();
    // Example: a left shelf with cx 400 against a face whose left is -900 refuses x = -1350, since
    // -900 - (-1350) = 450 > 400.
    if (is_left() ? face_box.left - x > cx : x - face_box.right > cx) return false;
    // Shelves on a wall's left face are looked up in its SIDE_LEFT list, and right shelves in its
    // SIDE_RIGHT list.
    const int list = is_left() ? SIDE_LEFT : SIDE_RIGHT;
    const double z1 = front_z(), z2 = front_z() + depth();
    ENTITY* below = nearest_below(y, z1, z2, list, face, this);
    ENTITY* above = nearest_above(y, z1, z2, list, face, this);
    // With no shelf above or below on the same face, the neighbours passed in bound the gap
    // instead.
    if (!below) below = neighbours[SIDE_BOTTOM];
    if (!above) above = neighbours[SIDE_TOP];
    if (below && above && vertical_gap(below->get_bounds(), above->get_bounds()) < thickness) return false;

    bounds.bottom = y;
    bounds.top = y + thickness;
    if (is_left()) {
        bounds.right = face_box.left;
        bounds.left = bounds.right - cx;
    } else {
        bounds.left = face_box.right;
        bounds.right = bounds.left + cx;
    }
    if (below) {
        const Box below_box = below->get_bounds();
        // Only the shelf below is checked: with its top at 500, y = 490 and thickness 16, the
        // shelf moves to 500..516. The gap test above then keeps it clear of the shelf above.
        if (boxes_overlap(bounds, below_box)) {
            bounds.bottom = below_box.top;
            bounds.top = bounds.bottom + thickness;
        }
    }
    // Only the wall face is recorded, in the slot on the wall's side of the shelf (SIDE_RIGHT for
    // a left shelf).
    anchors = {};
    anchors[is_left() ? SIDE_RIGHT : SIDE_LEFT] = face;
    return true;
}

void SIDE_SHELF::copy_from(const ENTITY& source, const IdMap& map) {
    ENTITY::copy_from(source, map);
    // thickness and cx are taken only from another SIDE_SHELF; any other source leaves them as
    // they are.
    if (const auto* other = dynamic_cast<const SIDE_SHELF*>(&source)) {
        thickness = other->thickness;
        cx = other->cx;
    }
}

// Example: a carcass depth of 600 gives a 584-deep shelf.
double SIDE_SHELF::depth() const { return carcass_depth(*this) - kBackBoard; }

// Only the owner's left wall on SIDE_LEFT or its right wall on SIDE_RIGHT is accepted; all other
// pairs are refused.
bool SIDE_SHELF::can_attach_to(ENTITY* anchor, int anchor_side) {
    if (!owner || !anchor) return false;
    if (anchor_side == SIDE_LEFT) return anchor == owner->left_wall;
    if (anchor_side == SIDE_RIGHT) return anchor == owner->right_wall;
    return false;
}

Vec3 SIDE_SHELF::position() const { return {(bounds.left + bounds.right) / 2, bounds.bottom, front_z()}; }

void SIDE_SHELF::save_xml(tinyxml2::XMLElement& element, TextureList& textures) const {
    save_xml_head(element);
    set_double_attribute(element, "thickness", thickness);
    set_double_attribute(element, "cx", cx);
    save_xml_tail(element, textures);
}

void SIDE_SHELF::load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) {
    thickness = read_double_attribute(element, "thickness");
    cx = read_double_attribute(element, "cx");
    ENTITY::load_xml(element, map, textures);
}

// The shelf keeps its width cx and slides to stay flush with the moved wall; its height is left
// alone. An anchor that is in neither slot is ignored.
void SIDE_SHELF::follow_anchor(ENTITY* anchor) {
    if (!anchor) return;
    if (anchor == anchors[SIDE_LEFT]) {
        bounds.left = anchor->get_bounds().right;
        bounds.right = bounds.left + cx;
    } else if (anchor == anchors[SIDE_RIGHT]) {
        bounds.right = anchor->get_bounds().left;
        bounds.left = bounds.right - cx;
    }
}

Vec3 SIDE_SHELF::size() const { return {cx, thickness, depth()}; }

// The slab reaches from the back board (z = -depth) towards the front, its rounded edge outwards.
void SIDE_SHELF::rebuild(const Vec3& s, const Vec3&, bool size_changed, bool) {
    // On a size change the mesh is rebuilt, and the outer edge is derived again from the edge
    // against the wall, which stays fixed.
    if (size_changed) {
        segment.set_shape(is_left(), to_float(s.x), to_float(s.y), to_float(s.z));
        log("Entity %s build mesh [%.1f, %.1f, %.1f]\n", name.c_str(), s.x, s.y, s.z);
        segment.build();
        if (is_left())
            bounds.left = bounds.right - s.x;
        else
            bounds.right = bounds.left + s.x;
        bounds.top = bounds.bottom + s.y;
    }
    // The segment's origin is its edge against the wall at z = -depth, so the slab runs from there
    // towards the front.
    const double x = is_left() ? bounds.right : bounds.left;
    segment.set_position(to_float(x), to_float(bounds.bottom), to_float(-s.z));
}

}  // namespace tess
