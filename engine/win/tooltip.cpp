// The tooltip window. Its picture is a server pixmap set as the window's background, so the
// server repaints every exposure without a message loop. Every call waits until the server has
// applied it, as the host expects of window calls.
#include "win/tooltip.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "base/log.h"
#include "base/static_storage.h"
#include "win/x_display.h"
#include "win/x_pixel.h"

namespace tess {

namespace {

struct Tooltip {
    ~Tooltip() {
        if (!display) return;
        if (window) XDestroyWindow(display, window);
        if (pixmap) XFreePixmap(display, pixmap);
        XSync(display, False);
    }

    EngineDisplay connection;
    Display* display = connection.get();
    Window window = 0;
    Pixmap pixmap = 0;  // the picture, or 0
    int width = 0, height = 0;
    Visual* visual = nullptr;
    int depth = 0;
};

// The tooltip window, if started. Never destroyed: a host that exits without shutting the engine
// down leaves the window to the exit handler's shutdown (and to the X server), not to a static
// destructor that would run in no particular order with the connections' registry.
struct TooltipState {
    std::mutex mutex;
    std::unique_ptr<Tooltip> tooltip;
};
TooltipState& state() { return never_destroyed<TooltipState>(); }

// Hides the window and drops its picture; the window becomes as small as X allows.
void clear_picture(Tooltip& t) {
    XUnmapWindow(t.display, t.window);
    XSetWindowBackgroundPixmap(t.display, t.window, None);
    XResizeWindow(t.display, t.window, 1, 1);
    if (t.pixmap) XFreePixmap(t.display, t.pixmap);
    t.pixmap = 0;
    t.width = t.height = 0;
    XSync(t.display, False);
}

// Makes a picture of width x height from a pixel source (x, y from the top left) giving 0xRRGGBB.
template <typename Source>
void set_picture(Tooltip& t, int width, int height, Source&& rgb_at) {
    XImage* image = XCreateImage(t.display, t.visual, t.depth, ZPixmap, 0, nullptr, width, height, 32, 0);
    if (!image) return;
    image->data = static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * height));
    if (!image->data) {
        XDestroyImage(image);
        return;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = rgb_at(x, y);
            XPutPixel(image, x, y, true_color_pixel(t.visual, t.depth, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        }
    }
    const Pixmap pixmap = XCreatePixmap(t.display, t.window, width, height, t.depth);
    GC gc = XCreateGC(t.display, pixmap, 0, nullptr);
    XPutImage(t.display, pixmap, gc, image, 0, 0, 0, 0, width, height);
    XFreeGC(t.display, gc);
    XDestroyImage(image);

    if (t.pixmap) XFreePixmap(t.display, t.pixmap);  // the window keeps its visibility and stacking
    t.pixmap = pixmap;
    t.width = width;
    t.height = height;
    XSetWindowBackgroundPixmap(t.display, t.window, pixmap);
    XResizeWindow(t.display, t.window, width, height);
    XClearWindow(t.display, t.window);
    XSync(t.display, False);
}

}  // namespace

void start_tooltip() {
    std::lock_guard guard(state().mutex);
    if (state().tooltip) return;
    log("Регистрация оконного класса TOOLTIP\n");
    auto t = std::make_unique<Tooltip>();
    if (!t->display) {
        log("Ошибка создания окна");
        return;
    }
    const int screen = DefaultScreen(t->display);
    t->visual = DefaultVisual(t->display, screen);
    t->depth = DefaultDepth(t->display, screen);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // unmanaged: no frame, no activation
    attributes.save_under = True;
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    t->window = XCreateWindow(t->display, RootWindow(t->display, screen), 0, 0, 1, 1, 0, t->depth, InputOutput,
                              t->visual, CWOverrideRedirect | CWSaveUnder | CWBackPixmap | CWBorderPixel, &attributes);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = False;
    XSetWMHints(t->display, t->window, &hints);
    // An empty input shape: the pointer passes through to the scene below.
    int event_base = 0, error_base = 0;
    if (XShapeQueryExtension(t->display, &event_base, &error_base))
        XShapeCombineRectangles(t->display, t->window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    XWindowAttributes created;
    if (!t->window || !XGetWindowAttributes(t->display, t->window, &created)) {
        t->window = 0;
        log("Ошибка создания окна");
        return;
    }
    state().tooltip = std::move(t);
}

void stop_tooltip() {
    std::lock_guard guard(state().mutex);
    state().tooltip.reset();
}

void tooltip_set_bitmap(int width, int height, const void* pixels) {
    std::lock_guard guard(state().mutex);
    if (!state().tooltip) return;
    Tooltip& t = *state().tooltip;
    if (!pixels || width <= 0 || height <= 0) return clear_picture(t);
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    set_picture(t, width, height, [&](int x, int y) {
        const uint8_t* p = bytes + (static_cast<size_t>(height - 1 - y) * width + x) * 4;  // rows bottom-up
        return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    });
}

void tooltip_set_bitmap_from_pixmap(int width, int height, unsigned long pixmap) {
    std::lock_guard guard(state().mutex);
    if (!state().tooltip) return;
    Tooltip& t = *state().tooltip;
    if (!pixmap || width <= 0 || height <= 0) return clear_picture(t);
    Window root = 0;
    int x = 0, y = 0;
    unsigned source_width = 0, source_height = 0, border = 0, source_depth = 0;
    if (!XGetGeometry(t.display, pixmap, &root, &x, &y, &source_width, &source_height, &border, &source_depth))
        return clear_picture(t);
    width = std::min(width, static_cast<int>(source_width));
    height = std::min(height, static_cast<int>(source_height));
    XImage* source = XGetImage(t.display, pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!source) return clear_picture(t);
    // Pixmaps of depth 24 and 32 hold 0x(AA)RRGGBB pixels.
    set_picture(t, width, height, [&](int px, int py) { return static_cast<uint32_t>(XGetPixel(source, px, py)) & 0xFFFFFF; });
    XDestroyImage(source);
}

void tooltip_update_position(int dx, int dy) {
    std::lock_guard guard(state().mutex);
    if (!state().tooltip) return;
    Tooltip& t = *state().tooltip;
    Window root = 0, child = 0;
    int x = 0, y = 0, window_x = 0, window_y = 0;
    unsigned mask = 0;
    XQueryPointer(t.display, DefaultRootWindow(t.display), &root, &child, &x, &y, &window_x, &window_y, &mask);
    XMoveWindow(t.display, t.window, x + dx, y + dy);
    if (t.pixmap) XMapRaised(t.display, t.window);
    XSync(t.display, False);
}

void tooltip_hide() {
    std::lock_guard guard(state().mutex);
    if (!state().tooltip) return;
    XUnmapWindow(state().tooltip->display, state().tooltip->window);
    XSync(state().tooltip->display, False);
}

unsigned long tooltip_window() {
    std::lock_guard guard(state().mutex);
    return state().tooltip ? state().tooltip->window : 0;
}

}  // namespace tess
