// Crop marks.
#include "print/CropMarks.h"

#include <QLine>
#include <QPainter>

void CropMarks::draw(QPainter& painter, Kind kind, const QRect& copy, Place place, int length, int gap) {
    const int left = copy.left();
    const int top = copy.top();
    // right and bottom are one past the copy's last column and row, unlike QRect::right() and
    // bottom().
    const int right = copy.left() + copy.width();
    const int bottom = copy.top() + copy.height();
    switch (kind) {
    case None: return;
    case Plain:
        // The copy's edges continued outward, outside the block only.
        if (place.firstColumn) {
            painter.drawLine(left - length, top, left, top);
            painter.drawLine(left - length, bottom, left, bottom);
        }
        if (place.firstRow) {
            painter.drawLine(left, top - length, left, top);
            painter.drawLine(right, top - length, right, top);
        }
        if (place.lastColumn) {
            painter.drawLine(right, top, right + length, top);
            painter.drawLine(right, bottom, right + length, bottom);
        }
        if (place.lastRow) {
            painter.drawLine(left, bottom, left, bottom + length);
            painter.drawLine(right, bottom, right, bottom + length);
        }
        return;
    case Crosses: {
        // Drawn at every corner of every copy, whatever its place. Length 30 gives arm 10, a cross
        // 20 pixels wide centred on the corner.
        const int arm = length / 3;
        for (const QPoint corner : {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)}) {
            painter.drawLine(corner.x() - arm, corner.y(), corner.x() + arm, corner.y());
            painter.drawLine(corner.x(), corner.y() - arm, corner.x(), corner.y() + arm);
        }
        return;
    }
    case Lines:
        // Every copy gets all four edge lines at full length, each extended by gap at both ends.
        painter.drawLine(left - gap, top, right + gap, top);
        painter.drawLine(left - gap, bottom, right + gap, bottom);
        painter.drawLine(left, top - gap, left, bottom + gap);
        painter.drawLine(right, top - gap, right, bottom + gap);
        return;
    }
}
