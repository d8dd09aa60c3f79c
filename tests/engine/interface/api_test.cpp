// Black-box tests of the engine's C interface: the built library is loaded with dlopen, every
// export bound with dlsym as the application does, and the engine is driven only through them
// under a real X server, with a test window as host panel and notification target.
#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/interface/api_harness.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace api_test;

// ---- Binding ----------------------------------------------------------------------------------

TEST(ApiBinding, EveryExportResolvesByName) {
    Engine api;
    ASSERT_NE(api.library, nullptr) << dlerror();
    EXPECT_TRUE(api.missing.empty()) << "missing exports: " << joined(api.missing);
}

// ---- Outside the workspace's lifetime ---------------------------------------------------------

// Calls every kind of export with handles that are 0, foreign or left over from an ended
// workspace, and checks that each does nothing and gives its default.
void expect_defaults_outside_lifetime(Engine& api, tess_scene stale_scene) {
    const std::u16string log_path = w("core::log_path");
    char16_t buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 0};
    EXPECT_EQ(api.workspace_get_value(log_path.c_str(), buffer, 8), 0);
    EXPECT_EQ(buffer[0], u'x');
    EXPECT_EQ(api.workspace_is_feature_supported(w("multisample").c_str()), 0);
    EXPECT_EQ(api.workspace_create_project(), 0);
    EXPECT_EQ(api.workspace_create_scene(0x123), 0);
    const uint32_t pixels[4] = {0xFFFFFFFF, 0, 0, 0xFFFFFFFF};
    api.workspace_set_tooltip_bitmap(2, 2, pixels);
    api.workspace_set_tooltip_bitmap_byhandle(2, 2, 12345);
    api.workspace_update_tooltip_position(5, 5);
    api.workspace_tooltip_hide();
    api.workspace_set_cursor_handpoint(42);
    api.project_set_notification_target(0, 1, 2);
    api.settings_set_depth(123);

    for (const tess_scene scene : {tess_scene{0}, tess_scene{0x7fff0000}, stale_scene}) {
        EXPECT_EQ(api.scene_get_hwnd(scene), 0u);
        EXPECT_EQ(api.scene_get_viewmode(scene), -1);
        EXPECT_EQ(api.scene_get_measure_unit(scene), -1);
        EXPECT_EQ(api.scene_get_dim_visible(scene), 0);
        EXPECT_EQ(api.scene_get_selection_style(scene), -1);
        EXPECT_EQ(api.scene_get_keep_last_fit(scene), 0);
        int outcome = -7;
        EXPECT_EQ(api.scene_get_drag_refusal(scene, &outcome), TESS_REFUSAL_NONE);
        EXPECT_EQ(outcome, TESS_DRAG_GOING_ON);
        EXPECT_EQ(api.scene_get_drag_refusal(scene, nullptr), TESS_REFUSAL_NONE);
        EXPECT_EQ(api.scene_cancel_drag(scene), 0);
        api.scene_set_selection_style(scene, TESS_SELECTION_TINT);
        api.scene_set_keep_last_fit(scene, 1);
        EXPECT_EQ(api.scene_is_initialized(scene), 0);
        EXPECT_EQ(api.scene_take_shot(scene), -1);
        EXPECT_EQ(api.scene_take_shot_ex(scene, 10, 10), -1);
        int width = -7, height = -7;
        EXPECT_EQ(api.scene_acquire_shot_data(scene, &width, &height, 1), nullptr);
        api.scene_set_viewmode(scene, 2);
        api.scene_set_measure_unit(scene, 1);
        api.scene_set_dim_visible(scene, 0);
        api.scene_resize(scene);
        api.scene_resize_ex(scene, 10, 10);
        api.scene_camera_reset(scene);
        api.scene_output_enable(scene, 0);
        api.scene_load_model_demo(scene, w("none").c_str());
        api.scene_release_shot_data(scene);
        api.scene_set_project(scene, 0);
        api.scene_destroy(scene);
    }

    // Project 0: the read-only queries give their defaults and leave the outputs alone.
    EXPECT_EQ(api.project_can_undo(0), 0);
    EXPECT_EQ(api.project_can_redo(0), 0);
    double out = -5;
    EXPECT_EQ(api.project_get_value_double(0, w("wardrobe::leftside_width").c_str(), &out), 0);
    EXPECT_EQ(out, -5);
    Size s;
    api.wardrobe_get_size(0, &s.width, &s.height, &s.depth, &s.thickness);
    EXPECT_EQ(s.width, -1);
    EXPECT_EQ(api.wardrobe_get_entities_count(0, TESS_KIND_WALL_VERTICAL), 0);
    EXPECT_EQ(api.project_load_texture(0, w("/tmp/x.bmp").c_str(), 10, 1.0), 0);
    api.wardrobe_resize(0, 1000, 1000, 16);
    api.project_undo(0);
    EXPECT_EQ(api.wardrobe_get_door_count(0), 0);
    EXPECT_EQ(api.wardrobe_get_selected_door(0), -1);
    EXPECT_EQ(api.wardrobe_get_selected_door_panel(0), -1);
    tess_door_panel panel{};
    panel.height = -9;
    EXPECT_EQ(api.wardrobe_get_door_panels(0, 0, &panel, 1), 0);
    EXPECT_EQ(panel.height, -9);
    EXPECT_EQ(api.wardrobe_set_door_panels(0, 0, &panel, 1), 0);
    tess_door_system system{};
    system.overlap = -9;
    api.wardrobe_get_door_system(0, &system);
    EXPECT_EQ(system.overlap, -9);
    EXPECT_EQ(api.wardrobe_set_door_system(0, &system), 0);
    api.wardrobe_set_profile_colour(0, 1);
    EXPECT_EQ(api.wardrobe_get_profile_colour(0), 0);

    // Texture 0.
    EXPECT_EQ(api.texture_is_valid(0), 0);
    EXPECT_EQ(api.texture_get_id(0), -1);
    double sx = -3, sy = -3;
    api.texture_get_scale(0, &sx, &sy);
    EXPECT_EQ(sx, -3);
    EXPECT_EQ(sy, -3);
    char16_t path[4] = {'x', 'x', 'x', 'x'};
    api.texture_get_filepath(0, path, 4);
    EXPECT_EQ(path[0], 0);
    EXPECT_EQ(path[1], u'x');
}

TEST(ApiLifetime, ExportsBeforeInitialiseAndAfterShutdownDoNothing) {
    Host host;
    ASSERT_TRUE(host.display());
    Engine api;
    ASSERT_TRUE(api.ready()) << joined(api.missing);

    EXPECT_EQ(api.workspace_uninitialize(), 0);
    {
        SCOPED_TRACE("before initialise");
        expect_defaults_outside_lifetime(api, 0);
    }

    ASSERT_EQ(api.workspace_initialize(), 0);
    EXPECT_EQ(api.workspace_initialize(), 0);  // a second call keeps the workspace
    EXPECT_EQ(api.settings_get_depth(), 600);  // the depth set before initialising did not stick
    const tess_project project = api.workspace_create_project();
    ASSERT_NE(project, 0);
    const unsigned long panel = host.create_window(160, 120);
    const tess_scene scene = api.workspace_create_scene(panel);
    ASSERT_NE(scene, 0);
    ASSERT_TRUE(eventually([&] { return api.scene_is_initialized(scene) != 0; }));
    EXPECT_EQ(api.workspace_uninitialize(), 1);  // the hidden rendering window went too
    EXPECT_EQ(api.workspace_uninitialize(), 0);

    {
        SCOPED_TRACE("after shutdown");
        expect_defaults_outside_lifetime(api, scene);
        api.project_set_notification_target(project, 1, 2);  // a project of the ended workspace
    }
    // The engine starts again in the same process.
    ASSERT_EQ(api.workspace_initialize(), 0);
    EXPECT_NE(api.workspace_create_project(), 0);
    EXPECT_EQ(api.workspace_uninitialize(), 1);
}

