// A seeded soak of the C interface: random edits (carcass, side sections, doors, materials, new
// elements, selections by click, moves, deletes) interleaved with undo, redo, save, load and
// reset, with a scene drawing the project all along. Every step checks what the host can read
// back; at the end the design is saved and must load into a fresh project as it was.
//
//   TESS_SOAK_STEPS   number of steps (1000 by default)
//   TESS_SOAK_SEED    seed of the sequence (14 by default); the failure message names both
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/interface/api_harness.h"

namespace {

using namespace api_test;

// Drives the engine's C interface with a seeded random sequence of edits, undo/redo, saves, loads
// and resets while a scene draws the project, and checks after every step that what the host reads
// back stays within bounds. The test builds a workspace, a notification window and a scene, hands
// them to a Soak, fills its texture pool, seeds its design list and then calls step once per
// iteration. It finishes with expect_loadable into a fresh project. During the run the Soak grows
// two pools, texture handles and saved design files, which later steps draw from, and records the
// broken invariant in failure. When the variable is unset or empty the fallback is used; otherwise
// strtoull reads the leading digits, so "abc" gives 0 and "12x" gives 12.
uint64_t env_number(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtoull(text, nullptr, 10);
}

// Holds the engine, host and handles for one soak run, plus the random generator whose draws pick
// every operation and argument.
class Soak {
public:
    // The same seed gives the same sequence only while the engine answers the same way, since
    // move() branches on whether something is selected.
    Soak(Engine& api, Host& host, tess_project project, tess_scene scene, unsigned long window, unsigned long target,
         const fs::path& folder, uint64_t seed)
        : api_(api), host_(host), project_(project), scene_(scene), window_(window), target_(target),
          folder_(folder), random_(seed) {}

    // Must run before any step, because material() draws handles from the pool this fills; images
    // that fail to load are skipped.
    void load_textures() {
        int n = 0;
        for (const auto& [r, g, b] : {std::tuple{200, 150, 90}, std::tuple{60, 60, 70}}) {
            const std::string image = (folder_ / ("material" + std::to_string(n++) + ".bmp")).string();
            write_bmp(image, 16, 16, uint8_t(r), uint8_t(g), uint8_t(b));
            const tess_texture t = api_.project_load_texture(project_, w(image).c_str(), int(image.size()), 0.001);
            if (t) textures_.push_back(t);
        }
        // Besides the loaded textures, the pool always holds 0 and a handle the engine never gave
        // out, so material calls also send handles that must be refused.
        textures_.push_back(0);
        textures_.push_back(0x7fff00001000);  // never issued
    }

    void add_design(const fs::path& file) { designs_.push_back(file); }

    // One random step; false when an invariant broke (the message says which).
    bool step(int index) {
        // Each branch owns a slice of the hundred values, e.g. 0–7 resize (8 in 100), 58–69 undo
        // (12 in 100) and 89–99 queries (11 in 100).
        const int op = pick(0, 99);
        if (op < 8) resize();
        else if (op < 10) api_.settings_set_depth(real(300, 900));
        else if (op < 16) create_section();
        else if (op < 19) update_section();
        else if (op < 21) remove_section();
        else if (op < 26) api_.wardrobe_create_doors(project_, pick(-1, 4), pick(0, 4));
        else if (op < 27) api_.wardrobe_remove_doors(project_);
        else if (op < 36) material();
        else if (op < 41) api_.project_create_user_object(project_, scene_, pick(1, 12));
        else if (op < 49) click();
        else if (op < 55) move();
        else if (op < 58) api_.wardrobe_selection_delete(project_);
        else if (op < 70) api_.project_undo(project_);
        else if (op < 77) api_.project_redo(project_);
        else if (op < 81) save();
        else if (op < 85) load();
        else if (op < 86) api_.project_reset(project_);
        else if (op < 88) api_.project_enable_snapshots(project_, pick(0, 3) != 0);
        else if (op < 89) api_.project_make_snapshot(project_);
        else queries();
        // On steps 0, 25, 50 and so on, this reads off whatever notifications are waiting so they
        // do not pile up.
        if (index % 25 == 0) host_.notifications(target_, kMessage, 1);  // keep the host's queue short
        return check();
    }

