// Picture helpers every dialog shares: loading any picture the platform reads into a 32-bit image,
// resizing, fitting into an area, saving. Sizes are pixels.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QIODevice;

namespace ImageUtilities {

// Pictures with more pixels than this are refused before they are decoded (a 20000 x 20000 one
// would need 1.6 GB); the same as Qt's own default allocation limit of 256 MB at 4 bytes a pixel.
inline constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

// Error texts of loadPictureToBitmap32.
inline const QString kNoBitmap = QStringLiteral("Bitmap32 for LoadPictureToBitmap32 is nil");
inline const QString kFileNotFound = QStringLiteral("File not found");
inline const QString kInvalidFormat = QStringLiteral("Invalid image format");
inline const QString kFailurePrefix = QStringLiteral("LoadPictureToBitmap32: ");
inline const QString kTooLarge = QStringLiteral("Out of memory");

// Loads fileName into bitmap (Format_ARGB32, alpha kept, the EXIF orientation applied). With both
// hints > 0 a larger picture is decoded at the largest size of its proportions that fits the hints
// (JPEG decodes reduced). SVG is rendered at the width hint when the height hint is smaller, else
// at the height hint, keeping proportions (its own size when both hints are -1). Returns an empty
// string on success, else the error text; bitmap is then null.
QString loadPictureToBitmap32(QImage* bitmap, const QString& fileName, int widthHint = -1, int heightHint = -1);

// The same from device (a download, say), reading at most maxBytes; more is refused.
QString loadPictureToBitmap32(QImage* bitmap, QIODevice* device, qint64 maxBytes, int widthHint = -1,
                              int heightHint = -1);

// Resamples bitmap smoothly to width x height; nothing when it already has that size. With
// keepProportions the target is the largest rectangle of the bitmap's proportions inside
// width x height, rounded down to even numbers and never below 1 pixel.
void resizeBitmap32(QImage& bitmap, int width, int height, bool keepProportions);

// The largest rectangle of imageWidth : imageHeight inside area. Alignment 0 puts it at the
// left/top edge, 1 at the right/bottom edge, 2 centres it. An empty image gives an empty rectangle.
QRect fitRect(const QRect& area, int imageWidth, int imageHeight, int horizontalAlignment, int verticalAlignment);

// Writes bitmap with its alpha channel in the format of fileName's extension, atomically (a failed
// write leaves no file). dotsPerInch -1 keeps the bitmap's own. On failure returns false and, when
// error is given, the reason.
bool saveBitmap32(const QImage& bitmap, const QString& fileName, int dotsPerInch = -1, QString* error = nullptr);

}  // namespace ImageUtilities
