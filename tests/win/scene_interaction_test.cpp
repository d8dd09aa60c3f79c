// Editing a scene the way a user does: real pointer and key input synthesised with XTest into the
// scene window, observed through the wardrobe (selection, positions, undo history) and the
// notifications a host window receives. Also the ray test that picks elements.
#include <gtest/gtest.h>
// Xlib after gtest: its None and Bool macros clash with gtest names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "model/kinds.h"
#include "model/wardrobe.h"
#include "sceneview_fixture.h"
#include "win/scene_interaction.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

// Each case builds a ray, asks ray_box_entry where it enters the box and compares that with the
// expected ray parameter. The cases fit a box spanning z from -300 to 0. For "slanted onto the top
// face", origin (0,150,0) and direction (0,-1,-1) give y=50 at t=100 with z=-100, which is inside.
// For "slanted past the back", y=50 is reached at t=350, where z=-350 is already behind the box.
TEST(PickRay, EntersBoxesOnlyWhereTheRayMeetsThem) {
    auto ray = [](std::array<double, 3> origin, std::array<double, 3> direction) {
        PICK_RAY r;
        r.origin = origin;
        r.direction = direction;
        return r;
    };
    const Box front{-100, 50, 100, -50};  // left, top, right, bottom
    struct Case {
        const char* what;
        PICK_RAY ray;
        // The expected ray parameter at entry, in multiples of the direction, which is not
        // normalised. nullopt means the ray misses.
        std::optional<double> entry;
    } cases[] = {
        {"straight in through the front", ray({0, 0, 1000}, {0, 0, -1}), 1000},
        {"beside the box", ray({150, 0, 1000}, {0, 0, -1}), std::nullopt},
        {"pointing away", ray({0, 0, 1000}, {0, 0, 1}), std::nullopt},
        {"slanted onto the top face", ray({0, 150, 0}, {0, -1, -1}), 100},
        {"slanted past the back", ray({0, 400, 0}, {0, -1, -1}), std::nullopt},
        {"starting inside", ray({0, 0, -100}, {1, 0, 0}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<double> t = ray_box_entry(c.ray, front, -300, 0);
        // ASSERT rather than EXPECT, so that a wrong hit or miss ends the test before the
        // dereference of *c.entry below.
        ASSERT_EQ(t.has_value(), c.entry.has_value());
        if (t) {
            EXPECT_NEAR(*t, *c.entry, 1e-9);
        }
    }
}

// Serialises synthesised input with the other processes' input tests on the same X server.
class InputLock {
public:
    // flock blocks until every other holder of the same lock file has closed it. If open fails,
    // fd_ is negative and the test runs without the lock.
    InputLock() : fd_(open("/tmp/morvane-test-x-input.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666)) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~InputLock() {
        // Closing the descriptor releases the flock. The fixture destroys this member after
        // TearDown, so the lock covers the whole test.
        if (fd_ >= 0) close(fd_);
    }
    // Not copyable, so exactly one object closes the descriptor.
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

private:
    int fd_;
};

// A host window on its own connection that collects the engine's notification codes.
class HostWindow {
public:
    HostWindow() : display_(open_display_retrying()) {
        if (!display_) return;
        // A 10x10 window that is never mapped. It only serves as the target of client messages.
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
        type_ = XInternAtom(display_, "TESSARINE_NOTIFY", False);
        // Makes the window exist on the server before SetUp hands its id to the engine, which runs
        // on another connection.
        XSync(display_, False);
    }
    ~HostWindow() {
        if (!display_) return;
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    Window id() const { return window_; }
    // Takes what arrived; the codes so far.
    const std::vector<long>& codes() {
        // Drains every queued event. Events that are not this window's notification messages are
        // dropped, and each matching one appends its data.l[1] as a code.
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && event.xclient.message_type == type_ && event.xclient.window == window_)
                codes_.push_back(event.xclient.data.l[1]);
        }
        return codes_;
    }
    void clear() {
        // Drains first, so codes already queued are discarded now rather than showing up after the
        // clear.
        codes();
        codes_.clear();
    }
    bool received(long code, std::chrono::milliseconds timeout = 5s) {
        // Each poll drains the connection again. The result is true once the code is anywhere
        // among the codes collected since the last clear, and false after the timeout.
        return wait_for([&] { return std::find(codes().begin(), codes().end(), code) != codes().end(); }, timeout);
    }

private:
    Display* display_;
    Window window_ = 0;
    Atom type_ = 0;
    std::vector<long> codes_;
};

// Passed with the host window's id to set_notification_target in SetUp.
constexpr uint32_t kNotifyMessage = 0x8123;

class SceneInteractionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // start must succeed before the project exists; a fatal failure there ends SetUp.
        ASSERT_NO_FATAL_FAILURE(start(640, 480));
        project().set_notification_target(host_.id(), kNotifyMessage);
        // Builds one horizontal shelf through the wardrobe's own calls: attach_test at (0, 0),
        // then attach. The lambda yields nullptr if creation, the test or the attach fails.
        shelf_ = locked([](SCENEVIEW& v) {
            WARDROBE& w = v.project()->wardrobe();
            std::unique_ptr<ENTITY> element = w.create_entity(KIND_HSHELF, "", false);
            SideRecord anchors;
            // The cast gives every return of the lambda the same type, ENTITY*.
            if (!element || !w.attach_test(*element, anchors, 0, 0)) return static_cast<ENTITY*>(nullptr);
            element->bounds = element->saved_bounds;
            // The raw pointer is kept before the owning pointer is handed to attach.
            ENTITY* raw = element.get();
            return w.attach(element, anchors) ? raw : nullptr;
        });
        ASSERT_NE(shelf_, nullptr);
    }

    // The shelf of the current wardrobe (it is another copy after undo and redo), or none.
    ENTITY* shelf() {
        // Returns the first KIND_HSHELF entity. SetUp creates only one.
        return locked([](SCENEVIEW& v) -> ENTITY* {
            for (const auto& e : v.project()->wardrobe().entities)
                if (e->kind == KIND_HSHELF) return e.get();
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
        // Projects the point x = (left+right)/4 on the shelf's bottom edge at its front face into
        // window coordinates. For bounds left -484, right 484 that is x = 0. It then tries rows at
        // dy = 0..40 below and above, nearest first, and returns the first point whose pick is the
        // shelf.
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
        // XTest motion takes root-window coordinates, so the scene-window point is translated
        // first. Screen -1 in the next call means the current screen.
        XTranslateCoordinates(display_, view_->hwnd(), DefaultRootWindow(display_), x, y, &root_x, &root_y, &child);
        XTestFakeMotionEvent(display_, -1, root_x, root_y, 0);
        XSync(display_, False);
    }
    void click(int x, int y) {
        move_to(x, y);
        XTestFakeButtonEvent(display_, 1, True, 0);
        XTestFakeButtonEvent(display_, 1, False, 0);
        // Flushes the press and release to the server and waits, so the input has been sent when
        // click returns.
        XSync(display_, False);
    }
    void key(KeySym keysym) {
        // No modifiers are pressed, so the keysym must be reachable from its keycode without
        // Shift.
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        XTestFakeKeyEvent(display_, code, True, 0);
        XTestFakeKeyEvent(display_, code, False, 0);
        XSync(display_, False);
    }
    // A key press, waiting until the scene saw a change of `probe`.
    template <typename F>
    bool key_changes(KeySym keysym, F probe) {
        // probe's result only needs !=, so doubles and std::array both work.
        const auto before = probe();
        key(keysym);
        // False if the value did not change within 5 s.
        return wait_for([&] { return probe() != before; }, 5s);
    }
    // Clicks the shelf and waits until it is selected (which also focuses the scene).
    void select_shelf() {
        const std::optional<std::array<int, 2>> at = shelf_point();
        ASSERT_TRUE(at.has_value()) << "the shelf is visible somewhere";
        click((*at)[0], (*at)[1]);
        // The second check keeps a missing shelf, where both sides are nullptr, from passing as
        // selected.
        ASSERT_TRUE(wait_for([&] { return selected() == shelf() && shelf() != nullptr; }));
    }
    bool can_undo() { return project().can_undo(); }

    HostWindow host_;
    ENTITY* shelf_ = nullptr;
    InputLock input_;
};

TEST_F(SceneInteractionTest, ClickSelectsAShelfAndEmptySpaceSelectsNone) {
    // Moving over the shelf highlights it.
    const std::optional<std::array<int, 2>> at = shelf_point();
    ASSERT_TRUE(at.has_value());
    move_to((*at)[0], (*at)[1]);
    EXPECT_TRUE(wait_for([&] { return locked([](SCENEVIEW& v) { return v.project()->wardrobe().highlighted; }) == shelf_; }));

    // Drops the notifications that hovering produced, so the 0 below must come from the click.
    host_.clear();
    click((*at)[0], (*at)[1]);
    ASSERT_TRUE(wait_for([&] { return selected() == shelf_; }));
    EXPECT_TRUE(host_.received(0));
    // Exactly one line: the hover above logged no selection, and one click logs one.
    EXPECT_EQ(count_occurrences(log_text(), "select (object " + shelf_->name + ":"), 1);

    // Checks through the pick that the corner is empty, so the click below tests empty space and
    // not an element.
    ASSERT_EQ(picked_at(4, 4), nullptr) << "the corner shows no element";
    host_.clear();
    click(4, 4);
    ASSERT_TRUE(wait_for([&] { return selected() == nullptr; }));
    EXPECT_TRUE(host_.received(0));
    EXPECT_EQ(count_occurrences(log_text(), "select none\n"), 1);
    EXPECT_FALSE(can_undo()) << "selecting records no undo state";
}

TEST_F(SceneInteractionTest, WithTheEditorDisabledOnlyDoorsCanBeSelected) {
    view_->set_editor_enabled(false);
    const std::optional<std::array<int, 2>> at = shelf_point();
    ASSERT_TRUE(at.has_value());
    click((*at)[0], (*at)[1]);
    // The selection is nullptr both before and after the click, so the log line is what shows that
    // the click was handled.
    ASSERT_TRUE(wait_for([&] { return count_occurrences(log_text(), "select none\n") == 1; }));
    EXPECT_EQ(selected(), nullptr);

    // Doors in front of the shelf: the same click now picks a door.
    locked([](SCENEVIEW& v) { v.project()->wardrobe().layout_doors(2, 0); });
    const ENTITY* door = picked_at((*at)[0], (*at)[1]);
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->kind, KIND_DOOR);
    click((*at)[0], (*at)[1]);
    ASSERT_TRUE(wait_for([&] { return selected() == door; }));
}

TEST_F(SceneInteractionTest, DeleteRemovesTheShelfAndZAndYUndoAndRedoIt) {
    // This connection now receives key presses delivered to the panel, so the forwarded Z can be
    // seen below.
    XSelectInput(display_, panel_, KeyPressMask);
    ASSERT_NO_FATAL_FAILURE(select_shelf());
    // Nothing to undo: Z is not handled and reaches the host's panel.
    key(XK_z);
    std::optional<XKeyEvent> forwarded;
    // Reads events until a KeyPress on the panel arrives. Any other events read on the way are
    // discarded.
    wait_for([&] {
        while (!forwarded && XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == KeyPress && event.xkey.window == panel_) forwarded = event.xkey;
        }
        return forwarded.has_value();
    });
    ASSERT_TRUE(forwarded.has_value());
    EXPECT_EQ(forwarded->keycode, XKeysymToKeycode(display_, XK_z));

    host_.clear();
    key(XK_Delete);
    ASSERT_TRUE(wait_for([&] { return shelf() == nullptr; }));
    // Code 1 reaches the host when the delete records an undo state.
    EXPECT_TRUE(host_.received(1)) << "an undo state was recorded";
    EXPECT_EQ(selected(), nullptr);

    key(XK_z);
    ASSERT_TRUE(wait_for([&] { return shelf() != nullptr; }));
    // The delete was the only recorded state, so after one undo none remains.
    EXPECT_FALSE(can_undo());
    key(XK_y);
    ASSERT_TRUE(wait_for([&] { return shelf() == nullptr; }));
    EXPECT_TRUE(project().can_undo());
    EXPECT_FALSE(project().can_redo());
}

