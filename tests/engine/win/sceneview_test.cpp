// Scene views on a real X server with Mesa OpenGL: the view-related exports and their defaults,
// the scene bounds after view refreshes, camera switching, and what the frames show, checked on
// window-sized snapshots: the carcass where the camera puts it, the four view modes, hidden doors
// and the dimension labels.
#include "engine/win/sceneview_fixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "base/text.h"
#include "model/wall.h"
#include "engine/model/wardrobe_fixture.h"

namespace tess::test {
namespace {

// A 24-bit BMP of size × size pixels: a checkerboard of blue and yellow squares of `square` pixels.
std::string checkerboard_bmp(int size, int square) {
    const int row_bytes = (size * 3 + 3) / 4 * 4;
    const int image_bytes = row_bytes * size;
    std::string bmp(54 + static_cast<size_t>(image_bytes), '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, static_cast<uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(size));
    put32(22, static_cast<uint32_t>(size));
    bmp[26] = 1;   // planes
    bmp[28] = 24;  // bits per pixel
    put32(34, static_cast<uint32_t>(image_bytes));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool blue = ((x / square) + (y / square)) % 2 == 0;
            const size_t at = 54 + static_cast<size_t>(y) * row_bytes + static_cast<size_t>(x) * 3;
            bmp[at] = static_cast<char>(blue ? 255 : 0);       // blue
            bmp[at + 1] = static_cast<char>(blue ? 0 : 255);   // green
            bmp[at + 2] = static_cast<char>(blue ? 0 : 255);   // red
        }
    return bmp;
}

bool is_yellow(const Rgb& c) { return c[0] > c[2] + 60 && c[1] > c[2] + 60; }
bool is_blue(const Rgb& c) { return dominated_by(c, 2); }
bool is_label(const Rgb& c) { return c[0] > 180 && c[1] > 180 && c[2] > 60 && c[2] < 180; }

class SceneViewTest : public SceneTest {
protected:
    // The picture rectangle (x0, y0, x1, y1; pixels, y from the top) of a world rectangle in the
    // plane z, as the camera shows it in a window-sized snapshot.
    std::array<int, 4> rect_of(double left, double top, double right, double bottom, double z) {
        const auto a = where({static_cast<float>(left), static_cast<float>(top), static_cast<float>(z)});
        const auto b = where({static_cast<float>(right), static_cast<float>(bottom), static_cast<float>(z)});
        return {static_cast<int>(std::ceil(std::min(a[0], b[0]))), static_cast<int>(std::ceil(std::min(a[1], b[1]))),
                static_cast<int>(std::floor(std::max(a[0], b[0]))), static_cast<int>(std::floor(std::max(a[1], b[1])))};
    }
    // The middle half of the back panel, seen through the open front.
    std::array<int, 4> back_region() {
        const WARDROBE& w = project().wardrobe();
        return rect_of(-w.width / 4, w.height / 4, w.width / 4, -w.height / 4, -w.depth);
    }
    int count(const Picture& p, const std::array<int, 4>& r, const std::function<bool(const Rgb&)>& test) {
        return p.count(r[0], r[1], r[2], r[3], test);
    }
    static int area(const std::array<int, 4>& r) { return (r[2] - r[0]) * (r[3] - r[1]); }
};

TEST_F(SceneViewTest, ViewExportsDefaultForUnknownScenesAndKeepWhatIsSet) {
    for (tess_scene unknown : {tess_scene{0}, tess_scene{12345}}) {
        EXPECT_EQ(scene_get_viewmode(unknown), -1);
        EXPECT_EQ(scene_get_measure_unit(unknown), -1);
        EXPECT_EQ(scene_get_dim_visible(unknown), 0);
        EXPECT_EQ(scene_take_shot(unknown), -1);
        EXPECT_EQ(scene_take_shot_ex(unknown, 10, 10), -1);
        int width = 7, height = 9;
        EXPECT_EQ(scene_acquire_shot_data(unknown, &width, &height, 1), nullptr);
        EXPECT_EQ(width, 7) << "nothing is written for an unknown scene";
        EXPECT_EQ(height, 9);
        scene_set_project(unknown, 0);
        scene_show_doors(unknown, 0);
        scene_set_viewmode(unknown, 2);
        scene_set_cameramode(unknown, 1);
        scene_camera_reset(unknown);
        scene_set_dim_visible(unknown, 0);
        scene_set_measure_unit(unknown, 2);
        scene_editor_enable(unknown, 0);
        scene_load_model_demo(unknown, u"x");
        scene_release_shot_data(unknown);
    }

    ASSERT_NO_FATAL_FAILURE(start(200, 150));
    EXPECT_EQ(scene_get_viewmode(scene_), TESS_VIEW_SKETCH);
    EXPECT_EQ(scene_get_dim_visible(scene_), 1);
    EXPECT_EQ(scene_get_measure_unit(scene_), TESS_UNIT_MILLIMETRES);
    EXPECT_TRUE(view_->show_doors());
    EXPECT_TRUE(view_->editor_enabled());
    scene_set_viewmode(scene_, TESS_VIEW_MATERIALS);
    scene_set_dim_visible(scene_, 0);
    scene_set_measure_unit(scene_, TESS_UNIT_INCHES);
    scene_show_doors(scene_, 0);
    scene_editor_enable(scene_, 0);
    EXPECT_EQ(scene_get_viewmode(scene_), TESS_VIEW_MATERIALS);
    EXPECT_EQ(scene_get_dim_visible(scene_), 0);
    EXPECT_EQ(scene_get_measure_unit(scene_), TESS_UNIT_INCHES);
    EXPECT_FALSE(view_->show_doors());
    EXPECT_FALSE(view_->editor_enabled());

    // A project the workspace does not own is refused; 0 detaches.
    scene_set_project(scene_, 999);
    EXPECT_EQ(view_->project(), &project());
    scene_set_project(scene_, 0);
    EXPECT_EQ(view_->project(), nullptr);
    EXPECT_TRUE(is_background(shoot().at(100, 75))) << "without a project only the background";
}

TEST_F(SceneViewTest, ViewRefreshesRefitTheSceneBoundsAndTheOrbitLimits) {
    ASSERT_NO_FATAL_FAILURE(start(200, 150));
    wardrobe_resize(project_, 2000, 2400, 16);  // view refresh 2; the default depth is 600
    locked([](SCENEVIEW& v) {
        const Bounds expected{-1300, -1500, -650, 1300, 1500, 0};
        for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(v.camera().bounds[i], expected[i]) << i;
        EXPECT_DOUBLE_EQ(v.free_camera().height_limit, 2000);
        EXPECT_DOUBLE_EQ(v.free_camera().min_distance, 1000);
    });
    wardrobe_create_leftside_ext(project_, 3, 400, 16);  // view refresh 3
    locked([](SCENEVIEW& v) { EXPECT_FLOAT_EQ(v.camera().bounds[0], -1000 - 400 - 300); });
    project_undo(project_);  // view refresh 5
    locked([](SCENEVIEW& v) { EXPECT_FLOAT_EQ(v.camera().bounds[0], -1300); });
}

TEST_F(SceneViewTest, CameraModeSwitchesTheControllerAndResetFitsTheWardrobe) {
    ASSERT_NO_FATAL_FAILURE(start(400, 300));
    const auto free_view = locked([](SCENEVIEW& v) {
        EXPECT_NE(dynamic_cast<const CONTROLLER_FREECAM_EX*>(v.controller()), nullptr);
        EXPECT_EQ(v.camera().controller, v.controller());
        return v.camera().view;
    });
    scene_set_cameramode(scene_, TESS_CAMERA_ORTHOGRAPHIC);
    locked([](SCENEVIEW& v) {
        const auto* ortho = dynamic_cast<const CONTROLLER_ORTHOCAM*>(v.controller());
        ASSERT_NE(ortho, nullptr);
        EXPECT_EQ(v.camera().controller, v.controller());
        // The orthographic window is the scene bounds' front rectangle.
        EXPECT_FLOAT_EQ(v.camera().ortho_window[0], v.camera().bounds[0]);
        EXPECT_FLOAT_EQ(v.camera().ortho_window[1], v.camera().bounds[4]);
    });
    scene_set_cameramode(scene_, TESS_CAMERA_FREE);
    locked([&](SCENEVIEW& v) {
        EXPECT_NE(dynamic_cast<const CONTROLLER_FREECAM_EX*>(v.controller()), nullptr);
        EXPECT_EQ(v.camera().view, free_view) << "switching back starts from the same fitted view";
    });
}

TEST_F(SceneViewTest, ColouredCarcassAppearsWhereTheCameraPutsIt) {
    ASSERT_NO_FATAL_FAILURE(start(800, 600));
    scene_set_viewmode(scene_, TESS_VIEW_MATERIALS);
    scene_set_dim_visible(scene_, 0);
    wardrobe_set_color(project_, 0xFF0000);     // body red
    wardrobe_set_color_bg(project_, 0x0000FF);  // back wall blue
    for (int mode : {TESS_CAMERA_FREE, TESS_CAMERA_ORTHOGRAPHIC}) {
        SCOPED_TRACE(mode);
        scene_set_cameramode(scene_, mode);
        const Picture p = shoot();
        ASSERT_EQ(p.width, 800);
        const WARDROBE& w = project().wardrobe();
        const double wall_inside = w.left_wall->bounds.right, top_front = w.top_wall->bounds.top;
        // The back wall fills the middle; the left wall's front edge and the top wall's front face
        // are red where the camera projects them; outside the carcass is background.
        const auto back = where({0, 0, static_cast<float>(-w.depth)});
        EXPECT_TRUE(is_blue(p.at(static_cast<int>(back[0]), static_cast<int>(back[1]))));
        const auto top = where({0, static_cast<float>(top_front - 8), 0});
        const Rgb top_pixel = p.at(static_cast<int>(top[0]), static_cast<int>(top[1]));
        EXPECT_TRUE(dominated_by(top_pixel, 0)) << top_pixel[0] << " " << top_pixel[1] << " " << top_pixel[2];
        const auto left_edge = where({static_cast<float>(wall_inside - 8), 0, 0});
        const Rgb left_pixel = p.at(static_cast<int>(left_edge[0]), static_cast<int>(left_edge[1]));
        EXPECT_TRUE(dominated_by(left_pixel, 0)) << left_pixel[0] << " " << left_pixel[1] << " " << left_pixel[2];
        const auto outside = where({static_cast<float>(-w.width / 2 - 150), static_cast<float>(w.height / 2 + 150), 0});
        ASSERT_TRUE(p.contains(outside[0], outside[1]));
        EXPECT_TRUE(is_background(p.at(static_cast<int>(outside[0]), static_cast<int>(outside[1]))));
    }
}

TEST_F(SceneViewTest, ViewModesShowLinesSketchOrMaterials) {
    ASSERT_NO_FATAL_FAILURE(start(800, 600));
    scene_set_dim_visible(scene_, 0);
    const std::string path = dir_.file("checker.bmp");
    write_file(path, checkerboard_bmp(64, 8));
    const std::u16string path16 = utf8_to_utf16(path);
    const tess_texture texture = project_load_texture(project_, path16.c_str(), static_cast<int>(path16.size()), 0.002);
    ASSERT_NE(texture, 0);
    wardrobe_set_texture_bg(project_, texture, 0.002);  // the back wall repeats the image every 500 mm
    const std::array<int, 4> back = back_region();
    ASSERT_GT(area(back), 10000);

    scene_set_viewmode(scene_, TESS_VIEW_MATERIALS);
    const Picture materials = shoot();
    EXPECT_GT(count(materials, back, is_blue), area(back) / 5) << "the texture shows";
    EXPECT_GT(count(materials, back, is_yellow), area(back) / 5);

    scene_set_viewmode(scene_, TESS_VIEW_SKETCH);
    const Picture sketch = shoot();
    EXPECT_EQ(count(sketch, back, is_blue), 0) << "no texture in the sketch";
    EXPECT_EQ(count(sketch, back, is_yellow), 0);
    EXPECT_EQ(count(sketch, back, is_background), 0) << "filled";

    scene_set_viewmode(scene_, TESS_VIEW_WIREFRAME);
    const Picture wire = shoot();
    EXPECT_GE(count(wire, back, is_background), area(back) * 99 / 100) << "lines only";
    const int lines = wire.count(0, 0, wire.width, wire.height, [](const Rgb& c) { return !is_background(c); });
    EXPECT_GT(lines, 500);
    EXPECT_LT(lines, wire.width * wire.height / 10);

    scene_set_viewmode(scene_, TESS_VIEW_SKETCH_WIREFRAME);
    const Picture translucent = shoot();
    EXPECT_EQ(count(translucent, back, is_blue) + count(translucent, back, is_yellow), 0);
    const Rgb solid = sketch.at(400, 300), seen_through = translucent.at(400, 300);
    EXPECT_FALSE(is_background(seen_through));
    // Half the sketch colour over the background: between the two.
    for (int c = 0; c < 3; ++c) {
        const int lo = std::min(solid[c], c == 2 ? 102 : 77), hi = std::max(solid[c], c == 2 ? 102 : 77);
        EXPECT_GE(seen_through[c], lo - 2) << c;
        EXPECT_LE(seen_through[c], hi + 2) << c;
    }
    EXPECT_NE(seen_through, solid);
}

TEST_F(SceneViewTest, HiddenDoorsAreNotDrawn) {
    ASSERT_NO_FATAL_FAILURE(start(800, 600));
    scene_set_viewmode(scene_, TESS_VIEW_MATERIALS);
    scene_set_dim_visible(scene_, 0);
    wardrobe_set_color_bg(project_, 0x0000FF);
    wardrobe_create_doors(project_, 2, 0);
    ASSERT_EQ(wardrobe_get_entities_count(project_, TESS_KIND_DOOR), 2);
    const std::array<int, 4> back = back_region();

    const Picture with_doors = shoot();
    EXPECT_EQ(count(with_doors, back, is_blue), 0) << "the doors cover the back wall";
    // The doors' own graphite: a grey, unlike the background's blue-grey.
    const auto graphite = [](const Rgb& c) {
        return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) <= 15 && c[0] < 160;
    };
    EXPECT_GT(count(with_doors, back, graphite), area(back) * 9 / 10);

