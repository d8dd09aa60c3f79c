// The interactive drop: one step of dragging an element with the pointer over the wardrobe's
// front plane. The scene calls it for every pointer move of a drag; it owns the element while the
// element is outside the wardrobe. Millimetres in the front plane.
#pragma once

#include <memory>
#include <optional>

#include "model/entity.h"

namespace tess {

class WARDROBE;

// Why a dragged element cannot go where the pointer is (the TESS_REFUSAL_ codes).
enum DragRefusal : int {
    REFUSAL_NONE = 0,
    REFUSAL_NO_ROOM = 1,           // another element or too small a gap
    REFUSAL_OUTSIDE_CARCASS = 2,   // on a wall, or beyond the walls
    REFUSAL_OUTSIDE_WARDROBE = 3,  // the pointer is off the wardrobe
};

// The element being dragged: in the wardrobe (which then owns it) or outside it, held here.
struct DraggedElement {
    ENTITY* element = nullptr;
    std::unique_ptr<ENTITY> held;  // set while the element is outside the wardrobe
    // How the last step went: the refusal, and where the element would have stood (front plane)
    // when it was refused inside the wardrobe.
    DragRefusal refusal = REFUSAL_NONE;
    std::optional<Box> ghost;

    bool inside_wardrobe() const { return element && !held; }
};

// One drag step at (x, y); `inside` when the pointer is over the wardrobe's planes. A free
// element (no children, not a door) is placed where it fits, remembering the point, or taken out
// when the pointer leaves; an element with children or a door is moved by the offset from
// (last_x, last_y), which is updated on success. Returns whether the element was placed or moved
// (it is then selected). A free element refused inside the wardrobe stays where it last fitted
// when `keep_last_fit`; otherwise it is taken out, so that a drop there adds or moves nothing
// (and never lands in the compartment it passed last).
bool drag_step(WARDROBE& wardrobe, DraggedElement& dragged, bool inside, double x, double y, double& last_x,
               double& last_y, bool keep_last_fit = true);

// Why the free element does not fit at (x, y) of the front plane (REFUSAL_NONE when it fits).
DragRefusal refusal_at(WARDROBE& wardrobe, ENTITY& element, double x, double y);

// Whether the element moves as one block (with what is attached to it, or a door on its rail)
// rather than being placed anew.
bool moves_as_block(const ENTITY& element);

// Whether moving a block element by (dx, dy) fits: no collision, a valid layout and a door still
// between the walls. Leaves the element where it was, with the moved bounds in its saved bounds
// (restore_saved_bounds applies them).
bool test_block_move(WARDROBE& wardrobe, ENTITY& element, double dx, double dy);

}  // namespace tess
