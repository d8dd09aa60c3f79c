// Units of paper lengths and the conversion between them at a given resolution.
#pragma once

// Stored by ordinal in the paper formats file: do not reorder.
enum class PageUnits { Cm = 0, Mm = 1, Px = 2, Inch = 3 };
inline constexpr int kPageUnitsCount = 4;

// value in from, expressed in to; through inches; pixels at dpi and rounded to whole pixels.
float convertUnits(PageUnits from, PageUnits to, int dpi, double value);

// The unit of an ordinal; Px for anything out of range.
PageUnits pageUnitsFromOrdinal(int ordinal);
