// Wall preview.
#include "catalogue/WallPreview.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace WallPreview {

QImage render(const QImage& picture, const QSize& size, int position, bool flip) {
    // Expanding to at least 1 x 1 means an empty or negative size still gives a valid white image.
    QImage wall(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    wall.fill(Qt::white);
    // A null picture or a position below 1 gives a plain white wall.
    if (picture.isNull() || position < 1) return wall;
    const double scale = static_cast<double>(position) / kUnitPosition;
    // Example: a wall 400 high at position 16 gives scale 2, so tiles are 200 high; a 300 x 150
    // picture then gives tiles 400 wide.
    const qint64 tileHeight = std::max<qint64>(1, std::llround(wall.height() / scale));
    const qint64 tileWidth =
        std::max<qint64>(1, std::llround(static_cast<double>(picture.width()) / picture.height() * tileHeight));
    // The part of a tile the wall can show; the rest of a larger tile is never scaled.
    const int visibleWidth = static_cast<int>(std::min<qint64>(tileWidth, wall.width()));
    const int visibleHeight = static_cast<int>(std::min<qint64>(tileHeight, wall.height()));
    // The source rectangle is the share of the picture that falls inside the visible part, rounded
    // up and at least 1 pixel. For example, a 2000-wide tile on a 500-wide wall takes a quarter of
    // the picture's width.
    const QRect source(0, 0,
                       std::max(1, static_cast<int>(std::ceil(static_cast<double>(picture.width()) * visibleWidth / tileWidth))),
                       std::max(1, static_cast<int>(std::ceil(static_cast<double>(picture.height()) * visibleHeight / tileHeight))));
    QImage tile = picture.copy(source).scaled(visibleWidth, visibleHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // One row of tiles is built once and then stamped down the wall, rather than drawing every
    // tile separately.
    QImage strip(wall.width(), visibleHeight, QImage::Format_RGB32);
    strip.fill(Qt::white);
    {
        QPainter painter(&strip);
        for (qint64 x = 0; x < strip.width(); x += tileWidth) {
            painter.drawImage(QPoint(static_cast<int>(x), 0), tile);
            // With flip, each next tile across is the mirror of the one before it, so copies
            // alternate.
            if (flip) tile = tile.mirrored(true, false);
        }
    }
    QPainter painter(&wall);
    for (qint64 y = 0; y < wall.height(); y += tileHeight) {
        painter.drawImage(QPoint(0, static_cast<int>(y)), strip);
        // With flip, each next row is the previous row mirrored top to bottom, so rows alternate
        // as well.
        if (flip) strip = strip.mirrored(false, true);
    }
    return wall;
}

}  // namespace WallPreview
