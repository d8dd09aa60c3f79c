// The interactive drop: one step of dragging an element with the pointer over the wardrobe's
// front plane. The scene calls it for every pointer move of a drag; it owns the element while the
// element is outside the wardrobe. Millimetres in the front plane.
#pragma once

#include <memory>

#include "model/entity.h"

namespace tess {

class WARDROBE;

// The element being dragged: in the wardrobe (which then owns it) or outside it, held here.
struct DraggedElement {
    ENTITY* element = nullptr;
    std::unique_ptr<ENTITY> held;  // set while the element is outside the wardrobe

    bool inside_wardrobe() const { return element && !held; }
};

// One drag step at (x, y); `inside` when the pointer is over the wardrobe's planes. A free
// element (no children, not a door) is placed where it fits, remembering the point, or taken out
// when the pointer leaves; an element with children or a door is moved by the offset from
// (last_x, last_y), which is updated on success. Returns whether the element was placed or moved
// (it is then selected).
bool drag_step(WARDROBE& wardrobe, DraggedElement& dragged, bool inside, double x, double y, double& last_x,
               double& last_y);

// Whether the element moves as one block (with what is attached to it, or a door on its rail)
// rather than being placed anew.
bool moves_as_block(const ENTITY& element);

// Whether moving a block element by (dx, dy) fits: no collision, a valid layout and a door still
// between the walls. Leaves the element where it was, with the moved bounds in its saved bounds
// (restore_saved_bounds applies them).
bool test_block_move(WARDROBE& wardrobe, ENTITY& element, double dx, double dy);

}  // namespace tess
