// The drawer.
#include "model/drawer.h"

#include "model/kinds.h"

namespace tess {

// The drawer lacks FLAG_ANCHOR, so nothing attaches to it, and FLAG_LOCK_X keeps its moves
// vertical. Its height of 200 holds until the factory replaces it with the default drawer height.
DRAWER::DRAWER() {
    kind = TESS_KIND_DRAWER;
    flags = FLAG_USER | FLAG_LOCK_X | FLAG_HORIZONTAL;
    thickness = 200;
}

// The drawer drops onto whatever is below the point rather than staying at the pointer's height.
// If the element below has its top at 500, a pointer at y 730 places the drawer as a shelf at 500,
// while a pointer at y 480 is refused.
bool DRAWER::place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) {
    const ENTITY* below = neighbours[SIDE_BOTTOM];
    if (!below) return false;
    const double floor = below->get_bounds().top;
    return y >= floor && HSHELF::place(x, floor, neighbours, anchors);
}

void DRAWER::rebuild(const Vec3&, const Vec3&, bool size_changed, bool) {
    if (size_changed) {
        const auto w = to_float(bounds.right - bounds.left);
        const auto h = to_float(thickness);
        const auto d = to_float(depth());
        const auto board = to_float(kBoard);
        box.set_size(w, h, board);
        // The sides are one board shorter at each end and start one board behind the front. With a
        // depth of 500 they are 468 deep and the back sits at z -484.
        node.left.set_size(board, h, d - 2 * board);
        node.left.set_position(0, 0, -board);
        node.right.set_size(board, h, d - 2 * board);
        node.right.set_position(w - board, 0, -board);
        node.back.set_size(w, h, board);
        node.back.set_position(0, 0, board - d);
        node.bottom.set_size(w - 2, 3, d - 2);
        node.bottom.set_position(1, 1, -1);
        // The knob stands on the front, turned a quarter about x so that it points outwards.
        node.knob.transform_base = rotate(identity_matrix(), 90, 1, 0, 0);
        node.knob.set_position(w / 2, h / 2, board);
        node.build();
    }
    node.set_position(to_float(bounds.left), to_float(bounds.bottom), to_float(front_z()));
}

}  // namespace tess
