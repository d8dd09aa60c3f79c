// Door panels, door systems and profile colours through the C interface: edits are single undo
// steps that survive a save and a load, bad input is refused without a trace, a file written
// before doors had panels loads and saves to the same bytes, and the overlap lays the doors out.
#include <poll.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/interface/api_harness.h"

namespace api_test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

tess_door_panel panel(double height, int infill, int tint = 0, uint32_t colour = 0, int halves = 0) {
    tess_door_panel p{};
    p.height = height;
    p.infill = infill;
    p.tint = tint;
    p.colour = colour;
    p.halves = halves;
    return p;
}

bool same_panel(const tess_door_panel& a, const tess_door_panel& b) {
    return std::fabs(a.height - b.height) < 1e-9 && a.halves == b.halves && a.infill == b.infill &&
           a.tint == b.tint && a.colour == b.colour && a.texture_scale == b.texture_scale &&
           (a.texture == 0) == (b.texture == 0);
}

class DoorsTest : public ApiTest {
protected:
    std::vector<tess_door_panel> panels(int door) {
        std::vector<tess_door_panel> out(8);
        const int count = api.wardrobe_get_door_panels(project, door, out.data(), int(out.size()));
        out.resize(size_t(std::max(count, 0)));
        return out;
    }
    tess_part door_part(int door) {
        // Doors come in the parts' order: find the door-th part of kind door.
        tess_part part{};
        for (int i = 0, seen = 0; i < api.wardrobe_get_parts_count(project); ++i) {
            api.wardrobe_get_part(project, i, &part);
            if (part.kind == TESS_KIND_DOOR && seen++ == door) return part;
        }
        return tess_part{};
    }
    double door_height(int door) { return door_part(door).height; }
    tess_door_system system() {
        tess_door_system s{};
        api.wardrobe_get_door_system(project, &s);
        return s;
    }
    // Three panels of the door's height in thirds: mirror (bronze), a board colour, frosted glass
    // in two halves.
    std::vector<tess_door_panel> three_panels(double height) {
        const double third = height / 3;
        return {panel(third, TESS_INFILL_MIRROR, 1), panel(third, TESS_INFILL_BOARD, 0, 0x336699),
                panel(height - 2 * third, TESS_INFILL_GLASS, 1, 0, 1)};
    }
};

