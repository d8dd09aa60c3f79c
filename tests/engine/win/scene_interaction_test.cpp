// Editing a scene the way a user does: real pointer and key input synthesised with XTest into the
// scene window, observed through the wardrobe (selection, positions, undo history) and the
// notifications a host window receives. Also the ray test that picks elements.
#include <gtest/gtest.h>
// Xlib after gtest: its None and Bool macros clash with gtest names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "model/kinds.h"
#include "model/wardrobe.h"
#include "engine/win/scene_input_fixture.h"
#include "win/scene_interaction.h"

namespace tess::test {
namespace {

using namespace std::chrono_literals;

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
        ASSERT_EQ(t.has_value(), c.entry.has_value());
        if (t) {
            EXPECT_NEAR(*t, *c.entry, 1e-9);
        }
    }
}

TEST_F(SceneInputTest, ClickSelectsAShelfAndEmptySpaceSelectsNone) {
    // Moving over the shelf highlights it.
    const std::optional<std::array<int, 2>> at = shelf_point();
    ASSERT_TRUE(at.has_value());
    move_to((*at)[0], (*at)[1]);
    EXPECT_TRUE(wait_for([&] { return locked([](SCENEVIEW& v) { return v.project()->wardrobe().highlighted; }) == shelf_; }));

    host_.clear();
    click((*at)[0], (*at)[1]);
    ASSERT_TRUE(wait_for([&] { return selected() == shelf_; }));
    EXPECT_TRUE(host_.received(0));
    EXPECT_EQ(count_occurrences(log_text(), "select (object " + shelf_->name + ":"), 1);

    ASSERT_EQ(picked_at(4, 4), nullptr) << "the corner shows no element";
    host_.clear();
    click(4, 4);
    ASSERT_TRUE(wait_for([&] { return selected() == nullptr; }));
    EXPECT_TRUE(host_.received(0));
    EXPECT_EQ(count_occurrences(log_text(), "select none\n"), 1);
    EXPECT_FALSE(can_undo()) << "selecting records no undo state";
}

// A highlight ends when the pointer leaves the scene (here for the screen's top right corner, where
// no window is), and comes back when it returns over the shelf.
TEST_F(SceneInputTest, HighlightEndsWhenThePointerLeavesTheScene) {
    const std::optional<std::array<int, 2>> at = shelf_point();
    ASSERT_TRUE(at.has_value());
    auto highlighted = [&] { return locked([](SCENEVIEW& v) { return v.project()->wardrobe().highlighted; }); };
    move_to((*at)[0], (*at)[1]);
    ASSERT_TRUE(wait_for([&] { return highlighted() == shelf_; }));
    XTestFakeMotionEvent(display_, -1, DisplayWidth(display_, DefaultScreen(display_)) - 2, 2, 0);
    XSync(display_, False);
    EXPECT_TRUE(wait_for([&] { return highlighted() == nullptr; }));
    move_to((*at)[0], (*at)[1]);
    EXPECT_TRUE(wait_for([&] { return highlighted() == shelf_; }));
}

// A scene view that counts the frames it shows and the times it asks whether it wants one.
class CountingScene : public SCENEVIEW {
public:
    using SCENEVIEW::SCENEVIEW;
    void draw(bool interactive) override {
        SCENEVIEW::draw(interactive);
        if (interactive) ++frames;
    }
    bool frame_wanted() override {
        const bool wanted = SCENEVIEW::frame_wanted();
        ++checks;
        return wanted;
    }
    void tick() override {
        SCENEVIEW::tick();
        checks_at_tick = checks.load();
        ++ticks;
    }
    // Waits until the scene has handled everything posted to it so far and asked once more whether
    // it wants a frame: a timer message queues up behind the rest.
    bool drained() {
        const int before = ticks;
        post(kMessageTimer, reinterpret_cast<uintptr_t>(static_cast<WINDOW*>(this)));
        return wait_for([&] { return ticks > before && checks > checks_at_tick; });
    }
    std::atomic<int> frames{0}, checks{0}, ticks{0}, checks_at_tick{0};
};

