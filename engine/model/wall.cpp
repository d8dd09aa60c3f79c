// The carcass walls.
#include "model/wall.h"

#include "base/log.h"
#include "model/kinds.h"
#include "model/wardrobe.h"

namespace tess {

// ---- WALLH

WALLH::WALLH() {
    kind = TESS_KIND_WALL_HORIZONTAL;
    // FLAG_ANCHOR lets other elements mount on or hang from the wall.
    flags = FLAG_LOCK_X | FLAG_HORIZONTAL | FLAG_ANCHOR;
}

void WALLH::copy_from(const ENTITY& source, const IdMap& map) {
    HSHELF::copy_from(source, map);
    // extended is copied only from another WALLH.
    if (const auto* wall = dynamic_cast<const WALLH*>(&source)) extended = wall->extended;
}

double WALLH::depth() const { return carcass_depth(*this); }

Vec3 WALLH::size() const {
    // Without an owner, z falls back to the carcass depth alone.
    const double d = owner ? owner->depth + owner->left_section_width + owner->right_section_width
                           : carcass_depth(*this);
    return {bounds.right - bounds.left, thickness, d};
}

// The panel spans the carcass depth; each existing side section gets a rounded end of its width
// at the wall's end, reaching from the back of the carcass to the front.
void WALLH::rebuild(const Vec3& s, const Vec3&, bool size_changed, bool) {
    // Without an owner both section widths are 0, so the ends get no width.
    const double left_width = owner ? owner->left_section_width : 0;
    const double right_width = owner ? owner->right_section_width : 0;
    if (size_changed) {
        const auto w = to_float(bounds.right - bounds.left);
        const auto h = to_float(bounds.top - bounds.bottom);
        const auto d = to_float(owner ? owner->depth : carcass_depth(*this));
        box.set_size(w, h, d);
        // Both ends are shaped on every size change; the present flags record which of them has a
        // width.
        node.left_present = left_width > 0;
        node.right_present = right_width > 0;
        node.left.set_shape(true, to_float(left_width), h, d);
        node.right.set_shape(false, to_float(right_width), h, d);
        // In the panel's frame the ends sit at x = 0 and x = w, at the back of the carcass (z =
        // -d).
        node.left.set_position(0, 0, -d);
        node.right.set_position(w, 0, -d);
        node.left.binding = box.binding;
        node.right.binding = box.binding;
        log("Entity %s build mesh [%.1f, %.1f, %.1f]\n", name.c_str(), s.x, s.y, s.z);
        node.build();
    }
    node.set_position(to_float(bounds.left), to_float(bounds.bottom), 0);
    // extended is rebuilt on every call, so get_bounds includes the sections: bounds -500..500
    // with a 300 left section give -800..500.
    extended = bounds;
    extended.left = bounds.left - left_width;
    extended.right = bounds.right + right_width;
}

// ---- WALLV

WALLV::WALLV() {
    kind = TESS_KIND_WALL_VERTICAL;
    flags = FLAG_LOCK_Y | FLAG_VERTICAL | FLAG_ANCHOR;
}

double WALLV::depth() const { return carcass_depth(*this); }

// Without an owner it refuses; a null child is accepted. The left wall's SIDE_LEFT face takes only
// left side shelves, the right wall's SIDE_RIGHT face takes only right side shelves, and every
// other face takes anything.
bool WALLV::accepts_child(ENTITY* child, int side) {
    if (!owner) return false;
    if (!child) return true;
    if (this == owner->left_wall && side == SIDE_LEFT) return child->kind == TESS_KIND_SIDE_SHELF_LEFT;
    if (this == owner->right_wall && side == SIDE_RIGHT) return child->kind == TESS_KIND_SIDE_SHELF_RIGHT;
    return true;
}

}  // namespace tess
