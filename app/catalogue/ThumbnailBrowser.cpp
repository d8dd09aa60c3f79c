// Thumbnail view.
#include "catalogue/ThumbnailBrowser.h"

#include "catalogue/ImageUtilities.h"
#include "catalogue/NaturalOrder.h"
#include "widgets/Shell.h"
#include "catalogue/ThumbnailDelegate.h"

#include <QCursor>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QCoreApplication>

#include <algorithm>

namespace {
constexpr int kCaptionHeight = 20;
// 163 - 20 - 8 = 135 pixels: the side of each thumbnail square, leaving room for the caption and
// margins inside a cell.
constexpr int kPicture = ThumbnailBrowser::kCell - kCaptionHeight - 8;

// The picture fitted into a white square, so every cell looks alike.
QIcon thumbnailIcon(const QImage& picture) {
    QImage square(kPicture, kPicture, QImage::Format_ARGB32);
    square.fill(Qt::white);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is placed inside the square by ImageUtilities::fitRect. The white fill shows
    // around it when its proportions are not square.
    painter.drawImage(ImageUtilities::fitRect(square.rect(), picture.width(), picture.height(), 2, 2), picture);
    painter.end();
    return QIcon(QPixmap::fromImage(square));
}
}  // namespace

ThumbnailBrowser::ThumbnailBrowser(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("BrowserFiles"));
    setAccessibleName(QCoreApplication::translate("ThumbnailBrowser", "Материалы"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    setIconSize(QSize(kPicture, kPicture));
    setTextElideMode(Qt::ElideLeft);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    // The delegate draws every cell (picture, caption, selection frame), so the list's own item
    // painting is not used.
    setItemDelegate(new ThumbnailDelegate(this));
    // Sets the first grid from the current width; resizeEvent lays the cells out again after every
    // resize.
    layoutCells();
}

void ThumbnailBrowser::fill(const QString& folder, bool captions) {
    clear();
    // Only readable regular files are listed; the natural sort puts "2.jpg" before "10.jpg".
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Readable);
    std::sort(files.begin(), files.end(), NaturalOrder::less);
    const QDir dir(folder);
    for (const QString& name : files) {
        const QString path = dir.filePath(name);
        QImage picture;
        // A non-empty result from the loader means the file could not be loaded as a picture, and
        // it gets no cell.
        if (!ImageUtilities::loadPictureToBitmap32(&picture, path, kPicture, kPicture).isEmpty()) continue;
        // The constructor with this as parent appends the item. Without captions the display text
        // is empty, so the delegate draws no name, but the tooltip still shows it.
        auto* item = new QListWidgetItem(thumbnailIcon(picture), captions ? Shell::fileNameWithoutExtension(name) : QString(), this);
        // The full path is kept under kPathRole; selectedFile returns it and selectFile matches
        // against its file name.
        item->setData(kPathRole, path);
        item->setToolTip(Shell::fileNameWithoutExtension(name));
    }
}

QString ThumbnailBrowser::selectedFile() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    // The view is in single-selection mode, so at most one item is selected and first() is that
    // item.
    return selected.isEmpty() ? QString() : selected.first()->data(kPathRole).toString();
}

bool ThumbnailBrowser::selectFile(const QString& fileName) {
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* candidate = item(row);
        // Only the file name (with extension) is compared, case-insensitively, and the first
        // matching row wins.
        if (QFileInfo(candidate->data(kPathRole).toString()).fileName().compare(fileName, Qt::CaseInsensitive) == 0) {
            setCurrentItem(candidate);
            candidate->setSelected(true);
            scrollToItem(candidate, QAbstractItemView::EnsureVisible);
            return true;
        }
    }
    return false;
}

void ThumbnailBrowser::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    layoutCells();
}

// As many 163-pixel columns as fit; what is left is shared out as borders between them.
void ThumbnailBrowser::layoutCells() {
    // Example: width 700 with a 17-pixel scroll bar gives room 679. That is 4 columns (4 x 163 =
    // 652), and the 27 pixels left over give a border of 27 / 5 = 5, so the grid is 168 x 179.
    const int room = width() - verticalScrollBar()->sizeHint().width() - 4;
    const int columns = std::max(0, room / kCell);
    // When the view is narrower than one cell, columns is 0 and no border is added.
    const int border = columns >= 1 ? (room % kCell) / (columns + 1) : 0;
    // Spacing stays 0 because the gaps between cells come from the grid size being larger than
    // kCell.
    setSpacing(0);
    setGridSize(QSize(kCell + border, kCell + kVerticalBorder));
}

void ThumbnailBrowser::updateCursor(const QPoint& viewportPoint) {
    viewport()->setCursor(itemAt(viewportPoint) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ThumbnailBrowser::mouseMoveEvent(QMouseEvent* event) {
    QListWidget::mouseMoveEvent(event);
    updateCursor(event->position().toPoint());
}

void ThumbnailBrowser::wheelEvent(QWheelEvent* event) {
    QListWidget::wheelEvent(event);
    // A wheel scroll moves items under a pointer that has not moved, so the cursor is worked out
    // again from the global pointer position mapped into the viewport.
    updateCursor(viewport()->mapFromGlobal(QCursor::pos()));
}
