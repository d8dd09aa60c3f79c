// Figures of a laid-out sheet.
#include "sheetlayout/SheetLayout.h"

// Adds up the placed rectangles' areas in 64 bits, because a sheet's area in units can exceed the
// range of int.
std::int64_t SheetPlan::usedArea() const {
    std::int64_t area = 0;
    for (const SheetPlacement& placement : placements) area += placement.rect.area();
    return area;
}

double SheetPlan::use() const {
    const double area = double(length) * double(width);
    // A sheet with no area gives 0 rather than a division by zero.
    return area > 0 ? double(usedArea()) / area : 0;
}

// Each cut adds its span on both axes; for a straight cut one of the two terms is zero.
std::int64_t SheetPlan::cutLength() const {
    std::int64_t total = 0;
    for (const SheetCut& cut : cuts) total += cut.length();
    return total;
}