// ---- Workspace values and features ------------------------------------------------------------

TEST_F(ApiTest, WorkspaceValuesAreTruncatedToTheBufferAndUnknownNamesFail) {
    char16_t full[512];
    ASSERT_EQ(api.workspace_get_value(w("core::log_path").c_str(), full, 512), 1);
    const std::string path = narrow(full);
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(path.ends_with("tessarine_log.txt")) << path;

    struct Case {
        const char* name;
        int capacity;
        int result;
        size_t written;  // characters before the terminating zero; -1 for an untouched buffer
    };
    const Case cases[] = {
        {"CORE::LOG_PATH", 512, 1, path.size()},  // names compare without case
        {"core::log_path", 5, 1, 4},
        {"core::log_path", 1, 1, 0},
        {"core::log_path", 0, 1, size_t(-1)},
        {"core::no_such_value", 64, 0, size_t(-1)},
        {"", 64, 0, size_t(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " capacity " + std::to_string(c.capacity));
        std::vector<char16_t> buffer(600, u'#');
        EXPECT_EQ(api.workspace_get_value(w(c.name).c_str(), buffer.data(), c.capacity), c.result);
        if (c.written == size_t(-1)) {
            EXPECT_EQ(buffer[0], u'#');
            continue;
        }
        EXPECT_EQ(buffer[c.written], 0);
        EXPECT_EQ(buffer[c.written + 1], u'#');  // nothing written past the terminator
        EXPECT_EQ(std::u16string(buffer.data()), std::u16string(full).substr(0, c.written));
    }

    char16_t creation[64];
    EXPECT_EQ(api.workspace_get_value(w("core::creation").c_str(), creation, 64), 1);
    EXPECT_NE(creation[0], 0);
    EXPECT_EQ(api.workspace_get_value(nullptr, creation, 64), 0);

    EXPECT_EQ(api.workspace_is_feature_supported(w("fbo").c_str()), 0);
    EXPECT_EQ(api.workspace_is_feature_supported(w("no feature").c_str()), 0);
    EXPECT_EQ(api.workspace_is_feature_supported(nullptr), 0);
    const int multisample = api.workspace_is_feature_supported(w("multisample").c_str());
    EXPECT_TRUE(multisample == 0 || multisample == 1);
    EXPECT_EQ(api.settings_get_depth(), 600);
    EXPECT_EQ(api.settings_get_thickness_default(), 16);
}

// ---- The wardrobe through its project ---------------------------------------------------------

TEST_F(ApiTest, ResizeRecordsUndoStepsAndNotifiesTheHost) {
    const Size fresh = size();
    EXPECT_EQ(fresh.width, 3000);
    EXPECT_EQ(fresh.height, 2000);
    EXPECT_EQ(fresh.depth, 600);
    EXPECT_EQ(fresh.thickness, 16);
    EXPECT_EQ(api.project_can_undo(project), 0);
    EXPECT_EQ(api.project_can_redo(project), 0);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_WALL_VERTICAL), 2);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_WALL_HORIZONTAL), 2);

    // The resize itself may report a cleared selection or a changed wardrobe while it runs; the
    // recorded undo step is reported once, after them.
    api.wardrobe_resize(project, 2400, 2200, 18);
    const std::vector<long> codes = notifications(1000);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), TESS_EVENT_SNAPSHOT_RECORDED);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), TESS_EVENT_SNAPSHOT_RECORDED), 1);
    Size s = size();
    EXPECT_EQ(s.width, 2400);
    EXPECT_EQ(s.height, 2200);
    EXPECT_EQ(s.depth, 600);
    EXPECT_EQ(s.thickness, 18);
    EXPECT_EQ(api.project_can_undo(project), 1);

    api.settings_set_depth(550);  // the next resize takes the default depth
    api.wardrobe_resize(project, 2400, 2200, 18);
    EXPECT_EQ(size().depth, 550);

    api.project_undo(project);
    EXPECT_EQ(size().depth, 600);
    EXPECT_EQ(size().width, 2400);
    api.project_undo(project);
    EXPECT_EQ(size().width, 3000);
    EXPECT_EQ(api.project_can_undo(project), 0);
    EXPECT_EQ(api.project_can_redo(project), 1);
    api.project_undo(project);  // nothing older: stays
    EXPECT_EQ(size().width, 3000);
    api.project_redo(project);
    EXPECT_EQ(size().width, 2400);
    EXPECT_EQ(size().thickness, 18);

    api.project_reset(project);
    s = size();
    EXPECT_EQ(s.width, 3000);
    EXPECT_EQ(s.depth, 550);
    EXPECT_EQ(api.project_can_undo(project), 0);
    EXPECT_EQ(api.project_can_redo(project), 0);
}

TEST_F(ApiTest, EditsWithoutSnapshotAndEmptyDoorLayoutsRecordNothing) {
    api.wardrobe_create_doors(project, 0, 0);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_DOOR), 0);
    EXPECT_EQ(api.project_can_undo(project), 0);

    api.project_enable_snapshots(project, 0);
    api.wardrobe_resize(project, 2000, 2100, 16);
    api.project_make_snapshot(project);
    EXPECT_EQ(size().width, 2000);
    EXPECT_EQ(api.project_can_undo(project), 0);
    for (long code : notifications(300)) EXPECT_NE(code, TESS_EVENT_SNAPSHOT_RECORDED);

    api.project_enable_snapshots(project, 1);
    api.project_make_snapshot(project);
    EXPECT_EQ(notifications(2000, 1), std::vector<long>{TESS_EVENT_SNAPSHOT_RECORDED});
    EXPECT_EQ(api.project_can_undo(project), 1);
}

TEST_F(ApiTest, SideSectionsAndDoorsShowInCountsAndValues) {
    int found = 0;
    EXPECT_EQ(value_double("wardrobe::leftside_width", &found), 0.0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(value_double("wardrobe::no_such", &found), -12345);  // untouched
    EXPECT_EQ(found, 0);
    EXPECT_EQ(api.wardrobe_is_leftside_ext_exist(project), 0);

    api.wardrobe_create_leftside_ext(project, 3, 400, 16);
    api.wardrobe_create_rightside_ext(project, 2, 300, 18);
    EXPECT_EQ(api.wardrobe_is_leftside_ext_exist(project), 1);
    EXPECT_EQ(api.wardrobe_is_rightside_ext_exist(project), 1);
    EXPECT_EQ(value_double("wardrobe::leftside_width"), 400);
    EXPECT_EQ(value_double("wardrobe::rightside_width"), 300);
    EXPECT_GT(api.wardrobe_get_entities_count(project, TESS_KIND_SIDE_SHELF_LEFT), 0);
    EXPECT_GT(api.wardrobe_get_entities_count(project, TESS_KIND_SIDE_SHELF_RIGHT), 0);

    api.wardrobe_update_leftside_ext(project, 450, 16);
    EXPECT_EQ(value_double("wardrobe::leftside_width"), 450);
    api.wardrobe_remove_rightside_ext(project);
    EXPECT_EQ(api.wardrobe_is_rightside_ext_exist(project), 0);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_SIDE_SHELF_RIGHT), 0);
    EXPECT_EQ(value_double("wardrobe::rightside_width", &found), 0.0);
    EXPECT_EQ(found, 1);
    api.wardrobe_update_rightside_ext(project, 500, 16);  // without the section: nothing
    EXPECT_EQ(api.wardrobe_is_rightside_ext_exist(project), 0);

    api.wardrobe_create_doors(project, 2, 1);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_DOOR), 3);
    api.wardrobe_create_doors(project, 2, 2);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_DOOR), 4);
    api.wardrobe_remove_doors(project);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_DOOR), 0);

    // Every edit above was one undo step: undoing the door removal brings the four back.
    api.project_undo(project);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_DOOR), 4);
}

