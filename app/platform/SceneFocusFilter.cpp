// Focus hand-over between Qt and the scene windows.
#include "platform/SceneFocusFilter.h"

#include "platform/Xcb.h"

#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>

SceneFocusFilter::SceneFocusFilter(QWidget* window)
    : QObject(window), window_(window), windowId_(static_cast<unsigned long>(window->winId())) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &SceneFocusFilter::onFocusChanged);
}

SceneFocusFilter::~SceneFocusFilter() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool SceneFocusFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int type = event->response_type & 0x7f;
    if (type != XCB_FOCUS_OUT && type != XCB_FOCUS_IN) return false;
    const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);  // same layout for both
    if (focus->event != windowId_ || focus->detail != XCB_NOTIFY_DETAIL_INFERIOR) return false;
    if (type == XCB_FOCUS_OUT) {
        // The focus went to a window inside ours that Qt does not know: a scene.
        sceneHasFocus_ = true;
        QMetaObject::invokeMethod(this, &SceneFocusFilter::clearFocusWidget, Qt::QueuedConnection);
    } else {
        sceneHasFocus_ = false;
    }
    return false;  // Qt ignores these itself; let it see them anyway
}

void SceneFocusFilter::clearFocusWidget() {
    QWidget* focused = QApplication::focusWidget();
    if (focused && window_ && focused->window() == window_) focused->clearFocus();
}

void SceneFocusFilter::onFocusChanged(QWidget*, QWidget* now) {
    if (!now || !sceneHasFocus_ || !window_ || now->window() != window_) return;
    sceneHasFocus_ = false;
    Xcb::focusWindow(static_cast<std::uint32_t>(windowId_));
}