    scene_show_doors(scene_, 0);
    const Picture without = shoot();
    EXPECT_EQ(count(without, back, is_blue), area(back));
}

TEST_F(SceneViewTest, DimensionLabelsFollowVisibilityAndUnit) {
    ASSERT_NO_FATAL_FAILURE(start(800, 600));
    scene_set_viewmode(scene_, TESS_VIEW_MATERIALS);
    wardrobe_set_color(project_, 0x808080);  // a body far from the labels' yellow
    const WARDROBE& w = project().wardrobe();
    // The overall width's label sits 200 mm above the top, 60 mm high, in the middle, in the door
    // plane.
    const double top = w.top_wall->get_bounds().top;
    const std::array<int, 4> label = rect_of(-400, top + 280, 400, top + 190, -w.door_depth);
    ASSERT_GT(area(label), 200);

    const Picture millimetres = shoot();
    const int label_pixels = count(millimetres, label, is_label);
    EXPECT_GT(label_pixels, 40) << "\"3000\" in the label colour";
    locked([](SCENEVIEW& v) {
        const auto& labels = v.dimension_lines()[DIM_OVERALL_WIDTH].labels;
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[1].text, "3000");
    });

    scene_set_measure_unit(scene_, TESS_UNIT_INCHES);
    const Picture inches = shoot();
    locked([](SCENEVIEW& v) { EXPECT_EQ(v.dimension_lines()[DIM_OVERALL_WIDTH].labels[1].text, "118"); });
    EXPECT_GT(count(inches, label, is_label), 20);
    EXPECT_NE(count(inches, label, is_label), label_pixels) << "another text";