// The parts of a known wardrobe: every element, then the back panel and the section's board, with
// boxes, thicknesses and materials.
TEST_F(ApiTest, PartsListEveryElementAndTheCarcassBoards) {
    TempFolder folder;
    const std::string image = (folder.path / "oak.bmp").string();
    write_bmp(image, 8, 8, 120, 80, 40);
    const tess_texture oak = api.project_load_texture(project, w(image).c_str(), int(image.size()), 0.002);
    ASSERT_NE(oak, 0);
    api.wardrobe_resize(project, 2400, 2200, 16);
    api.wardrobe_create_leftside_ext(project, 3, 400, 18);
    api.wardrobe_create_doors(project, 2, 1);
    api.wardrobe_set_texture(project, oak, 0.002);
    api.wardrobe_set_color_bg(project, 0x102030);

    ASSERT_EQ(api.wardrobe_get_parts_count(project), 4 + 3 + 3 + 2);
    std::vector<tess_part> parts(12);
    for (int i = 0; i < 12; ++i) ASSERT_EQ(api.wardrobe_get_part(project, i, &parts[i]), 1) << i;

    struct Expected {
        int kind, rail;
        double x, y, z, width, height, depth, thickness;
    };
    const double door_width = (2400 - 32) / 3.0 + 20;  // three doors overlapping by 20
    const Expected expected[] = {
        {TESS_KIND_WALL_HORIZONTAL, 0, -1600, 1084, 0, 2800, 16, 600, 16},  // over the section too
        {TESS_KIND_WALL_VERTICAL, 0, -1200, -1084, 0, 16, 2168, 600, 16},
        {TESS_KIND_WALL_VERTICAL, 0, 1184, -1084, 0, 16, 2168, 600, 16},
        {TESS_KIND_WALL_HORIZONTAL, 0, -1600, -1100, 0, 2800, 16, 600, 16},
        {TESS_KIND_SIDE_SHELF_LEFT, 0, -1600, parts[4].y, 0, 400, 18, 584, 18},
        {TESS_KIND_SIDE_SHELF_LEFT, 0, -1600, parts[5].y, 0, 400, 18, 584, 18},
        {TESS_KIND_SIDE_SHELF_LEFT, 0, -1600, parts[6].y, 0, 400, 18, 584, 18},
        {TESS_KIND_DOOR, 0, -1184, -1079, 0, door_width, 2158, 40, 40},
        {TESS_KIND_DOOR, 1, parts[8].x, -1079, -40, door_width, 2158, 40, 40},
        {TESS_KIND_DOOR, 0, 1184 - door_width, -1079, 0, door_width, 2158, 40, 40},
        {TESS_PART_BACK_PANEL, 0, -1199, -1099, -600, 2398, 2198, 3, 3},
        {TESS_PART_SECTION_BOARD_LEFT, 0, -1600, -1084, -584, 400, 2168, 16, 16},
    };
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const tess_part& part = parts[i];
        const Expected& e = expected[i];
        EXPECT_EQ(part.kind, e.kind);
        EXPECT_EQ(part.rail, e.rail);
        EXPECT_NEAR(part.x, e.x, 1e-3);
        EXPECT_NEAR(part.y, e.y, 1e-3);
        EXPECT_NEAR(part.z, e.z, 1e-3);
        EXPECT_NEAR(part.width, e.width, 1e-3);
        EXPECT_NEAR(part.height, e.height, 1e-3);
        EXPECT_NEAR(part.depth, e.depth, 1e-3);
        EXPECT_NEAR(part.thickness, e.thickness, 1e-3);
    }
    // The section's shelves are spread over its height, one above the other.
    EXPECT_LT(parts[4].y, parts[5].y);
    EXPECT_LT(parts[5].y, parts[6].y);
    EXPECT_GT(parts[8].x, parts[7].x);
    EXPECT_LT(parts[8].x, parts[9].x);
    EXPECT_EQ(narrow(parts[0].name), "wardrobe-top");
    EXPECT_EQ(narrow(parts[4].name), "sshelf-left-0");

    // Body boards show the oak, the back panel its colour.
    for (int i : {0, 1, 2, 3, 4, 11}) {
        SCOPED_TRACE(i);
        ASSERT_NE(parts[i].texture, 0);
        char16_t path[512];
        api.texture_get_filepath(parts[i].texture, path, 512);
        EXPECT_EQ(narrow(path), image);
    }
    EXPECT_EQ(parts[10].texture, 0);
    EXPECT_EQ(parts[10].colour, 0x102030u);
}

// Project 0, an unknown project, a bad index and no struct give 0 and leave the struct alone.
TEST_F(ApiTest, PartsOfNoProjectOrBadIndexGiveNothing) {
    tess_part part{};
    part.kind = -7;
    EXPECT_EQ(api.wardrobe_get_parts_count(0), 0);
    EXPECT_EQ(api.wardrobe_get_parts_count(project + 8), 0);
    EXPECT_EQ(api.wardrobe_get_part(0, 0, &part), 0);
    EXPECT_EQ(api.wardrobe_get_part(project + 8, 0, &part), 0);
    const int count = api.wardrobe_get_parts_count(project);
    EXPECT_EQ(count, 5);  // the default carcass: four walls and the back panel
    for (int index : {-1, count, INT32_MAX, INT32_MIN}) EXPECT_EQ(api.wardrobe_get_part(project, index, &part), 0);
    EXPECT_EQ(part.kind, -7);
    EXPECT_EQ(api.wardrobe_get_part(project, 0, nullptr), 0);
    EXPECT_EQ(api.wardrobe_get_part(project, count - 1, &part), 1);
    EXPECT_EQ(part.kind, TESS_PART_BACK_PANEL);
}

TEST_F(ApiTest, SelectionExportsWithoutSelectionChangeNothing) {
    double x = -1, y = -2, width = -3, height = -4;
    int kind = -5;
    tess_texture texture = 77;
    uint32_t colour = 0xDEADBEEF;
    EXPECT_EQ(api.wardrobe_get_selection_params(project, &x, &y, &width, &height, &kind, &texture, &colour), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -2);
    EXPECT_EQ(width, -3);
    EXPECT_EQ(height, -4);
    EXPECT_EQ(kind, -5);
    EXPECT_EQ(texture, 77);
    EXPECT_EQ(colour, 0xDEADBEEFu);
    EXPECT_EQ(api.wardrobe_test_selection_move_to(project, 100, 100), 0);
    EXPECT_EQ(api.wardrobe_selection_move_to(project, 100, 100), 0);
    api.wardrobe_selection_delete(project);
    api.wardrobe_set_selected_door_color(project, 0xFF0000);
    EXPECT_EQ(api.project_can_undo(project), 0);
    EXPECT_TRUE(notifications(300).empty());
}

