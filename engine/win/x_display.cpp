// Engine-owned Xlib connections and their error handler.
#include "win/x_display.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "base/log.h"
#include "base/static_storage.h"

namespace tess {

namespace {

// The engine's open connections. Never destroyed: a connection may be closed by any static
// destructor or exit handler.
struct Displays {
    std::mutex mutex;
    std::vector<Display*> list;
};
Displays& displays() { return never_destroyed<Displays>(); }
XErrorHandler g_previous_handler = nullptr;
bool g_handler_installed = false;

bool is_engine_display(Display* display) {
    Displays& d = displays();
    std::lock_guard guard(d.mutex);
    return std::find(d.list.begin(), d.list.end(), display) != d.list.end();
}

int on_x_error(Display* display, XErrorEvent* error) {
    if (is_engine_display(display)) {
        char text[256] = {};
        XGetErrorText(display, error->error_code, text, sizeof text - 1);
        log("X error %d (%s), request %d.%d, resource %08lX\n", error->error_code, text, error->request_code,
            error->minor_code, error->resourceid);
        return 0;
    }
    return g_previous_handler ? g_previous_handler(display, error) : 0;
}

}  // namespace

void prepare_xlib() {
    static std::once_flag once;
    std::call_once(once, [] { XInitThreads(); });
}

Display* open_display_retrying() {
    prepare_xlib();
    // A busy X server refuses a connection now and then (EAGAIN); a short retry gets through.
    for (int attempt = 0;; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        if (attempt == 20) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

Display* open_engine_display() {
    Display* display = open_display_retrying();
    if (!display) return nullptr;
    Displays& d = displays();
    std::lock_guard guard(d.mutex);
    if (!g_handler_installed) {
        g_previous_handler = XSetErrorHandler(on_x_error);
        g_handler_installed = true;
    }
    d.list.push_back(display);
    return display;
}

void close_engine_display(Display* display) {
    if (!display) return;
    XCloseDisplay(display);
    // With the last engine connection gone, the host's own handler is put back, so that nothing
    // points into the engine once it is unloaded.
    Displays& d = displays();
    std::lock_guard guard(d.mutex);
    // Only the first entry: a connection opened meanwhile may have been given the same address.
    const auto it = std::find(d.list.begin(), d.list.end(), display);
    if (it != d.list.end()) d.list.erase(it);
    if (d.list.empty()) {
        std::vector<Display*>().swap(d.list);  // nothing left on the heap once the engine is unloaded
        if (g_handler_installed) {
            XSetErrorHandler(g_previous_handler);
            g_handler_installed = false;
        }
    }
}

}  // namespace tess