    scene_set_dim_visible(scene_, 0);
    const Picture hidden = shoot();
    EXPECT_EQ(hidden.count(0, 0, hidden.width, hidden.height, is_label), 0) << "no label and no line work";
    scene_set_dim_visible(scene_, 1);
    EXPECT_EQ(shoot(), inches);
}

// The overall width's label stays whole in front of the model: over a wardrobe 2400 mm high, and
// over one 300 mm wide (where a covered "300" read as "200"), an eye below the middle sees the top
// board from below, yet the label shows as many pixels as in the wire-frame mode, where no board
// covers anything; on screen and in the picture exported on white.
TEST_F(SceneViewTest, OverallLabelsAreNeverCoveredByTheModel) {
    ASSERT_NO_FATAL_FAILURE(start(800, 600));
    const struct {
        double width, height;
        const char* text;
    } cases[] = {{3000, 2400, "3000"}, {300, 2000, "300"}};
    for (const auto& c : cases) {
        wardrobe_resize(project_, c.width, c.height, 16);
        scene_camera_reset(scene_);
        // The eye sunk 600 mm below the middle (a drag 60 pixels up), looking up at the top board.
        locked([](SCENEVIEW& v) {
            v.controller()->last_mouse = {0, 100};
            v.controller()->drag(0, 40);
        });
        const WARDROBE& w = project().wardrobe();
        const double top = w.top_wall->get_bounds().top;
        scene_set_viewmode(scene_, TESS_VIEW_WIREFRAME);
        shoot();  // the lines are laid out for the new size
        const double z = locked([](SCENEVIEW& v) { return v.dimension_lines()[DIM_OVERALL_WIDTH].anchor[2]; });
        // Generous around the label's place, wherever a cover would fall.
        const std::array<int, 4> label = rect_of(-200 - c.width / 8, top + 300, 200 + c.width / 8, top + 150, z);
        const int free_pixels = count(shoot(), label, is_label);
        ASSERT_GT(free_pixels, 30) << c.text;
        locked([&](SCENEVIEW& v) {
            const auto& labels = v.dimension_lines()[DIM_OVERALL_WIDTH].labels;
            ASSERT_EQ(labels.size(), 2u);
            EXPECT_EQ(labels[1].text, c.text);
        });
        for (int mode : {TESS_VIEW_MATERIALS, TESS_VIEW_SKETCH}) {
            scene_set_viewmode(scene_, mode);
            EXPECT_GE(count(shoot(), label, is_label), free_pixels * 97 / 100) << c.text << ", mode " << mode;
        }
        // On white the label is drawn inverted: dark blue.
        const auto inverted = [](const Rgb& px) { return px[2] > px[0] + 60 && px[0] < 100 && px[1] < 100; };
        scene_set_shot_white_background(scene_, 1);
        scene_set_viewmode(scene_, TESS_VIEW_WIREFRAME);
        const int free_on_white = count(shoot(), label, inverted);
        EXPECT_GT(free_on_white, 30) << c.text << " on white";
        scene_set_viewmode(scene_, TESS_VIEW_MATERIALS);
        EXPECT_GE(count(shoot(), label, inverted), free_on_white * 97 / 100) << c.text << " on white";
        scene_set_shot_white_background(scene_, 0);
    }
}