// An element of the parts list is selected by its index as a click would select it; walls and
// the boards after the elements are not. A copy of the selected shelf goes beside it where there
// is room, as one undo step; a full compartment takes none.
TEST_F(ApiTest, PartsAreSelectedByIndexAndTheSelectedShelfIsCopiedBesideIt) {
    TempFolder folder;
    const std::string file = (folder.path / "shelf.wprj").string();
    std::ofstream(file, std::ios::binary)
        << R"(<workspace version="1.0"><wardrobe cx="1000" cy="600" depth="600" depth_door="100" thickness="16">)"
           R"(<entity typeid="1" id="0" aabb_left="-500" aabb_top="300" aabb_right="500" aabb_bottom="284"/>)"
           R"(<entity typeid="2" id="1" aabb_left="-500" aabb_top="284" aabb_right="-484" aabb_bottom="-284"/>)"
           R"(<entity typeid="2" id="2" aabb_left="484" aabb_top="284" aabb_right="500" aabb_bottom="-284"/>)"
           R"(<entity typeid="1" id="3" aabb_left="-500" aabb_top="-284" aabb_right="500" aabb_bottom="-300"/>)"
           R"(<entity typeid="3" id="4" thickness="16" aabb_left="-484" aabb_top="8" aabb_right="484" aabb_bottom="-8" )"
           R"(anchor_left="1" anchor_top="4294967295" anchor_right="2" anchor_bottom="4294967295"/></wardrobe></workspace>)";
    ASSERT_EQ(api.project_try_load_wardrobe(project, w(file).c_str()), 1);
    ASSERT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_SHELF), 1);
    EXPECT_EQ(api.wardrobe_selection_duplicate(project), 0);  // nothing selected

    for (int refused : {0, 1, 3, 5, 99, -2}) EXPECT_EQ(api.wardrobe_select_part(project, refused), 0) << refused;
    ASSERT_EQ(api.wardrobe_select_part(project, 4), 1);
    double x = 0, y = 0, width = 0, height = 0;
    int kind = 0;
    tess_texture texture = 0;
    uint32_t colour = 0;
    ASSERT_EQ(api.wardrobe_get_selection_params(project, &x, &y, &width, &height, &kind, &texture, &colour), 1);
    EXPECT_EQ(kind, TESS_KIND_SHELF);
    const double shelfY = y;

    ASSERT_EQ(api.wardrobe_selection_duplicate(project), 1);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_SHELF), 2);
    ASSERT_EQ(api.wardrobe_get_selection_params(project, &x, &y, &width, &height, &kind, &texture, &colour), 1);
    EXPECT_EQ(kind, TESS_KIND_SHELF);
    EXPECT_NE(y, shelfY);  // the copy is selected, beside the shelf
    EXPECT_NEAR(width, 968, 1e-6);
    api.project_undo(project);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_SHELF), 1);

    // Copies until no room is left: each lands, then the carcass is full and the copy is refused.
    ASSERT_EQ(api.wardrobe_select_part(project, 4), 1);
    int copies = 0;
    while (copies < 50 && api.wardrobe_selection_duplicate(project) == 1) ++copies;
    EXPECT_GT(copies, 1);
    EXPECT_LT(copies, 50);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_SHELF), 1 + copies);

    EXPECT_EQ(api.wardrobe_select_part(project, -1), 1);
    EXPECT_EQ(api.wardrobe_get_selection_params(project, &x, &y, &width, &height, &kind, &texture, &colour), 0);
}

TEST_F(ApiTest, SaveAndLoadRoundTripTheWardrobe) {
    TempFolder folder;
    api.wardrobe_resize(project, 2500, 2100, 18);
    api.wardrobe_create_leftside_ext(project, 2, 350, 16);
    api.wardrobe_create_doors(project, 2, 1);
    const fs::path file = folder.path / "проект шкафа.wprj";
    api.project_save_wardrobe(project, w(file.string()).c_str());
    ASSERT_TRUE(fs::exists(file));
    EXPECT_GT(fs::file_size(file), 0u);

    api.project_reset(project);
    EXPECT_EQ(size().width, 3000);
    EXPECT_EQ(api.wardrobe_is_leftside_ext_exist(project), 0);

    api.project_load_wardrobe(project, w(file.string()).c_str());
    const Size s = size();
    EXPECT_EQ(s.width, 2500);
    EXPECT_EQ(s.height, 2100);
    EXPECT_EQ(s.thickness, 18);
    EXPECT_EQ(value_double("wardrobe::leftside_width"), 350);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_DOOR), 3);
    EXPECT_EQ(api.project_can_undo(project), 0);  // a loaded file starts a new history

    // A missing file and one that is not a project leave the wardrobe as it is.
    api.project_load_wardrobe(project, w((folder.path / "missing.wprj").string()).c_str());
    std::ofstream(folder.path / "junk.wprj") << "not a project";
    api.project_load_wardrobe(project, w((folder.path / "junk.wprj").string()).c_str());
    EXPECT_EQ(size().width, 2500);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_DOOR), 3);
}

// The checked load says how it went. A refused file changes nothing: not the wardrobe, not the
// history, and none of its textures stays registered (the next texture takes the next free place).
TEST_F(ApiTest, CheckedLoadReportsRefusalAndKeepsNoTextureOfTheFile) {
    TempFolder folder;
    const std::string first = (folder.path / "first.bmp").string();
    const std::string walnut = (folder.path / "walnut.bmp").string();
    const std::string later = (folder.path / "later.bmp").string();
    write_bmp(first, 8, 8, 10, 20, 30);
    write_bmp(walnut, 8, 8, 90, 60, 30);
    write_bmp(later, 8, 8, 200, 190, 180);
    const fs::path good = folder.path / "good.wprj";
    const fs::path refused = folder.path / "three walls.wprj";
    {
        // The files come from a project of their own, so this project's registry holds one texture.
        const tess_project writer = api.workspace_create_project();
        const tess_texture wood = api.project_load_texture(writer, w(walnut).c_str(), int(walnut.size()), 0.01);
        ASSERT_NE(wood, 0);
        api.wardrobe_set_texture(writer, wood, 0.01);
        api.wardrobe_resize(writer, 2500, 2100, 18);
        api.project_save_wardrobe(writer, w(good.string()).c_str());
        std::string text = read_text(good);
        const size_t bottom = text.find("name=\"wardrobe-bottom\"");
        ASSERT_NE(bottom, std::string::npos);
        const size_t start = text.rfind("<entity", bottom);
        text.erase(start, text.find("/>", bottom) + 2 - start);
        std::ofstream(refused, std::ios::binary) << text;
    }
    const tess_texture own = api.project_load_texture(project, w(first).c_str(), int(first.size()), 1.0);
    ASSERT_EQ(api.texture_get_id(own), 0);
    api.wardrobe_resize(project, 2200, 2000, 16);

    const struct {
        fs::path file;
        int result;
    } refusals[] = {{refused, 0}, {folder.path / "missing.wprj", 0}, {folder.path, 0}};
    for (const auto& refusal : refusals) {
        EXPECT_EQ(api.project_try_load_wardrobe(project, w(refusal.file.string()).c_str()), refusal.result)
            << refusal.file;
        EXPECT_EQ(size().width, 2200) << refusal.file;
        EXPECT_EQ(api.project_can_undo(project), 1) << refusal.file;
    }
    const tess_texture next = api.project_load_texture(project, w(later).c_str(), int(later.size()), 1.0);
    EXPECT_EQ(api.texture_get_id(next), 1);

    EXPECT_EQ(api.project_try_load_wardrobe(project, w(good.string()).c_str()), 1);
    EXPECT_EQ(size().width, 2500);
    EXPECT_EQ(api.project_can_undo(project), 0);
    EXPECT_EQ(api.project_try_load_wardrobe(0, w(good.string()).c_str()), 0);
}

// The Collada document, and the binary glTF container: magic, version 2, the whole file's length.
TEST_F(ApiTest, SceneExportsWriteTheirFiles) {
    TempFolder folder;
    api.wardrobe_create_doors(project, 1, 1);
    const fs::path dae = folder.path / "wardrobe.dae";
    const fs::path glb = folder.path / "wardrobe.glb";
    api.project_collada_export(project, w(dae.string()).c_str());
    api.project_gltf_export(project, w(glb.string()).c_str());
    ASSERT_TRUE(fs::exists(dae));
    const std::string text = read_text(dae);
    EXPECT_NE(text.find("<COLLADA"), std::string::npos);
    EXPECT_NE(text.find("<geometry"), std::string::npos);
    const std::string bytes = read_text(glb);
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("glTF\x02\0\0\0", 8));
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 8, 4);
    EXPECT_EQ(length, bytes.size());
    EXPECT_NE(bytes.find("\"name\":\"GDoor1-"), std::string::npos);
}

