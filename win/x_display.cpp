// Engine-owned Xlib connections and their error handler.
#include "win/x_display.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "core/log.h"

namespace tess {

namespace {

std::mutex g_mutex;
std::vector<Display*> g_engine_displays;
XErrorHandler g_previous_handler = nullptr;
bool g_handler_installed = false;

bool is_engine_display(Display* display) {
    std::lock_guard guard(g_mutex);
    return std::find(g_engine_displays.begin(), g_engine_displays.end(), display) != g_engine_displays.end();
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
    std::lock_guard guard(g_mutex);
    if (!g_handler_installed) {
        g_previous_handler = XSetErrorHandler(on_x_error);
        g_handler_installed = true;
    }
    g_engine_displays.push_back(display);
    return display;
}

void close_engine_display(Display* display) {
    if (!display) return;
    XCloseDisplay(display);
    // With the last engine connection gone, the host's own handler is put back, so that nothing
    // points into the engine once it is unloaded.
    std::lock_guard guard(g_mutex);
    // Only the first entry: a connection opened meanwhile may have been given the same address.
    const auto it = std::find(g_engine_displays.begin(), g_engine_displays.end(), display);
    if (it != g_engine_displays.end()) g_engine_displays.erase(it);
    if (g_engine_displays.empty() && g_handler_installed) {
        XSetErrorHandler(g_previous_handler);
        g_handler_installed = false;
    }
}

}  // namespace tess
