// Guarded picture decoding.
#include "notices/NoticePicture.h"

#include "catalogue/ImageUtilities.h"

#include <QBuffer>
#include <QImageReader>

namespace NoticePicture {

QImage decode(const QByteArray& data) {
    if (data.isEmpty() || data.size() > kByteCap) return {};
    QByteArray bytes = data;  // QBuffer needs a non-const array
    {
        // The size from the header: a picture over the cap is never decoded.
        QBuffer header(&bytes);
        if (!header.open(QIODevice::ReadOnly)) return {};
        const QSize size = QImageReader(&header).size();
        if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > kPixelCap) return {};
    }
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImage image;
    if (!ImageUtilities::loadPictureToBitmap32(&image, &buffer, kByteCap).isEmpty()) return {};
    return image;
}

}  // namespace NoticePicture
