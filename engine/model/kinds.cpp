// The measures shared by the placement rules of the element kinds.
#include "model/kinds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/entity.h"
#include "model/wardrobe.h"

namespace tess {

namespace {
constexpr double kDepthWithoutOwner = 100;
}

double vertical_gap(const Box& a, const Box& b) {
    // The smaller of the two differences is the space between the facing edges. Example: a from 0
    // to 16 and b from 300 to 316 give min(|316 - 0|, |16 - 300|) = min(316, 284) = 284. Swapping
    // a and b gives the same result.
    return std::min(std::fabs(b.top - a.bottom), std::fabs(a.top - b.bottom));
}

double horizontal_gap(const Box& a, const Box& b) {
    return std::min(std::fabs(b.right - a.left), std::fabs(a.right - b.left));
}

double distance_to(double y, const Box& box) { return std::min(std::fabs(box.top - y), std::fabs(box.bottom - y)); }

bool takes_body_material(int kind) {
    switch (kind) {
    case TESS_KIND_WALL_HORIZONTAL:
    case TESS_KIND_WALL_VERTICAL:
    case TESS_KIND_SHELF:
    case TESS_KIND_PARTITION:
    case TESS_KIND_DRAWER:
    case TESS_KIND_SIDE_SHELF_LEFT:
    case TESS_KIND_SIDE_SHELF_RIGHT:
        return true;
    default:
        return false;
    }
}

double to_single(double value) {
    // Written as a negated <= so that NaN, for which every comparison is false, is also returned
    // unchanged. Finite values beyond the float range stay doubles instead of being converted.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return value;
    return static_cast<float>(value);
}

float to_float(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Out-of-range values are sent to a signed infinity here, because converting a double beyond
    // the float range is undefined in C++.
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);  // NaN stays NaN
}

double interior_depth(const ENTITY& element) {
    if (!element.owner) return kDepthWithoutOwner;
    // Example: D = 600 and DD = 100 give an interior 500 deep.
    return to_single(element.owner->depth - element.owner->door_depth);
}

double interior_front(const ENTITY& element) { return element.owner ? -element.owner->door_depth : 0; }

double carcass_depth(const ENTITY& element) {
    return element.owner ? to_single(element.owner->depth) : kDepthWithoutOwner;
}

}  // namespace tess
