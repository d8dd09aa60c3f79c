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

bool door_between_walls(const WARDROBE& wardrobe, const ENTITY& e, const Box& bounds) {
    return e.kind != TESS_KIND_DOOR ||
           (bounds.left >= wardrobe.left_wall->bounds.right && bounds.right <= wardrobe.right_wall->bounds.left);
}

// Moves an element with its attached elements (or a door) by the pointer's offset.
bool move_with_children(WARDROBE& wardrobe, DraggedElement& dragged, bool inside, double x, double y,
                        double& last_x, double& last_y) {
    ENTITY& e = *dragged.element;
    if (!inside || !dragged.inside_wardrobe()) return false;
    if (!wardrobe.move_guarded(e, x - last_x, y - last_y)) return false;
    if (!door_between_walls(wardrobe, e, e.bounds)) {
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
    if (!moves_as_block(*dragged.element))
        return place_free(wardrobe, dragged, inside, x, y);
    return move_with_children(wardrobe, dragged, inside, x, y, last_x, last_y);
}

bool moves_as_block(const ENTITY& element) {
    return element.children_count() > 0 || element.kind == TESS_KIND_DOOR;
}

bool test_block_move(WARDROBE& wardrobe, ENTITY& element, double dx, double dy) {
    if (!wardrobe.left_wall || !wardrobe.test_move(element, dx, dy)) return false;
    return door_between_walls(wardrobe, element, element.saved_bounds);
}

}  // namespace tess
