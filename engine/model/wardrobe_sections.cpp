// The open side sections outside the carcass: their back boards and their shelves.
#include "base/log.h"
#include "base/text.h"
#include "model/kinds.h"
#include "model/side_shelf.h"
#include "model/wall.h"
#include "model/wardrobe.h"

namespace tess {

namespace {

// A reference to the chosen side's section width, so callers can both test it and set it; any side
// other than SIDE_RIGHT selects the left section.
double& width_of(WARDROBE& w, int side) { return side == SIDE_RIGHT ? w.right_section_width : w.left_section_width; }

int shelf_kind(int side) { return side == SIDE_RIGHT ? TESS_KIND_SIDE_SHELF_RIGHT : TESS_KIND_SIDE_SHELF_LEFT; }

}  // namespace

void WARDROBE::create_section(int side, int shelf_count, double section_width, double shelf_thickness) {
    // A width of zero means the side has no section, so this does nothing without a carcass or
    // when that side already has one.
    if (!top_wall || width_of(*this, side) != 0) return;
    width_of(*this, side) = section_width;
    // Re-applies the current carcass size once the new width is stored, before the section box is
    // laid out.
    set_size(width, height, depth);
    layout_section_box(side);

    WALLV* wall = side == SIDE_RIGHT ? right_wall : left_wall;
    const double count = shelf_count;
    // Spacing between shelf positions: count + 2 boards (the shelves plus top and bottom) leave
    // count + 1 equal gaps. For example, height 2000, thickness 16 and 4 shelves give (2000 − 96)
    // / 5 = 380.8, so step 396.8 and shelves at 396.8, 793.6, 1190.4 and 1587.2 above the bottom.
    const double step = shelf_thickness + (height - (count + 2) * shelf_thickness) / (count + 1);
    const double x = side == SIDE_RIGHT ? wall->bounds.right : wall->bounds.left;
    SideRecord neighbours{};
    neighbours[SIDE_TOP] = top_wall;
    neighbours[SIDE_BOTTOM] = bottom_wall;
    // The carcass wall lies on the section's inner side: for a right section it is the left
    // neighbour.
    neighbours[side == SIDE_RIGHT ? SIDE_LEFT : SIDE_RIGHT] = wall;
    for (int i = 0; i < shelf_count; ++i) {
        const char* pattern = side == SIDE_RIGHT ? "sshelf-right-%d" : "sshelf-left-%d";
        std::unique_ptr<ENTITY> element = create_entity(shelf_kind(side), format(pattern, i), false);
        auto* shelf = static_cast<SIDE_SHELF*>(element.get());
        shelf->thickness = shelf_thickness;
        shelf->cx = section_width;
        shelf->owner = this;  // the shelf reads the carcass depth while it places itself
        SideRecord anchors{};
        const bool placed = shelf->place(x, wall->bounds.bottom + (i + 1) * step, neighbours, anchors);
        shelf->owner = nullptr;
        // A shelf that cannot be placed or attached is logged by its index, and the remaining
        // shelves are still tried.
        if (!placed || !attach(element, anchors)) log("Полка боковой секции %d не размещена\n", i);
    }
    // The top and bottom walls are updated only after all shelves are in place.
    top_wall->update(true);
    bottom_wall->update(true);
}

void WARDROBE::update_section(int side, double section_width, double shelf_thickness) {
    if (!top_wall || width_of(*this, side) == 0) return;
    width_of(*this, side) = section_width;
    set_size(width, height, depth);
    layout_section_box(side);

    for (ENTITY* element : elements_of_kind(shelf_kind(side))) {
        auto* shelf = static_cast<SIDE_SHELF*>(element);
        shelf->cx = section_width;
        // With an unchanged thickness, the shelf only takes the new width where it stands.
        if (shelf_thickness == shelf->thickness) {
            shelf->update(true);
            continue;
        }
        const Vec3 p = shelf->position();
        // A thicker or thinner shelf is detached and tested again at its old position. If it no
        // longer fits, `owned` goes out of scope with it.
        std::unique_ptr<ENTITY> owned = remove(shelf);
        shelf->thickness = shelf_thickness;
        SideRecord anchors{};
        if (!attach_test(*shelf, anchors, p.x, p.y)) continue;  // no longer fits: destroyed
        shelf->bounds = shelf->saved_bounds;
        attach(owned, anchors);
    }
    top_wall->update(true);
    bottom_wall->update(true);
}

void WARDROBE::remove_section(int side) {
    if (!top_wall || width_of(*this, side) == 0) return;
    width_of(*this, side) = 0;
    top_wall->update(true);
    bottom_wall->update(true);
    // Walks backwards and never reaches index 0. The size check is needed because one
    // delete_with_subtree can remove several entries, leaving `i` past the end.
    for (size_t i = entities.size(); i-- > 1;) {
        if (i < entities.size() && entities[i]->kind == shelf_kind(side)) delete_with_subtree(entities[i].get());
    }
}

}  // namespace tess
