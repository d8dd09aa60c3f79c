// Paints one laid-out sheet to scale into a rectangle of any paint device: the parts numbered as
// in the cut list with their sizes and grain arrows, the cuts numbered in the saw's order, the
// offcuts hatched with their sizes. Used by the dialog's view and by the printed pages.
#pragma once

#include <QRectF>
#include <QString>

struct MaterialSheets;
class QPainter;

class SheetDrawing final {
public:
    // Paints sheet `index` of `group` as large as fits into `area`, centred; `minimumText` is the
    // smallest text height in device units (numbers stay readable on small parts).
    static void paint(QPainter& painter, const QRectF& area, const MaterialSheets& group, int index,
                      double minimumText);
    // One line of the sheet's figures: size, parts, use, waste, cuts and their length.
    static QString figures(const MaterialSheets& group, int index);
    // One line of the group's totals.
    static QString totals(const MaterialSheets& group);
    // "ЛДСП белый, 16 мм".
    static QString board(const MaterialSheets& group);
};
