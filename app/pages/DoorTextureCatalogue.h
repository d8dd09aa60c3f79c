// The catalogue of door textures: a 64 x 64 thumbnail per picture of a folder, in the order of
// the file names; files that are not pictures are left out.
#pragma once

#include <QListWidget>
#include <QStringList>

class DoorTextureCatalogue final : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kThumbnailSize = 64;

    explicit DoorTextureCatalogue(QWidget* parent = nullptr);

    // Replaces the items with the pictures of folder.
    void fill(const QString& folder);

    // The full path of the picture of row.
    QString pathOf(int row) const { return row >= 0 && row < paths_.size() ? paths_.at(row) : QString(); }
    // The thumbnail of row.
    QImage thumbnailOf(int row) const;

    // A picture scaled to fit 64 x 64, centred on a 64 x 64 square; null when file is no picture.
    static QImage loadThumbnail(const QString& file);

private:
    QStringList paths_;
    QList<QImage> thumbnails_;
};
