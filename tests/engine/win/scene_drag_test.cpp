// Dragging in a scene the way a user does: elements moved with the left button held, new elements
// and materials dragged in from the host, and the camera gestures of the right button and the
// wheel. Input is synthesised with XTest; results are read from the wardrobe, the log and the
// notification codes the host window receives.
#include "engine/win/scene_input_fixture.h"

#include <X11/keysym.h>

#include <thread>

#include "texture/texture.h"
#include "engine/texture/texture_test_support.h"

namespace tess::test {
namespace {

// Index of the first `code` at or after `from` in `codes`, or -1.
int index_of(const std::vector<long>& codes, long code, int from = 0) {
    for (int i = std::max(0, from); i < static_cast<int>(codes.size()); ++i)
        if (codes[i] == code) return i;
    return -1;
}

using SceneDragTest = SceneInputTest;

TEST_F(SceneDragTest, ANewShelfDraggedInLandsBetweenTheWallsAndCanBeUndone) {
    const int shelves = count_of(TESS_KIND_SHELF);
    const auto [x, y] = free_point();
    host_.clear();
    ASSERT_NO_FATAL_FAILURE(start_new_element_drag(TESS_KIND_SHELF));
    drag_to(window_point(x, y));
    ASSERT_TRUE(wait_for([&] { return count_of(TESS_KIND_SHELF) == shelves + 1; }));
    EXPECT_TRUE(logged("start capture mode (object Object"));
    button(1, false);
    ASSERT_TRUE(logged("finish capture mode\n"));
    EXPECT_TRUE(logged("hide tooltip window\n"));

    ENTITY* added = selected();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->kind, TESS_KIND_SHELF);
    EXPECT_NE(added, shelf());
    const Box in = inside();
    const Box b = bounds_of(added);
    EXPECT_DOUBLE_EQ(b.left, in.left) << "spans from wall to wall";
    EXPECT_DOUBLE_EQ(b.right, in.right);
    EXPECT_NEAR(b.bottom, y, 30) << "lands where it was dropped";

    // Dragging (2), the undo state of the drop (1), the placement's selection (0), the end (3).
    ASSERT_TRUE(host_.received(3));
    const std::vector<long> codes = host_.codes();
    const int dragging = index_of(codes, 2), recorded = index_of(codes, 1);
    ASSERT_GE(dragging, 0);
    ASSERT_GT(recorded, dragging);
    const int placed = index_of(codes, 0, recorded);
    ASSERT_GT(placed, recorded);
    EXPECT_GT(index_of(codes, 3, placed), placed);

