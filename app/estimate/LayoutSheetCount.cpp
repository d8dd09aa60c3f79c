// Whole sheets from the sheet layout.
#include "estimate/LayoutSheetCount.h"

#include "cutlist/CutList.h"
#include "sheetlayout/SheetLayoutPlan.h"
#include "sheetlayout/SheetStockFile.h"

#include <QHash>

#include <cmath>

namespace LayoutSheetCount {

Estimate::SheetCount of(const CutList& list, const QString& stockFile) {
    SheetStockList stock;
    // If the stock file cannot be read, the result is an empty function, and the estimate then
    // counts by area.
    if (!SheetStockFile::load(stockFile, stock)) return {};
    QHash<QString, int> sheets;  // by material and thickness in tenths of a millimetre
    const auto key = [](const QString& material, double thickness) {
        // Thickness is rounded to tenths, so 15.99 and 16.01 both give the same key ending in
        // "160".
        return material + QLatin1Char('\n') + QString::number(std::lround(thickness * 10));
    };
    for (const MaterialSheets& group : SheetLayoutPlan::layOut(list, stock, SheetLayoutOptions())) {
        // A group with any unplaced piece stores -1, so that board falls back to area.
        sheets.insert(key(group.material, group.thickness), group.layout.unplaced.empty() ? group.sheets() : -1);
    }
    // The lambda keeps its own copy of the hash. A material and thickness missing from the layout
    // gives -1.
    return [sheets, key](const QString& material, double thickness) {
        return sheets.value(key(material, thickness), -1);
    };
}

}  // namespace LayoutSheetCount