// ---- Textures ---------------------------------------------------------------------------------

TEST_F(ApiTest, TexturesLoadIntoBindingsThatReportIdScaleAndPath) {
    TempFolder folder;
    const std::string image = (folder.path / "wood.bmp").string();
    write_bmp(image, 8, 8, 200, 100, 50);
    // Only the first path_chars characters count.
    const std::u16string with_tail = w(image + "IGNORED");
    const tess_texture texture = api.project_load_texture(project, with_tail.c_str(), int(image.size()), 0.5);
    ASSERT_NE(texture, 0);
    EXPECT_EQ(api.texture_is_valid(texture), 1);
    const int id = api.texture_get_id(texture);
    EXPECT_GE(id, 0);
    double sx = 0, sy = 0;
    api.texture_get_scale(texture, &sx, &sy);
    EXPECT_EQ(sx, 0.5);
    EXPECT_EQ(sy, 0.5);

    char16_t path[512];
    api.texture_get_filepath(texture, path, 512);
    EXPECT_EQ(narrow(path), image);
    char16_t small[8];
    std::fill(std::begin(small), std::end(small), u'#');
    api.texture_get_filepath(texture, small, 6);
    EXPECT_EQ(narrow(small), image.substr(0, 5));
    EXPECT_EQ(small[6], u'#');

    // The same file again: a new binding of the registered texture.
    const tess_texture again = api.project_load_texture(project, w(image).c_str(), int(image.size()), 2.0);
    ASSERT_NE(again, 0);
    EXPECT_NE(again, texture);
    EXPECT_EQ(api.texture_get_id(again), id);

    std::ofstream(folder.path / "broken.png") << "no image";
    for (const std::string& bad : {(folder.path / "missing.bmp").string(), (folder.path / "broken.png").string()})
        EXPECT_EQ(api.project_load_texture(project, w(bad).c_str(), int(bad.size()), 1.0), 0) << bad;

    // The body takes the texture; a colour afterwards leaves a binding without texture.
    api.wardrobe_set_texture(project, texture, 3.0);
    tess_texture body = 0, back = 0;
    uint32_t colour = 1, colour_bg = 1;
    api.wardrobe_get_params(project, &body, &colour, &back, &colour_bg);
    ASSERT_NE(body, 0);
    EXPECT_EQ(api.texture_get_id(body), id);
    api.texture_get_scale(body, &sx, &sy);
    EXPECT_EQ(sx, 3.0);

    notifications(300);
    api.wardrobe_set_color(project, 0xFF00FF);
    EXPECT_EQ(notifications(2000, 1), std::vector<long>{TESS_EVENT_SNAPSHOT_RECORDED});
    api.wardrobe_set_color_bg(project, 0x00FF00);
    api.wardrobe_get_params(project, &body, &colour, &back, &colour_bg);
    EXPECT_EQ(colour, 0xFF00FFu);
    EXPECT_EQ(colour_bg, 0x00FF00u);
    for (const tess_texture bare : {body, back}) {
        if (!bare) continue;
        EXPECT_EQ(api.texture_is_valid(bare), 0);
        EXPECT_EQ(api.texture_get_id(bare), -1);
        char16_t empty[4] = {'x', 'x', 'x', 'x'};
        api.texture_get_filepath(bare, empty, 4);
        EXPECT_EQ(empty[0], 0);
    }
    // Both material edits were undo steps.
    api.project_undo(project);
    api.project_undo(project);
    api.wardrobe_get_params(project, &body, &colour, &back, &colour_bg);
    EXPECT_EQ(api.texture_get_id(body), id);
}

// ---- Scenes -----------------------------------------------------------------------------------

TEST_F(ApiTest, SceneFillsItsPanelAndKeepsItsSettings) {
    unsigned long panel = 0;
    const tess_scene scene = create_scene(&panel, 320, 240);
    ASSERT_NE(scene, 0);
    const unsigned long window = api.scene_get_hwnd(scene);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(host.parent_of(window), panel);
    EXPECT_EQ(host.size_of(window), std::make_pair(320, 240));

    struct Setting {
        void (*set)(tess_scene, int);
        int (*get)(tess_scene);
        int value;
    };
    const Setting settings[] = {
        {api.scene_set_viewmode, api.scene_get_viewmode, TESS_VIEW_WIREFRAME},
        {api.scene_set_viewmode, api.scene_get_viewmode, TESS_VIEW_MATERIALS},
        {api.scene_set_measure_unit, api.scene_get_measure_unit, TESS_UNIT_INCHES},
        {api.scene_set_measure_unit, api.scene_get_measure_unit, TESS_UNIT_CENTIMETRES},
        {api.scene_set_dim_visible, api.scene_get_dim_visible, 0},
        {api.scene_set_dim_visible, api.scene_get_dim_visible, 1},
        {api.scene_set_selection_style, api.scene_get_selection_style, TESS_SELECTION_OUTLINE_AND_TINT},
        {api.scene_set_selection_style, api.scene_get_selection_style, TESS_SELECTION_OUTLINE},
        {api.scene_set_keep_last_fit, api.scene_get_keep_last_fit, 1},
        {api.scene_set_keep_last_fit, api.scene_get_keep_last_fit, 0},
    };
    for (const Setting& s : settings) {
        s.set(scene, s.value);
        EXPECT_EQ(s.get(scene), s.value);
    }
    EXPECT_EQ(api.scene_cancel_drag(scene), 0) << "no drag to cancel";
    EXPECT_EQ(api.scene_get_drag_refusal(scene, nullptr), TESS_REFUSAL_NONE);

    api.scene_resize_ex(scene, 200, 150);
    EXPECT_TRUE(eventually([&] { return host.size_of(window) == std::make_pair(200, 150); }, 5000));
    api.scene_resize(scene);
    EXPECT_TRUE(eventually([&] { return host.size_of(window) == std::make_pair(320, 240); }, 5000));

    // Settings without a getter and a project edit that refits the view keep the scene running.
    api.scene_set_cameramode(scene, TESS_CAMERA_ORTHOGRAPHIC);
    api.scene_camera_reset(scene);
    api.scene_show_doors(scene, 0);
    api.scene_editor_enable(scene, 0);
    api.scene_output_enable(scene, 1);
    api.scene_show_scrollbars(scene, 1);
    api.scene_load_model_demo(scene, w("no such model").c_str());
    api.wardrobe_resize(project, 2000, 1800, 16);
    api.wardrobe_create_leftside_ext(project, 2, 300, 16);
    EXPECT_EQ(api.scene_is_initialized(scene), 1);

    // The window is gone when the call returns, so the host may destroy its panel next.
    api.scene_destroy(scene);
    EXPECT_FALSE(host.size_of(window).has_value());
    EXPECT_TRUE(eventually([&] { return api.scene_get_hwnd(scene) == 0 && api.scene_get_viewmode(scene) == -1; }));
}

