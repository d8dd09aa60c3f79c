// Guarded picture decoding.
#include "NoticePicture.h"

#include <QBuffer>
#include <QImageReader>

namespace NoticePicture {

// Empty input and input over kByteCap give a null QImage, as does every later failure, so a null
// image is the only failure result.
QImage decode(const QByteArray& data) {
    if (data.isEmpty() || data.size() > kByteCap) return {};
    QByteArray bytes = data;  // QBuffer needs a non-const array
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // size() reads the dimensions without decoding pixels. A format that cannot report them gives
    // an invalid size and is refused. The qint64 widening keeps width times height from
    // overflowing int.
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > kPixelCap) return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

}  // namespace NoticePicture