    project_undo(project_);
    EXPECT_EQ(count_of(TESS_KIND_SHELF), shelves);
    EXPECT_FALSE(can_undo());
}

TEST_F(SceneDragTest, ANewShelfDraggedOutAgainIsDeletedOnRelease) {
    ASSERT_FALSE(locked([](SCENEVIEW& v) {
        return hit_drag_planes(v.project()->wardrobe(), v.pick_ray(2, 2), PLANE_ANY).has_value();
    })) << "the window's corner is off the wardrobe";
    const int shelves = count_of(TESS_KIND_SHELF);
    const auto [x, y] = free_point();
    ASSERT_NO_FATAL_FAILURE(start_new_element_drag(TESS_KIND_SHELF));
    drag_to(window_point(x, y));
    ASSERT_TRUE(wait_for([&] { return count_of(TESS_KIND_SHELF) == shelves + 1; }));
    const std::string name = locked([](SCENEVIEW& v) { return v.project()->wardrobe().selected->name; });

    move_to(2, 2);
    ASSERT_TRUE(wait_for([&] { return count_of(TESS_KIND_SHELF) == shelves; })) << "taken out while outside";
    EXPECT_TRUE(logged("drag object outside"));
    button(1, false);
    ASSERT_TRUE(logged("finish capture mode\n"));
    EXPECT_EQ(count_occurrences(log_text(), "Объект " + name + " удален!\n"), 1);
    EXPECT_EQ(count_of(TESS_KIND_SHELF), shelves);
    EXPECT_EQ(selected(), nullptr);
}

TEST_F(SceneDragTest, AShelfFollowsThePointerOnlyFromAMomentAfterThePress) {
    const std::optional<std::array<int, 2>> at = shelf_point();
    ASSERT_TRUE(at.has_value());
    const double start = bounds_of(shelf_).bottom;
    move_to((*at)[0], (*at)[1]);
    button(1, true);
    move_to((*at)[0], (*at)[1] - 30);
    ASSERT_TRUE(logged("start capture mode (object " + shelf_->name));
    EXPECT_EQ(count_occurrences(log_text(), "drag object "), 0) << "moves right after the press do not drag";
    // The capture recorded an undo state; the shelf is now the copy in the current wardrobe.
    ENTITY* moving = shelf();
    EXPECT_DOUBLE_EQ(bounds_of(moving).bottom, start);

    std::this_thread::sleep_for(150ms);
    move_to((*at)[0], (*at)[1] - 31);
    ASSERT_TRUE(wait_for([&] { return bounds_of(moving).bottom > start + 5; })) << "later moves drag it up";
    button(1, false);
    ASSERT_TRUE(logged("finish capture mode\n"));
    EXPECT_EQ(selected(), moving);
    ASSERT_TRUE(can_undo());
    project_undo(project_);
    EXPECT_DOUBLE_EQ(bounds_of(shelf()).bottom, start);
}

TEST_F(SceneDragTest, APartitionCarriesItsShelvesAndStopsAtTheWall) {
    // The partition stands on the shelf in the middle; another shelf hangs between the left wall
    // and the partition, higher up.
    const Box in = inside();
    const auto height = [&](double fraction) { return in.bottom + fraction * (in.top - in.bottom); };
    const double low_shelf = bounds_of(shelf_).bottom;
    ENTITY* partition = add_element(TESS_KIND_PARTITION, (in.left + in.right) / 2, height(0.7));
    ASSERT_NE(partition, nullptr);
    ENTITY* carried = add_element(TESS_KIND_SHELF, (in.left + bounds_of(partition).left) / 2, height(0.75));
    ASSERT_NE(carried, nullptr);
    ASSERT_DOUBLE_EQ(bounds_of(carried).right, bounds_of(partition).left) << "the shelf hangs on the partition";
    ASSERT_GT(locked([&](SCENEVIEW&) { return partition->children_count(); }), 0);

    const Box p0 = bounds_of(partition);
    const std::array<int, 2> grip = window_point((p0.left + p0.right) / 2, height(0.9));
    ASSERT_EQ(picked_at(grip[0], grip[1]), partition);
    move_to(grip[0], grip[1]);
    button(1, true);
    ASSERT_TRUE(wait_for([&] { return selected() == partition; }));
    // A partition moves by the pointer's offsets from where the capture started.
    move_to(grip[0], grip[1] + 1);
    ASSERT_TRUE(logged("start capture mode (object " + partition->name));
    std::this_thread::sleep_for(150ms);
    move_to(grip[0] + 40, grip[1]);
    ENTITY* moved = nullptr;
    ASSERT_TRUE(wait_for([&] {
        moved = first_of(TESS_KIND_PARTITION);
        return moved && bounds_of(moved).left > p0.left + 10;
    }));
    const auto carried_now = [&] {
        return locked([&](SCENEVIEW& v) {
            for (ENTITY* e : v.project()->wardrobe().elements_of_kind(TESS_KIND_SHELF))
                if (e->bounds.bottom > low_shelf + 10) return e->bounds;
            return Box{};
        });
    };
    EXPECT_DOUBLE_EQ(carried_now().right, bounds_of(moved).left) << "the carried shelf follows";
    EXPECT_DOUBLE_EQ(bounds_of(moved).bottom, p0.bottom) << "it slides sideways only";

    // Far past the right wall the move is refused: the partition stays inside.
    const std::array<int, 2> beyond = window_point(in.right + 400, height(0.9));
    const int drags = count_occurrences(log_text(), "drag object ");
    move_to(beyond[0], beyond[1]);
    ASSERT_TRUE(logged("drag object ", drags + 1));
    EXPECT_LE(bounds_of(moved).right, in.right);
    button(1, false);
    ASSERT_TRUE(logged("finish capture mode\n"));

    project_undo(project_);
    EXPECT_EQ(bounds_of(first_of(TESS_KIND_PARTITION)).left, p0.left);
}

TEST_F(SceneDragTest, ADoorSlidesAlongItsTrackButNotPastTheWalls) {
    locked([](SCENEVIEW& v) { v.project()->wardrobe().layout_doors(2, 0); });
    ENTITY* door = first_of(TESS_KIND_DOOR);
    const Box d0 = bounds_of(door);
    const Box in = inside();
    const std::array<int, 2> grip = window_point((d0.left + d0.right) / 2, (d0.top + d0.bottom) / 2);
    ASSERT_EQ(picked_at(grip[0], grip[1]), door);
    move_to(grip[0], grip[1]);
    button(1, true);
    ASSERT_TRUE(wait_for([&] { return selected() == door; }));
    move_to(grip[0], grip[1] + 1);
    ASSERT_TRUE(logged("start capture mode (object " + door->name));
    EXPECT_FALSE(can_undo()) << "moving a door records no undo state";
    std::this_thread::sleep_for(150ms);

    // Leftwards it would leave the carcass: it stays.
    const int drags = count_occurrences(log_text(), "drag object ");
    move_to(grip[0] - 40, grip[1] + 1);
    ASSERT_TRUE(logged("drag object ", drags + 1));
    EXPECT_EQ(bounds_of(door).left, d0.left);
    EXPECT_GE(bounds_of(door).left, in.left);
    // Rightwards it slides, level.
    move_to(grip[0] + 40, grip[1] - 20);
    ASSERT_TRUE(wait_for([&] { return bounds_of(door).left > d0.left + 10; }));
    EXPECT_EQ(bounds_of(door).bottom, d0.bottom);
    button(1, false);
    ASSERT_TRUE(logged("finish capture mode\n"));
}

TEST_F(SceneDragTest, ColourAndTextureDropsPaintTheDoorUnderThePointer) {
    locked([](SCENEVIEW& v) { v.project()->wardrobe().layout_doors(2, 0); });
    const Box first = bounds_of(first_of(TESS_KIND_DOOR));
    const auto [door_x, door_y] = window_point((first.left + first.right) / 2, (first.top + first.bottom) / 2);
    // The door under that point (after an undo state is recorded, the copy of it).
    auto door = [&] { return picked_at(door_x, door_y); };
    ASSERT_NE(door(), nullptr);
    ASSERT_EQ(door()->kind, TESS_KIND_DOOR);

    // Dropped off the doors, a colour changes nothing; the host still hears that the drop ended.
    host_.clear();
    press_outside();
    scene_start_dragdrop_color(scene_, 0x0000FF);
    ASSERT_TRUE(logged("setcapture\n"));
    move_to(2, 2);
    button(1, false);
    ASSERT_TRUE(host_.received(5));
    EXPECT_FALSE(can_undo());

    // Red in the low byte: 0x0000FF is red.
    press_outside();
    scene_start_dragdrop_color(scene_, 0x0000FF);
    ASSERT_TRUE(logged("setcapture\n", 2));
    move_to(door_x, door_y);
    ASSERT_TRUE(wait_for([&] { return locked([](SCENEVIEW& v) { return v.project()->wardrobe().highlighted; }) == door(); }));
    button(1, false);
    ASSERT_TRUE(logged("dragdrop color completed\n"));
    const auto colour = locked([&](SCENEVIEW&) { return door()->geometry()->color; });
    EXPECT_FLOAT_EQ(colour[0], 1);
    EXPECT_FLOAT_EQ(colour[1], 0);
    EXPECT_FLOAT_EQ(colour[2], 0);
    EXPECT_TRUE(can_undo()) << "the drop is undoable";

    // A texture with scale 0 covers the door once.
    TempDir folder;
    const std::string image = folder.file("oak.png");
    write_file(image, solid_png(4, 4, {150, 100, 50, 255}));
    const std::u16string wide(image.begin(), image.end());
    const tess_texture texture = project_load_texture(project_, wide.c_str(), static_cast<int>(wide.size()), 1.0);
    ASSERT_NE(texture, 0);
    host_.clear();
    press_outside();
    scene_start_dragdrop_texture(scene_, texture, 0);
    ASSERT_TRUE(logged("setcapture\n", 3));
    move_to(door_x, door_y);
    EXPECT_TRUE(host_.received(4)) << "the host hears the texture moving over the scene";
    button(1, false);
    ASSERT_TRUE(logged("dragdrop texture completed\n"));
    EXPECT_TRUE(host_.received(5));
    locked([&](SCENEVIEW&) {
        const Box b = door()->bounds;
        const TEXTURE_BINDING* applied = door()->geometry()->texture();
        ASSERT_NE(applied, nullptr);
        ASSERT_NE(applied->texture, nullptr);
        EXPECT_DOUBLE_EQ(applied->scale_x, 1 / (b.right - b.left));
        EXPECT_DOUBLE_EQ(applied->scale_y, 1 / (b.top - b.bottom));
    });
    double sx = 0, sy = 0;
    texture_get_scale(texture, &sx, &sy);
    EXPECT_EQ(sx, 1.0) << "the host's own binding keeps its scale";
}

TEST_F(SceneDragTest, APointerGrabTheHostStillHoldsIsLogged) {
    // The host's own widget keeps the pointer: the scene cannot take it for the drag.
    const Window widget = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 20, 20, 0, 0, 0);
    XMapWindow(display_, widget);
    XSync(display_, False);
    ASSERT_EQ(XGrabPointer(display_, widget, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime),
              GrabSuccess);
    XSync(display_, False);
    scene_start_dragdrop_color(scene_, 0xFF);
    EXPECT_TRUE(logged("захват указателя не удался ("));
    XUngrabPointer(display_, CurrentTime);
    XDestroyWindow(display_, widget);
    XSync(display_, False);
}

