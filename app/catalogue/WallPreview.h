// The import's preview of a wall covered with a picture at a scale.
#pragma once

#include <QImage>
#include <QSize>

namespace WallPreview {

// The scale position whose tiles are as high as the preview is 8.
inline constexpr int kUnitPosition = 8;

// A size-sized wall tiled with picture: the tile is preview height / (position / 8) high with the
// picture's proportions, laid from the top-left corner, mirrored after each copy across and down
// when flip is set. Tiles are at least 1 pixel, and only their visible part is ever scaled, so
// extreme proportions (1 x 5000, 5000 x 1) cost no more than an ordinary picture.
QImage render(const QImage& picture, const QSize& size, int position, bool flip);

}  // namespace WallPreview
