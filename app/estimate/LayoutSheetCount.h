// Whole sheets for the estimate from the sheet layout: the cut list laid out on the sheets of the
// stock file, as the "Раскрой" dialog lays it out by default.
#pragma once

#include "estimate/Estimate.h"

class CutList;

namespace LayoutSheetCount {

// The sheets each board of list takes; -1 (the estimate then counts by area) for a board the
// layout cannot place whole, or when the stock file cannot be read.
Estimate::SheetCount of(const CutList& list, const QString& stockFile);

}  // namespace LayoutSheetCount
