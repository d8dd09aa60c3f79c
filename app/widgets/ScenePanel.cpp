// Scene panels.
#include "widgets/ScenePanel.h"

#include "platform/Xcb.h"

#include <QResizeEvent>
#include <QShowEvent>

#include <xcb/xcb.h>

namespace {
constexpr std::uint32_t kSilver = 0xC0C0C0;  // shown until the scene's window covers the panel
}

ScenePanel::ScenePanel(const QString& name, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(name);
    setObjectName(QStringLiteral("ScenePanel"));
    // Clicks give the scene the X focus; Qt's own focus is cleared then (see SceneFocusFilter).
    setFocusPolicy(Qt::NoFocus);
}

unsigned long ScenePanel::nativeWindow() {
    const auto window = static_cast<std::uint32_t>(winId());
    if (xcb_connection_t* c = Xcb::connection()) {
        xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXEL, &kSilver);
    }
    return window;
}

void ScenePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scheduleSceneResize();
}

void ScenePanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduleSceneResize();
}

// A hidden panel gets its pending resize event before Qt gives its X window the new size; asking
// the scene to follow once the event loop is back makes sure the window already has it.
void ScenePanel::scheduleSceneResize() {
    if (scene_ == kNoScene || resizePending_) return;
    resizePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            resizePending_ = false;
            if (scene_ != kNoScene) emit resized(scene_);
        },
        Qt::QueuedConnection);
}
