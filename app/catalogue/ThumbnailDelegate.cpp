// Thumbnail cell drawing.
#include "catalogue/ThumbnailDelegate.h"

#include <QIcon>
#include <QPainter>

namespace {
const QColor kSelection(0x33, 0xAD, 0xD6);
constexpr int kGap = 4;  // between the picture and its name
}  // namespace

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The pen and brush changes below are undone by restore at the end, so they do not leak into
    // the view's painting.
    painter->save();
    const QRect cell = option.rect;
    const QSize pictureSize = option.decorationSize;
    // The picture is centred across the cell and starts kSelectionFrame pixels down, leaving room
    // for the frame above it.
    const QRect picture(cell.left() + (cell.width() - pictureSize.width()) / 2, cell.top() + kSelectionFrame,
                        pictureSize.width(), pictureSize.height());
    index.data(Qt::DecorationRole).value<QIcon>().paint(painter, picture);
    if (option.state.testFlag(QStyle::State_Selected)) {
        QPen frame(kSelection, kSelectionFrame);
        frame.setJoinStyle(Qt::MiterJoin);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        // half = 3 / 2 + 1 = 2. The rectangle grows by 2 on the left and top and by 1 on the right
        // and bottom, so the 3-pixel pen, centred on that outline, lies just outside the picture.
        const int half = kSelectionFrame / 2 + 1;
        painter->drawRect(picture.adjusted(-half, -half, half - 1, half - 1));
    }
    const QString name = index.data(Qt::DisplayRole).toString();
    if (!name.isEmpty()) {
        // The caption starts below the picture, frame and gap (bottom + 3 + 4), is inset 2 pixels
        // on each side and is one text line high.
        const QRect caption(cell.left() + 2, picture.bottom() + kSelectionFrame + kGap, cell.width() - 4,
                            option.fontMetrics.height());
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(caption, Qt::AlignHCenter | Qt::AlignTop,
                          option.fontMetrics.elidedText(name, Qt::ElideLeft, caption.width()));
    }
    painter->restore();
}
