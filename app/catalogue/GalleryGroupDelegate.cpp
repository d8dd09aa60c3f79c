// Group list drawing.
#include "catalogue/GalleryGroupDelegate.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The icon box starts 8 px into the row and is 24 px square (8 + 24 = 32), so the text starting at
// 40 leaves an 8 px gap after the icon.
constexpr int kIconLeft = 8;
constexpr int kIconSize = 24;
constexpr int kTextLeft = 40;
const QColor kSelectedFill(0x33, 0xAD, 0xD6);
const QColor kText(0x22, 0x22, 0x22);

// The ellipse is inset 1 px at the sides and 3 px top and bottom; the four dots sit 4 px apart and
// alternate up and down, e.g. i = 0 at (left + 6, top + 9) and i = 1 at (left + 10, top + 15).
void drawPaletteIcon(QPainter& painter, const QRect& box) {
    painter.setPen(QPen(QColor(0x80, 0x60, 0x40), 1.5));
    painter.setBrush(QColor(0xF0, 0xE0, 0xC8));
    painter.drawEllipse(box.adjusted(1, 3, -1, -3));
    const QColor dots[] = {QColor(0xC0, 0x50, 0x4D), QColor(0x4F, 0x81, 0xBD), QColor(0x9B, 0xBB, 0x59), QColor(0xF7, 0x96, 0x46)};
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(dots[i]);
        painter.drawEllipse(QPoint(box.left() + 6 + i * 4, box.top() + 9 + (i % 2) * 6), 3, 3);
    }
}

// Outline: a tab from left + 1 to left + 9 at top + 5, a slope down to top + 8 at left + 11, then
// the body out to right − 1 and down to bottom − 3.
void drawFolderIcon(QPainter& painter, const QRect& box) {
    QPainterPath folder;
    folder.moveTo(box.left() + 1, box.top() + 5);
    folder.lineTo(box.left() + 9, box.top() + 5);
    folder.lineTo(box.left() + 11, box.top() + 8);
    folder.lineTo(box.right() - 1, box.top() + 8);
    folder.lineTo(box.right() - 1, box.bottom() - 3);
    folder.lineTo(box.left() + 1, box.bottom() - 3);
    folder.closeSubpath();
    painter.setPen(QPen(QColor(0xB0, 0x80, 0x20), 1));
    painter.setBrush(QColor(0xF5, 0xC2, 0x42));
    painter.drawPath(folder);
}
}  // namespace

void GalleryGroupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // save and restore keep this row's pen, brush, font and render hints from leaking into the
    // next row's painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QRect row = option.rect;
    painter->fillRect(row, selected ? kSelectedFill : QColor(Qt::white));
    // Vertically centred: for a 48 px row at top 0, center().y() is 23, so the icon spans 11 to
    // 34.
    const QRect icon(row.left() + kIconLeft, row.center().y() - kIconSize / 2, kIconSize, kIconSize);
    index.row() == 0 ? drawPaletteIcon(*painter, icon) : drawFolderIcon(*painter, icon);
    QFont font = option.font;
    font.setBold(selected);
    painter->setFont(font);
    painter->setPen(selected ? QColor(Qt::white) : kText);
    const QRect text = row.adjusted(kTextLeft, 0, -4, 0);
    // The text box runs from 40 px in to 4 px short of the right edge, and the name is cut with an
    // ellipsis at that width.
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                      option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    if (index.data(kSeparatorRole).toBool()) {
        // Antialiasing is turned off for the separator so the 1 px line falls on the row's bottom
        // pixel row and is not blurred across two.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QColor(0xD0, 0xD0, 0xD0));
        painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    }
    painter->restore();
}

QSize GalleryGroupDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The width comes from the base delegate; only the height is fixed.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}