TEST_F(ApiTest, SnapshotsArriveThroughTheEventAtTheRequestedSize) {
    const tess_scene scene = create_scene(nullptr, 300, 200);
    ASSERT_NE(scene, 0);

    auto wait_shot = [](int event) {
        pollfd fd{event, POLLIN, 0};
        if (poll(&fd, 1, 20000) != 1) return false;
        uint64_t count = 0;
        return read(event, &count, sizeof count) == sizeof count;
    };

    const int event = api.scene_take_shot_ex(scene, 64, 48);
    ASSERT_GE(event, 0);
    ASSERT_TRUE(wait_shot(event));
    int width = 0, height = 0;
    const auto* pixels = static_cast<const uint8_t*>(api.scene_acquire_shot_data(scene, &width, &height, 0));
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, 64);
    ASSERT_EQ(height, 48);
    const std::vector<uint8_t> rgba(pixels, pixels + 64 * 48 * 4);
    bool drawn = false;
    for (size_t i = 0; i < rgba.size(); i += 4) drawn = drawn || rgba[i] || rgba[i + 1] || rgba[i + 2];
    EXPECT_TRUE(drawn);

    // Swapping exchanges red and blue of every pixel.
    const auto* swapped = static_cast<const uint8_t*>(api.scene_acquire_shot_data(scene, &width, &height, 1));
    ASSERT_NE(swapped, nullptr);
    bool exchanged = true;
    for (size_t i = 0; i < rgba.size() && exchanged; i += 4)
        exchanged = swapped[i] == rgba[i + 2] && swapped[i + 1] == rgba[i + 1] && swapped[i + 2] == rgba[i];
    EXPECT_TRUE(exchanged);

    api.scene_release_shot_data(scene);
    width = height = -1;
    EXPECT_EQ(api.scene_acquire_shot_data(scene, &width, &height, 0), nullptr);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    // Without a size the window's size is taken.
    const int window_event = api.scene_take_shot(scene);
    ASSERT_GE(window_event, 0);
    ASSERT_TRUE(wait_shot(window_event));
    EXPECT_NE(api.scene_acquire_shot_data(scene, &width, &height, 0), nullptr);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    api.scene_release_shot_data(scene);
    api.scene_destroy(scene);
}

// On white, a picture's background is white and its light dimension lines turn dark; the next
// picture without it has the scene's background and light lines again.
TEST_F(ApiTest, SnapshotsOnWhiteKeepTheirDimensionLinesReadable) {
    const tess_scene scene = create_scene(nullptr, 320, 240);
    ASSERT_NE(scene, 0);
    struct Shot {
        std::array<uint8_t, 3> corner{};
        int yellow = 0;     // the width lines' colour
        int dark_blue = 0;  // its inverse
    };
    auto shoot = [&](int white) {
        api.scene_set_shot_white_background(scene, white);
        EXPECT_EQ(api.scene_get_shot_white_background(scene), white);
        Shot shot;
        const int event = api.scene_take_shot_ex(scene, 320, 240);
        pollfd fd{event, POLLIN, 0};
        if (event < 0 || poll(&fd, 1, 20000) != 1) return shot;
        int width = 0, height = 0;
        const auto* pixels = static_cast<const uint8_t*>(api.scene_acquire_shot_data(scene, &width, &height, 0));
        if (!pixels) return shot;
        shot.corner = {pixels[0], pixels[1], pixels[2]};
        for (int i = 0; i < width * height * 4; i += 4) {
            shot.yellow += pixels[i] > 200 && pixels[i + 1] > 200 && pixels[i + 2] < 160;
            shot.dark_blue += pixels[i] < 60 && pixels[i + 1] < 60 && pixels[i + 2] > 90;
        }
        api.scene_release_shot_data(scene);
        return shot;
    };
    const Shot own = shoot(0);
    const Shot white = shoot(1);
    const Shot again = shoot(0);
    EXPECT_LT(own.corner[0], 200);
    EXPECT_GT(own.yellow, 0);
    EXPECT_EQ(white.corner, (std::array<uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(white.yellow, 0);
    EXPECT_GT(white.dark_blue, own.dark_blue);
    EXPECT_EQ(again.corner, own.corner);
    EXPECT_EQ(again.yellow, own.yellow);
    api.scene_destroy(scene);
}

// ---- Tooltip ----------------------------------------------------------------------------------

// The viewable top-level window of exactly width x height (the tooltip takes its picture's size).
std::optional<Window> top_level_of_size(Display* display, int width, int height) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.width == width &&
            a.height == height)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

// The colour 0xRRGGBB of the window's centre pixel, or nothing when it cannot be read.
std::optional<unsigned long> centre_pixel(Display* display, Window window, int width, int height) {
    XImage* image = XGetImage(display, window, width / 2, height / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

TEST_F(ApiTest, TooltipShowsThePictureBesideThePointerUntilHidden) {
    tess::test::InputLock input;  // the picture follows the pointer, which other tests move
    Display* display = host.display();
    std::vector<uint32_t> pixels(37 * 23, 0x00FF8040);  // bytes blue, green, red, unused
    api.workspace_set_tooltip_bitmap(37, 23, pixels.data());
    api.workspace_update_tooltip_position(7, 9);
    std::optional<Window> tooltip;
    ASSERT_TRUE(eventually([&] { return (tooltip = top_level_of_size(display, 37, 23)).has_value(); }, 5000));

    Window root = 0, child = 0;
    int pointer_x = 0, pointer_y = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &pointer_x, &pointer_y, &wx, &wy, &mask);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(display, *tooltip, &a));
    EXPECT_EQ(a.x, pointer_x + 7);
    EXPECT_EQ(a.y, pointer_y + 9);
    EXPECT_TRUE(eventually([&] { return centre_pixel(display, *tooltip, 37, 23) == 0xFF8040ul; }, 5000));

    api.workspace_tooltip_hide();
    EXPECT_TRUE(eventually([&] { return !top_level_of_size(display, 37, 23); }, 5000));

    // The same from a pixmap the host keeps; null pixels hide it again.
    const Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), 41, 19, 24);
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XSetForeground(display, gc, 0x2060A0);
    XFillRectangle(display, pixmap, gc, 0, 0, 41, 19);
    XSync(display, False);
    api.workspace_set_tooltip_bitmap_byhandle(41, 19, pixmap);
    api.workspace_update_tooltip_position(0, 0);
    ASSERT_TRUE(eventually([&] { return (tooltip = top_level_of_size(display, 41, 19)).has_value(); }, 5000));
    EXPECT_TRUE(eventually([&] { return centre_pixel(display, *tooltip, 41, 19) == 0x2060A0ul; }, 5000));
    api.workspace_set_tooltip_bitmap(41, 19, nullptr);
    EXPECT_TRUE(eventually([&] { return !top_level_of_size(display, 41, 19); }, 5000));
    XFreeGC(display, gc);
    XFreePixmap(display, pixmap);
}

// ---- Log lines --------------------------------------------------------------------------------