TEST_F(DoorsTest, PanelsAreOneUndoStepAndSurviveSaveAndLoad) {
    api.wardrobe_create_doors(project, 2, 1);
    ASSERT_EQ(api.wardrobe_get_door_count(project), 3);
    const double height = door_height(0);
    ASSERT_GT(height, 0);

    // Before any panels, a door is one board panel of its own height and colour.
    const std::vector<tess_door_panel> plain = panels(0);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_DOUBLE_EQ(plain[0].height, height);
    EXPECT_EQ(plain[0].infill, TESS_INFILL_BOARD);
    EXPECT_EQ(plain[0].colour, door_part(0).colour);

    const std::vector<tess_door_panel> wanted = three_panels(height);
    while (notifications(50).size()) {}
    ASSERT_EQ(api.wardrobe_set_door_panels(project, 1, wanted.data(), 3), 1);
    EXPECT_EQ(api.project_can_undo(project), 1);
    // The edit's notifications may come one at a time on a loaded machine: gather them until the
    // snapshot's arrives or ten waits pass.
    std::vector<long> codes;
    for (int wait = 0; wait < 10 && std::find(codes.begin(), codes.end(), TESS_EVENT_SNAPSHOT_RECORDED) == codes.end();
         ++wait) {
        const std::vector<long> more = notifications(500, 1);
        codes.insert(codes.end(), more.begin(), more.end());
    }
    EXPECT_NE(std::find(codes.begin(), codes.end(), TESS_EVENT_SNAPSHOT_RECORDED), codes.end());
    std::vector<tess_door_panel> got = panels(1);
    ASSERT_EQ(got.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(same_panel(got[i], wanted[i])) << i;
    EXPECT_EQ(panels(0).size(), 1u) << "the other doors keep theirs";

    api.wardrobe_set_profile_colour(project, TESS_PROFILE_BRONZE);
    EXPECT_EQ(api.wardrobe_get_profile_colour(project), TESS_PROFILE_BRONZE);
    api.project_undo(project);
    EXPECT_EQ(api.wardrobe_get_profile_colour(project), TESS_PROFILE_SILVER);
    EXPECT_EQ(panels(1).size(), 3u);
    api.project_undo(project);
    EXPECT_EQ(panels(1).size(), 1u);
    api.project_redo(project);
    api.project_redo(project);
    EXPECT_EQ(panels(1).size(), 3u);
    EXPECT_EQ(api.wardrobe_get_profile_colour(project), TESS_PROFILE_BRONZE);

    tess_door_system s = system();
    s.overlap = 30;
    s.handle_width = 45;
    s.glass_divider = 17.5;
    const std::u16string name = w("Своя система");
    std::copy(name.begin(), name.end(), s.name);
    ASSERT_EQ(api.wardrobe_set_door_system(project, &s), 1);

    TempFolder folder;
    const std::string file = (folder.path / "panels.wprj").string();
    api.project_save_wardrobe(project, w(file).c_str());
    api.project_reset(project);
    EXPECT_EQ(api.wardrobe_get_door_count(project), 0);
    EXPECT_EQ(system().overlap, 20);
    ASSERT_EQ(api.project_try_load_wardrobe(project, w(file).c_str()), 1);

    got = panels(1);
    ASSERT_EQ(got.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(same_panel(got[i], wanted[i])) << i;
    EXPECT_EQ(panels(2).size(), 1u);
    EXPECT_EQ(api.wardrobe_get_profile_colour(project), TESS_PROFILE_BRONZE);
    const tess_door_system loaded = system();
    EXPECT_EQ(loaded.overlap, 30);
    EXPECT_EQ(loaded.handle_width, 45);
    EXPECT_EQ(loaded.glass_divider, 17.5);
    EXPECT_EQ(std::u16string(loaded.name), name);

    // One plain board panel makes the door a door of one material again.
    const tess_door_panel board = panel(door_height(1), TESS_INFILL_BOARD, 0, 0x00FF00);
    ASSERT_EQ(api.wardrobe_set_door_panels(project, 1, &board, 1), 1);
    got = panels(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(door_part(1).colour, 0x00FF00u);
}

// A board panel's texture is a handle of the project; it comes back through save and load.
TEST_F(DoorsTest, BoardPanelsKeepTheirTextures) {
    TempFolder folder;
    const std::string image = (folder.path / "oak.bmp").string();
    write_bmp(image, 8, 8, 200, 150, 90);
    const tess_texture oak = api.project_load_texture(project, w(image).c_str(), int(image.size()), 0.002);
    ASSERT_NE(oak, 0);
    api.wardrobe_create_doors(project, 1, 1);
    const double height = door_height(0);
    tess_door_panel two[2] = {panel(height / 2, TESS_INFILL_BOARD), panel(height / 2, TESS_INFILL_MIRROR, 2)};
    two[0].texture = oak;
    two[0].texture_scale = 0.002;
    ASSERT_EQ(api.wardrobe_set_door_panels(project, 0, two, 2), 1);
    const std::string file = (folder.path / "textured.wprj").string();
    api.project_save_wardrobe(project, w(file).c_str());
    api.project_reset(project);
    ASSERT_EQ(api.project_try_load_wardrobe(project, w(file).c_str()), 1);
    const std::vector<tess_door_panel> got = panels(0);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0].texture, 0);
    EXPECT_EQ(got[0].texture_scale, 0.002);
    tess_char path[512] = {};
    api.texture_get_filepath(got[0].texture, path, 512);
    EXPECT_NE(narrow(path).find("oak.bmp"), std::string::npos) << narrow(path);
    EXPECT_EQ(got[1].infill, TESS_INFILL_MIRROR);
    EXPECT_EQ(got[1].tint, 2);
}

// Every refusal leaves the panels, the history and the host untouched.
TEST_F(DoorsTest, BadPanelsAreRefusedWithoutATrace) {
    api.wardrobe_create_doors(project, 2, 0);
    const double h = door_height(0);
    const std::vector<tess_door_panel> good = {panel(h / 2, TESS_INFILL_MIRROR), panel(h / 2, TESS_INFILL_GLASS)};
    ASSERT_EQ(api.wardrobe_set_door_panels(project, 0, good.data(), 2), 1);
    const std::vector<tess_door_panel> before = panels(0);

    struct Case {
        const char* what;
        std::vector<tess_door_panel> list;
        int door = 0;
    };
    tess_door_panel foreign_texture = panel(h, TESS_INFILL_BOARD);
    foreign_texture.texture = 0x7777;
    tess_door_panel bad_scale = panel(h / 2, TESS_INFILL_BOARD);
    bad_scale.texture_scale = kNaN;
    std::vector<tess_door_panel> seven(7, panel(h / 7, TESS_INFILL_BOARD));
    const Case cases[] = {
        {"heights 0.02 short", {panel(h / 2, TESS_INFILL_MIRROR), panel(h / 2 - 0.02, TESS_INFILL_GLASS)}},
        {"heights 0.02 over", {panel(h / 2 + 0.02, TESS_INFILL_MIRROR), panel(h / 2, TESS_INFILL_GLASS)}},
        {"seven panels", seven},
        {"unknown infill", {panel(h / 2, 3), panel(h / 2, TESS_INFILL_GLASS)}},
        {"negative infill", {panel(h / 2, -1), panel(h / 2, TESS_INFILL_GLASS)}},
        {"unknown tint", {panel(h / 2, TESS_INFILL_MIRROR, 3), panel(h / 2, TESS_INFILL_GLASS)}},
        {"negative tint", {panel(h / 2, TESS_INFILL_GLASS, -1), panel(h / 2, TESS_INFILL_GLASS)}},
        {"negative height", {panel(h + 100, TESS_INFILL_MIRROR), panel(-100, TESS_INFILL_GLASS)}},
        {"NaN height", {panel(kNaN, TESS_INFILL_MIRROR), panel(h / 2, TESS_INFILL_GLASS)}},
        {"halves 2", {panel(h / 2, TESS_INFILL_MIRROR, 0, 0, 2), panel(h / 2, TESS_INFILL_GLASS)}},
        {"colour above 24 bits", {panel(h / 2, TESS_INFILL_GLASS, 2, 0x1000000), panel(h / 2, TESS_INFILL_GLASS)}},
        {"unknown texture", {foreign_texture}},
        {"NaN scale", {bad_scale, panel(h / 2, TESS_INFILL_GLASS)}},
        {"no such door", good, 2},
        {"negative door", good, -1},
    };
    const int undo_before = api.project_can_undo(project);
    api.project_undo(project);
    api.project_redo(project);
    notifications(100);
    for (const Case& c : cases) {
        EXPECT_EQ(api.wardrobe_set_door_panels(project, c.door, c.list.data(), int(c.list.size())), 0) << c.what;
        const std::vector<tess_door_panel> after = panels(0);
        ASSERT_EQ(after.size(), before.size()) << c.what;
        for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(same_panel(after[i], before[i])) << c.what;
    }
    EXPECT_EQ(api.wardrobe_set_door_panels(project, 0, nullptr, 2), 0);
    EXPECT_EQ(api.wardrobe_set_door_panels(project, 0, good.data(), 0), 0);
    EXPECT_EQ(api.project_can_redo(project), 0) << "no refusal recorded a step";
    EXPECT_EQ(api.project_can_undo(project), undo_before);
    EXPECT_TRUE(notifications(300).empty()) << "no refusal told the host";

    // Within 0.01 mm the heights add up.
    const std::vector<tess_door_panel> close = {panel(h / 2 + 0.004, TESS_INFILL_BOARD), panel(h / 2, TESS_INFILL_GLASS)};
    EXPECT_EQ(api.wardrobe_set_door_panels(project, 0, close.data(), 2), 1);

    // Systems: numbers out of bounds and a name without its end.
    const tess_door_system fine = system();
    struct SystemCase {
        const char* what;
        double tess_door_system::*field;
        double value;
    };
    const SystemCase system_cases[] = {{"negative overlap", &tess_door_system::overlap, -1},
                                       {"NaN handle", &tess_door_system::handle_width, kNaN},
                                       {"infinite cut", &tess_door_system::rail_cut, INFINITY},
                                       {"huge deduction", &tess_door_system::glass_top, 1000.5}};
    for (const SystemCase& c : system_cases) {
        tess_door_system s = fine;
        s.*(c.field) = c.value;
        EXPECT_EQ(api.wardrobe_set_door_system(project, &s), 0) << c.what;
    }
    tess_door_system unterminated = fine;
    std::fill(std::begin(unterminated.name), std::end(unterminated.name), u'x');
    EXPECT_EQ(api.wardrobe_set_door_system(project, &unterminated), 0);
    EXPECT_EQ(api.wardrobe_set_door_system(project, nullptr), 0);
    api.wardrobe_set_profile_colour(project, 5);
    api.wardrobe_set_profile_colour(project, -1);
    EXPECT_EQ(api.wardrobe_get_profile_colour(project), TESS_PROFILE_SILVER);
    EXPECT_EQ(system().overlap, fine.overlap);
    EXPECT_EQ(api.project_can_redo(project), 0);
}

// The overlap of the door system spaces the doors: width = inner width / n + overlap, each next
// door one step to the right and the last one against the right wall.
TEST_F(DoorsTest, TheSystemsOverlapLaysTheDoorsOut) {
    api.wardrobe_resize(project, 2400, 2200, 16);
    api.wardrobe_create_doors(project, 2, 1);
    const double x0 = -1200 + 16, x1 = 1200 - 16, inner = x1 - x0;
    auto check = [&](double overlap) {
        const double step = inner / 3, width = step + overlap;
        for (int i = 0; i < 3; ++i) {
            const tess_part part = door_part(i);
            EXPECT_DOUBLE_EQ(part.width, width) << "overlap " << overlap << " door " << i;
            const double left = i < 2 ? x0 + i * step : x1 - width;
            EXPECT_NEAR(part.x, left, 1e-9) << "overlap " << overlap << " door " << i;
        }
    };
    check(20);
    EXPECT_EQ(system().overlap, 20) << "the default system";
    tess_door_system s = system();
    s.overlap = 50;
    ASSERT_EQ(api.wardrobe_set_door_system(project, &s), 1);
    check(50);
    // A resize re-spaces the doors over the carcass width (steps of width / n) with the system's
    // overlap, the last one against the right wall.
    api.wardrobe_resize(project, 2700, 2200, 16);
    const double resized[3] = {-1350 + 16, -1350 + 16 + 900, 1350 - 16 - 950};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(door_part(i).width, 950) << i;
        EXPECT_DOUBLE_EQ(door_part(i).x, resized[i]) << i;
    }
    api.project_undo(project);
    api.project_undo(project);
    check(20);
    EXPECT_EQ(system().overlap, 20);
}