// Pointing at and clicking the shelf in one scene highlights and selects it on that scene's thread;
// a second, idle scene of the same project shows it, woken by the first scene (the test touches no
// engine lock meanwhile).
TEST_F(SceneInputTest, AClickInOneSceneRedrawsTheOtherSceneOfItsProject) {
    const Window other_panel = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 240, 180, 0, 0, 0x808080);
    XMapWindow(display_, other_panel);
    XSync(display_, False);
    auto other = std::make_shared<CountingScene>(*workspace());
    const auto other_scene = static_cast<tess_scene>(reinterpret_cast<intptr_t>(workspace()->add_scene(other, other_panel)));
    ASSERT_TRUE(wait_for([&] { return scene_is_initialized(other_scene) == 1; }));
    scene_set_project(other_scene, project_);
    const std::optional<std::array<int, 2>> at = shelf_point();
    ASSERT_TRUE(at.has_value()) << "the shelf is visible somewhere";
    ASSERT_TRUE(wait_for([&] {
        WindowLockScope lock(*other, kSourceApi, __LINE__);
        return !other->frame_wanted();
    })) << "the other scene settles";
    ASSERT_TRUE(other->drained());

    const int frames = other->frames;
    click((*at)[0], (*at)[1]);
    EXPECT_TRUE(wait_for([&] { return other->frames > frames; })) << "the other scene redraws";
    EXPECT_TRUE(wait_for([&] { return selected() == shelf(); })) << "the click selected the shelf";

    scene_destroy(other_scene);
    EXPECT_TRUE(wait_for([&] { return !workspace()->find_scene(other.get()); }));
    other.reset();
    XDestroyWindow(display_, other_panel);
    XSync(display_, False);
}

TEST_F(SceneInputTest, WithTheEditorDisabledOnlyDoorsCanBeSelected) {
    view_->set_editor_enabled(false);
    const std::optional<std::array<int, 2>> at = shelf_point();
    ASSERT_TRUE(at.has_value());
    click((*at)[0], (*at)[1]);
    ASSERT_TRUE(wait_for([&] { return count_occurrences(log_text(), "select none\n") == 1; }));
    EXPECT_EQ(selected(), nullptr);

    // Doors in front of the shelf: the same click now picks a door.
    locked([](SCENEVIEW& v) { v.project()->wardrobe().layout_doors(2, 0); });
    const ENTITY* door = picked_at((*at)[0], (*at)[1]);
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->kind, TESS_KIND_DOOR);
    click((*at)[0], (*at)[1]);
    ASSERT_TRUE(wait_for([&] { return selected() == door; }));
}

TEST_F(SceneInputTest, DeleteRemovesTheShelfAndZAndYUndoAndRedoIt) {
    XSelectInput(display_, panel_, KeyPressMask);
    ASSERT_NO_FATAL_FAILURE(select_shelf());
    // Nothing to undo: Z is not handled and reaches the host's panel.
    key(XK_z);
    std::optional<XKeyEvent> forwarded;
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
    EXPECT_TRUE(host_.received(1)) << "an undo state was recorded";
    EXPECT_EQ(selected(), nullptr);

    key(XK_z);
    ASSERT_TRUE(wait_for([&] { return shelf() != nullptr; }));
    EXPECT_FALSE(can_undo());
    key(XK_y);
    ASSERT_TRUE(wait_for([&] { return shelf() == nullptr; }));
    EXPECT_TRUE(project().can_undo());
    EXPECT_FALSE(project().can_redo());
}

TEST_F(SceneInputTest, ArrowRunsRecordOneUndoStateEach) {
    ASSERT_NO_FATAL_FAILURE(select_shelf());
    const double start_bottom = locked([&](SCENEVIEW&) { return shelf()->bounds.bottom; });
    auto bottom = [&] { return locked([&](SCENEVIEW&) { return shelf()->bounds.bottom; }); };

    // Three presses, one run: one undo goes back to the start.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(key_changes(XK_Up, bottom)) << "press " << i;
        EXPECT_DOUBLE_EQ(bottom(), start_bottom + i);
    }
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

// Shift makes an arrow's step 10 mm and Ctrl 100 mm; Escape then clears the selection, and an
// arrow with nothing selected moves nothing.
TEST_F(SceneInputTest, ModifiersLengthenTheArrowStepAndEscapeClearsTheSelection) {
    ASSERT_NO_FATAL_FAILURE(select_shelf());
    auto bottom = [&] { return locked([&](SCENEVIEW&) { return shelf()->bounds.bottom; }); };
    const double start = bottom();
    key_with(XK_Shift_L, XK_Up);
    ASSERT_TRUE(wait_for([&] { return bottom() != start; }));
    EXPECT_DOUBLE_EQ(bottom(), start + 10);
    key_with(XK_Control_L, XK_Down);
    ASSERT_TRUE(wait_for([&] { return bottom() != start + 10; }));
    EXPECT_DOUBLE_EQ(bottom(), start + 10 - 100);

    key(XK_Escape);
    ASSERT_TRUE(wait_for([&] { return selected() == nullptr; }));
    key(XK_Up);
    EXPECT_FALSE(wait_for([&] { return bottom() != start - 90; }, 300ms));
}

