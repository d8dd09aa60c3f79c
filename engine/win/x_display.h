// Xlib connections owned by the engine: thread-safe Xlib, and an error handler that logs errors on
// the engine's own connections instead of ending the process, chaining to the host's handler for
// every other connection.
#pragma once

#include <X11/Xlib.h>

namespace tess {

// Calls XInitThreads once, before the engine's first connection.
void prepare_xlib();

// XOpenDisplay(nullptr), retried briefly when the server is too busy to accept; null when there is
// no X server.
Display* open_display_retrying();

// Opens a connection that the engine's error handler treats as its own; null when no X server.
Display* open_engine_display();
void close_engine_display(Display* display);

// RAII holder of an engine connection.
class EngineDisplay {
public:
    EngineDisplay() : display_(open_engine_display()) {}
    ~EngineDisplay() { close_engine_display(display_); }
    EngineDisplay(const EngineDisplay&) = delete;
    EngineDisplay& operator=(const EngineDisplay&) = delete;
    Display* get() const { return display_; }
    explicit operator bool() const { return display_ != nullptr; }

private:
    Display* display_;
};

}  // namespace tess