// A file written before doors had panels loads as doors of one panel with the default system,
// and saves to exactly its own bytes.
TEST_F(DoorsTest, AFileFromBeforePanelsLoadsAndSavesToTheSameBytes) {
    const fs::path fixture = fs::path(MORVANE_TEST_DATA_DIR) / "projects" / "doors_before_panels.wprj";
    ASSERT_EQ(api.project_try_load_wardrobe(project, w(fixture.string()).c_str()), 1);
    ASSERT_EQ(api.wardrobe_get_door_count(project), 3);
    for (int i = 0; i < 3; ++i) {
        const std::vector<tess_door_panel> p = panels(i);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].infill, TESS_INFILL_BOARD);
        EXPECT_DOUBLE_EQ(p[0].height, door_height(i));
    }
    EXPECT_EQ(system().overlap, 20);
    EXPECT_EQ(api.wardrobe_get_profile_colour(project), TESS_PROFILE_SILVER);
    TempFolder folder;
    const fs::path copy = folder.path / "again.wprj";
    api.project_save_wardrobe(project, w(copy.string()).c_str());
    EXPECT_EQ(read_text(copy), read_text(fixture));

    // Panels set and taken back to one board leave a file of the same bytes too.
    const std::vector<tess_door_panel> two = {panel(door_height(0) / 2, TESS_INFILL_MIRROR),
                                              panel(door_height(0) / 2, TESS_INFILL_BOARD)};
    ASSERT_EQ(api.wardrobe_set_door_panels(project, 0, two.data(), 2), 1);
    api.project_undo(project);
    api.project_save_wardrobe(project, w(copy.string()).c_str());
    EXPECT_EQ(read_text(copy), read_text(fixture));
}

