// Black-box tests of what the C interface refuses: texture handles it never gave out or that
// outlived what they pointed at, numbers outside the engine's bounds, and scenes of another
// project. A refused call changes nothing, records no undo step, sends no notification and
// writes one log line.
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <cstdio>
#include <cstring>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/interface/api_harness.h"

namespace {

using namespace api_test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- Texture handles --------------------------------------------------------------------------

// What the texture queries report for a handle.
struct TextureView {
    int valid = -9;
    int id = -9;
    double scale_x = -9, scale_y = -9;
    std::string path = "untouched";
    bool operator==(const TextureView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TextureView& t) {
    return out << "valid " << t.valid << ", id " << t.id << ", scales " << t.scale_x << " " << t.scale_y
               << ", path '" << t.path << "'";
}

TextureView view_of(Engine& api, tess_texture texture) {
    TextureView t;
    t.valid = api.texture_is_valid(texture);
    t.id = api.texture_get_id(texture);
    api.texture_get_scale(texture, &t.scale_x, &t.scale_y);
    char16_t path[512];
    std::fill(std::begin(path), std::end(path), u'#');
    api.texture_get_filepath(texture, path, 512);
    t.path = narrow(path);
    return t;
}

// An unknown handle: not valid, id -1, scales untouched, an empty path.
const TextureView kUnknownTexture{0, -1, -9, -9, ""};

TEST_F(ApiTest, TextureHandlesTheEngineNeverGaveOutAreUnknownEverywhere) {
    TempFolder folder;
    const std::string image = (folder.path / "oak.bmp").string();
    write_bmp(image, 8, 8, 120, 80, 40);
    const tess_texture texture = api.project_load_texture(project, w(image).c_str(), int(image.size()), 0.25);
    ASSERT_NE(texture, 0);
    api.wardrobe_set_texture(project, texture, 0.5);
    ASSERT_EQ(notifications(2000, 1), std::vector<long>{TESS_EVENT_SNAPSHOT_RECORDED});

    // Another project's binding is a real handle, but not one of this project's.
    const tess_project other = api.workspace_create_project();
    const tess_texture foreign = api.project_load_texture(other, w(image).c_str(), int(image.size()), 2.0);
    ASSERT_NE(foreign, 0);
    EXPECT_EQ(view_of(api, foreign).scale_x, 2.0) << "a live handle of any project answers the queries";

    // Readable memory that looks like a binding with a texture, the project's own address, and
    // addresses that are not mapped at all.
    std::vector<unsigned char> lookalike(256, 0x41);
    const tess_texture never_issued[] = {
        static_cast<tess_texture>(reinterpret_cast<intptr_t>(lookalike.data())),
        project,
        texture + 8,
        0x10,
        0x7fff00001000,
        -1,
    };
    tess_texture body_before = 0;
    uint32_t colour_before = 0;
    api.wardrobe_get_params(project, &body_before, &colour_before, nullptr, nullptr);
    for (const tess_texture handle : never_issued) {
        SCOPED_TRACE("handle " + std::to_string(handle));
        EXPECT_EQ(view_of(api, handle), kUnknownTexture);
        api.wardrobe_set_texture(project, handle, 1.0);
        api.wardrobe_set_texture_bg(project, handle, 1.0);
        api.wardrobe_set_selected_door_texture(project, handle, 1.0);
    }
    for (const tess_texture handle : {tess_texture{0}, foreign}) {
        api.wardrobe_set_texture(project, handle, 1.0);
        api.wardrobe_set_texture_bg(project, handle, 1.0);
    }
    EXPECT_TRUE(notifications(500).empty()) << "a refused material records no undo step";
    api.project_undo(project);
    EXPECT_EQ(api.project_can_undo(project), 0) << "only the one texture edit is in the history";
    api.project_redo(project);
    tess_texture body = 0;
    api.wardrobe_get_params(project, &body, nullptr, nullptr, nullptr);
    EXPECT_EQ(body, body_before) << "asking again gives the same handle";
    EXPECT_EQ(view_of(api, body).scale_x, 0.5);
    EXPECT_EQ(api.texture_get_id(body), api.texture_get_id(texture));

    // A handle outlives the workspace as an unknown one.
    api.workspace_uninitialize();
    EXPECT_EQ(view_of(api, texture), kUnknownTexture);
}

TEST_F(ApiTest, WardrobeTextureHandlesKeepTheirValuesWhenTheWardrobeChanges) {
    TempFolder folder;
    const std::string image = (folder.path / "ash.bmp").string();
    write_bmp(image, 8, 8, 200, 190, 150);
    const tess_texture texture = api.project_load_texture(project, w(image).c_str(), int(image.size()), 1.0);
    ASSERT_NE(texture, 0);
    api.project_enable_snapshots(project, 0);  // edits change the wardrobe the handle came from in place
    api.wardrobe_set_texture(project, texture, 3.0);
    tess_texture body = 0;
    api.wardrobe_get_params(project, &body, nullptr, nullptr, nullptr);
    ASSERT_NE(body, 0);
    const TextureView given = view_of(api, body);
    EXPECT_EQ(given.scale_x, 3.0);
    EXPECT_EQ(given.valid, 1);

    api.wardrobe_set_color(project, 0x102030);
    EXPECT_EQ(view_of(api, body), given) << "after a colour replaced the texture";
    api.project_reset(project);
    EXPECT_EQ(view_of(api, body), given) << "after a reset";
    const fs::path file = folder.path / "plain.wprj";
    api.project_save_wardrobe(project, w(file.string()).c_str());
    api.project_load_wardrobe(project, w(file.string()).c_str());
    EXPECT_EQ(view_of(api, body), given) << "after a load";
    // It still works as a material.
    api.wardrobe_set_texture(project, body, 3.0);
    tess_texture again = 0;
    api.wardrobe_get_params(project, &again, nullptr, nullptr, nullptr);
    EXPECT_EQ(again, body);
}

// The selected element's texture handle used to point into the element's geometry, which a
// delete frees.
TEST_F(ApiDragTest, ASelectedDoorsTextureHandleOutlivesTheDoor) {
    TempFolder folder;
    const std::string image = (folder.path / "pine.bmp").string();
    write_bmp(image, 16, 16, 230, 200, 120);
    const tess_texture texture = api.project_load_texture(project, w(image).c_str(), int(image.size()), 1.0);
    ASSERT_NE(texture, 0);
    api.wardrobe_create_doors(project, 2, 0);
    api.scene_show_doors(scene, 1);
    move_to(200, 240);  // the left door
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    move_to(201, 240);
    button(true);
    button(false);
    int kind = 0;
    ASSERT_TRUE(eventually([&] {
        return api.wardrobe_get_selection_params(project, nullptr, nullptr, nullptr, nullptr, &kind, nullptr,
                                                 nullptr) == 1;
    }));
    ASSERT_EQ(kind, TESS_KIND_DOOR);
    api.wardrobe_set_selected_door_texture(project, texture, 0.125);
    tess_texture door_texture = 0;
    ASSERT_EQ(api.wardrobe_get_selection_params(project, nullptr, nullptr, nullptr, nullptr, nullptr, &door_texture,
                                                nullptr),
              1);
    ASSERT_NE(door_texture, 0);
    const TextureView given = view_of(api, door_texture);
    EXPECT_EQ(given.scale_x, 0.125);
    EXPECT_EQ(given.id, api.texture_get_id(texture));

    // Deleted in place (no undo state keeps the door), then the whole history replaced.
    api.project_enable_snapshots(project, 0);
    api.wardrobe_selection_delete(project);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_DOOR), 1);
    EXPECT_EQ(view_of(api, door_texture), given);
    api.project_reset(project);
    EXPECT_EQ(view_of(api, door_texture), given);
    api.wardrobe_set_texture_bg(project, door_texture, 0.25);
    tess_texture back = 0;
    api.wardrobe_get_params(project, nullptr, nullptr, &back, nullptr);
    EXPECT_EQ(api.texture_get_id(back), given.id);
}