    // Saves the design, loads it into a fresh project and compares what the host can read.
    void expect_loadable(tess_project fresh) {
        // A separate name from design0/design1, so this file never joins the load pool.
        const fs::path file = folder_ / "final.wprj";
        api_.project_save_wardrobe(project_, w(file.string()).c_str());
        ASSERT_TRUE(fs::exists(file));
        api_.project_load_wardrobe(fresh, w(file.string()).c_str());
        // Index 0 to 3 hold width, height, depth and thickness, in the order wardrobe_get_size
        // fills them.
        double saved[4], loaded[4];
        api_.wardrobe_get_size(project_, &saved[0], &saved[1], &saved[2], &saved[3]);
        api_.wardrobe_get_size(fresh, &loaded[0], &loaded[1], &loaded[2], &loaded[3]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded[i], saved[i]) << "size " << i;
        // Compares the count of every kind whose value lies between the horizontal wall and the
        // door, which relies on those kinds being consecutive values.
        for (int kind = TESS_KIND_WALL_HORIZONTAL; kind <= TESS_KIND_DOOR; ++kind)
            EXPECT_EQ(api_.wardrobe_get_entities_count(fresh, kind), api_.wardrobe_get_entities_count(project_, kind))
                << "kind " << kind;
    }

    // Stays empty while every invariant holds; queries() and check() overwrite it with the last
    // break seen, and the test stops on the first step that leaves it set.
    std::string failure;
    int clicks_selected = 0, saves = 0, loads = 0;

private:
    // Both bounds are inclusive, so pick(0, 1) is a coin toss and pick(0, 19) == 0 a one-in-twenty
    // chance.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    // Now and then a value the engine must refuse.
    double length(double low, double high) {
        // One draw in twenty returns NaN, infinity, -500, 0 or 1e7, all outside the engine's
        // bounds. Otherwise the value is rounded to a whole number, e.g. 612.4 becomes 612.
        static const double kBad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                      -500, 0, 1e7};
        return pick(0, 19) == 0 ? kBad[pick(0, 4)] : std::round(real(low, high));
    }

    void resize() { api_.wardrobe_resize(project_, length(600, 4000), length(600, 2800), length(10, 40)); }

    void create_section() {
        // One creation in twenty asks for INT_MAX shelves; the rest ask for 0 to 6.
        const int count = pick(0, 19) == 0 ? INT_MAX : pick(0, 6);
        if (pick(0, 1)) api_.wardrobe_create_leftside_ext(project_, count, length(100, 800), length(10, 30));
        else api_.wardrobe_create_rightside_ext(project_, count, length(100, 800), length(10, 30));
    }

    void update_section() {
        if (pick(0, 1)) api_.wardrobe_update_leftside_ext(project_, length(100, 800), length(10, 30));
        else api_.wardrobe_update_rightside_ext(project_, length(100, 800), length(10, 30));
    }

    void remove_section() {
        if (pick(0, 1)) api_.wardrobe_remove_leftside_ext(project_);
        else api_.wardrobe_remove_rightside_ext(project_);
    }

    tess_texture any_texture() { return textures_[pick(0, int(textures_.size()) - 1)]; }

    void material() {
        const uint32_t colour = uint32_t(pick(0, 0xFFFFFF));
        // One scale in ten is -1; the rest fall in [0, 0.01).
        const double scale = pick(0, 9) == 0 ? -1 : real(0, 0.01);
        switch (pick(0, 5)) {
            case 0: api_.wardrobe_set_texture(project_, any_texture(), scale); break;
            case 1: api_.wardrobe_set_color(project_, colour); break;
            case 2: api_.wardrobe_set_texture_bg(project_, any_texture(), scale); break;
            case 3: api_.wardrobe_set_color_bg(project_, colour); break;
            case 4: api_.wardrobe_set_selected_door_texture(project_, any_texture(), scale); break;
            default: api_.wardrobe_set_selected_door_color(project_, colour); break;
        }
    }

