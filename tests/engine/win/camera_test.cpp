// Camera mathematics without a window: the standard matrices, fitting, zoom and yaw clamps, the
// orthographic window, scroll-bar ranges and panning, the pick ray and the scene bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "win/camera.h"
#include "win/controller_freecam.h"
#include "win/controller_orthocam.h"
#include "win/scene_scroll.h"
#include "win/sceneview.h"

namespace tess::test {
namespace {

constexpr double kTanHalfFov = 0.41421356237309503;  // tan(22.5°)

// A free camera set up the way a scene resets it: attached, reset, sized, then fitted.
struct FreeRig {
    explicit FreeRig(int width = 800, int height = 600, const Bounds& bounds = scene_bounds(2000, 2400, 600, 0, 0)) {
        camera.bounds = bounds;
        controller.configure(CONTROLLER_SETTINGS{});
        controller.min_distance = 1000;
        controller.height_limit = 2000;
        controller.attach(camera);
        controller.reset();
        camera.set_viewport_size(width, height);
        controller.fit_bounds(camera.bounds);
    }
    CAMERA camera;
    CONTROLLER_FREECAM_EX controller;
};

struct OrthoRig {
    explicit OrthoRig(int width = 800, int height = 600) {
        camera.bounds = scene_bounds(2000, 2400, 600, 0, 0);
        controller.configure(CONTROLLER_SETTINGS{});
        controller.attach(camera);
        controller.reset();
        camera.set_viewport_size(width, height);
        controller.fit_bounds(camera.bounds);
    }
    CAMERA camera;
    CONTROLLER_ORTHOCAM controller;
};

TEST(CameraMatrices, PerspectiveAndOrthographicAreTheStandardOnes) {
    const Matrix p = perspective_matrix(45, 2, 10, 1000);
    EXPECT_NEAR(p[5], 1 / kTanHalfFov, 1e-5);
    EXPECT_NEAR(p[0], 1 / kTanHalfFov / 2, 1e-5);
    EXPECT_NEAR(p[10], -1010.0 / 990.0, 1e-6);
    EXPECT_FLOAT_EQ(p[11], -1);
    EXPECT_NEAR(p[14], -2 * 1000 * 10 / 990.0, 1e-4);
    EXPECT_FLOAT_EQ(p[15], 0);

    const Matrix o = ortho_matrix(-2000, 2000, -1500, 1500, 500, 20000);
    EXPECT_FLOAT_EQ(o[0], 2.0f / 4000);
    EXPECT_FLOAT_EQ(o[5], 2.0f / 3000);
    EXPECT_FLOAT_EQ(o[10], -2.0f / 19500);
    EXPECT_FLOAT_EQ(o[14], -20500.0f / 19500);
    EXPECT_FLOAT_EQ(o[12], 0);
    EXPECT_FLOAT_EQ(o[15], 1);
}

TEST(CameraMatrices, LookAtPutsTheTargetStraightAheadAndPanShiftsAlongCameraAxes) {
    CAMERA camera;
    camera.set_eye({1000, 500, 3000});
    camera.look_at({0, 0, 0});
    const auto ahead = transform_point(camera.view, 0, 0, 0);
    EXPECT_NEAR(ahead[0], 0, 1e-3);
    EXPECT_NEAR(ahead[1], 0, 1e-3);
    EXPECT_NEAR(ahead[2], -std::sqrt(1000.0 * 1000 + 500 * 500 + 3000 * 3000), 1e-2);

    // A pan of 100 to the right: eye and target move together, so the old target sits 100 mm to the
    // left of the line of sight and the eye moved 100 mm along the camera's x axis.
    CAMERA panned;
    panned.pan = {100, -40};
    panned.set_eye({1000, 500, 3000});
    panned.look_at({0, 0, 0});
    const auto seen = transform_point(panned.view, 0, 0, 0);
    EXPECT_NEAR(seen[0], -100, 1e-2);
    EXPECT_NEAR(seen[1], 40, 1e-2);
    const float moved = std::hypot(panned.eye[0] - 1000, panned.eye[1] - 500, panned.eye[2] - 3000);
    EXPECT_NEAR(moved, std::hypot(100.0, 40.0), 1e-2);
}

TEST(SceneBounds, FollowTheCarcassAndItsSideSections) {
    const Bounds b = scene_bounds(2000, 2400, 600, 0, 0);
    const Bounds expected{-1300, -1500, -650, 1300, 1500, 0};
    for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(b[i], expected[i]) << i;
    const Bounds sections = scene_bounds(3000, 2000, 600, 500, 400);
    EXPECT_FLOAT_EQ(sections[0], -1500 - 800);
    EXPECT_FLOAT_EQ(sections[3], 1500 + 700);
}

TEST(FreeCamera, FitsTheBoundsByTheTighterAxisAndNotBelowTheMinimum) {
    struct Case {
        int width, height;
        Bounds bounds;
        double distance;
    };
    const Bounds tall = scene_bounds(2000, 2400, 600, 0, 0);  // half extents 1300 x 1500
    const Case cases[] = {
        {800, 600, tall, 1500 / kTanHalfFov},                     // wide viewport: the height decides
        {400, 600, tall, 1300 / kTanHalfFov / (400.0 / 600.0)},   // narrow viewport: the width decides
        {800, 600, {-100, -100, -10, 100, 100, 0}, 1000},         // small bounds: the minimum distance
    };
    for (const Case& c : cases) {
        FreeRig rig(c.width, c.height, c.bounds);
        EXPECT_NEAR(rig.controller.distance, c.distance, 0.05) << c.width << "x" << c.height;
        // The eye looks at the bounds' centre from in front of it.
        const auto centre = rig.camera.project({(c.bounds[0] + c.bounds[3]) / 2, (c.bounds[1] + c.bounds[4]) / 2,
                                                (c.bounds[2] + c.bounds[5]) / 2});
        EXPECT_NEAR(centre[0], c.width / 2.0, 0.01);
        EXPECT_NEAR(centre[1], c.height / 2.0, 0.01);
        EXPECT_NEAR(rig.camera.eye[2], c.distance, 0.05);
    }
    // Fitted to the wider axis, the bounds' top edge lies on the viewport's top edge.
    FreeRig rig(800, 600, tall);
    const double front_top = rig.camera.project({0, 1500, 0})[1];  // the door plane lies at `distance`
    EXPECT_NEAR(front_top, 0, 0.5);
}

TEST(FreeCamera, ZoomStepsAndStopsAtTheLimits) {
    FreeRig rig;
    rig.controller.distance = 1050;
    rig.controller.zoom(-120);  // the wheel turned away from the user
    EXPECT_FLOAT_EQ(rig.controller.distance, 1000);
    rig.controller.zoom(-120);
    EXPECT_FLOAT_EQ(rig.controller.distance, 1000);
    rig.controller.zoom(+1);  // only the sign counts
    EXPECT_FLOAT_EQ(rig.controller.distance, 1100);
    rig.controller.distance = 7950;
    rig.controller.zoom(+120);
    EXPECT_FLOAT_EQ(rig.controller.distance, 8000);
    rig.controller.zoom(+120);
    EXPECT_FLOAT_EQ(rig.controller.distance, 8000);
    EXPECT_NEAR(rig.camera.eye[2], 8000, 0.5) << "the view follows the zoom";
}

TEST(FreeCamera, DragTurnsTheYawWithinHalfATurnAndKeepsTheHeightLimit) {
    FreeRig rig(720, 500);
    // Half a turn for a drag across the viewport; the whole turn of old when so configured.
    EXPECT_FLOAT_EQ(rig.controller.degrees_per_pixel, 0.25f);
    rig.controller.degrees_per_width = 360;
    rig.controller.update_projection();
    EXPECT_FLOAT_EQ(rig.controller.degrees_per_pixel, 0.5f);
    rig.controller.last_mouse = {300, 200};
    rig.controller.drag(290, 200);  // 10 pixels to the left
    EXPECT_FLOAT_EQ(rig.controller.yaw, 5);
    EXPECT_GT(rig.camera.eye[0], 0) << "the eye swings to the right of the centre";
    rig.controller.drag(-1000, 200);
    EXPECT_FLOAT_EQ(rig.controller.yaw, 180);
    rig.controller.drag(-2000, 200);
    EXPECT_FLOAT_EQ(rig.controller.yaw, 180);
    rig.controller.drag(5000, 200);
    EXPECT_FLOAT_EQ(rig.controller.yaw, -180);

    rig.controller.drag(5000, 205);  // 5 pixels down: 50 mm up
    EXPECT_FLOAT_EQ(rig.camera.eye[1], 50);
    rig.controller.drag(5000, 2000);
    EXPECT_FLOAT_EQ(rig.camera.eye[1], 2000) << "within the height limit of the start";
    rig.controller.drag(5000, -5000);
    EXPECT_FLOAT_EQ(rig.camera.eye[1], -2000);
}

TEST(FreeCamera, TheEyeNeverEntersTheBoundsWhateverTheYaw) {
    for (const float yaw : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, -60.0f, -90.0f}) {
        FreeRig rig(800, 600, scene_bounds(3000, 2000, 600, 500, 0));
        rig.controller.yaw = yaw;
        rig.controller.distance = 1;  // as near as anything could ask
        rig.controller.update_view();
        const Bounds& b = rig.camera.bounds;
        const Vec3f& e = rig.camera.eye;
        const bool inside = e[0] > b[0] - 99 && e[0] < b[3] + 99 && e[2] > b[2] - 99 && e[2] < b[5] + 99;
        EXPECT_FALSE(inside) << "yaw " << yaw << ": eye " << e[0] << ", " << e[2];
        EXPECT_NEAR(rig.controller.distance, rig.controller.clearance(), 0.01) << "no farther than needed";
    }
    // Above the bounds the eye may come as near as it likes.
    FreeRig rig;
    rig.controller.set_direction(0, 90);
    EXPECT_EQ(rig.controller.clearance(), 0);
}

TEST(FreeCamera, ProjectionPlanesHugTheBoundsAndViewExtentMatchesTheFrustum) {
    FreeRig rig;
    const double d = rig.controller.distance;
    // Eye on the z axis: the nearest corners are at the door plane, the farthest 650 mm behind it.
    EXPECT_NEAR(rig.controller.near, d - 10, 0.05);
    EXPECT_NEAR(rig.controller.far, d + 650 + 50, 0.05);
    const auto [width, height] = rig.controller.view_extent();
    EXPECT_NEAR(height, 2 * kTanHalfFov * d, 0.01);
    EXPECT_NEAR(width, height * 800 / 600, 0.01);
}

TEST(OrthoCamera, WindowWidensToTheViewportAndZoomIsClamped) {
    OrthoRig rig;  // bounds 2600 x 3000 in an 800 x 600 viewport: the height decides
    const Matrix& p = rig.camera.projection;
    EXPECT_FLOAT_EQ(p[5], 2.0f / 3000);          // top 1500 .. bottom -1500
    EXPECT_FLOAT_EQ(p[0], 2.0f / 4000);          // 3000 * 800 / 600 wide, centred on 0
    EXPECT_NEAR(p[12], 0, 1e-7);
    EXPECT_NEAR(rig.controller.units_per_pixel[0], 2600.0 / 800, 1e-9);
    EXPECT_NEAR(rig.controller.units_per_pixel[1], 3000.0 / 600, 1e-9);
    const auto [width, height] = rig.controller.view_extent();
    EXPECT_NEAR(width, 4000, 1e-3);
    EXPECT_NEAR(height, 3000, 1e-3);

    OrthoRig tall(300, 600);  // the width decides: 2600 wide, 5200 high
    EXPECT_FLOAT_EQ(tall.camera.projection[0], 2.0f / 2600);
    EXPECT_FLOAT_EQ(tall.camera.projection[5], 2.0f / 5200);

    for (int i = 0; i < 30; ++i) rig.controller.zoom(-1);
    EXPECT_NEAR(rig.controller.zoom_factor, 0.1, 1e-9);
    EXPECT_NEAR(rig.camera.projection[5], 2.0 / 300, 1e-6);
    for (int i = 0; i < 30; ++i) rig.controller.zoom(+1);
    EXPECT_NEAR(rig.controller.zoom_factor, 2, 1e-9);
}

TEST(OrthoCamera, DragMovesTheViewWithThePointer) {
    OrthoRig rig;
    rig.controller.last_mouse = {100, 100};
    const auto before = rig.camera.project({0, 0, 0});
    rig.controller.drag(140, 90);
    const auto after = rig.camera.project({0, 0, 0});
    EXPECT_NEAR(after[0] - before[0], 40 * (2600.0 / 800) / (4000.0 / 800), 1e-3);
    EXPECT_NEAR(after[1] - before[1], -10 * (3000.0 / 600) / (3000.0 / 600), 1e-3);
}

TEST(ScrollPanning, RangesFollowTheBoundsAndPagesTheExtent) {
    const Bounds b = scene_bounds(2000, 2400, 600, 0, 0);  // 2600 x 3000
    const ScrollModel s = scroll_for_pan(b, 1000, 800, {0, 0});
    EXPECT_DOUBLE_EQ(s.axis(true).min, -1300);
    EXPECT_DOUBLE_EQ(s.axis(true).max, 1300);
    EXPECT_DOUBLE_EQ(s.axis(true).page, 1000);
    EXPECT_DOUBLE_EQ(s.axis(false).min, -1500);
    EXPECT_DOUBLE_EQ(s.axis(false).page, 800);
    EXPECT_DOUBLE_EQ(s.axis(true).pos, -500);
    EXPECT_DOUBLE_EQ(s.axis(false).pos, -400);
    const auto pan = pan_for_scroll(s);
    EXPECT_FLOAT_EQ(pan[0], 0);
    EXPECT_FLOAT_EQ(pan[1], 0);

    // A view wider than the bounds disables the bar and drops its pan.
    const ScrollModel wide = scroll_for_pan(b, 3000, 800, {250, 120});
    EXPECT_FALSE(wide.axis(true).enabled);
    EXPECT_FLOAT_EQ(pan_for_scroll(wide)[0], 0);
    EXPECT_FLOAT_EQ(pan_for_scroll(wide)[1], 120);
}

TEST(ScrollPanning, ZoomingInWhilePannedKeepsThePanAndPanIsClampedToTheRange) {
    const Bounds b = scene_bounds(2000, 2400, 600, 0, 0);
    const std::array<float, 2> pan{300, -200};
    const auto before = pan_for_scroll(scroll_for_pan(b, 1500, 1100, pan));
    const auto zoomed = pan_for_scroll(scroll_for_pan(b, 1200, 880, before));
    EXPECT_FLOAT_EQ(before[0], 300);
    EXPECT_FLOAT_EQ(before[1], -200);
    EXPECT_FLOAT_EQ(zoomed[0], 300);
    EXPECT_FLOAT_EQ(zoomed[1], -200);

    // Far beyond the right edge: the bar stops at max - page + 1.
    const ScrollModel far = scroll_for_pan(b, 1000, 800, {5000, 0});
    EXPECT_DOUBLE_EQ(far.axis(true).pos, 1300 - 1000 + 1);
    EXPECT_FLOAT_EQ(pan_for_scroll(far)[0], 801);
    // The vertical bar grows downwards: a position below the middle pans down.
    ScrollModel moved = scroll_for_pan(b, 1000, 800, {0, 0});
    moved.set_pos(moved.axis(true).pos, moved.axis(false).pos + 100);
    EXPECT_FLOAT_EQ(pan_for_scroll(moved)[1], -100);
}

TEST(PickRay, RunsThroughThePointThatProjectsThere) {
    FreeRig rig(800, 600);
    rig.controller.last_mouse = {0, 0};
    rig.controller.drag(-40, 30);  // an oblique view
    const Vec3f points[] = {{0, 0, 0}, {-900, 1100, -600}, {1000, -1000, -300}};
    for (const Vec3f& p : points) {
        const auto at = rig.camera.project(p);
        const PICK_RAY ray = rig.camera.pick_ray(at[0], at[1]);
        // Distance from p to the ray's line.
        const double v[3] = {p[0] - ray.origin[0], p[1] - ray.origin[1], p[2] - ray.origin[2]};
        const auto& d = ray.direction;
        const double c[3] = {v[1] * d[2] - v[2] * d[1], v[2] * d[0] - v[0] * d[2], v[0] * d[1] - v[1] * d[0]};
        const double distance = std::hypot(c[0], c[1], c[2]) / std::hypot(d[0], d[1], d[2]);
        EXPECT_LT(distance, 0.5) << p[0] << ", " << p[1] << ", " << p[2];
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ray.sign[i], d[i] < 0 ? 1 : 0);
            EXPECT_NEAR(ray.inverse[i] * d[i], 1, 1e-9);
        }
    }
    // Through the middle of the viewport the ray points into the screen at the bounds' centre.
    FreeRig straight(800, 600);
    const PICK_RAY ray = straight.camera.pick_ray(400, 300);
    EXPECT_LT(ray.direction[2], 0);
    EXPECT_NEAR(ray.direction[0] / ray.direction[2], 0, 1e-6);
    EXPECT_NEAR(ray.direction[1] / ray.direction[2], 0, 1e-6);
}

TEST(SelectionPulse, SwingsBetweenRedGreenMixes) {
    float lowest = 1, highest = 0;
    for (int tick = 0; tick < 100; ++tick) {
        const Rgba c = selection_pulse_color(tick);
        EXPECT_FLOAT_EQ(c[0] + c[1], 1);
        EXPECT_FLOAT_EQ(c[2], 0);
        EXPECT_FLOAT_EQ(c[3], 0.7f);
        lowest = std::min(lowest, c[0]);
        highest = std::max(highest, c[0]);
    }
    EXPECT_NEAR(lowest, 0.4, 0.01);
    EXPECT_NEAR(highest, 0.4 + 1.0 / 3, 0.01);
}

}  // namespace
}  // namespace tess::test
