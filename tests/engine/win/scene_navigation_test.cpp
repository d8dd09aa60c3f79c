// Finding one's way in a scene with real X input: the middle button pans, Home fits the whole
// wardrobe into the picture, the keys 1, 7 and 3 turn to the front, top and three-quarter views,
// the right-button orbit turns half a turn across the window's width and never takes the eye
// into the carcass; the same views through the C interface. Pictures are window-sized snapshots.
#include "engine/win/scene_input_fixture.h"

#include <X11/keysym.h>

#include <string>
#include <thread>
#include <tuple>

namespace tess::test {
namespace {

class SceneNavigationTest : public SceneInputTest {
protected:
    // Pixels on the picture's border (two pixels deep) that are not background.
    static int border_model_pixels(const Picture& p) {
        const auto model = [](const Rgb& c) { return !is_background(c); };
        return p.count(0, 0, p.width, 2, model) + p.count(0, p.height - 2, p.width, p.height, model) +
               p.count(0, 2, 2, p.height - 2, model) + p.count(p.width - 2, 2, p.width, p.height - 2, model);
    }
    static int model_pixels(const Picture& p) {
        return p.count(0, 0, p.width, p.height, [](const Rgb& c) { return !is_background(c); });
    }
    // The whole carcass inside the picture: background all round, and a good part of it drawn.
    void expect_fitted(const std::string& what) {
        const Picture p = shoot();
        ASSERT_GT(p.width, 0);
        EXPECT_EQ(border_model_pixels(p), 0) << what << ": the border shows only background";
        EXPECT_GT(model_pixels(p), p.width * p.height / 10) << what << ": the wardrobe is drawn";
    }
    // What the camera shows: view and projection.
    std::pair<Matrix, Matrix> view_matrix() {
        return locked([](SCENEVIEW& v) { return std::make_pair(v.camera().view, v.camera().projection); });
    }
    // Wheel notches (positive: away from the user, nearer).
    void wheel(int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            button(notches > 0 ? 4 : 5, true);
            button(notches > 0 ? 4 : 5, false);
        }
    }
    // Zooms in until the picture is cut at its borders.
    void zoom_in_until_cut() {
        move_to(320, 240);
        wheel(12);
        ASSERT_TRUE(wait_for([&] { return border_model_pixels(shoot()) > 0; }))
            << "zoomed in, the wardrobe reaches the border";
        settle_view();
    }
    // Waits until the view stays the same for a while: the input sent before has been handled
    // (on a loaded machine the wheel's last notches may come well after its first).
    void settle_view() {
        auto last = view_matrix();
        wait_for([&] {
            std::this_thread::sleep_for(150ms);
            const auto now = view_matrix();
            const bool same = now == last;
            last = now;
            return same;
        });
    }
    // The key changes the camera (the scene has the focus after a click into it).
    void press_view_key(KeySym keysym) {
        settle_view();
        const auto before = view_matrix();
        key(keysym);
        ASSERT_TRUE(wait_for([&] { return view_matrix() != before; })) << XKeysymToString(keysym);
    }
    bool eye_inside_bounds() {
        return locked([](SCENEVIEW& v) {
            const Bounds& b = v.camera().bounds;
            const Vec3f& e = v.camera().eye;
            return e[0] > b[0] && e[0] < b[3] && e[1] > b[1] && e[1] < b[4] && e[2] > b[2] && e[2] < b[5];
        });
    }
};

TEST_F(SceneNavigationTest, MiddleDragMovesThePictureWithThePointer) {
    const auto point_at = [&] { return where({0, 0, static_cast<float>(-project().wardrobe().door_depth)}); };
    const std::array<double, 2> start = point_at();
    const float yaw = locked([](SCENEVIEW& v) { return v.free_camera().yaw; });
    move_to(320, 240);
    button(2, true);
    move_to(360, 260);
    move_to(400, 290);
    button(2, false);
    ASSERT_TRUE(wait_for([&] { return std::abs(point_at()[0] - start[0] - 80) < 6; })) << "follows to the right";
    const std::array<double, 2> moved = point_at();
    EXPECT_NEAR(moved[1] - start[1], 50, 6) << "and down";
    EXPECT_EQ(locked([](SCENEVIEW& v) { return v.free_camera().yaw; }), yaw) << "a pan does not turn";
    EXPECT_FALSE(locked([](SCENEVIEW& v) { return v.controller()->active; })) << "nor start an orbit";
    // The pan survives the next zoom (no scroll bars hold it back).
    wheel(1);
    std::this_thread::sleep_for(200ms);
    EXPECT_NE(locked([](SCENEVIEW& v) { return v.camera().pan; }), (std::array<float, 2>{0, 0}));
}

TEST_F(SceneNavigationTest, HomeFitsTheWholeWardrobeAfterZoomAndPan) {
    ASSERT_NO_FATAL_FAILURE(zoom_in_until_cut());
    const auto pan = [&] { return locked([](SCENEVIEW& v) { return v.camera().pan; }); };
    button(2, true);
    move_to(200, 150);
    button(2, false);
    // The pan has been handled before the key, or its change of view would pass for the key's.
    ASSERT_TRUE(wait_for([&] { return pan() != std::array<float, 2>{0, 0}; })) << "the middle drag pans";
    click(320, 240);  // the focus, for the key
    ASSERT_NO_FATAL_FAILURE(press_view_key(XK_Home));
    EXPECT_TRUE(wait_for([&] { return pan() == std::array<float, 2>{0, 0}; })) << "Home takes the pan back";
    expect_fitted("Home");
    // From a turned camera Home keeps the direction and still fits.
    move_to(320, 240);
    button(3, true);
    move_to(200, 220);
    move_to(100, 200);
    button(3, false);
    ASSERT_TRUE(wait_for([&] { return locked([](SCENEVIEW& v) { return v.free_camera().yaw; }) > 20; }));
    ASSERT_NO_FATAL_FAILURE(zoom_in_until_cut());
    const float yaw = locked([](SCENEVIEW& v) { return v.free_camera().yaw; });
    ASSERT_NO_FATAL_FAILURE(press_view_key(XK_Home));
    EXPECT_EQ(locked([](SCENEVIEW& v) { return v.free_camera().yaw; }), yaw);
    expect_fitted("Home, turned");
}

TEST_F(SceneNavigationTest, ViewKeysTurnToFrontTopAndThreeQuarterAndFit) {
    const struct {
        KeySym key;
        float yaw;
        const char* name;
    } cases[] = {{XK_7, 180, "top"}, {XK_3, 35, "three-quarter"}, {XK_KP_1, 0, "front (keypad)"}, {XK_1, 0, "front"}};
    click(320, 240);
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(zoom_in_until_cut()) << c.name;
        ASSERT_NO_FATAL_FAILURE(press_view_key(c.key));
        const auto [yaw, eye, bounds] = locked([](SCENEVIEW& v) {
            return std::make_tuple(v.free_camera().yaw, v.camera().eye, v.camera().bounds);
        });
        EXPECT_FLOAT_EQ(yaw, c.yaw) << c.name;
        const double centre_x = (bounds[0] + bounds[3]) / 2, centre_y = (bounds[1] + bounds[4]) / 2;
        const double centre_z = (bounds[2] + bounds[5]) / 2;
        if (c.key == XK_7) {
            EXPECT_GT(eye[1], bounds[4]) << "above the wardrobe";
            EXPECT_NEAR(eye[0], centre_x, 1);
            EXPECT_NEAR(eye[2], centre_z, 2) << "straight over its middle";
            // The front at the bottom of the picture: a point at the front projects lower.
            const auto front = where({0, 0, 0}), back = where({0, 0, static_cast<float>(bounds[2])});
            EXPECT_GT(front[1], back[1] + 20);
        } else if (c.key == XK_3) {
            EXPECT_GT(eye[0], bounds[3]) << "right of the wardrobe";
            EXPECT_GT(eye[1], centre_y + 100) << "and above its middle";
        } else {
            EXPECT_NEAR(eye[0], centre_x, 1);
            EXPECT_NEAR(eye[1], centre_y, 1);
        }
        expect_fitted(c.name);
    }
}