// A scene view that counts the frames it shows and the times it found one wanted.
class CountingScene : public SCENEVIEW {
public:
    using SCENEVIEW::SCENEVIEW;
    void draw(bool interactive) override {
        SCENEVIEW::draw(interactive);
        if (interactive) ++frames;
    }
    bool frame_wanted() override {
        const bool result = SCENEVIEW::frame_wanted();
        if (result) ++wanted;
        return result;
    }
    std::atomic<int> frames{0}, wanted{0};
};

TEST_F(SceneViewTest, AVisibleSceneRedrawsPromptlyWhenItsPictureChanges) {
    auto scene = std::make_shared<CountingScene>(*workspace());
    ASSERT_NO_FATAL_FAILURE(start(300, 200, scene));
    project_enable_snapshots(project_, 0);  // edits change this wardrobe rather than a copy of it
    auto frames_within = [&](std::chrono::milliseconds span) {
        const int before = scene->frames;
        std::this_thread::sleep_for(span);
        return scene->frames - before;
    };
    auto frames_wanted_within = [&](std::chrono::milliseconds span) {
        const int before = scene->wanted;
        std::this_thread::sleep_for(span);
        return scene->wanted - before;
    };
    // Settled: the last frame shows everything, so the scene draws nothing until something changes,
    // and a frame after a change is the change's.
    auto settled = [&] { return wait_for([&] { return locked([](SCENEVIEW& v) { return !v.frame_wanted(); }); }); };
    auto shown_promptly = [&](const std::function<void()>& change) {
        if (!settled()) return false;
        const int after = scene->frames;
        change();
        return wait_for([&] { return scene->frames > after; });
    };
    // The software renderer compiles a view mode's shaders on its first frame, which can take long
    // on a busy machine; that is not what is timed here.
    scene_set_viewmode(scene_, TESS_VIEW_MATERIALS);
    ASSERT_TRUE(settled());
    scene_set_viewmode(scene_, TESS_VIEW_SKETCH);
    EXPECT_TRUE(shown_promptly([&] { scene_set_viewmode(scene_, TESS_VIEW_MATERIALS); })) << "a view mode";
    EXPECT_TRUE(shown_promptly([&] { wardrobe_set_color(project_, 0x00FF00); })) << "a material";
    EXPECT_TRUE(shown_promptly([&] { wardrobe_create_doors(project_, 2, 0); })) << "new elements";
    EXPECT_TRUE(shown_promptly([&] { scene_set_cameramode(scene_, TESS_CAMERA_ORTHOGRAPHIC); })) << "the camera";

    // Idle, no frame is wanted, also while the animation timer runs (only an exposure by another
    // window would force one).
    scene_output_enable(scene_, 1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(frames_wanted_within(std::chrono::milliseconds(700)), 0) << "an unchanged scene wants no frame";

    // The selection's outline stands still: once shown, it wants no further frame.
    EXPECT_TRUE(shown_promptly([&] {
        locked([](SCENEVIEW& v) {
            WARDROBE& w = v.project()->wardrobe();
            w.select(w.entities.front().get(), false);
        });
    })) << "the selection";
    ASSERT_TRUE(settled());
    EXPECT_EQ(frames_wanted_within(std::chrono::milliseconds(700)), 0) << "an outline does not animate";
    // The tinted selection box pulses with the animation timer, which runs while output is enabled.
    scene_set_selection_style(scene_, TESS_SELECTION_TINT);
    scene_output_enable(scene_, 1);
    // One frame per 100 ms tick while the box pulses; a loaded machine may drop some.
    EXPECT_GE(frames_within(std::chrono::seconds(1)), 3) << "one frame per tick";
}

TEST_F(SceneViewTest, LoadModelDemoFillsThePreviewOnly) {
    ASSERT_NO_FATAL_FAILURE(start(300, 200));
    workspace()->models->load_folder(run_dir() + "assets/");
    const Picture before = shoot();
    scene_load_model_demo(scene_, u"ручка1");
    locked([](SCENEVIEW& v) {
        ASSERT_NE(v.preview_model().model, nullptr);
        EXPECT_GT(v.preview_model().size[0], 0);
        EXPECT_NE(v.preview_model().list_id, 0u);
    });
    EXPECT_EQ(shoot(), before) << "the preview is never drawn";
    scene_load_model_demo(scene_, u"no such model");
    locked([](SCENEVIEW& v) { EXPECT_EQ(v.preview_model().model, nullptr); });
}

}  // namespace
}  // namespace tess::test
