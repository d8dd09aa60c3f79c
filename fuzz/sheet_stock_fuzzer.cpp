// Fuzzes the reader of the sheet stock file: any bytes given to SheetStockList::parse. A list that
// reads is written again, and its text must read back to the same text.
#include "sheetlayout/SheetStockList.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SheetStockList list;
    SheetStockList::Error error;
    if (!SheetStockList::parse(std::string_view(reinterpret_cast<const char*>(data), size), list, error)) {
        if (error.line < 1 || error.problem == SheetStockList::Problem::None) std::abort();
        return 0;
    }
    const std::string text = list.text();
    SheetStockList again;
    if (!SheetStockList::parse(text, again, error) || again.text() != text) std::abort();
    for (const SheetStockEntry& entry : list.entries) {
        if (entry.length <= 0 || entry.width <= 0 || (entry.offcut && entry.count < 1)) std::abort();
        (void)list.stockFor(entry.material, entry.thickest, true);
    }
    return 0;
}
