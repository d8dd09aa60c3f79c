// A real scene for the rendering and snapshot tests: the engine started with its log in a file, a
// host panel (a plain X window), a scene view in it showing a fresh project, and snapshots taken
// through the exported calls and read back as pictures.
#pragma once

#include <gtest/gtest.h>
// Xlib after gtest: its None and Bool macros clash with gtest names.
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "api/workspace.h"
#include "document/project.h"
#include "engine/support/test_support.h"
#include "tessarine.h"
#include "win/glx_master.h"
#include "win/sceneview.h"
#include "win/x_display.h"

namespace tess::test {

using Rgb = std::array<int, 3>;

// A snapshot as the host receives it: rows bottom-up, 4 bytes per pixel.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;

    // The pixel at column x, row y counted from the top.
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {bytes[i], bytes[i + 1], bytes[i + 2]};
    }
    bool contains(double x, double y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Counts the pixels of a rectangle (pixels, y from the top, clipped) for which `test` holds.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    bool operator==(const Picture&) const = default;
};

// The scene's clear colour (0.3, 0.3, 0.4) as 8-bit channels.
inline bool is_background(const Rgb& c) {
    return std::abs(c[0] - 77) <= 2 && std::abs(c[1] - 77) <= 2 && std::abs(c[2] - 102) <= 2;
}
// One channel clearly above the two others (0 red, 1 green, 2 blue).
inline bool dominated_by(const Rgb& c, int channel, int margin = 40) {
    for (int other = 0; other < 3; ++other)
        if (other != channel && c[channel] < c[other] + margin) return false;
    return true;
}

inline bool wait_for(const std::function<bool()>& condition,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Whether an event descriptor becomes readable within the timeout; consumes the signal when
// `consume`.
inline bool signalled(int fd, int timeout_ms, bool consume = true) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0 || !(p.revents & POLLIN)) return false;
    uint64_t count = 0;
    if (consume && read(fd, &count, sizeof count) != sizeof count) return false;
    return true;
}

class SceneTest : public EngineTest {
protected:
    void TearDown() override {
        view_.reset();
        EngineTest::TearDown();  // closes the scenes before their panel goes
        if (display_) {
            if (panel_) XDestroyWindow(display_, panel_);
            XCloseDisplay(display_);
        }
    }

    // Starts a scene (a plain scene view unless `custom` is given) in a panel of the size and shows
    // a new project in it, camera reset.
    void start(int width, int height, std::shared_ptr<SCENEVIEW> custom = nullptr) {
        ASSERT_TRUE(window_subsystem_started()) << "needs an X server with GLX";
        display_ = open_display_retrying();
        ASSERT_NE(display_, nullptr);
        // A panel in the screen's corner stays clear of the windows other tests put at the origin.
        const int x = in_corner_ ? DisplayWidth(display_, DefaultScreen(display_)) - width : 0;
        const int y = in_corner_ ? DisplayHeight(display_, DefaultScreen(display_)) - height : 0;
        panel_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y, width, height, 0, 0, 0x808080);
        XMapWindow(display_, panel_);
        XSync(display_, False);
        scene_ = custom ? static_cast<tess_scene>(reinterpret_cast<intptr_t>(workspace()->add_scene(custom, panel_)))
                        : workspace_create_scene(panel_);
        ASSERT_TRUE(wait_for([&] { return scene_is_initialized(scene_) == 1; }));
        view_ = std::dynamic_pointer_cast<SCENEVIEW>(workspace()->find_scene(from_handle(scene_)));
        ASSERT_NE(view_, nullptr);
        project_ = static_cast<tess_project>(reinterpret_cast<intptr_t>(workspace()->create_project()));
        scene_set_project(scene_, project_);
        scene_camera_reset(scene_);
    }

    static const WINDOW* from_handle(tess_scene s) { return reinterpret_cast<const WINDOW*>(static_cast<intptr_t>(s)); }
    PROJECT& project() { return *reinterpret_cast<PROJECT*>(static_cast<intptr_t>(project_)); }

    // Runs `f` with the scene's lock held (camera and wardrobe are stable meanwhile).
    template <typename F>
    auto locked(F&& f) {
        WindowLockScope lock(*view_, kSourceApi, __LINE__);
        return f(*view_);
    }

    // A snapshot through the exports (0 x 0: the window's size).
    Picture shoot(int width = 0, int height = 0) {
        Picture picture;
        const int event = scene_take_shot_ex(scene_, width, height);
        EXPECT_GE(event, 0);
        if (event < 0 || !signalled(event, 60000)) {
            ADD_FAILURE() << "the snapshot was not signalled";
            return picture;
        }
        const auto* pixels =
            static_cast<const uint8_t*>(scene_acquire_shot_data(scene_, &picture.width, &picture.height, 0));
        if (!pixels) {
            ADD_FAILURE() << "no snapshot data";
            return picture;
        }
        picture.bytes.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 4);
        scene_release_shot_data(scene_);
        return picture;
    }

    // Where a world point lands in a window-sized snapshot (pixels, y from the top).
    std::array<double, 2> where(const Vec3f& p) {
        return locked([&](SCENEVIEW& v) { return v.camera().project(p); });
    }

    // Resizes the scene window and waits until its camera follows.
    void resize_scene(int width, int height) {
        scene_resize_ex(scene_, width, height);
        ASSERT_TRUE(wait_for([&] {
            return locked([&](SCENEVIEW& v) {
                const int strip = v.scrollbars_visible() ? kScrollBarSize : 0;
                return v.camera().viewport_width() == width - strip && v.camera().viewport_height() == height - strip;
            });
        }));
    }

    Display* display_ = nullptr;
    bool in_corner_ = false;  // start puts the panel at the screen's bottom right, not its origin
    unsigned long panel_ = 0;
    tess_scene scene_ = 0;
    tess_project project_ = 0;
    std::shared_ptr<SCENEVIEW> view_;
};

}  // namespace tess::test
