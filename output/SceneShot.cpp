#include "SceneShot.h"

#include "EngineBinding.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QSocketNotifier>

#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace {
constexpr int kProgressDelayMs = 300;  // small pictures are done before a progress window appears

// Closes the snapshot's eventfd when the wait ends, whatever way it ends.
struct EventFd {
    int fd;
    ~EventFd() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

QImage SceneShot::take(const EngineBinding& engine, tess_scene scene, QSize size, QWidget* progressParent) {
    if (size.width() <= 0 || size.height() <= 0) return {};
    const EventFd event{engine->scene_take_shot_ex(scene, size.width(), size.height())};
    if (event.fd < 0 || !waitForEvent(event.fd, progressParent)) return {};

    int width = 0;
    int height = 0;
    // Blue first: the byte order of QImage's 32-bit formats on little-endian machines.
    const auto* pixels = static_cast<const unsigned char*>(engine->scene_acquire_shot_data(scene, &width, &height, 1));
    QImage picture;
    if (pixels && width > 0 && height > 0) picture = copyBottomUp(pixels, width, height);
    engine->scene_release_shot_data(scene);
    return picture;
}

bool SceneShot::waitForEvent(int eventFd, QWidget* progressParent) {
    // The GUI thread keeps handling events (repaints, the progress window) while the scene's
    // thread renders; the progress window blocks every other window meanwhile.
    QProgressDialog progress(QObject::tr("Создание изображения..."), QString(), 0, 0, progressParent);
    progress.setObjectName(QStringLiteral("ShotProgress"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setValue(0);

    QEventLoop loop;
    QSocketNotifier ready(eventFd, QSocketNotifier::Read);
    QObject::connect(&ready, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    loop.exec();
    ready.setEnabled(false);

    std::uint64_t count = 0;
    return ::read(eventFd, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

QImage SceneShot::copyBottomUp(const unsigned char* pixels, int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32);
    if (picture.isNull()) return {};
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        std::memcpy(picture.scanLine(height - 1 - row), pixels + rowBytes * static_cast<std::size_t>(row), rowBytes);
    }
    // The scene's alpha is not meant for the file: every pixel is opaque.
    return picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
}
