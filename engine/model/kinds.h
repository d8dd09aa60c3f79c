// Kind codes of the wardrobe elements and the small measures their placement rules share: gaps
// between two neighbours, distances to a box, and the wardrobe depths an element reads through its
// owner. Millimetres; depths are positive lengths, fronts are 0 or negative Z.
#pragma once

#include "model/box.h"
#include "tessarine.h"  // the kind codes TESS_KIND_*, also the `typeid` of the project file

namespace tess {

class ENTITY;

// The free space between two boxes stacked vertically (either order): the smaller in magnitude of
// the two edge differences, taken positive.
double vertical_gap(const Box& a, const Box& b);
// The same across two boxes side by side.
double horizontal_gap(const Box& a, const Box& b);
// The distance from a height to the nearer of a box's top and bottom edges.
double distance_to(double y, const Box& box);

// Depth of the interior behind the doors, D - DD rounded to single precision; 100 without owner.
double interior_depth(const ENTITY& element);
// Z of the interior's front, -DD; 0 without owner.
double interior_front(const ENTITY& element);
// The carcass depth D rounded to single precision; 100 without owner.
double carcass_depth(const ENTITY& element);

// A value rounded to single precision; values beyond the float range are kept as they are.
double to_single(double value);
// A length for the geometry nodes (single precision), clamped to the float range.
float to_float(double value);

// Kinds that take the wardrobe's body material: walls, shelves, partitions, drawers and the
// side-section shelves.
bool takes_body_material(int kind);

// Whether every bit of `required` is set in `flags`.
constexpr bool has_flags(unsigned flags, unsigned required) { return (flags & required) == required; }

// Puts the span left..right (`width` wide) into the room between two neighbours: pushed back from
// the right one first, then from the left one.
inline void fit_between(Box& box, double left, double right, double width, const Box& left_box,
                        const Box& right_box) {
    box.left = left;
    box.right = right;
    if (box.right > right_box.left) {
        box.right = right_box.left;
        box.left = box.right - width;
    }
    if (box.left < left_box.right) {
        box.left = left_box.right;
        box.right = box.left + width;
    }
}

}  // namespace tess