TEST_F(SceneDragTest, TheRightButtonTurnsTheWheelZoomsAndADoubleRightClickResets) {
    using View = decltype(std::declval<CAMERA>().view);
    auto view = [&] { return locked([](SCENEVIEW& v) { return v.camera().view; }); };
    const View start = view();
    move_to(320, 240);
    button(3, true);
    move_to(380, 240);
    move_to(420, 250);
    button(3, false);
    ASSERT_TRUE(wait_for([&] { return view() != start; })) << "a right drag turns the camera";
    // The camera turns while the button is still down; the release ends the turn.
    EXPECT_TRUE(wait_for([&] { return !locked([](SCENEVIEW& v) { return v.controller()->active; }); }));

    const View turned = view();
    button(4, true);
    button(4, false);
    ASSERT_TRUE(wait_for([&] { return view() != turned; })) << "the wheel zooms";

    std::this_thread::sleep_for(350ms);  // the earlier releases are too old to pair with the next two
    double_click(3);
    ASSERT_TRUE(wait_for([&] { return view() == start; })) << "a double right click resets the camera";

    // Ctrl+F9 shows the scene's frame (the scene has the focus after a click).
    click(2, 2);
    ASSERT_TRUE(logged("select none\n"));
    const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
    XTestFakeKeyEvent(display_, control, True, 0);
    key(XK_F9);
    XTestFakeKeyEvent(display_, control, False, 0);
    XSync(display_, False);
    EXPECT_TRUE(wait_for([&] { return locked([](SCENEVIEW& v) { return v.frame_visible(); }); }));
}

}  // namespace
}  // namespace tess::test