TEST_F(SceneInputTest, AnArrowMovesAShelfWithWhatIsAttachedToIt) {
    // A partition standing on the shelf follows it.
    ENTITY* partition = locked([](SCENEVIEW& v) {
        WARDROBE& w = v.project()->wardrobe();
        std::unique_ptr<ENTITY> element = w.create_entity(TESS_KIND_PARTITION, "", false);
        SideRecord anchors;
        if (!element || !w.attach_test(*element, anchors, 0, 300)) return static_cast<ENTITY*>(nullptr);
        element->bounds = element->saved_bounds;
        ENTITY* raw = element.get();
        return w.attach(element, anchors) ? raw : nullptr;
    });
    ASSERT_NE(partition, nullptr);
    ASSERT_GT(locked([&](SCENEVIEW&) { return shelf_->children_count(); }), 0);
    ASSERT_NO_FATAL_FAILURE(select_shelf());
    auto bounds = [&] {
        return locked([](SCENEVIEW& v) {
            std::array<double, 2> b{};
            for (const auto& e : v.project()->wardrobe().entities) {
                if (e->kind == TESS_KIND_SHELF) b[0] = e->bounds.bottom;
                if (e->kind == TESS_KIND_PARTITION) b[1] = e->bounds.bottom;
            }
            return b;
        });
    };
    const std::array<double, 2> start = bounds();
    ASSERT_TRUE(key_changes(XK_Up, bounds));
    ASSERT_TRUE(wait_for([&] { return bounds()[1] == start[1] + 1; }));
    EXPECT_EQ(bounds()[0], start[0] + 1);
    ASSERT_TRUE(key_changes(XK_z, bounds));
    EXPECT_EQ(bounds(), start);
}

TEST_F(SceneInputTest, ArrowsSlideASelectedDoorAlongItsRailBetweenTheWalls) {
    auto doors = [&] {
        return locked([](SCENEVIEW& v) {
            std::vector<Box> boxes;
            for (const auto& e : v.project()->wardrobe().entities)
                if (e->kind == TESS_KIND_DOOR) boxes.push_back(e->bounds);
            std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
            return boxes;
        });
    };
    auto door_at = [&](int index) {
        return locked([&](SCENEVIEW& v) {
            const Box b = doors()[static_cast<size_t>(index)];
            for (const auto& e : v.project()->wardrobe().entities)
                if (e->kind == TESS_KIND_DOOR && e->bounds.left == b.left) return e.get();
            return static_cast<ENTITY*>(nullptr);
        });
    };
    auto select_door = [&](int index) {
        const ENTITY* door = door_at(index);
        const auto [cx, cy] = locked([&](SCENEVIEW& v) {
            const Box b = door->bounds;
            return v.camera().project({static_cast<float>((b.left + b.right) / 2),
                                       static_cast<float>((b.top + b.bottom) / 2), static_cast<float>(door->front_z())});
        });
        ASSERT_EQ(picked_at(static_cast<int>(cx), static_cast<int>(cy)), door);
        click(static_cast<int>(cx), static_cast<int>(cy));
        ASSERT_TRUE(wait_for([&] { return selected() == door; }));
    };
    locked([](SCENEVIEW& v) { v.project()->wardrobe().layout_doors(3, 0); });
    const std::vector<Box> start = doors();
    ASSERT_EQ(start.size(), 3u);

    // The middle door slides sideways on its rail; up and down leave it where it hangs.
    ASSERT_NO_FATAL_FAILURE(select_door(1));
    key(XK_Up);
    key(XK_Down);
    ASSERT_TRUE(key_changes(XK_Left, doors));
    Box moved = doors()[1];
    EXPECT_DOUBLE_EQ(moved.left, start[1].left - 1);
    EXPECT_DOUBLE_EQ(moved.right, start[1].right - 1);
    EXPECT_DOUBLE_EQ(moved.top, start[1].top);
    EXPECT_DOUBLE_EQ(moved.bottom, start[1].bottom);
    ASSERT_TRUE(key_changes(XK_z, doors));
    EXPECT_DOUBLE_EQ(doors()[1].left, start[1].left);

    // The left door stands at the left wall: left is refused, right is taken.
    ASSERT_NO_FATAL_FAILURE(select_door(0));
    key(XK_Left);
    ASSERT_TRUE(key_changes(XK_Right, doors));
    moved = doors()[0];
    EXPECT_DOUBLE_EQ(moved.left, start[0].left + 1);
    EXPECT_DOUBLE_EQ(moved.top, start[0].top);
    EXPECT_DOUBLE_EQ(moved.bottom, start[0].bottom);
}

}  // namespace
}  // namespace tess::test
