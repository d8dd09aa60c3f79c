#include "picture/SceneShot.h"

#include "core/EngineBinding.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdint>
#include <cstring>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace {
constexpr int kProgressDelayMs = 300;  // small pictures are done before a progress window appears
// The largest picture takes a few seconds on a software renderer; a scene that has not answered
// after this long is given up.
constexpr int kShotTimeoutMs = 120000;
}  // namespace

QImage SceneShot::take(const EngineBinding& engine, tess_scene scene, QSize size, QWidget* progressParent) {
    QImage picture;
    // Blue first: the byte order of QImage's 32-bit formats on little-endian machines.
    withPixels(engine, scene, size, true, progressParent, [&picture](const unsigned char* pixels, int width, int height) {
        picture = copyBottomUp(pixels, width, height);
        return !picture.isNull();
    });
    return picture;
}

bool SceneShot::withPixels(const EngineBinding& engine, tess_scene scene, QSize size, bool swapRedBlue,
                           QWidget* progressParent, const PixelUser& use) {
    if (size.width() <= 0 || size.height() <= 0) return false;
    // The event belongs to the scene, which signals it for every picture and closes it when it
    // ends: it is waited on and reset here, never closed.
    const int event = engine->scene_take_shot_ex(scene, size.width(), size.height());
    if (event < 0 || !waitForEvent(event, progressParent)) return false;

    int width = 0;
    int height = 0;
    const auto* pixels =
        static_cast<const unsigned char*>(engine->scene_acquire_shot_data(scene, &width, &height, swapRedBlue ? 1 : 0));
    const bool used = pixels && width > 0 && height > 0 && use(pixels, width, height);
    engine->scene_release_shot_data(scene);
    return used;
}

bool SceneShot::waitForEvent(int eventFd, QWidget* progressParent) {
    // The GUI thread keeps handling events (repaints, the progress window) while the scene's
    // thread renders; the progress window blocks every other window meanwhile.
    std::unique_ptr<QProgressDialog> progress;
    if (progressParent) {
        progress = std::make_unique<QProgressDialog>(QObject::tr("Создание изображения..."), QString(), 0, 0,
                                                     progressParent);
        progress->setObjectName(QStringLiteral("ShotProgress"));
        progress->setWindowModality(Qt::ApplicationModal);
        progress->setMinimumDuration(kProgressDelayMs);
        progress->setValue(0);
    }

    QEventLoop loop;
    QSocketNotifier ready(eventFd, QSocketNotifier::Read);
    QObject::connect(&ready, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QTimer::singleShot(kShotTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    ready.setEnabled(false);

    // Only a signalled event is read: reading an unsignalled one would block.
    pollfd signalled{eventFd, POLLIN, 0};
    if (::poll(&signalled, 1, 0) != 1 || !(signalled.revents & POLLIN)) return false;
    std::uint64_t count = 0;
    return ::read(eventFd, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

QImage SceneShot::copyBottomUp(const unsigned char* pixels, int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) return {};
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(height - 1 - row));
        std::memcpy(line, pixels + rowBytes * static_cast<std::size_t>(row), rowBytes);
        // The scene's alpha is not meant for the file, and the format wants it 0xFF. Done in place,
        // so the largest picture (256 MB) is not copied again.
        for (int x = 0; x < width; ++x) line[x] |= 0xFF000000u;
    }
    return picture;
}