TEST(ApiLog, FailedNamesTargetsAndEmptyDoorLayoutsAreLogged) {
    TempFolder folder;
    const std::string previous = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", folder.path.c_str(), 1);
    {
        Engine api("libtessarine_log.so");
        ASSERT_TRUE(api.ready()) << joined(api.missing);
        ASSERT_EQ(api.workspace_initialize(), 0);
        char16_t buffer[16] = {};
        EXPECT_EQ(api.workspace_get_value(w("no::such").c_str(), buffer, 16), 0);
        const tess_project project = api.workspace_create_project();
        api.project_set_notification_target(project, 0x2A00001, 0x401);
        api.project_set_notification_target(0x10000, 0x2A00002, 0x999);  // not a project: ignored
        double out = 0;
        EXPECT_EQ(api.project_get_value_double(project, w("bogus").c_str(), &out), 0);
        EXPECT_EQ(api.project_get_value_double(project, w("wardrobe::leftside_width").c_str(), &out), 1);
        api.wardrobe_create_doors(project, 0, 0);
        api.workspace_uninitialize();
    }
    if (previous.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", previous.c_str(), 1);

    const std::string log = read_text(folder.path / "tessarine_log.txt");
    for (const char* line : {"workspace_get_value(no::such) FAILED -> неверное имя параметра!\n",
                             "Для окна 02A00001 выбрано нотификационное сообщение 00000401\n",
                             "project_get_value_double(bogus) FAILED -> неверное имя параметра!\n",
                             "project_get_value_double(wardrobe::leftside_width) => 0.000000\n",
                             "Неверное количество дверей"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("02A00002"), std::string::npos);
}


TEST_F(ApiDragTest, ANewShelfDraggedFromTheHostLandsInTheWardrobe) {
    // Null and unknown scenes take no drag.
    api.scene_start_dragdrop_color(0, 0xFF);
    api.scene_start_dragdrop_texture(0, 0, 1.0);
    api.project_create_user_object(project, 0, TESS_KIND_SHELF);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_SHELF), 0);
    notifications(100);

    press_outside();
    api.project_create_user_object(project, scene, TESS_KIND_SHELF);
    // Into the middle of the picture (the carcass), then on after the press delay.
    move_to(320, 240);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    move_to(320, 230);
    EXPECT_TRUE(eventually([&] { return api.wardrobe_get_entities_count(project, TESS_KIND_SHELF) == 1; }));
    button(false);
    const std::vector<long> codes = notifications(3000, 1000);
    const auto first = [&](long code) { return std::find(codes.begin(), codes.end(), code) - codes.begin(); };
    ASSERT_LT(first(2), static_cast<long>(codes.size())) << "the host hears the element moving over the scene";
    EXPECT_LT(first(2), first(1)) << "then the undo state of the drop";
    ASSERT_LT(first(3), static_cast<long>(codes.size())) << "and the end of the drag";
    EXPECT_EQ(codes.back(), 0) << "the selection is announced last";
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_SHELF), 1);
    EXPECT_EQ(api.project_can_undo(project), 1);

    double x = 0, y = 0, width = 0, height = 0;
    int kind = 0;
    tess_texture texture = 0;
    uint32_t colour = 0;
    ASSERT_EQ(api.wardrobe_get_selection_params(project, &x, &y, &width, &height, &kind, &texture, &colour), 1);
    EXPECT_EQ(kind, TESS_KIND_SHELF);
    EXPECT_NEAR(width, size().width - 2 * size().thickness, 1e-6) << "the shelf spans the carcass";

    api.project_undo(project);
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_SHELF), 0);
}

// The host reads the size and the undo state without the lock while the scene records the state
// of a drop on its own thread and while another host thread edits. The slots the new states are
// copied into held states of other sizes, so a state read before its copy is complete shows a
// size that was never current (and, under the thread sanitizer, a race).
TEST_F(ApiDragTest, ReadsWithoutTheLockSeeOnlyWholeStates) {
    api.wardrobe_resize(project, 2600, 2100, 16);
    api.wardrobe_resize(project, 1900, 2300, 16);
    api.project_undo(project);
    api.project_undo(project);
    const Size expected = size();
    ASSERT_NE(expected.width, 2600);
    notifications(100);

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, torn{0};
    std::thread reader([&] {
        while (!stop) {
            Size s;
            api.wardrobe_get_size(project, &s.width, &s.height, &s.depth, &s.thickness);
            api.project_can_undo(project);
            api.project_can_redo(project);
            if (s.width != expected.width || s.height != expected.height || s.depth != expected.depth ||
                s.thickness != expected.thickness)
                ++torn;
            ++reads;
            std::this_thread::yield();  // leaves the scene's thread its share of a busy machine
        }
    });

    press_outside();
    api.project_create_user_object(project, scene, TESS_KIND_SHELF);
    move_to(320, 240);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    move_to(320, 230);
    EXPECT_TRUE(eventually([&] { return api.wardrobe_get_entities_count(project, TESS_KIND_SHELF) == 1; }));
    button(false);
    EXPECT_TRUE(eventually([&] { return api.project_can_redo(project) == 0; })) << "the drop recorded a state";
    for (uint32_t colour = 0; colour < 40; ++colour) api.wardrobe_set_color(project, colour * 0x010101);

    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0) << "of " << reads.load() << " reads";
    EXPECT_EQ(api.wardrobe_get_entities_count(project, TESS_KIND_SHELF), 1);
}

TEST_F(ApiDragTest, AColourDroppedOnADoorPaintsIt) {
    api.wardrobe_create_doors(project, 2, 0);
    api.scene_show_doors(scene, 1);
    press_outside();
    api.scene_start_dragdrop_color(scene, 0x0000FF);
    move_to(200, 240);  // the left door
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    move_to(201, 240);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    button(false);
    const std::vector<long> codes = notifications(3000, 1000);
    EXPECT_NE(std::find(codes.begin(), codes.end(), 5), codes.end()) << "the drop ended";
    EXPECT_TRUE(eventually([&] { return api.project_can_undo(project) == 1; })) << "the drop is undoable";

    // Selected with a click, the door reports the colour as ARGB.
    move_to(200, 240);
    button(true);
    button(false);
    double x = 0, y = 0, width = 0, height = 0;
    int kind = 0;
    tess_texture texture = 0;
    uint32_t colour = 0;
    ASSERT_TRUE(eventually([&] {
        return api.wardrobe_get_selection_params(project, &x, &y, &width, &height, &kind, &texture, &colour) == 1;
    }));
    EXPECT_EQ(kind, TESS_KIND_DOOR);
    EXPECT_EQ(colour & 0xFFFFFFu, 0xFF0000u) << "red in the low byte of the dropped colour";
}

// ---- Loading and unloading --------------------------------------------------------------------

// Whether code of a file named `name` is mapped into this process, that is whether the library is
// loaded (a sanitizer's symbolizer may keep the file mapped for reading after it was unloaded).
bool is_code_mapped(const std::string& name) {
    std::istringstream maps(read_text("/proc/self/maps"));
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, permissions;
        fields >> range >> permissions;
        const size_t at = line.find("/" + name);
        if (at == std::string::npos || permissions.find('x') == std::string::npos) continue;
        const size_t end = at + 1 + name.size();
        if (end == line.size() || line[end] == ' ') return true;  // also " (deleted)"
    }
    return false;
}

int open_descriptor_count() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') ++count;
        closedir(dir);
    }
    return count - 1;  // the directory's own descriptor
}

// What a load-run-unload cycle must give back: the engine's mapping, its threads and its descriptors.
struct ProcessState {
    bool engine_mapped = false;
    int threads = 0;
    int descriptors = 0;
    bool operator==(const ProcessState&) const = default;
};

// Bytes the process holds on the heap (arena and mmapped blocks alike).
size_t heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

ProcessState process_state() {
    return {is_code_mapped("libtessarine.so"), thread_count(), open_descriptor_count()};
}

std::ostream& operator<<(std::ostream& out, const ProcessState& s) {
    return out << "mapped " << s.engine_mapped << ", threads " << s.threads << ", descriptors " << s.descriptors;
}

// X errors that reached the host's handler; a handler left pointing into the unloaded engine would
// crash instead.
std::atomic<int> g_host_x_errors{0};

// Provokes one X error on the host's connection and tells whether the host's handler saw it.
bool host_handler_gets_errors(Display* display) {
    const int seen = g_host_x_errors;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, 0x1f, &attributes);  // no such window: BadWindow
    XSync(display, False);
    return g_host_x_errors == seen + 1;
}

