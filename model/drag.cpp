// The interactive drop.
#include "model/drag.h"

#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"

namespace tess {

namespace {

// Takes the element out of the wardrobe into the drag's hands.
void take_out(WARDROBE& wardrobe, DraggedElement& dragged) {
    if (dragged.inside_wardrobe()) dragged.held = wardrobe.remove(dragged.element);
}

// Places a free element at the point where it fits; false leaves it as it was.
bool place_free(WARDROBE& wardrobe, DraggedElement& dragged, bool inside, double x, double y) {
    ENTITY& e = *dragged.element;
    if (!inside) {
        take_out(wardrobe, dragged);
        return false;
    }
    SideRecord anchors;
    if (wardrobe.attach_test(e, anchors, x, y)) {
        take_out(wardrobe, dragged);
        e.bounds = e.saved_bounds;
        if (!wardrobe.attach(dragged.held, anchors)) return false;
        e.drop_point = {x, y, 0};
        e.has_drop_point = true;
    } else {
        // Outside the wardrobe, it goes back to where it was last dropped.
        if (dragged.inside_wardrobe() || !e.has_drop_point) return false;
        if (wardrobe.attach_test(e, anchors, e.drop_point.x, e.drop_point.y)) e.bounds = e.saved_bounds;
        if (!wardrobe.attach(dragged.held, anchors)) return false;
    }
    wardrobe.select(&e, false);
    return true;
}

// Moves an element with its attached elements (or a door) by the pointer's offset.
bool move_with_children(WARDROBE& wardrobe, DraggedElement& dragged, bool inside, double x, double y,
                        double& last_x, double& last_y) {
    ENTITY& e = *dragged.element;
    if (!inside || !dragged.inside_wardrobe()) return false;
    if (!wardrobe.move_guarded(e, x - last_x, y - last_y)) return false;
    if (e.kind == TESS_KIND_DOOR &&
        (e.bounds.left < wardrobe.left_wall->bounds.right || e.bounds.right > wardrobe.right_wall->bounds.left)) {
        e.restore_saved_bounds();
        return false;
    }
    e.update(true);
    last_x = x;
    last_y = y;
    wardrobe.select(&e, false);
    return true;
}

}  // namespace

bool drag_step(WARDROBE& wardrobe, DraggedElement& dragged, bool inside, double x, double y, double& last_x,
               double& last_y) {
    if (!dragged.element || !wardrobe.left_wall) return false;
    if (dragged.element->children_count() == 0 && dragged.element->kind != TESS_KIND_DOOR)
        return place_free(wardrobe, dragged, inside, x, y);
    return move_with_children(wardrobe, dragged, inside, x, y, last_x, last_y);
}

}  // namespace tess
