// Draws a cell of the gallery's thumbnail view: the picture at the top, its name under it (cut on
// the left when too long), and a 3-pixel frame around the picture of the selected cell.
#pragma once

#include <QStyledItemDelegate>

class ThumbnailDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kSelectionFrame = 3;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