// ---- Drawing ----------------------------------------------------------------------------------

// A picture of the scene, rows from the bottom, RGBA.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Mean red, green, blue over the middle of the picture (a fifth of each side around the centre).
    std::array<double, 3> middle() const {
        std::array<double, 3> sum{};
        int count = 0;
        for (int y = height * 2 / 5; y < height * 3 / 5; ++y)
            for (int x = width * 2 / 5; x < width * 3 / 5; ++x, ++count)
                for (int c = 0; c < 3; ++c) sum[size_t(c)] += rgba[size_t((y * width + x) * 4 + c)];
        for (double& s : sum) s /= std::max(count, 1);
        return sum;
    }
    int differing_pixels(const Shot& other) const {
        int count = 0;
        for (size_t i = 0; i + 3 < rgba.size() && i + 3 < other.rgba.size(); i += 4)
            if (std::abs(rgba[i] - other.rgba[i]) + std::abs(rgba[i + 1] - other.rgba[i + 1]) +
                    std::abs(rgba[i + 2] - other.rgba[i + 2]) > 30)
                ++count;
        return count;
    }
};

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

class DoorsSceneTest : public DoorsTest {
protected:
    Shot shot(tess_scene scene) {
        Shot s;
        const int event = api.scene_take_shot_ex(scene, 240, 180);
        if (event < 0) return s;
        pollfd fd{event, POLLIN, 0};
        uint64_t count = 0;
        if (poll(&fd, 1, 20000) != 1 || read(event, &count, sizeof count) != sizeof count) return s;
        const auto* pixels = static_cast<const uint8_t*>(api.scene_acquire_shot_data(scene, &s.width, &s.height, 0));
        if (pixels) s.rgba.assign(pixels, pixels + size_t(s.width) * size_t(s.height) * 4);
        api.scene_release_shot_data(scene);
        return s;
    }
    // The only door in two panels of one kind.
    void fill(int infill, int tint, uint32_t colour) {
        const double h = door_height(0);
        const tess_door_panel two[2] = {panel(h / 2, infill, tint, colour), panel(h / 2, infill, tint, colour)};
        ASSERT_EQ(api.wardrobe_set_door_panels(project, 0, two, 2), 1);
    }
};

