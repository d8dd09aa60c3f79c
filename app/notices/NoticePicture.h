// Decoding a picture that came from the network, with limits on its bytes and its pixels.
#pragma once

#include <QByteArray>
#include <QImage>

namespace NoticePicture {

inline constexpr qint64 kByteCap = 2 * 1024 * 1024;
// Far more than a news picture needs at the dialog's width.
inline constexpr qint64 kPixelCap = 2048LL * 2048LL;

// The picture in data, or a null image when it is too large, of an unknown format or broken.
// The size is read from the header and checked before any pixel is decoded.
QImage decode(const QByteArray& data);

}  // namespace NoticePicture