TEST(ApiLifecycle, TwentyLoadRunUnloadCyclesLeaveNoThreadBehind) {
    Host host;
    ASSERT_TRUE(host.display());
    const XErrorHandler previous_handler = XSetErrorHandler([](Display*, XErrorEvent*) {
        ++g_host_x_errors;
        return 0;
    });
    ASSERT_TRUE(host_handler_gets_errors(host.display()));
    // The thread sanitizer's runtime starts a thread of its own with the process's first thread:
    // let it start before counting.
    std::thread([] {}).join();
    const ProcessState before = process_state();
    ASSERT_FALSE(before.engine_mapped) << "another test left the engine loaded";
    // The heap is compared from the fifth cycle on: the first ones leave what system libraries
    // set up once per process (libraries that are never unloaded, caches).
    constexpr int kCycles = 20, kWarmCycles = 5;
    size_t heap_warm = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        if (cycle == kWarmCycles) heap_warm = heap_in_use();
        {
            Engine api;
            ASSERT_TRUE(api.ready()) << joined(api.missing);
            EXPECT_TRUE(is_code_mapped("libtessarine.so"));
            ASSERT_EQ(api.workspace_initialize(), 0);
            const tess_project project = api.workspace_create_project();
            ASSERT_NE(project, 0);
            std::vector<unsigned long> panels;
            std::vector<tess_scene> scenes;
            for (int i = 0; i < 3; ++i) {
                panels.push_back(host.create_window(160, 120));
                scenes.push_back(api.workspace_create_scene(panels.back()));
                ASSERT_NE(scenes.back(), 0);
            }
            for (const tess_scene scene : scenes) {
                ASSERT_TRUE(eventually([&] { return api.scene_is_initialized(scene) != 0; }));
                api.scene_set_project(scene, project);
            }
            api.wardrobe_create_doors(project, 1, 1);
            api.scene_destroy(scenes[0]);  // one by the host, the others by the shutdown
            EXPECT_EQ(api.workspace_uninitialize(), 1);
            for (const unsigned long panel : panels) host.destroy_window(panel);
        }
        // dlclose has unmapped the engine, every scene thread has ended with the shutdown and every
        // descriptor the engine opened is closed.
        ProcessState after;
        EXPECT_TRUE(eventually([&] { return (after = process_state()) == before; }, 3000))
            << "before: " << before << "; after: " << after;
        // The host's X connection works and its errors reach its own handler again.
        EXPECT_TRUE(host_handler_gets_errors(host.display()));
    }
    XSetErrorHandler(previous_handler);
    const double growth = (static_cast<double>(heap_in_use()) - static_cast<double>(heap_warm)) / (kCycles - kWarmCycles);
    std::printf("heap growth per cycle: %.0f bytes\n", growth);
    // What remains per cycle comes from Mesa and Xlib (a few kilobytes); anything the engine kept
    // (a configuration, a cache, a registry) would show as tens of kilobytes or more.
    EXPECT_LT(growth, 48.0 * 1024) << "the engine leaves memory behind when it is unloaded";
}

// ---- Exit without shutdown -------------------------------------------------------------------

// A host may end with exit() anywhere, the engine still initialised and a project loaded, with or
// without a scene drawing on its thread. A copy of this program does exactly that in the child test
// below: it must end with status 0 and without a sanitizer report.
TEST(ApiExit, AHostThatExitsWithoutShuttingDownEndsCleanly) {
    for (const char* scene : {"0", "1"}) {
        SCOPED_TRACE(std::string("scene ") + scene);
        TempFolder folder;
        const fs::path output = folder.path / "child.txt";
        const std::string command = "TESS_API_EXIT_FOLDER='" + folder.path.string() + "' TESS_API_EXIT_SCENE=" +
                                    scene + " '" + fs::canonical("/proc/self/exe").string() +
                                    "' --gtest_also_run_disabled_tests --gtest_filter=ApiExit.DISABLED_ChildSide > '" +
                                    output.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        const std::string text = read_text(output);
        ASSERT_TRUE(WIFEXITED(status)) << text;
        EXPECT_EQ(WEXITSTATUS(status), 0) << text;
        EXPECT_NE(text.find("the host exits now"), std::string::npos) << text;
        EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
    }
}

TEST(ApiExit, DISABLED_ChildSide) {
    const char* folder = std::getenv("TESS_API_EXIT_FOLDER");
    ASSERT_NE(folder, nullptr);
    Host host;
    ASSERT_TRUE(host.display());
    Engine api;
    ASSERT_TRUE(api.ready()) << joined(api.missing);
    ASSERT_EQ(api.workspace_initialize(), 0);
    const tess_project project = api.workspace_create_project();
    ASSERT_NE(project, 0);
    api.wardrobe_create_doors(project, 2, 0);
    const std::string file = std::string(folder) + "/design.wprj";
    api.project_save_wardrobe(project, w(file).c_str());
    api.project_load_wardrobe(project, w(file).c_str());
    std::vector<uint32_t> pixels(16 * 8, 0x00FF8040);
    api.workspace_set_tooltip_bitmap(16, 8, pixels.data());
    api.workspace_update_tooltip_position(4, 4);
    if (std::string(std::getenv("TESS_API_EXIT_SCENE") ? std::getenv("TESS_API_EXIT_SCENE") : "") == "1") {
        const unsigned long panel = host.create_window(200, 150);
        const tess_scene scene = api.workspace_create_scene(panel);
        ASSERT_NE(scene, 0);
        ASSERT_TRUE(eventually([&] { return api.scene_is_initialized(scene) != 0; }));
        api.scene_set_project(scene, project);
        const int event = api.scene_take_shot_ex(scene, 64, 48);
        ASSERT_GE(event, 0);
        pollfd shot{event, POLLIN, 0};
        ASSERT_EQ(poll(&shot, 1, 20000), 1) << "the scene draws";
    }
    std::printf("the host exits now\n");
    std::fflush(stdout);
    std::exit(0);
}

// ---- Catalogue images beside the executable ---------------------------------------------------

// The engine's data folder is the folder of the running executable: a copy of this test program
// runs the child test below in a folder with catalogue images beside it.
TEST(ApiCatalogue, NewProjectsRegisterTheImagesBesideTheExecutable) {
    TempFolder folder;
    const fs::path dir = fs::canonical(folder.path);
    fs::copy_file("/proc/self/exe", dir / "host", fs::copy_options::overwrite_existing);
    fs::permissions(dir / "host", fs::perms::owner_all);
    write_bmp(dir / "oak.bmp", 4, 4, 150, 100, 50);
    write_bmp(dir / "walnut.bmp", 4, 4, 90, 60, 30);
    write_bmp(dir / "upper.BMP", 4, 4, 1, 2, 3);  // extensions are compared with case: not one
    std::ofstream(dir / "readme.txt") << "text";
    TempFolder elsewhere;
    const fs::path outside = elsewhere.path / "outside.bmp";
    const std::string command = "TESS_API_OUTSIDE_IMAGE='" + outside.string() + "' '" + (dir / "host").string() +
                                "' --gtest_also_run_disabled_tests --gtest_filter=ApiCatalogue.DISABLED_ChildSide > '" +
                                (dir / "child.txt").string() + "' 2>&1";
    write_bmp(outside, 4, 4, 10, 20, 30);
    const int status = std::system(command.c_str());
    const std::string output = read_text(dir / "child.txt");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// Run by the test above inside the copy: the two catalogue images take ids 0 and 1 when the
// project is created, so an image from elsewhere loaded afterwards takes id 2.
TEST(ApiCatalogue, DISABLED_ChildSide) {
    const char* outside = std::getenv("TESS_API_OUTSIDE_IMAGE");
    ASSERT_NE(outside, nullptr);
    Host host;
    ASSERT_TRUE(host.display());
    Engine api;
    ASSERT_TRUE(api.ready()) << joined(api.missing);
    ASSERT_EQ(api.workspace_initialize(), 0);
    const tess_project project = api.workspace_create_project();
    const std::string data_dir = fs::canonical("/proc/self/exe").parent_path().string() + "/";
    std::vector<int> ids;
    for (const char* name : {"oak.bmp", "walnut.bmp"}) {
        const std::string path = data_dir + name;
        const tess_texture texture = api.project_load_texture(project, w(path).c_str(), int(path.size()), 1.0);
        ASSERT_NE(texture, 0) << name;
        ids.push_back(api.texture_get_id(texture));
        char16_t relative[64];
        api.texture_get_filepath(texture, relative, 64);
        EXPECT_EQ(narrow(relative), name);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1}));
    const std::string other = outside;
    const tess_texture texture = api.project_load_texture(project, w(other).c_str(), int(other.size()), 1.0);
    EXPECT_EQ(api.texture_get_id(texture), 2);
    api.workspace_uninitialize();
}

}  // namespace
