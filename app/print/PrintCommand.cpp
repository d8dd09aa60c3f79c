// Print command.
#include "print/PrintCommand.h"

#include "core/AppSettings.h"
#include "core/EngineBinding.h"
#include "core/PrintSettings.h"
#include "print/PrintDialog.h"
#include "picture/SceneShot.h"
#include "widgets/Shell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The single captured picture, kept for the whole run; every capture replaces it and picture()
// returns a reference to it.
QImage& capturedPicture() {
    static QImage picture;
    return picture;
}
}  // namespace

const QImage& PrintCommand::picture() { return capturedPicture(); }

QImage PrintCommand::previewPicture() {
    // Scaled anew on each call from the full picture: 3840 × 2160 becomes 1280 × 720.
    return capturedPicture().scaled(kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString PrintCommand::userFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           AppSettings::kOrganisation + QLatin1Char('/') + AppSettings::kApplication + QLatin1Char('/');
}

QString PrintCommand::applicationFolder(const EngineBinding& engine) {
    // The shipped data lies beside the engine the application loaded, which is its own folder.
    const QFileInfo library(engine.libraryPath());
    return library.isAbsolute() ? library.absolutePath() : QApplication::applicationDirPath();
}

bool PrintCommand::capture(const EngineBinding& engine, tess_scene scene, bool onWhite, QWidget* parent) {
    // Free the old picture first: two of this size would need half a gigabyte.
    capturedPicture() = QImage();
    // The white-background choice applies only to this shot and is reset to 0 after it, whether or
    // not the shot succeeded.
    engine->scene_set_shot_white_background(scene, onWhite ? 1 : 0);
    capturedPicture() = SceneShot::take(engine, scene, kPictureSize, parent);
    engine->scene_set_shot_white_background(scene, 0);
    // A null picture means the shot failed; the old one is already gone, so no earlier picture is
    // left to print.
    return !capturedPicture().isNull();
}

void PrintCommand::run(const EngineBinding& engine, tess_scene scene, QWidget* parent) {
    const bool onWhite = PrintSettings::read(AppSettings()).whiteBackground;
    if (!capture(engine, scene, onWhite, parent)) {
        Shell::showMessageBox(
            QCoreApplication::translate("PrintCommand", "Не удалось подготовить изображение для печати, возможно, "
                                                        "не хватает памяти."),
            Shell::MessageKind::Information);
        return;
    }
    PrintDialog dialog(userFolder(), applicationFolder(engine), parent);
    // The dialog retakes the picture through this when its white-background box is clicked; engine
    // and parent are held by reference and outlive the dialog, which is local and modal here.
    dialog.offerWhiteBackground(onWhite, [&engine, scene, parent](bool white) {
        return capture(engine, scene, white, parent);
    });
    // Both sources read the static picture when called, so a retake made through the box is what
    // the next preview, print or save uses.
    dialog.showModalEx(capturedPicture().size(), [] { return capturedPicture(); }, [] { return previewPicture(); });
}
