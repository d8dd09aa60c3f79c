// A plain top-level X window of a test, on a connection of its own, that plays the host's window:
// the engine's notifications (TESSARINE_NOTIFY client messages) arrive at it.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "win/x_display.h"

namespace tess::test {

class HostWindow {
public:
    HostWindow() : display_(open_display_retrying()) {
        if (!display_) return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 100, 0, 0, 0);
        type_ = XInternAtom(display_, "TESSARINE_NOTIFY", False);
        XSync(display_, False);
    }
    ~HostWindow() {
        if (!display_) return;
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool ok() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    Window id() const { return window_; }

    // The oldest notification that has arrived and was not taken yet; other events are dropped.
    std::optional<XClientMessageEvent> take_notification() {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && event.xclient.message_type == type_ && event.xclient.window == window_)
                return event.xclient;
        }
        return std::nullopt;
    }

private:
    Display* display_;
    Window window_ = 0;
    Atom type_ = 0;
};

}  // namespace tess::test
