// An independent check of a sheet layout against its request, for the tests and the benchmark:
// every copy of every piece placed once at its size (turned only where allowed), inside the sheet
// less the trim, the kerf between neighbours, the stock counts kept, the plan's cuts clear of the
// pieces, and the pieces separable by guillotine cuts within the stage limit.
#pragma once

#include "sheetlayout/SheetLayout.h"
#include "sheetlayout/SheetLayoutRequest.h"

#include <string>
#include <vector>

class SheetLayoutCheck final {
public:
    // The first fault found, or an empty string.
    static std::string fault(const SheetLayoutRequest& request, const SheetLayout& layout);
    // The cut directions a sheet's pieces need, the first one as the request says; a large number
    // where no guillotine cuts separate them.
    static int stagesNeeded(const SheetLayoutRequest& request, const SheetPlan& sheet);
};