TEST_F(SceneNavigationTest, ARightDragAcrossTheWindowTurnsHalfATurnAndTheEyeStaysOutside) {
    // Across half the width: a quarter turn (the eye swings to the left of the wardrobe).
    move_to(160, 240);
    button(3, true);
    for (int x = 200; x <= 480; x += 40) move_to(x, 240);
    button(3, false);
    const auto yaw = [&] { return locked([](SCENEVIEW& v) { return v.free_camera().yaw; }); };
    EXPECT_TRUE(wait_for([&] { return yaw() < -85; })) << yaw();
    std::this_thread::sleep_for(200ms);
    EXPECT_NEAR(yaw(), -90, 2);
    // Zoomed in as far as the wheel goes, from the side: the eye stops outside the carcass.
    move_to(320, 240);
    wheel(60);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(eye_inside_bounds());
    const double clearance = locked([](SCENEVIEW& v) { return v.free_camera().clearance(); });
    EXPECT_GE(locked([](SCENEVIEW& v) { return v.free_camera().distance; }), clearance);
    EXPECT_GT(clearance, 1000) << "half the width and more, beyond the minimum distance";
    // The speed follows the window: in a window half as wide the same turn takes half the drag.
    ASSERT_NO_FATAL_FAILURE(resize_scene(320, 240));
    EXPECT_FLOAT_EQ(locked([](SCENEVIEW& v) { return v.free_camera().degrees_per_pixel; }), 180.0f / 320);
}

TEST_F(SceneNavigationTest, ViewsThroughTheInterface) {
    EXPECT_EQ(scene_set_view_preset(scene_, 7), 0);
    EXPECT_EQ(scene_set_view_preset(scene_, -1), 0);
    EXPECT_EQ(scene_set_view_preset(0, TESS_VIEW_PRESET_TOP), 0);
    scene_fit_view(0);  // does nothing

    // The orthographic camera fits its front view; the top view takes the free camera.
    scene_set_cameramode(scene_, TESS_CAMERA_ORTHOGRAPHIC);
    zoom_in_until_cut();
    scene_fit_view(scene_);
    expect_fitted("orthographic, fitted");
    EXPECT_EQ(scene_set_view_preset(scene_, TESS_VIEW_PRESET_FRONT), 1);
    EXPECT_NE(locked([](SCENEVIEW& v) { return v.controller(); }), &view_->free_camera());
    EXPECT_EQ(scene_set_view_preset(scene_, TESS_VIEW_PRESET_TOP), 1);
    EXPECT_EQ(locked([](SCENEVIEW& v) { return v.controller(); }), &view_->free_camera());
    expect_fitted("top");
    EXPECT_EQ(scene_set_view_preset(scene_, TESS_VIEW_PRESET_THREE_QUARTER), 1);
    EXPECT_FLOAT_EQ(locked([](SCENEVIEW& v) { return v.free_camera().yaw; }), 35);
    // A wide, low window fits by the height, a tall narrow one by the width.
    for (const auto& size : {std::array<int, 2>{600, 200}, std::array<int, 2>{200, 450}}) {
        ASSERT_NO_FATAL_FAILURE(resize_scene(size[0], size[1]));
        scene_fit_view(scene_);
        expect_fitted(std::to_string(size[0]) + " x " + std::to_string(size[1]));
    }
}

}  // namespace
}  // namespace tess::test
