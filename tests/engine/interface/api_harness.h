// What the black-box tests of the C interface share: the engine loaded with dlopen and every
// export bound with dlsym as the application does, the host's side of X (windows acting as panels
// and as the notification target), small helpers, and the fixtures of an initialised engine with
// one project.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/support/input_lock.h"
#include "tessarine.h"  // types and named constants; the functions themselves are bound at run time

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace api_test {

namespace fs = std::filesystem;

// ---- The library ------------------------------------------------------------------------------

inline std::string run_dir() {
    if (const char* dir = std::getenv("MORVANE_RUN_DIR"); dir && *dir) return dir;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "run").string();
}

// One loaded copy of the engine with every export bound; unloaded with dlclose on destruction.
struct Engine {
#define TESS_EXPORT(result, name, params) result(*name) params = nullptr;
#include "engine/interface/exports.inc"
#undef TESS_EXPORT

    void* library = nullptr;
    std::vector<std::string> missing;          // exports the interface must have

    explicit Engine(const std::string& file = "libtessarine.so") {
        library = dlopen((run_dir() + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
#define BIND(name, list)                                                     \
    name = reinterpret_cast<decltype(name)>(dlsym(library, #name)); \
    if (!name) list.push_back(#name);
#define TESS_EXPORT(result, name, params) BIND(name, missing)
#include "engine/interface/exports.inc"
#undef TESS_EXPORT
#undef BIND
    }
    ~Engine() {
        if (library) dlclose(library);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool ready() const { return library && missing.empty(); }
};

inline std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += n + " ";
    return out;
}

// ---- Small helpers ----------------------------------------------------------------------------

inline std::u16string w(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        char32_t code = c;
        int extra = 0;
        if (c >= 0xF0) code = c & 0x07, extra = 3;
        else if (c >= 0xE0) code = c & 0x0F, extra = 2;
        else if (c >= 0xC0) code = c & 0x1F, extra = 1;
        for (int k = 1; k <= extra; ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
        i += 1 + extra;
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

// ASCII view of a UTF-16 string (enough for the paths and names the tests use).
inline std::string narrow(const char16_t* text) {
    std::string out;
    for (; text && *text; ++text) out += static_cast<char>(*text < 0x80 ? *text : '?');
    return out;
}

inline bool eventually(const std::function<bool()>& condition, int timeout_ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

inline int thread_count() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') ++count;
        closedir(dir);
    }
    return count;
}

inline std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh directory removed with its contents at the end.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "tess_api_XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// A 24-bit bottom-up BMP of width x height in one colour.
inline void write_bmp(const fs::path& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    const int row = (width * 3 + 3) & ~3;
    const uint32_t size = 54 + row * height;
    std::vector<uint8_t> data(size, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) data[at + k] = static_cast<uint8_t>(v >> (8 * k));
    };
    data[0] = 'B', data[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    data[26] = 1;
    data[28] = 24;
    put32(34, row * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + y * row + x * 3;
            data[at] = b, data[at + 1] = g, data[at + 2] = r;
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
}

// The host side of X: a connection of the test's own with windows that act as panels and as the
// notification target. X errors on it (windows the engine has already destroyed) are ignored.
class Host {
public:
    Host() {
        XInitThreads();
        // A busy X server refuses a connection now and then (EAGAIN); a short retry gets through.
        for (int attempt = 0; attempt < 40 && !display_; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
            display_ = XOpenDisplay(nullptr);
        }
        if (display_) XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (display_) notify_atom_ = XInternAtom(display_, "TESSARINE_NOTIFY", False);
    }
    ~Host() {
        if (!display_) return;
        for (Window window : windows_) XDestroyWindow(display_, window);
        XCloseDisplay(display_);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Display* display() const { return display_; }

    // A window at the origin or, with `in_corner`, at the screen's bottom right, clear of the
    // windows other tests put at the origin.
    unsigned long create_window(int width, int height, bool in_corner = false) {
        const int x = in_corner ? DisplayWidth(display_, DefaultScreen(display_)) - width : 0;
        const int y = in_corner ? DisplayHeight(display_, DefaultScreen(display_)) - height : 0;
        const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y, width, height, 0, 0,
                                                  0x808080);
        XMapWindow(display_, window);
        XSync(display_, False);
        windows_.push_back(window);
        return window;
    }

    void destroy_window(unsigned long window) {
        XDestroyWindow(display_, window);
        XSync(display_, False);
        std::erase(windows_, window);
    }

    // Event codes of the notifications with message number `message` that reach `target` within
    // `wait_ms` (collecting stops early once `expected` have arrived).
    std::vector<long> notifications(unsigned long target, long message, int wait_ms, size_t expected = 1000) {
        std::vector<long> codes;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
        while (std::chrono::steady_clock::now() < end && codes.size() < expected) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == ClientMessage && event.xclient.message_type == notify_atom_ &&
                    event.xclient.window == target && event.xclient.format == 32 &&
                    event.xclient.data.l[0] == message && event.xclient.data.l[2] == 0)
                    codes.push_back(event.xclient.data.l[1]);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return codes;
    }

    // Width and height of a window, or nothing when it does not exist.
    std::optional<std::pair<int, int>> size_of(unsigned long window) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes)) return std::nullopt;
        return std::make_pair(attributes.width, attributes.height);
    }

    unsigned long parent_of(unsigned long window) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        return parent;
    }

private:
    Display* display_ = nullptr;
    Atom notify_atom_ = 0;
    std::vector<Window> windows_;
};

struct Size {
    double width = -1, height = -1, depth = -1, thickness = -1;
};

inline constexpr long kMessage = 0x0439;  // the message number the host reserves for notifications

// An initialised engine with one project whose notifications go to a host window.
class ApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.display()) << "no X display";
        ASSERT_TRUE(api.ready()) << dlerror() << " missing: " << joined(api.missing);
        ASSERT_EQ(api.workspace_initialize(), 0);
        project = api.workspace_create_project();
        ASSERT_NE(project, 0);
        target = host.create_window(200, 100);
        api.project_set_notification_target(project, target, kMessage);
    }
    void TearDown() override {
        if (api.ready()) api.workspace_uninitialize();
    }

    Size size() {
        Size s;
        api.wardrobe_get_size(project, &s.width, &s.height, &s.depth, &s.thickness);
        return s;
    }
    std::vector<long> notifications(int wait_ms = 300, size_t expected = 1000) {
        return host.notifications(target, kMessage, wait_ms, expected);
    }
    double value_double(const char* name, int* found = nullptr) {
        double out = -12345;
        const int result = api.project_get_value_double(project, w(name).c_str(), &out);
        if (found) *found = result;
        return out;
    }
    // A scene in a new panel of width x height, initialised and showing the project.
    tess_scene create_scene(unsigned long* panel_out = nullptr, int width = 320, int height = 240,
                            bool in_corner = false) {
        const unsigned long panel = host.create_window(width, height, in_corner);
        if (panel_out) *panel_out = panel;
        const tess_scene scene = api.workspace_create_scene(panel);
        if (!scene) return 0;
        if (!eventually([&] { return api.scene_is_initialized(scene) != 0; })) return 0;
        api.scene_set_project(scene, project);
        return scene;
    }

    Host host;
    Engine api;
    tess_project project = 0;
    unsigned long target = 0;
};

