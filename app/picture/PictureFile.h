// Pictures of a scene written to files (PNG, JPEG or BMP by the extension), for the picture export
// and the command line.
#pragma once

#include "tessarine.h"

#include <QImage>
#include <QSize>
#include <QString>

class EngineBinding;
class QWidget;

namespace PictureFile {

constexpr int kJpegQuality = 95;

// Renders scene at size and writes the picture to file, through a temporary file in the same
// folder: the old file stays as it was unless the whole new picture was written. progressParent
// (may be null) owns the progress window of a long shot.
bool shoot(const EngineBinding& engine, tess_scene scene, QSize size, const QString& file, QWidget* progressParent);
// Writes picture to file the same way.
bool write(const QImage& picture, const QString& file);

}  // namespace PictureFile
