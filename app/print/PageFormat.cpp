// Paper format.
#include "print/PageFormat.h"

#include <cmath>

// Converts each side from the format's units to pixels at d and rounds it to the nearest whole
// pixel.
QSize PageFormat::sizeInPx(int atDpi) const {
    const int d = atDpi == -1 ? dpi : atDpi;
    return {static_cast<int>(std::lround(convertUnits(units, PageUnits::Px, d, width))),
            static_cast<int>(std::lround(convertUnits(units, PageUnits::Px, d, height)))};
}