// Board, mirror, clear glass and frosted glass each look their own in the materials view, and the
// wire-frame view shows the frame's profiles as lines.
TEST_F(DoorsSceneTest, MirrorAndGlassDrawUnlikeBoard) {
    const tess_scene scene = create_scene(nullptr, 320, 240);
    ASSERT_NE(scene, 0);
    api.scene_set_viewmode(scene, TESS_VIEW_MATERIALS);
    api.wardrobe_create_doors(project, 1, 0);

    fill(TESS_INFILL_BOARD, 0, 0x6B3A1E);
    const Shot board = shot(scene);
    ASSERT_FALSE(board.rgba.empty());
    fill(TESS_INFILL_MIRROR, 0, 0);
    const Shot mirror = shot(scene);
    fill(TESS_INFILL_GLASS, 0, 0);
    const Shot glass = shot(scene);
    fill(TESS_INFILL_GLASS, 1, 0);
    const Shot frosted = shot(scene);
    fill(TESS_INFILL_GLASS, 2, 0x20A040);
    const Shot painted = shot(scene);

    const std::array<double, 3> b = board.middle(), m = mirror.middle(), g = glass.middle(), f = frosted.middle(),
                                p = painted.middle();
    EXPECT_GT(distance(m, b), 60) << "mirror unlike board";
    EXPECT_GT(distance(g, b), 60) << "glass unlike board";
    EXPECT_GT(distance(m, g), 20) << "mirror unlike glass";
    EXPECT_GT(distance(f, g), 20) << "frosted unlike clear glass";
    EXPECT_GT(m[2], b[2] + 40) << "the mirror is bright and cool";
    EXPECT_GT(p[1], p[0] + 30) << "back-painted glass shows its colour";

    // Wire-frame: the frame's profiles are lines a door of one board does not have.
    api.scene_set_viewmode(scene, TESS_VIEW_WIREFRAME);
    const Shot framed = shot(scene);
    const tess_door_panel one = panel(door_height(0), TESS_INFILL_BOARD, 0, 0x6B3A1E);
    ASSERT_EQ(api.wardrobe_set_door_panels(project, 0, &one, 1), 1);
    const Shot plain = shot(scene);
    EXPECT_GT(framed.differing_pixels(plain), 200);
    api.scene_destroy(scene);
}