// ---- Drags the host starts --------------------------------------------------------------------

class ApiDragTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        if (HasFatalFailure()) return;
        scene = create_scene(&panel, 640, 480, true);
        ASSERT_NE(scene, 0);
        window = api.scene_get_hwnd(scene);
        XRaiseWindow(host.display(), panel);
        XSync(host.display(), False);
    }
    // The pointer to a point of the scene window (pixels, y down).
    void move_to(int x, int y) {
        Window child = 0;
        int root_x = 0, root_y = 0;
        XTranslateCoordinates(host.display(), window, DefaultRootWindow(host.display()), x, y, &root_x, &root_y,
                              &child);
        XTestFakeMotionEvent(host.display(), -1, root_x, root_y, 0);
        XSync(host.display(), False);
    }
    void button(bool down) {
        XTestFakeButtonEvent(host.display(), 1, down ? True : False, 0);
        XSync(host.display(), False);
    }
    // The user holds the button down in the host's own widgets, away from the scene (the screen's
    // top right, where no window is).
    void press_outside() {
        Display* d = host.display();
        XTestFakeMotionEvent(d, -1, DisplayWidth(d, DefaultScreen(d)) - 2, 2, 0);
        button(true);
    }

    tess::test::InputLock input;
    unsigned long panel = 0, window = 0;
    tess_scene scene = 0;
};

}  // namespace api_test
