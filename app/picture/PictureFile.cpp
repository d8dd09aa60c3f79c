// Pictures of a scene written to files.
#include "picture/PictureFile.h"

#include "core/EngineBinding.h"
#include "core/SafeSaveFile.h"
#include "picture/PngRowWriter.h"
#include "picture/SceneShot.h"

#include <QFileInfo>
#include <QImageWriter>

namespace {
QByteArray formatOfFile(const QString& file) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "jpeg";
    if (suffix == QLatin1String("bmp")) return "bmp";
    return "png";
}
}  // namespace

namespace PictureFile {

bool shoot(const EngineBinding& engine, tess_scene scene, QSize size, const QString& file, QWidget* progressParent) {
    if (formatOfFile(file) != "png") {
        const QImage picture = SceneShot::take(engine, scene, size, progressParent);
        return !picture.isNull() && write(picture, file);
    }
    // A PNG is written straight from the engine's rows, so the largest picture is held once.
    SafeSaveFile target(file);
    if (!target.open(QIODevice::WriteOnly)) return false;
    const bool written = SceneShot::withPixels(engine, scene, size, false, progressParent,
                                               [&target](const unsigned char* pixels, int width, int height) {
                                                   return PngRowWriter::writeBottomUp(target, pixels, width, height);
                                               });
    if (!written) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

bool write(const QImage& picture, const QString& file) {
    // The picture goes to a temporary file beside the target, which replaces the target only once
    // complete: a failure leaves the old file as it was and no half-written one.
    SafeSaveFile target(file);
    if (!target.open(QIODevice::WriteOnly)) return false;
    const QByteArray format = formatOfFile(file);
    QImageWriter writer(&target, format);
    if (format == "jpeg") writer.setQuality(kJpegQuality);
    const QImage opaque = format == "png" ? picture : picture.convertToFormat(QImage::Format_RGB32);
    if (!writer.write(opaque)) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

}  // namespace PictureFile
