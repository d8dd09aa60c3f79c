// The door texture catalogue.
#include "pages/DoorTextureCatalogue.h"

#include "widgets/Shell.h"

#include <QCollator>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QCoreApplication>

#include <algorithm>

// Icons sit in a grid that reflows with the width. Items cannot be moved, edited or dragged by the
// view, and only one can be selected at a time.
DoorTextureCatalogue::DoorTextureCatalogue(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("ListViewDoorTextures"));
    setAccessibleName(QCoreApplication::translate("DoorTextureCatalogue", "Каталог текстур"));
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    // Each cell is larger than the 64-pixel icon to leave room for the wrapped name.
    setGridSize(QSize(86, 100));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QImage DoorTextureCatalogue::loadThumbnail(const QString& file) {
    QImageReader reader(file);
    // Asking the reader for a scaled size lets it decode at thumbnail size. expandedTo keeps a
    // very thin picture, e.g. 1000 × 5 scaled to 64 × 0, at least one pixel high.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) reader.setScaledSize(size.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio).expandedTo({1, 1}));
    const QImage picture = reader.read();
    if (picture.isNull()) return {};
    QImage thumbnail(kThumbnailSize, kThumbnailSize, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    // This second scaling fits the picture when the reader's size was unknown or it ignored the
    // scaled size.
    const QImage fitted = picture.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // For centring, a 64 × 32 fit is drawn at (0, 16) on the white square.
    QPainter(&thumbnail).drawImage((kThumbnailSize - fitted.width()) / 2, (kThumbnailSize - fitted.height()) / 2, fitted);
    return thumbnail;
}

void DoorTextureCatalogue::fill(const QString& folder) {
    clear();
    paths_.clear();
    thumbnails_.clear();
    // Only readable files are listed; folders are left out.
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
    // The file system lists a folder in no particular order: sort by name.
    const QCollator collator;
    std::sort(files.begin(), files.end(),
              [&](const QFileInfo& a, const QFileInfo& b) { return collator.compare(a.fileName(), b.fileName()) < 0; });
    for (const QFileInfo& file : files) {
        const QImage thumbnail = loadThumbnail(file.absoluteFilePath());
        // A skipped file adds nothing to any list, so rows, paths_ and thumbnails_ stay aligned.
        if (thumbnail.isNull()) continue;
        new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)), Shell::fileNameWithoutExtension(file.fileName()), this);
        paths_.append(file.absoluteFilePath());
        thumbnails_.append(thumbnail);
    }
}

QImage DoorTextureCatalogue::thumbnailOf(int row) const {
    return row >= 0 && row < thumbnails_.size() ? thumbnails_.at(row) : QImage();
}
