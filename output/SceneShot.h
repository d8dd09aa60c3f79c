// An off-screen picture of an engine scene at a chosen size. The engine renders it on the scene's
// thread; the caller's event loop keeps running while it waits, behind a modal progress window.
#pragma once

#include "tessarine.h"

#include <QImage>
#include <QSize>

class EngineBinding;
class QWidget;

class SceneShot final {
public:
    // The picture of scene at size, top row first and fully opaque; a null image when the engine
    // refuses or abandons the request. progressParent owns the progress window.
    static QImage take(const EngineBinding& engine, tess_scene scene, QSize size, QWidget* progressParent);

private:
    static bool waitForEvent(int eventFd, QWidget* progressParent);
    static QImage copyBottomUp(const unsigned char* pixels, int width, int height);
};