// ---- Pointer ----------------------------------------------------------------------------------

class DoorsClickTest : public ApiDragTest {
protected:
    void click(int x, int y) {
        move_to(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        button(true);
        button(false);
    }
    std::vector<tess_door_panel> panels() {
        std::vector<tess_door_panel> out(8);
        out.resize(size_t(std::max(api.wardrobe_get_door_panels(project, 0, out.data(), 8), 0)));
        return out;
    }
};

// One door over the whole front in two mirror halves: the first click selects the door, a click
// on a panel of the selected door selects that panel, and the material then goes to that panel
// alone. A colour dropped on the other panel fills it, in one undo step.
TEST_F(DoorsClickTest, AClickOnAPanelOfTheSelectedDoorSelectsIt) {
    api.wardrobe_create_doors(project, 1, 0);
    api.scene_show_doors(scene, 1);
    std::vector<tess_door_panel> list = panels();
    ASSERT_EQ(list.size(), 1u);
    const double h = list[0].height;
    const tess_door_panel halves[2] = {api_test::panel(h / 2, TESS_INFILL_MIRROR), api_test::panel(h / 2, TESS_INFILL_MIRROR, 1)};
    ASSERT_EQ(api.wardrobe_set_door_panels(project, 0, halves, 2), 1);

    click(320, 240);
    ASSERT_TRUE(eventually([&] { return api.wardrobe_get_selected_door(project) == 0; }));
    EXPECT_EQ(api.wardrobe_get_selected_door_panel(project), -1) << "the first click selects the whole door";
    click(321, 300);
    ASSERT_TRUE(eventually([&] { return api.wardrobe_get_selected_door_panel(project) == 1; })) << "the lower panel";
    click(320, 180);
    ASSERT_TRUE(eventually([&] { return api.wardrobe_get_selected_door_panel(project) == 0; })) << "the upper panel";
    EXPECT_EQ(api.wardrobe_get_selected_door(project), 0) << "the door stays the selection";
    int kind = 0;
    EXPECT_EQ(api.wardrobe_get_selection_params(project, nullptr, nullptr, nullptr, nullptr, &kind, nullptr, nullptr), 1);
    EXPECT_EQ(kind, TESS_KIND_DOOR);

    api.wardrobe_set_selected_door_color(project, 0x804020);
    list = panels();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].infill, TESS_INFILL_BOARD);
    EXPECT_EQ(list[0].colour, 0x804020u);
    EXPECT_EQ(list[1].infill, TESS_INFILL_MIRROR) << "the other panel keeps its mirror";
    EXPECT_EQ(api.wardrobe_get_selected_door_panel(project), 0) << "the edit's undo state keeps the panel selected";

    // A colour dragged from the host onto the lower panel, once the scene has let go of the pointer
    // it held from the last click (a press outside would still reach it before).
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    press_outside();
    api.scene_start_dragdrop_color(scene, 0x0000FF);
    move_to(320, 300);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    move_to(321, 300);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    button(false);
    ASSERT_TRUE(eventually([&] { return panels().size() == 2 && panels()[1].infill == TESS_INFILL_BOARD; }));
    list = panels();
    EXPECT_EQ(list[1].colour, 0xFF0000u) << "red in the low byte of the dropped colour";
    EXPECT_EQ(list[0].colour, 0x804020u) << "the upper panel as it was";
    api.project_undo(project);
    list = panels();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].infill, TESS_INFILL_MIRROR) << "the drop was one undo step";
    EXPECT_EQ(list[0].colour, 0x804020u);
}

