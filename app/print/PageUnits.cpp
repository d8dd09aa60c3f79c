// Paper length units.
#include "print/PageUnits.h"

#include <cmath>

namespace {
// Every unit is brought to inches first; Px needs a positive dpi and gives 0 without one, e.g. 600
// px at 300 dpi is 2 inches.
double toInches(PageUnits from, int dpi, double value) {
    switch (from) {
    case PageUnits::Cm: return value * 0.393700787;
    case PageUnits::Mm: return value * 0.0393700787;
    case PageUnits::Px: return dpi > 0 ? value / dpi : 0.0;
    case PageUnits::Inch: return value;
    }
    return value;
}
}  // namespace

// Equal units return the value untouched, so pixels are not rounded then; otherwise 2 inches at
// 300 dpi gives 600 Px or 50.8 Mm.
float convertUnits(PageUnits from, PageUnits to, int dpi, double value) {
    if (from == to) return static_cast<float>(value);
    const double inches = toInches(from, dpi, value);
    switch (to) {
    case PageUnits::Cm: return static_cast<float>(inches * 2.54);
    case PageUnits::Mm: return static_cast<float>(inches * 25.4);
    case PageUnits::Px: return static_cast<float>(std::round(inches * dpi));
    case PageUnits::Inch: return static_cast<float>(inches);
    }
    return static_cast<float>(inches);
}

PageUnits pageUnitsFromOrdinal(int ordinal) {
    return ordinal >= 0 && ordinal < kPageUnitsCount ? static_cast<PageUnits>(ordinal) : PageUnits::Px;
}
