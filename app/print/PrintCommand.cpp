// Print command.
#include "print/PrintCommand.h"

#include "core/AppSettings.h"
#include "core/EngineBinding.h"
#include "print/PrintDialog.h"
#include "picture/SceneShot.h"
#include "widgets/Shell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QImage& capturedPicture() {
    static QImage picture;
    return picture;
}
}  // namespace

const QImage& PrintCommand::picture() { return capturedPicture(); }

QImage PrintCommand::previewPicture() {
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

void PrintCommand::run(const EngineBinding& engine, tess_scene scene, QWidget* parent) {
    // Free the old picture first: two of this size would need half a gigabyte.
    capturedPicture() = QImage();
    capturedPicture() = SceneShot::take(engine, scene, kPictureSize, parent);
    if (capturedPicture().isNull()) {
        Shell::showMessageBox(
            QCoreApplication::translate("PrintCommand", "Не удалось подготовить изображение для печати, возможно, "
                                                        "не хватает памяти."),
            Shell::MessageKind::Information);
        return;
    }
    PrintDialog dialog(userFolder(), applicationFolder(engine), parent);
    dialog.showModalEx(capturedPicture().size(), [] { return capturedPicture(); }, [] { return previewPicture(); });
}