// Broken panel or system data in a file: the rest loads, the door keeps one panel of its material
// and the log names the door.
TEST(DoorsLog, BrokenPanelDataLoadsTheRestAndNamesTheDoor) {
    TempFolder folder;
    const std::string previous = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", folder.path.c_str(), 1);
    Host host;
    {
        Engine api("libtessarine_log.so");
        ASSERT_TRUE(api.ready()) << joined(api.missing);
        ASSERT_EQ(api.workspace_initialize(), 0);
        const tess_project project = api.workspace_create_project();
        api.wardrobe_create_doors(project, 2, 1);
        std::vector<tess_door_panel> list(8);
        ASSERT_EQ(api.wardrobe_get_door_panels(project, 0, list.data(), 8), 1);
        const double h = list[0].height;
        const tess_door_panel two[2] = {panel(h / 2, TESS_INFILL_MIRROR), panel(h / 2, TESS_INFILL_GLASS, 1)};
        ASSERT_EQ(api.wardrobe_set_door_panels(project, 0, two, 2), 1);
        ASSERT_EQ(api.wardrobe_set_door_panels(project, 1, two, 2), 1);
        tess_door_system s{};
        api.wardrobe_get_door_system(project, &s);
        s.overlap = 25;
        ASSERT_EQ(api.wardrobe_set_door_system(project, &s), 1);
        const fs::path file = folder.path / "good.wprj";
        api.project_save_wardrobe(project, w(file.string()).c_str());
        std::string text = read_text(file);

        // Door1 gets an unknown infill; Door0 keeps its panels; the system gets a NaN.
        const size_t door1 = text.find("name=\"Door1\"");
        ASSERT_NE(door1, std::string::npos);
        const size_t infill = text.find("infill=\"2\"", door1);
        ASSERT_NE(infill, std::string::npos);
        text.replace(infill, 10, "infill=\"9\"");
        const size_t overlap = text.find("overlap=\"25\"");
        ASSERT_NE(overlap, std::string::npos);
        text.replace(overlap, 12, "overlap=\"nan\"");
        const fs::path broken = folder.path / "broken.wprj";
        std::ofstream(broken, std::ios::binary) << text;

        api.project_reset(project);
        ASSERT_EQ(api.project_try_load_wardrobe(project, w(broken.string()).c_str()), 1);
        EXPECT_EQ(api.wardrobe_get_door_count(project), 3);
        EXPECT_EQ(api.wardrobe_get_door_panels(project, 0, list.data(), 8), 2);
        EXPECT_EQ(api.wardrobe_get_door_panels(project, 1, list.data(), 8), 1) << "the broken door: one panel";
        api.wardrobe_get_door_system(project, &s);
        EXPECT_EQ(s.overlap, 20) << "the default system";
        api.workspace_uninitialize();
    }
    if (previous.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", previous.c_str(), 1);
    const std::string log = read_text(folder.path / "tessarine_log.txt");
    EXPECT_NE(log.find("Панели двери Door1 не прочитаны"), std::string::npos);
    EXPECT_EQ(log.find("Панели двери Door0 не прочитаны"), std::string::npos);
    EXPECT_NE(log.find("Система дверей не прочитана"), std::string::npos);
}

}  // namespace
}  // namespace api_test
