// An off-screen picture of an engine scene at a chosen size. The engine renders it on the scene's
// thread; the caller's event loop keeps running while it waits, behind a modal progress window.
#pragma once

#include "tessarine.h"

#include <QImage>
#include <QSize>

#include <functional>

class EngineBinding;
class QWidget;

class SceneShot final {
public:
    // The picture of scene at size, top row first and fully opaque; a null image when the engine
    // refuses or abandons the request. progressParent owns the progress window; without one none
    // is shown.
    static QImage take(const EngineBinding& engine, tess_scene scene, QSize size, QWidget* progressParent);

    // The engine's own pixels, bottom row first, 4 bytes each; swapRedBlue puts blue first.
    using PixelUser = std::function<bool(const unsigned char* pixels, int width, int height)>;
    // Renders the picture and hands the engine's pixels to use, which must not keep them: the
    // engine frees them afterwards. False when the engine refuses or abandons the request, or
    // when use returns false.
    static bool withPixels(const EngineBinding& engine, tess_scene scene, QSize size, bool swapRedBlue,
                           QWidget* progressParent, const PixelUser& use);

private:
    static bool waitForEvent(int eventFd, QWidget* progressParent);
    static QImage copyBottomUp(const unsigned char* pixels, int width, int height);
};
