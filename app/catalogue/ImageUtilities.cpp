// Picture helpers.
#include "catalogue/ImageUtilities.h"

#include "core/SafeSaveFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace ImageUtilities {
namespace {

// Both hints must be positive to count; the default −1 means no hint.
bool hinted(int widthHint, int heightHint) { return widthHint > 0 && heightHint > 0; }

bool isVectorMetafile(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("wmf") || suffix == QLatin1String("emf");
}

bool isSvg(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("svg") || suffix == QLatin1String("svgz");
}

// Multiplied in 64 bits: 50000 × 50000 = 2.5e9 would overflow an int.
bool tooLarge(const QSize& size) { return static_cast<qint64>(size.width()) * size.height() > kMaxPixels; }

// A drawing is rendered at the width hint when the height hint is smaller, else at the height hint.
QString renderSvg(QImage* bitmap, QSvgRenderer& renderer, int widthHint, int heightHint) {
    if (!renderer.isValid()) return kInvalidFormat;
    QSize size = renderer.defaultSize();
    if (size.isEmpty()) return kInvalidFormat;
    // Example: a 200 × 100 drawing with hints (400, −1) is rendered by width at 400 × 200; with
    // (100, 300) it goes by height, 600 × 300; with (−1, −1) neither branch applies and the
    // default size stays.
    const bool byWidth = heightHint < widthHint;
    if (byWidth && widthHint > 0) {
        // std::max(1, …) keeps a very wide drawing at least 1 pixel tall.
        size = QSize(widthHint, std::max(1, qRound(static_cast<double>(size.height()) * widthHint / size.width())));
    } else if (!byWidth && heightHint > 0) {
        size = QSize(std::max(1, qRound(static_cast<double>(size.width()) * heightHint / size.height())), heightHint);
    }
    // The size is checked before the image is allocated; a null image after allocation is reported
    // with the same text.
    if (tooLarge(size)) return kFailurePrefix + kTooLarge;
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull()) return kFailurePrefix + kTooLarge;
    // The new image's pixels are not set, so it is filled transparent to give alpha 0 wherever the
    // drawing paints nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter is ended before the image is copied out, so all painting on it is finished.
    painter.end();
    *bitmap = image;
    return {};
}

QString readRaster(QImage* bitmap, QImageReader& reader, int widthHint, int heightHint) {
    // With auto-transform on, read() applies the EXIF orientation, while size() and the scaled
    // size are taken before it, which is why the hints are swapped below for a quarter-turn.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        QSize target = size;
        if (hinted(widthHint, heightHint)) {
            // The hints name the picture as shown, after its orientation is applied.
            const bool transposed = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
            const QSize hints = transposed ? QSize(heightHint, widthHint) : QSize(widthHint, heightHint);
            // Pictures are only ever reduced: one that already fits the hints keeps its size.
            // Example: 4000 × 3000 with hints 800 × 800 becomes 800 × 600.
            if (size.width() > hints.width() || size.height() > hints.height()) {
                target = size.scaled(hints, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            }
        }
        // Only JPEG decodes reduced; every other format holds the whole picture first.
        const bool decodesReduced = reader.format() == "jpeg" || reader.format() == "jpg";
        // For JPEG the reduced target is what gets allocated; every other format is checked at
        // full size because it is decoded whole first.
        if (tooLarge(decodesReduced ? target : size)) return kFailurePrefix + kTooLarge;
        if (target != size) reader.setScaledSize(target);
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        const auto error = reader.error();
        // These three reader errors become kInvalidFormat; any other one (a device error, say)
        // returns the reader's own text after kFailurePrefix.
        if (error == QImageReader::UnsupportedFormatError || error == QImageReader::InvalidDataError ||
            error == QImageReader::UnknownError) {
            return kInvalidFormat;
        }
        return kFailurePrefix + reader.errorString();
    }
    *bitmap = image.convertToFormat(QImage::Format_ARGB32);
    return {};
}

}  // namespace

