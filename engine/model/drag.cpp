// The interactive drop.
#include "model/drag.h"

#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"

namespace tess {

namespace {

// Why a free element the placement test refused at (x, y) does not fit there.
DragRefusal why_refused(const WARDROBE& wardrobe, const ENTITY& element, double x, double y);

// Takes the element out of the wardrobe into the drag's hands.
void take_out(WARDROBE& wardrobe, DraggedElement& dragged) {
    if (dragged.inside_wardrobe()) dragged.held = wardrobe.remove(dragged.element);
}

bool is_wall(const ENTITY* e) {
    return e && (e->kind == TESS_KIND_WALL_HORIZONTAL || e->kind == TESS_KIND_WALL_VERTICAL);
}

bool is_side_shelf(const ENTITY& e) {
    return e.kind == TESS_KIND_SIDE_SHELF_LEFT || e.kind == TESS_KIND_SIDE_SHELF_RIGHT;
}

// The size an element shows while it is refused: its own, or a nominal one while it has none yet.
constexpr double kNominalGhostWidth = 400, kNominalGhostHeight = 100;

// Where a free element refused at (x, y) would have stood: centred on the point, its bottom there.
Box ghost_at(const ENTITY& e, double x, double y) {
    const double w = e.bounds.right - e.bounds.left > 1 ? e.bounds.right - e.bounds.left : kNominalGhostWidth;
    const double h = e.bounds.top - e.bounds.bottom > 1 ? e.bounds.top - e.bounds.bottom : kNominalGhostHeight;
    return {x - w / 2, y + h, x + w / 2, y};
}

// Places a free element at the point where it fits; false leaves it as it was.
bool place_free(WARDROBE& wardrobe, DraggedElement& dragged, bool inside, double x, double y, bool keep_last_fit) {
    ENTITY& e = *dragged.element;
    if (!inside) {
        take_out(wardrobe, dragged);
        dragged.refusal = REFUSAL_OUTSIDE_WARDROBE;
        return false;
    }
    SideRecord anchors;
    const bool fits = wardrobe.attach_test(e, anchors, x, y);
    dragged.refusal = fits ? REFUSAL_NONE : why_refused(wardrobe, e, x, y);
    if (!fits) {
        dragged.ghost = ghost_at(e, x, y);
        if (!keep_last_fit) {
            take_out(wardrobe, dragged);
            return false;
        }
    }
    if (fits) {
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
    if (!inside || !dragged.inside_wardrobe()) {
        if (!inside) dragged.refusal = REFUSAL_OUTSIDE_WARDROBE;
        return false;
    }
    const double dx = x - last_x, dy = y - last_y;
    // Where the move would take it, with its axis locks.
    const double mx = (e.flags & FLAG_LOCK_X) ? 0 : dx, my = (e.flags & FLAG_LOCK_Y) ? 0 : dy;
    const Box moved{e.bounds.left + mx, e.bounds.top + my, e.bounds.right + mx, e.bounds.bottom + my};
    auto refuse = [&](DragRefusal why) {
        dragged.refusal = why;
        dragged.ghost = moved;
        return false;
    };
    const bool within_walls = moved.left >= wardrobe.left_wall->bounds.right &&
                              moved.right <= wardrobe.right_wall->bounds.left &&
                              moved.bottom >= wardrobe.bottom_wall->bounds.top && moved.top <= wardrobe.top_wall->bounds.bottom;
    if (!wardrobe.move_guarded(e, dx, dy)) return refuse(within_walls ? REFUSAL_NO_ROOM : REFUSAL_OUTSIDE_CARCASS);
    if (!door_between_walls(wardrobe, e, e.bounds)) {
        e.restore_saved_bounds();
        return refuse(REFUSAL_OUTSIDE_CARCASS);
    }
    dragged.refusal = REFUSAL_NONE;
    e.update(true);
    last_x = x;
    last_y = y;
    wardrobe.select(&e, false);
    return true;
}

}  // namespace

bool drag_step(WARDROBE& wardrobe, DraggedElement& dragged, bool inside, double x, double y, double& last_x,
               double& last_y, bool keep_last_fit) {
    if (!dragged.element || !wardrobe.left_wall) return false;
    dragged.ghost.reset();
    if (!moves_as_block(*dragged.element))
        return place_free(wardrobe, dragged, inside, x, y, keep_last_fit);
    return move_with_children(wardrobe, dragged, inside, x, y, last_x, last_y);
}

DragRefusal refusal_at(WARDROBE& wardrobe, ENTITY& element, double x, double y) {
    SideRecord anchors;
    if (!wardrobe.left_wall || wardrobe.attach_test(element, anchors, x, y)) return REFUSAL_NONE;
    return why_refused(wardrobe, element, x, y);
}

namespace {

DragRefusal why_refused(const WARDROBE& wardrobe, const ENTITY& element, double x, double y) {
    const auto [zmin, zmax] = wardrobe.drop_depth_range(element);
    SideRecord neighbours;
    if (is_wall(wardrobe.find_neighbours(x, y, &element, zmin, zmax, neighbours))) return REFUSAL_OUTSIDE_CARCASS;
    // The side sections stand outside the carcass; only their own shelves go there.
    const bool between_walls = x > wardrobe.left_wall->bounds.right && x < wardrobe.right_wall->bounds.left &&
                               y > wardrobe.bottom_wall->bounds.top && y < wardrobe.top_wall->bounds.bottom;
    if (!between_walls && !is_side_shelf(element)) return REFUSAL_OUTSIDE_CARCASS;
    return REFUSAL_NO_ROOM;
}

}  // namespace

bool moves_as_block(const ENTITY& element) {
    return element.children_count() > 0 || element.kind == TESS_KIND_DOOR;
}

bool test_block_move(WARDROBE& wardrobe, ENTITY& element, double dx, double dy) {
    if (!wardrobe.left_wall || !wardrobe.test_move(element, dx, dy)) return false;
    return door_between_walls(wardrobe, element, element.saved_bounds);
}

}  // namespace tess