TEST_F(SceneInteractionTest, ArrowRunsRecordOneUndoStateEach) {
    ASSERT_NO_FATAL_FAILURE(select_shelf());
    // shelf() is looked up again on every call because undo replaces the wardrobe's entities.
    const double start_bottom = locked([&](SCENEVIEW&) { return shelf()->bounds.bottom; });
    auto bottom = [&] { return locked([&](SCENEVIEW&) { return shelf()->bounds.bottom; }); };

    // Three presses, one run: one undo goes back to the start.
    for (int i = 1; i <= 3; ++i) {
        // Each Up raises the bottom by 1, so after press i it is start_bottom + i. All three
        // presses form one run, and one undo state covers them.
        ASSERT_TRUE(key_changes(XK_Up, bottom)) << "press " << i;
        EXPECT_DOUBLE_EQ(bottom(), start_bottom + i);
    }
    // Arrow moves keep the shelf selected.
    EXPECT_EQ(selected(), shelf());
    ASSERT_TRUE(key_changes(XK_z, bottom));
    EXPECT_DOUBLE_EQ(bottom(), start_bottom);
    EXPECT_FALSE(can_undo());

    // A click between presses ends the run: two steps back.
    ASSERT_NO_FATAL_FAILURE(select_shelf());
    ASSERT_TRUE(key_changes(XK_Up, bottom));
    ASSERT_TRUE(key_changes(XK_Up, bottom));
    ASSERT_NO_FATAL_FAILURE(select_shelf());
    ASSERT_TRUE(key_changes(XK_Down, bottom));
    EXPECT_DOUBLE_EQ(bottom(), start_bottom + 1);
    ASSERT_TRUE(key_changes(XK_z, bottom));
    EXPECT_DOUBLE_EQ(bottom(), start_bottom + 2);
    ASSERT_TRUE(key_changes(XK_z, bottom));
    EXPECT_DOUBLE_EQ(bottom(), start_bottom);
    EXPECT_FALSE(can_undo());
}

