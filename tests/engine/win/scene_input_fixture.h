// A scene driven the way a user drives it: pointer and key input synthesised with XTest into the
// scene window, and a host window that collects the engine's notification codes. The wardrobe
// holds one shelf.
#pragma once

#include <gtest/gtest.h>
// Xlib after gtest: its None and Bool macros clash with gtest names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <optional>
#include <thread>
#include <vector>

#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"
#include "engine/win/sceneview_fixture.h"
#include "engine/support/host_window.h"
#include "engine/support/input_lock.h"
#include "win/scene_interaction.h"

namespace tess::test {

using namespace std::chrono_literals;

// The host's window, collecting the engine's notification codes.
class CodeCollector : public HostWindow {
public:
    // Takes what arrived; the codes so far.
    const std::vector<long>& codes() {
        while (const auto message = take_notification()) codes_.push_back(message->data.l[1]);
        return codes_;
    }
    void clear() {
        codes();
        codes_.clear();
    }
    bool received(long code, std::chrono::milliseconds timeout = 5s) {
        return wait_for([&] { return std::find(codes().begin(), codes().end(), code) != codes().end(); }, timeout);
    }

private:
    std::vector<long> codes_;
};

constexpr uint32_t kNotifyMessage = 0x8123;

class SceneInputTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        in_corner_ = true;  // synthesised input must reach this panel, not another test's window
        ASSERT_NO_FATAL_FAILURE(start(640, 480));
        project().set_notification_target(host_.id(), kNotifyMessage);
        shelf_ = add_element(TESS_KIND_SHELF, 0, 0);
        ASSERT_NE(shelf_, nullptr);
    }

    // Adds an element of the kind where it fits at (x, y) of the front plane (millimetres); null
    // when it does not fit.
    ENTITY* add_element(int kind, double x, double y) {
        return locked([&](SCENEVIEW& v) {
            WARDROBE& w = v.project()->wardrobe();
            std::unique_ptr<ENTITY> element = w.create_entity(kind, "", false);
            SideRecord anchors;
            if (!element || !w.attach_test(*element, anchors, x, y)) return static_cast<ENTITY*>(nullptr);
            element->bounds = element->saved_bounds;
            ENTITY* raw = element.get();
            return w.attach(element, anchors) ? raw : nullptr;
        });
    }
    // The window point where a point of the front plane (millimetres) shows.
    std::array<int, 2> window_point(double x, double y) {
        return locked([&](SCENEVIEW& v) {
            const double z = -v.project()->wardrobe().door_depth;
            const auto p = v.camera().project({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            return std::array<int, 2>{static_cast<int>(std::lround(p[0])), static_cast<int>(std::lround(p[1]))};
        });
    }
    // The inside of the carcass between its walls (left, top, right, bottom; millimetres).
    Box inside() {
        return locked([](SCENEVIEW& v) {
            const WARDROBE& w = v.project()->wardrobe();
            return Box{w.left_wall->bounds.right, w.top_wall->bounds.bottom, w.right_wall->bounds.left,
                       w.bottom_wall->bounds.top};
        });
    }
    int count_of(int kind) {
        return locked([&](SCENEVIEW& v) { return v.project()->wardrobe().count_of_kind(kind); });
    }
    // The shelf of the current wardrobe (it is another copy after undo and redo), or none.
    ENTITY* shelf() {
        return locked([](SCENEVIEW& v) -> ENTITY* {
            for (const auto& e : v.project()->wardrobe().entities)
                if (e->kind == TESS_KIND_SHELF) return e.get();
            return nullptr;
        });
    }
    ENTITY* selected() {
        return locked([](SCENEVIEW& v) { return v.project()->wardrobe().selected; });
    }
    // What the scene picks at a window point.
    ENTITY* picked_at(int x, int y) {
        return locked([&](SCENEVIEW& v) { return pick_element(v.project()->wardrobe(), v.pick_ray(x, y), true); });
    }
    // A window point where the shelf is picked: searched along the column through its middle.
    std::optional<std::array<int, 2>> shelf_point() {
        const ENTITY* target = shelf();
        const auto [cx, cy] = locked([&](SCENEVIEW& v) {
            const Box b = target->bounds;
            return v.camera().project({static_cast<float>((b.left + b.right) / 4), static_cast<float>(b.bottom),
                                       static_cast<float>(target->front_z())});
        });
        for (int dy = 0; dy <= 40; ++dy)
            for (int sign : {1, -1}) {
                const int x = static_cast<int>(cx), y = static_cast<int>(cy) + sign * dy;
                if (picked_at(x, y) == target) return std::array<int, 2>{x, y};
            }
        return std::nullopt;
    }

    // Synthesised input into the scene window; the panel is raised above other processes' windows.
    void move_to(int x, int y) {
        XRaiseWindow(display_, panel_);
        Window child = 0;
        int root_x = 0, root_y = 0;
        XTranslateCoordinates(display_, view_->x_window(), DefaultRootWindow(display_), x, y, &root_x, &root_y, &child);
        XTestFakeMotionEvent(display_, -1, root_x, root_y, 0);
        XSync(display_, False);
    }
    void click(int x, int y) {
        move_to(x, y);
        XTestFakeButtonEvent(display_, 1, True, 0);
        XTestFakeButtonEvent(display_, 1, False, 0);
        XSync(display_, False);
    }
    // Two clicks of a button sent in one request, so the server gives the releases times that a
    // busy test thread cannot pull apart.
    void double_click(int number) {
        for (int i = 0; i < 2; ++i) {
            XTestFakeButtonEvent(display_, number, True, 0);
            XTestFakeButtonEvent(display_, number, False, 0);
        }
        XSync(display_, False);
    }
    void button(int number, bool down) {
        XTestFakeButtonEvent(display_, number, down ? True : False, 0);
        XSync(display_, False);
    }
    // Presses the left button where no window takes it (the screen's top right; the panel is at
    // the bottom right, other tests' windows at the origin): a drag the host starts begins in the
    // host's own widgets, outside the scene.
    void press_outside() {
        XTestFakeMotionEvent(display_, -1, DisplayWidth(display_, DefaultScreen(display_)) - 2, 2, 0);
        button(1, true);
    }
    bool logged(const std::string& text, int times = 1) {
        return wait_for([&] { return count_occurrences(log_text(), text) >= times; }, 5s);
    }
    void key(KeySym keysym) {
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        XTestFakeKeyEvent(display_, code, True, 0);
        XTestFakeKeyEvent(display_, code, False, 0);
        XSync(display_, False);
    }
    // A key press with a modifier (XK_Shift_L, XK_Control_L) held.
    void key_with(KeySym modifier, KeySym keysym) {
        const KeyCode held = XKeysymToKeycode(display_, modifier);
        XTestFakeKeyEvent(display_, held, True, 0);
        key(keysym);
        XTestFakeKeyEvent(display_, held, False, 0);
        XSync(display_, False);
    }
    // A key press, waiting until the scene saw a change of `probe`.
    template <typename F>
    bool key_changes(KeySym keysym, F probe) {
        const auto before = probe();
        key(keysym);
        return wait_for([&] { return probe() != before; }, 5s);
    }
    // Clicks the shelf and waits until it is selected (which also focuses the scene).
    void select_shelf() {
        const std::optional<std::array<int, 2>> at = shelf_point();
        ASSERT_TRUE(at.has_value()) << "the shelf is visible somewhere";
        click((*at)[0], (*at)[1]);
        ASSERT_TRUE(wait_for([&] { return selected() == shelf() && shelf() != nullptr; }));
    }
    bool can_undo() { return project().can_undo(); }

    // ---- Drags
    // A point of the front plane inside the carcass, three quarters up, where nothing stands.
    std::array<double, 2> free_point() {
        const Box in = inside();
        return {(in.left + in.right) / 2, in.bottom + 0.75 * (in.top - in.bottom)};
    }
    // The host starts dragging a new element of the kind: the button is already held.
    void start_new_element_drag(int kind) {
        const int captured = count_occurrences(log_text(), "setcapture\n");
        const int started = count_occurrences(log_text(), "start capture\n");
        press_outside();
        project_create_user_object(project_, scene_, kind);
        ASSERT_TRUE(logged("setcapture\n", captured + 1));
        ASSERT_TRUE(logged("start capture\n", started + 1));
    }
    // Moves to a point, waits out the press delay and moves by a pixel so that the drag step runs.
    void drag_to(std::array<int, 2> p) {
        move_to(p[0], p[1]);
        std::this_thread::sleep_for(150ms);
        move_to(p[0], p[1] + 1);
    }
    ENTITY* first_of(int kind) {
        return locked([&](SCENEVIEW& v) -> ENTITY* {
            const auto all = v.project()->wardrobe().elements_of_kind(kind);
            return all.empty() ? nullptr : all.front();
        });
    }
    Box bounds_of(const ENTITY* e) {
        return locked([&](SCENEVIEW&) { return e->bounds; });
    }

    CodeCollector host_;
    ENTITY* shelf_ = nullptr;
    InputLock input_;
};

}  // namespace tess::test