// ---- Numeric arguments ------------------------------------------------------------------------

// An engine that writes its diagnostic log into a folder of the test's own.
class ApiLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.display()) << "no X display";
        setenv("TMPDIR", folder.path.c_str(), 1);
        api.emplace("libtessarine_log.so");
        ASSERT_TRUE(api->ready()) << joined(api->missing);
        ASSERT_EQ(api->workspace_initialize(), 0);
        project = api->workspace_create_project();
        ASSERT_NE(project, 0);
        target = host.create_window(200, 100);
        api->project_set_notification_target(project, target, kMessage);
    }
    void TearDown() override {
        if (api && api->ready()) api->workspace_uninitialize();
        unsetenv("TMPDIR");
    }

    std::vector<std::string> log_lines() {
        std::vector<std::string> lines;
        std::istringstream text(read_text(folder.path / "tessarine_log.txt"));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    TempFolder folder;
    Host host;
    std::optional<Engine> api;
    tess_project project = 0;
    unsigned long target = 0;
};

// Everything the host can read back about the wardrobe and its history.
struct WardrobeState {
    double width = 0, height = 0, depth = 0, thickness = 0, left = 0, right = 0, default_depth = 0;
    int can_undo = 0, can_redo = 0, doors = 0, left_shelves = 0, right_shelves = 0;
    tess_texture body = 0, back = 0;
    uint32_t colour = 0, colour_bg = 0;
    bool operator==(const WardrobeState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WardrobeState& s) {
    return out << s.width << "x" << s.height << "x" << s.depth << " t" << s.thickness << " sections " << s.left
               << "/" << s.right << " shelves " << s.left_shelves << "/" << s.right_shelves << " doors " << s.doors
               << " undo " << s.can_undo << " redo " << s.can_redo << " depth " << s.default_depth;
}

WardrobeState state_of(Engine& api, tess_project project) {
    WardrobeState s;
    api.wardrobe_get_size(project, &s.width, &s.height, &s.depth, &s.thickness);
    api.project_get_value_double(project, w("wardrobe::leftside_width").c_str(), &s.left);
    api.project_get_value_double(project, w("wardrobe::rightside_width").c_str(), &s.right);
    s.default_depth = api.settings_get_depth();
    s.can_undo = api.project_can_undo(project);
    s.can_redo = api.project_can_redo(project);
    s.doors = api.wardrobe_get_entities_count(project, TESS_KIND_DOOR);
    s.left_shelves = api.wardrobe_get_entities_count(project, TESS_KIND_SIDE_SHELF_LEFT);
    s.right_shelves = api.wardrobe_get_entities_count(project, TESS_KIND_SIDE_SHELF_RIGHT);
    api.wardrobe_get_params(project, &s.body, &s.colour, &s.back, &s.colour_bg);
    return s;
}

TEST_F(ApiLogTest, NumbersOutsideTheBoundsAreRefusedWithOneLogLine) {
    Engine& e = *api;
    TempFolder images;
    const std::string image = (images.path / "elm.bmp").string();
    write_bmp(image, 8, 8, 10, 200, 30);
    const tess_texture texture = e.project_load_texture(project, w(image).c_str(), int(image.size()), 1.0);
    ASSERT_NE(texture, 0);
    // A right section to update, made without an undo step so that any step below shows.
    e.project_enable_snapshots(project, 0);
    e.wardrobe_create_rightside_ext(project, 2, 300, 16);
    e.project_enable_snapshots(project, 1);
    ASSERT_EQ(e.wardrobe_is_rightside_ext_exist(project), 1);
    host.notifications(target, kMessage, 300);  // what the set-up announced

    struct Case {
        const char* call;
        const char* logged;  // what the one log line says
        std::function<void()> run;
    };
    const tess_project p = project;
    const Case cases[] = {
        {"resize NaN width", "wardrobe_resize FAILED", [&] { e.wardrobe_resize(p, kNaN, 2000, 16); }},
        {"resize infinite height", "wardrobe_resize FAILED", [&] { e.wardrobe_resize(p, 3000, kInf, 16); }},
        {"resize negative width", "wardrobe_resize FAILED", [&] { e.wardrobe_resize(p, -3000, 2000, 16); }},
        {"resize zero height", "wardrobe_resize FAILED", [&] { e.wardrobe_resize(p, 3000, 0, 16); }},
        {"resize beyond 100 m", "wardrobe_resize FAILED", [&] { e.wardrobe_resize(p, 100001, 2000, 16); }},
        {"resize NaN thickness", "wardrobe_resize FAILED", [&] { e.wardrobe_resize(p, 3000, 2000, kNaN); }},
        {"resize zero thickness", "wardrobe_resize FAILED", [&] { e.wardrobe_resize(p, 3000, 2000, 0); }},
        {"resize walls wider than the carcass", "wardrobe_resize FAILED", [&] { e.wardrobe_resize(p, 3000, 2000, 1500); }},
        {"resize walls taller than the carcass", "wardrobe_resize FAILED", [&] { e.wardrobe_resize(p, 3000, 30, 16); }},
        {"depth NaN", "settings_set_depth FAILED", [&] { e.settings_set_depth(kNaN); }},
        {"depth negative", "settings_set_depth FAILED", [&] { e.settings_set_depth(-600); }},
        {"depth beyond 100 m", "settings_set_depth FAILED", [&] { e.settings_set_depth(1e9); }},
        {"section negative width", "wardrobe_create_leftside_ext FAILED",
         [&] { e.wardrobe_create_leftside_ext(p, 3, -400, 16); }},
        {"section NaN width", "wardrobe_create_leftside_ext FAILED",
         [&] { e.wardrobe_create_leftside_ext(p, 3, kNaN, 16); }},
        {"section zero shelf thickness", "wardrobe_create_leftside_ext FAILED",
         [&] { e.wardrobe_create_leftside_ext(p, 3, 400, 0); }},
        {"section infinite shelf thickness", "wardrobe_create_leftside_ext FAILED",
         [&] { e.wardrobe_create_leftside_ext(p, 3, 400, kInf); }},
        {"section beyond 100 m", "wardrobe_create_leftside_ext FAILED",
         [&] { e.wardrobe_create_leftside_ext(p, 3, 1e6, 16); }},
        {"section negative shelf count", "не помещаются", [&] { e.wardrobe_create_leftside_ext(p, -1, 400, 16); }},
        {"section shelves that do not fit", "не помещаются", [&] { e.wardrobe_create_leftside_ext(p, 200, 400, 16); }},
        {"section INT_MAX shelves", "не помещаются", [&] { e.wardrobe_create_leftside_ext(p, INT_MAX, 400, 16); }},
        {"section update negative width", "wardrobe_update_rightside_ext FAILED",
         [&] { e.wardrobe_update_rightside_ext(p, -300, 16); }},
        {"section update NaN thickness", "wardrobe_update_rightside_ext FAILED",
         [&] { e.wardrobe_update_rightside_ext(p, 300, kNaN); }},
        {"doors (-2, 1)", "Недопустимое число дверей", [&] { e.wardrobe_create_doors(p, -2, 1); }},
        {"doors (1, -1)", "Недопустимое число дверей", [&] { e.wardrobe_create_doors(p, 1, -1); }},
        {"doors beyond the rail's limit", "Недопустимое число дверей", [&] { e.wardrobe_create_doors(p, 51, 0); }},
        {"doors INT_MAX on both rails", "Недопустимое число дверей",
         [&] { e.wardrobe_create_doors(p, INT_MAX, INT_MAX); }},
        {"doors (0, 0)", "Неверное количество дверей", [&] { e.wardrobe_create_doors(p, 0, 0); }},
        {"body texture NaN scale", "wardrobe_set_texture FAILED", [&] { e.wardrobe_set_texture(p, texture, kNaN); }},
        {"back texture negative scale", "wardrobe_set_texture_bg FAILED",
         [&] { e.wardrobe_set_texture_bg(p, texture, -1); }},
        {"texture load infinite scale", "project_load_texture FAILED",
         [&] { EXPECT_EQ(e.project_load_texture(p, w(image).c_str(), int(image.size()), kInf), 0); }},
        {"move to NaN", "wardrobe_selection_move_to FAILED",
         [&] { EXPECT_EQ(e.wardrobe_selection_move_to(p, kNaN, 0), 0); }},
        {"move test to infinity", "wardrobe_test_selection_move_to FAILED",
         [&] { EXPECT_EQ(e.wardrobe_test_selection_move_to(p, 0, -kInf), 0); }},
        {"element of no kind", "project_create_user_object FAILED",
         [&] { e.project_create_user_object(p, 0, 99); }},
        {"part of a negative index", "wardrobe_get_part FAILED", [&] {
             tess_part part{};
             EXPECT_EQ(e.wardrobe_get_part(p, -1, &part), 0);
         }},
        {"part past the last", "wardrobe_get_part FAILED", [&] {
             tess_part part{};
             EXPECT_EQ(e.wardrobe_get_part(p, e.wardrobe_get_parts_count(p), &part), 0);
         }},
        {"part into no struct", "wardrobe_get_part FAILED", [&] { EXPECT_EQ(e.wardrobe_get_part(p, 0, nullptr), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const WardrobeState before = state_of(e, project);
        const size_t lines_before = log_lines().size();
        c.run();
        const std::vector<std::string> lines = log_lines();
        EXPECT_EQ(state_of(e, project), before);
        ASSERT_EQ(lines.size(), lines_before + 1) << "one line saying why, and no notification sent";
        EXPECT_NE(lines.back().find(c.logged), std::string::npos) << lines.back();
    }
    EXPECT_TRUE(host.notifications(target, kMessage, 300).empty());

    // The bounds themselves are accepted.
    e.wardrobe_resize(project, 100000, 100000, 16);
    EXPECT_EQ(state_of(e, project).width, 100000);
    e.wardrobe_create_leftside_ext(project, 500, 400, 16);
    EXPECT_EQ(e.wardrobe_get_entities_count(project, TESS_KIND_SIDE_SHELF_LEFT), 500);
    e.wardrobe_create_doors(project, 50, 50);
    EXPECT_EQ(e.wardrobe_get_entities_count(project, TESS_KIND_DOOR), 100);
    e.wardrobe_set_texture(project, texture, 0);
    e.settings_set_depth(100000);
    EXPECT_EQ(e.settings_get_depth(), 100000);
}

TEST_F(ApiTest, PixelSizesAndOffsetsBeyondTheBoundsAreRefused) {
    const tess_scene scene = create_scene(nullptr, 160, 120);
    ASSERT_NE(scene, 0);
    const unsigned long window = api.scene_get_hwnd(scene);
    EXPECT_EQ(api.scene_take_shot_ex(scene, 1 << 20, 1 << 20), -1);
    EXPECT_EQ(api.scene_take_shot_ex(scene, INT_MAX, 10), -1);
    api.scene_resize_ex(scene, 1 << 20, 100);
    api.scene_resize_ex(scene, 100, INT_MAX);
    // The host's buffer holds one small picture; a size beyond the bounds would read past it.
    const std::vector<uint32_t> pixels(16, 0x00FF0000);
    api.workspace_set_tooltip_bitmap(1 << 20, 1 << 20, pixels.data());
    api.workspace_set_tooltip_bitmap_byhandle(INT_MAX, INT_MAX, 0);
    api.workspace_update_tooltip_position(INT_MAX, INT_MIN);
    api.scene_resize_ex(scene, 100, 80);  // the one the window takes
    EXPECT_TRUE(eventually([&] { return host.size_of(window) == std::make_pair(100, 80); }, 5000));
    EXPECT_EQ(api.scene_is_initialized(scene), 1);
}

// ---- Scenes of another project ----------------------------------------------------------------

// Two projects each with a scene; elements are asked for with the other project's scene from two
// threads at once. Each call used to take its project's lock and then the scene's (the other
// project's), so the two threads could each hold one lock and wait for the other's.
TEST_F(ApiTest, CrossedElementRequestsBetweenTwoProjectsAreRefusedWithoutDeadlock) {
    const tess_scene scene_a = create_scene(nullptr, 160, 120);
    ASSERT_NE(scene_a, 0);
    const tess_project other = api.workspace_create_project();
    const unsigned long panel_b = host.create_window(160, 120);
    const tess_scene scene_b = api.workspace_create_scene(panel_b);
    ASSERT_TRUE(eventually([&] { return api.scene_is_initialized(scene_b) != 0; }));
    api.scene_set_project(scene_b, other);

    constexpr int kCalls = 400;
    auto crossed = [&](tess_project from, tess_scene into) {
        return std::async(std::launch::async, [&, from, into] {
            for (int i = 0; i < kCalls; ++i) api.project_create_user_object(from, into, TESS_KIND_SHELF);
        });
    };
    auto a_into_b = crossed(project, scene_b);
    auto b_into_a = crossed(other, scene_a);
    // Generous: the calls take milliseconds each; only a deadlock gets near this.
    const auto limit = std::chrono::minutes(3);
    if (a_into_b.wait_for(limit) != std::future_status::ready || b_into_a.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "the crossed calls deadlocked";
        std::fflush(nullptr);
        std::_Exit(1);  // the stuck threads hold the engine's locks: no orderly shutdown is possible
    }
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_SHELF), 0);
    EXPECT_EQ(api.wardrobe_get_entities_count(other, TESS_KIND_SHELF), 0);
    EXPECT_EQ(api.project_can_undo(project), 0);
    EXPECT_EQ(api.project_can_undo(other), 0);
}

// With the pointer moving into a scene that shows another project, an element asked for by the
// first project used to be dropped into the second one.
TEST_F(ApiDragTest, AnElementIsNotDroppedIntoAScenesOtherProject) {
    const tess_project other = api.workspace_create_project();
    api.scene_set_project(scene, other);
    // The pointer keeps moving over the scene until the shelf lands (or long after it would have).
    auto drag_in = [&](tess_project from) {
        press_outside();
        api.project_create_user_object(from, scene, TESS_KIND_SHELF);
        move_to(320, 240);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        int step = 0;
        const bool landed = eventually([&] {
            move_to(320, 230 - step++ % 20);
            return api.wardrobe_get_entities_count(other, TESS_KIND_SHELF) >= 1;
        }, from == other ? 10000 : 1500);
        int outcome = -1;
        const int refusal = api.scene_get_drag_refusal(scene, &outcome);
        button(false);
        if (!landed && from == other) std::printf("drag lost: refusal %d, outcome %d\n", refusal, outcome);
        return landed;
    };
    EXPECT_FALSE(drag_in(project)) << "the first project's shelf landed in the other one";
    // The scene's own project still gets its element: the drag path works, and only once. Synthesised
    // input on a loaded machine (the sanitizer builds) now and then loses a drag; a user would drag
    // again, and so does the test.
    bool landed = false;
    for (int attempt = 0; attempt < 3 && !landed; ++attempt) landed = drag_in(other);
    EXPECT_TRUE(landed);
    EXPECT_TRUE(eventually([&] { return api.project_can_undo(other) == 1; }));
    EXPECT_EQ(api.wardrobe_get_entities_count(other, TESS_KIND_SHELF), 1);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_SHELF), 0);
    EXPECT_EQ(api.project_can_undo(project), 0);
}

}  // namespace
