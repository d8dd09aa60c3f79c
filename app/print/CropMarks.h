// The crop marks drawn around each copy on a page.
#pragma once

#include <QRect>

class QPainter;

class CropMarks final {
public:
    // The order of the dialog's list: "Нет", "Обычные", "Крестики", "Линии".
    enum Kind { None = 0, Plain = 1, Crosses = 2, Lines = 3 };

    // Where a copy sits in the block of copies on its page: plain marks are drawn only on the
    // block's outside.
    struct Place {
        bool firstColumn = false;
        bool firstRow = false;
        bool lastColumn = false;
        bool lastRow = false;
    };

    // Marks of kind around copy (edges at left, top, left + width, top + height); length: the mark
    // length; gap: how far lines run beyond the copy.
    static void draw(QPainter& painter, Kind kind, const QRect& copy, Place place, int length, int gap);
};