TEST_F(SceneInteractionTest, AnArrowMovesAShelfWithWhatIsAttachedToIt) {
    // A partition standing on the shelf follows it.
    ENTITY* partition = locked([](SCENEVIEW& v) {
        WARDROBE& w = v.project()->wardrobe();
        std::unique_ptr<ENTITY> element = w.create_entity(KIND_VSHELF, "", false);
        SideRecord anchors;
        if (!element || !w.attach_test(*element, anchors, 0, 300)) return static_cast<ENTITY*>(nullptr);
        element->bounds = element->saved_bounds;
        ENTITY* raw = element.get();
        return w.attach(element, anchors) ? raw : nullptr;
    });
    ASSERT_NE(partition, nullptr);
    ASSERT_GT(locked([&](SCENEVIEW&) { return shelf_->children_count(); }), 0);
    ASSERT_NO_FATAL_FAILURE(select_shelf());
    // Both bottoms are read under one lock. A kind that is absent stays 0.
    auto bounds = [&] {
        return locked([](SCENEVIEW& v) {
            std::array<double, 2> b{};
            for (const auto& e : v.project()->wardrobe().entities) {
                if (e->kind == KIND_HSHELF) b[0] = e->bounds.bottom;
                if (e->kind == KIND_VSHELF) b[1] = e->bounds.bottom;
            }
            return b;
        });
    };
    const std::array<double, 2> start = bounds();
    // key_changes returns as soon as either bottom differs, so the partition's move is awaited on
    // its own.
    ASSERT_TRUE(key_changes(XK_Up, bounds));
    ASSERT_TRUE(wait_for([&] { return bounds()[1] == start[1] + 1; }));
    EXPECT_EQ(bounds()[0], start[0] + 1);
    ASSERT_TRUE(key_changes(XK_z, bounds));
    // One undo puts both elements back, so the dependent move is part of the same undo state.
    EXPECT_EQ(bounds(), start);
}

}  // namespace
}  // namespace tess::test