    // A left click at a random point of the scene, sent to its window (the real pointer stays
    // where it is), and the wait for the selection it announces, so that the next step sees it.
    void click() {
        // Drains older notifications first, so the wait below is for the one this click causes.
        host_.notifications(target_, kMessage, 1);
        // Within the 320x240 scene window.
        const int x = pick(40, 280), y = pick(30, 210);  // mostly over the carcass
        Display* d = host_.display();
        for (const bool press : {true, false}) {
            XEvent event{};
            event.xbutton.type = press ? ButtonPress : ButtonRelease;
            event.xbutton.display = d;
            event.xbutton.window = window_;
            event.xbutton.root = DefaultRootWindow(d);
            event.xbutton.time = CurrentTime;
            event.xbutton.x = x;
            event.xbutton.y = y;
            // X reports the buttons held before the event, so the release carries Button1 as still
            // down.
            event.xbutton.state = press ? 0 : Button1Mask;
            event.xbutton.button = Button1;
            event.xbutton.same_screen = True;
            // Sent straight to the scene's window rather than through the pointer, so the real
            // pointer does not move.
            XSendEvent(d, window_, False, press ? ButtonPressMask : ButtonReleaseMask, &event);
        }
        // Pushes both events to the server before the wait below starts.
        XSync(d, False);
        // Waits up to 3000 for one notification so the next step sees the selection the click
        // made.
        host_.notifications(target_, kMessage, 3000, 1);
        if (api_.wardrobe_get_selection_params(project_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr) == 1)
            ++clicks_selected;
    }

    void move() {
        double x = 0, y = 0;
        // With nothing selected, a move to a random point is still sent, so moving an empty
        // selection is exercised too.
        if (!api_.wardrobe_get_selection_params(project_, &x, &y, nullptr, nullptr, nullptr, nullptr, nullptr)) {
            api_.wardrobe_selection_move_to(project_, real(-1000, 1000), real(-1000, 1000));
            return;
        }
        // One target in twenty has a NaN x, which the engine must refuse.
        const double to_x = pick(0, 19) == 0 ? std::numeric_limits<double>::quiet_NaN() : x + real(-300, 300);
        const double to_y = y + real(-300, 300);
        // Half the time the test variant runs first with the same target, before the real move.
        if (pick(0, 1)) api_.wardrobe_test_selection_move_to(project_, to_x, to_y);
        api_.wardrobe_selection_move_to(project_, to_x, to_y);
    }

    void save() {
        // Only two names, so saves overwrite one of two files and the pool stays small.
        const fs::path file = folder_ / ("design" + std::to_string(pick(0, 1)) + ".wprj");
        api_.project_save_wardrobe(project_, w(file.string()).c_str());
        // A path joins the pool only once and only if the file exists, so load() never picks a
        // save that produced nothing.
        if (fs::exists(file) && std::find(designs_.begin(), designs_.end(), file) == designs_.end())
            designs_.push_back(file);
        ++saves;
    }

    void load() {
        // add_design seeds the list before the run, so this early return only matters when nothing
        // was added.
        if (designs_.empty()) return;
        const fs::path& file = designs_[pick(0, int(designs_.size()) - 1)];
        api_.project_load_wardrobe(project_, w(file.string()).c_str());
        ++loads;
    }

    // The texture handles the wardrobe gives out join the pool, and every handle answers.
    void queries() {
        // Handles the wardrobe returns as 0 are not added to the pool.
        tess_texture body = 0, back = 0, selected = 0;
        api_.wardrobe_get_params(project_, &body, nullptr, &back, nullptr);
        api_.wardrobe_get_selection_params(project_, nullptr, nullptr, nullptr, nullptr, nullptr, &selected, nullptr);
        for (const tess_texture t : {body, back, selected})
            if (t && std::find(textures_.begin(), textures_.end(), t) == textures_.end()) textures_.push_back(t);
        for (const tess_texture t : textures_) {
            double sx = 0, sy = 0;
            api_.texture_get_scale(t, &sx, &sy);
            char16_t path[256];
            api_.texture_get_filepath(t, path, 256);
            // The scale and path answers are not checked; every handle, known or not, just has to
            // be answered, and only a valid handle with a negative id counts as a failure.
            if (api_.texture_is_valid(t) && api_.texture_get_id(t) < 0) failure = "a valid texture without an id";
        }
        // One query step in ten also writes a COLLADA export.
        if (pick(0, 9) == 0) api_.project_collada_export(project_, w((folder_ / "design.dae").string()).c_str());
    }

