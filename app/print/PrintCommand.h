// The "Печать" command: a 3840 x 2160 picture of the shown page's scene, then the print dialog.
#pragma once

#include "tessarine.h"

#include <QImage>
#include <QSize>
#include <QString>

class EngineBinding;
class QWidget;

class PrintCommand final {
public:
    static constexpr QSize kPictureSize{3840, 2160};
    static constexpr QSize kPreviewSize{1280, 720};

    // Captures scene (on white when the print dialog's choice says so) and runs the print dialog
    // over parent.
    static void run(const EngineBinding& engine, tess_scene scene, QWidget* parent);
    // Takes the picture of scene on white or on its own background; false when that failed.
    static bool capture(const EngineBinding& engine, tess_scene scene, bool onWhite, QWidget* parent);
    // The last captured picture; it stays until the next capture.
    static const QImage& picture();
    // The picture shrunk for the preview, keeping its proportions.
    static QImage previewPicture();
    // The user's folder of the paper formats file and the folder of the shipped data.
    static QString userFolder();
    static QString applicationFolder(const EngineBinding& engine);
};
