// Front-plane boxes, sides and points of the wardrobe model. Millimetres; X to the right,
// Y upwards, Z towards the viewer; the origin is the centre of the carcass front.
#pragma once

#include <array>

namespace tess {

class ENTITY;

// A rectangle in the front plane; valid when right >= left and top >= bottom (top is the larger Y).
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    bool is_valid() const { return right >= left && top >= bottom; }
    bool operator==(const Box&) const = default;
};

// Two boxes overlap unless they are apart or only touch along an edge.
inline bool boxes_overlap(const Box& a, const Box& b) {
    return !(b.right <= a.left || a.right <= b.left || b.bottom >= a.top || a.bottom >= b.top);
}

struct Vec3 {
    double x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

enum Side : int { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };
inline constexpr std::array<int, 4> kSides{SIDE_LEFT, SIDE_TOP, SIDE_RIGHT, SIDE_BOTTOM};

// The side of an anchor on which an element anchored by its own `side` is listed: anchored on its
// left it sits on the anchor's right, and so on.
constexpr int opposite_side(int side) { return (side + 2) % 4; }

// One element (or none) per side: left, top, right, bottom.
using SideRecord = std::array<ENTITY*, 4>;

}  // namespace tess