QString loadPictureToBitmap32(QImage* bitmap, const QString& fileName, int widthHint, int heightHint) {
    // A null pointer is the only failure that cannot be reported through bitmap; after it, bitmap
    // is reset first, so every later failure leaves it null.
    if (!bitmap) return kNoBitmap;
    *bitmap = QImage();
    if (!QFileInfo(fileName).isFile()) return kFileNotFound;
    // WMF and EMF are refused by extension alone, before any reading.
    if (isVectorMetafile(fileName)) return kInvalidFormat;
    // SVG is chosen by extension here; the device overload below has no name and goes by the
    // reader's detected format.
    if (isSvg(fileName)) {
        QSvgRenderer renderer(fileName);
        return renderSvg(bitmap, renderer, widthHint, heightHint);
    }
    QImageReader reader(fileName);
    return readRaster(bitmap, reader, widthHint, heightHint);
}

QString loadPictureToBitmap32(QImage* bitmap, QIODevice* device, qint64 maxBytes, int widthHint, int heightHint) {
    if (!bitmap) return kNoBitmap;
    *bitmap = QImage();
    if (!device || !device->isReadable()) return kFileNotFound;
    // Reading one byte past maxBytes tells an exactly-maxBytes stream from a longer one: with
    // maxBytes 1000, getting 1001 bytes means the data is refused.
    QByteArray data = device->read(maxBytes + 1);
    if (data.size() > maxBytes) return kFailurePrefix + kTooLarge;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.format() == "svg" || reader.format() == "svgz") {
        // The renderer is built from the same bytes, so the buffer's read position does not matter
        // to it.
        QSvgRenderer renderer(data);
        return renderSvg(bitmap, renderer, widthHint, heightHint);
    }
    return readRaster(bitmap, reader, widthHint, heightHint);
}

void resizeBitmap32(QImage& bitmap, int width, int height, bool keepProportions) {
    if (bitmap.isNull() || width < 1 || height < 1) return;
    QSize target(width, height);
    if (keepProportions) {
        target = bitmap.size().scaled(target, Qt::KeepAspectRatio);
        // & ~1 clears the lowest bit: 1000 × 667 fitted into 500 × 500 gives 500 × 333, then 500 ×
        // 332; a side of 1 becomes 0 and is raised back to 1.
        target = QSize(std::max(1, target.width() & ~1), std::max(1, target.height() & ~1));
    }
    if (bitmap.size() == target) return;
    bitmap = bitmap.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QRect fitRect(const QRect& area, int imageWidth, int imageHeight, int horizontalAlignment, int verticalAlignment) {
    // An empty area or a non-positive image side gives a zero-size rectangle at the area's
    // top-left.
    if (imageWidth <= 0 || imageHeight <= 0 || area.isEmpty()) return QRect(area.topLeft(), QSize(0, 0));
    const QSize size = QSize(imageWidth, imageHeight).scaled(area.size(), Qt::KeepAspectRatio);
    const auto place = [](int start, int room, int length, int alignment) {
        switch (alignment) {
        // Any alignment other than 1 or 2, 0 included, places it at the start. Centring rounds
        // toward the start: area height 50 with an image 25 high puts its top at 12.
        case 1: return start + room - length;
        case 2: return start + (room - length) / 2;
        default: return start;
        }
    };
    return {place(area.left(), area.width(), size.width(), horizontalAlignment),
            place(area.top(), area.height(), size.height(), verticalAlignment), size.width(), size.height()};
}

bool saveBitmap32(const QImage& bitmap, const QString& fileName, int dotsPerInch, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    if (bitmap.isNull()) return fail(QStringLiteral("empty picture"));
    QImage image = bitmap;
    if (dotsPerInch > 0) {
        // 0.0254 metres to the inch: 96 dpi becomes 3780 dots per metre.
        const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
    }
    SafeSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.reason());
    // The format is the lower-cased extension, so "Photo.PNG" is written as "png".
    QImageWriter writer(&file, QFileInfo(fileName).suffix().toLower().toLatin1());
    if (!writer.write(image)) {
        // On a failed write cancelWriting drops what was written; only commit completes the save,
        // and a failed commit is reported too.
        file.cancelWriting();
        return fail(writer.errorString());
    }
    if (!file.commit()) return fail(file.reason());
    return true;
}

}  // namespace ImageUtilities