    bool check() {
        double width = 0, height = 0, depth = 0, thickness = 0;
        api_.wardrobe_get_size(project_, &width, &height, &depth, &thickness);
        for (const double v : {width, height, depth, thickness})
            if (!std::isfinite(v) || v <= 0 || v > 100000) failure = "a size out of bounds";
        // For example, a thickness of 16 needs a width and height above 32.
        if (2 * thickness >= width || 2 * thickness >= height) failure = "walls that do not fit the carcass";
        // The carcass must always keep exactly two horizontal and two vertical walls, whatever the
        // edits, undos or loads did.
        if (api_.wardrobe_get_entities_count(project_, TESS_KIND_WALL_HORIZONTAL) != 2 ||
            api_.wardrobe_get_entities_count(project_, TESS_KIND_WALL_VERTICAL) != 2)
            failure = "a carcass without its four walls";
        // Fifty doors per rail is the most the engine accepts, so more than 100 in all means a
        // refused count got through.
        if (api_.wardrobe_get_entities_count(project_, TESS_KIND_DOOR) > 100) failure = "more doors than the rails take";
        return failure.empty();
    }

    Engine& api_;
    Host& host_;
    tess_project project_;
    tess_scene scene_;
    unsigned long window_, target_;
    fs::path folder_;
    std::mt19937_64 random_;
    std::vector<tess_texture> textures_;
    std::vector<fs::path> designs_;
};

TEST(ApiSoak, RandomEditsUndoRedoSaveAndLoadKeepTheDesignLoadable) {
    const uint64_t steps = env_number("TESS_SOAK_STEPS", 1000);
    const uint64_t seed = env_number("TESS_SOAK_SEED", 14);
    // Both values appear in every failure message, so a failing run can be repeated exactly.
    SCOPED_TRACE("TESS_SOAK_SEED=" + std::to_string(seed) + " TESS_SOAK_STEPS=" + std::to_string(steps));
    tess::test::InputLock input;  // the scene grabs the pointer when it is clicked
    Host host;
    ASSERT_TRUE(host.display());
    Engine api;
    ASSERT_TRUE(api.ready()) << joined(api.missing);
    ASSERT_EQ(api.workspace_initialize(), 0);
    const tess_project project = api.workspace_create_project();
    ASSERT_NE(project, 0);
    const unsigned long target = host.create_window(100, 100);
    api.project_set_notification_target(project, target, kMessage);
    const unsigned long panel = host.create_window(320, 240, true);
    const tess_scene scene = api.workspace_create_scene(panel);
    // The scene must finish initialising before a project is bound to it.
    ASSERT_TRUE(eventually([&] { return api.scene_is_initialized(scene) != 0; }));
    api.scene_set_project(scene, project);
    // The scene's own window, where click() sends its synthetic button events.
    const unsigned long window = api.scene_get_hwnd(scene);

    TempFolder folder;
    Soak soak(api, host, project, scene, window, target, folder.path, seed);
    soak.load_textures();
    // A design from the test data seeds the load pool, so loads can happen before the first save.
    const fs::path furnished = fs::path(MORVANE_TEST_DATA_DIR) / "projects" / "furnished_cp1251.wprj";
    ASSERT_TRUE(fs::exists(furnished));
    soak.add_design(furnished);

    // ASSERT stops the run at the first step whose check fails, with the message the Soak
    // recorded.
    for (uint64_t i = 0; i < steps; ++i)
        ASSERT_TRUE(soak.step(int(i))) << "step " << i << ": " << soak.failure;
    std::printf("soak: %llu steps, %d clicks selected an element, %d saves, %d loads\n",
                static_cast<unsigned long long>(steps), soak.clicks_selected, soak.saves, soak.loads);

    // A project the soak never touched, so the comparison shows only what the saved file carries.
    const tess_project fresh = api.workspace_create_project();
    soak.expect_loadable(fresh);
    api.scene_destroy(scene);
    EXPECT_EQ(api.workspace_uninitialize(), 1);
}

}  // namespace
