// Draws the gallery's list of groups: 48-pixel rows, the selected one filled blue with bold white
// text, a palette icon on the first row and folder icons below, separator lines under the palette
// row and above the user's group.
#pragma once

#include <QStyledItemDelegate>

class GalleryGroupDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 48;
    // Set on a row that has a separator line under it.
    static constexpr int kSeparatorRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
