// The project's operations through the exported functions: which edits record an undo state and
// notify the host, the view refreshes and the lock lines they run under, reset, the queries, and
// calls with a null project.
#include "tessarine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "api/workspace.h"
#include "base/defaults.h"
#include "base/text.h"
#include "document/project.h"
#include "model/door.h"
#include "engine/model/wardrobe_fixture.h"
#include "win/glx_master.h"
#include "win/window.h"

namespace tess::test {
namespace {

// Turns the fixture's PROJECT pointer into the opaque handle by way of intptr_t; the tests pass
// this handle to the exported functions and also read the same PROJECT directly, so both must name
// one object.
tess_project handle_of(PROJECT* p) { return static_cast<tess_project>(reinterpret_cast<intptr_t>(p)); }

// A scene that records the refresh hints it receives, with the number of code-1 notifications
// already logged and the lock places held at that moment.
class HintProbe : public WINDOW {
public:
    // The callback is read at every refit, so each recorded refresh shows how many code-1
    // notifications had already gone out when the scene was asked to refit.
    HintProbe(WORKSPACE& ws, std::function<int()> sent) : WINDOW(ws), sent_(std::move(sent)) {}

    // One refit as the scene saw it: the hint, the notification count at that moment, and the lock
    // places held then, which are empty when the scene has no project yet.
    struct Refresh {
        int hint;
        int notifications_before;
        std::vector<TracedLock::Place> places;
    };

    // The record is built before taking the mutex, so the guard covers only the push; the mutex
    // keeps refreshes_ consistent between this override and take(), which the test calls from its
    // own thread.
    void refit_view(int hint) override {
        Refresh r{hint, sent_(), project() ? project()->lock.places() : std::vector<TracedLock::Place>{}};
        std::lock_guard guard(mutex_);
        refreshes_.push_back(std::move(r));
    }
    // Hands back everything recorded so far and leaves the list empty, so each call sees only the
    // refits since the previous call.
    std::vector<Refresh> take() {
        std::lock_guard guard(mutex_);
        return std::exchange(refreshes_, {});
    }

private:
    std::function<int()> sent_;
    std::mutex mutex_;
    std::vector<Refresh> refreshes_;
};

class ProjectTest : public WardrobeTest {
protected:
    // The base SetUp runs first because it provides project_, whose handle is taken here.
    void SetUp() override {
        WardrobeTest::SetUp();
        h_ = handle_of(project_);
    }

    // A scene in a panel of its own that shows the project.
    std::shared_ptr<HintProbe> start_probe() {
        // The probe counts code-1 notifications through the fixture, so its counts match those the
        // tests compare against.
        auto probe = std::make_shared<HintProbe>(*workspace(), [this] { return notifications(1); });
        workspace()->add_scene(probe, panel_.id());
        // Polls in 10 ms steps for up to ten seconds until the scene reports it is initialized.
        // EXPECT rather than ASSERT lets the test go on and fail on its own checks if the wait
        // times out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!probe->is_initialized() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(probe->is_initialized());
        probe->set_project(project_);
        return probe;
    }

    // The wardrobe of the project's current state; it can be a different object after any recorded
    // edit, so it is fetched again instead of being cached.
    WARDROBE& current() { return project_->wardrobe(); }
    // Index of the current undo state: 0 for a new project, and one more for each recorded state,
    // wrapping modulo kHistorySize.
    int states() const { return project_->current.load(); }

    NotifyTarget panel_;
    // Zero until SetUp fills it with the handle of project_.
    tess_project h_ = 0;
};

// Keeps only the hints, in arrival order, so a sequence of refreshes can be compared with one
// vector equality.
std::vector<int> hints_of(const std::vector<HintProbe::Refresh>& refreshes) {
    std::vector<int> hints;
    for (const auto& r : refreshes) hints.push_back(r.hint);
    return hints;
}

// A fresh project has all three history indices at zero, snapshots on, nothing to undo or redo,
// and a wardrobe with four entities and the default size.
TEST_F(ProjectTest, ANewProjectHoldsOneDefaultCarcassAndAnEmptyHistory) {
    EXPECT_EQ(project_->current.load(), 0);
    EXPECT_EQ(project_->oldest.load(), 0);
    EXPECT_EQ(project_->newest.load(), 0);
    EXPECT_EQ(project_->snapshots_enabled.load(), 1);
    EXPECT_FALSE(project_can_undo(h_));
    EXPECT_FALSE(project_can_redo(h_));
    EXPECT_EQ(current().project, project_);
    EXPECT_EQ(current().entities.size(), 4u);
    double w = 0, h = 0, d = 0, t = 0;
    wardrobe_get_size(h_, &w, &h, &d, &t);
    EXPECT_EQ(w, 3000);
    EXPECT_EQ(h, 2000);
    EXPECT_EQ(d, 600);
    EXPECT_EQ(t, 16);
}

// One row per edit: whether it records a state (and sends code 1), from a wardrobe with a shelf
// selected and no side sections.
struct EditCase {
    const char* name;
    std::function<void(tess_project, tess_texture)> call;
    // Whether the call adds one undo state and exactly one code-1 notification.
    bool records;
};

// The cases run in order on the wardrobe each one leaves behind; for example "update left section"
// records only because "create left section" ran just before it, and "remove doors" relies on
// "create doors".
TEST_F(ProjectTest, EditsRecordAStateAndNotifyOnlyWhenTheyApply) {
    // A handle the project gave out for a binding without texture (a colour-painted wardrobe's).
    const tess_texture empty_binding =
        static_cast<tess_texture>(reinterpret_cast<intptr_t>(project_->texture_handles.issue(TEXTURE_BINDING{})));
    const std::vector<EditCase> cases = {
        {"resize", [](tess_project p, tess_texture) { wardrobe_resize(p, 2800, 2100, 16); }, true},
        {"update left without section", [](tess_project p, tess_texture) { wardrobe_update_leftside_ext(p, 300, 16); }, false},
        {"remove right without section", [](tess_project p, tess_texture) { wardrobe_remove_rightside_ext(p); }, false},
        {"door colour with a shelf selected", [](tess_project p, tess_texture) { wardrobe_set_selected_door_color(p, 0xFF0000); }, false},
        {"door texture with a shelf selected", [](tess_project p, tess_texture t) { wardrobe_set_selected_door_texture(p, t, 1); }, false},
        {"zero doors", [](tess_project p, tess_texture) { wardrobe_create_doors(p, 0, 0); }, false},
        {"body colour already set", [](tess_project p, tess_texture) { wardrobe_set_color(p, 0xDA9962); }, true},
        {"body texture without image", [](tess_project p, tess_texture t) { wardrobe_set_texture(p, t, 1); }, true},
        {"back texture null", [](tess_project p, tess_texture) { wardrobe_set_texture_bg(p, 0, 1); }, false},
        {"back colour", [](tess_project p, tess_texture) { wardrobe_set_color_bg(p, 0x102030); }, true},
        {"create left section", [](tess_project p, tess_texture) { wardrobe_create_leftside_ext(p, 2, 400, 16); }, true},
        {"update left section", [](tess_project p, tess_texture) { wardrobe_update_leftside_ext(p, 450, 16); }, true},
        {"remove left section", [](tess_project p, tess_texture) { wardrobe_remove_leftside_ext(p); }, true},
        {"create doors", [](tess_project p, tess_texture) { wardrobe_create_doors(p, 2, 1); }, true},
        {"remove doors", [](tess_project p, tess_texture) { wardrobe_remove_doors(p); }, true},
        {"snapshot", [](tess_project p, tess_texture) { project_make_snapshot(p); }, true},
    };
    // A shelf is added directly, not through an export, so it is present for every case without a
    // state of its own being recorded.
    ENTITY* shelf = drop_into(current(), TESS_KIND_SHELF, 0, 300);
    ASSERT_NE(shelf, nullptr);
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The shelf is selected again before every case because a recorded edit makes a new
        // current wardrobe, and the earlier selection does not carry over to it.
        current().select(current().elements_of_kind(TESS_KIND_SHELF).at(0), false);
        const int before = states();
        const int sent = notifications(1);
        c.call(h_, empty_binding);
        // Worked example: with before at 3, a recording edit leaves 4; at kHistorySize - 1 it
        // wraps to 0. An edit that does not apply leaves the index where it was.
        EXPECT_EQ(states(), c.records ? (before + 1) % kHistorySize : before);
        EXPECT_EQ(notifications(1), sent + (c.records ? 1 : 0));
        // Whatever suppression an edit uses while it runs must be back at zero when it returns,
        // whether it applied or not.
        EXPECT_EQ(project_->notify_suppressed, 0);
    }
    // The log message checked here is written exactly once over all the cases, and without a
    // trailing line break.
    EXPECT_EQ(count_occurrences(log_text(), "Неверное количество дверей"), 1);
    EXPECT_EQ(log_text().find("Неверное количество дверей\n"), std::string::npos);  // no line break
}

TEST_F(ProjectTest, DoorMaterialsApplyToTheSelectedDoorOnly) {
    // Two doors are created, so selecting index 1 tests that only the selected door changes.
    wardrobe_create_doors(h_, 2, 0);
    const std::vector<ENTITY*> doors = current().elements_of_kind(TESS_KIND_DOOR);
    ASSERT_EQ(doors.size(), 2u);
    current().select(doors[1], false);
    const int before = states();
    wardrobe_set_selected_door_color(h_, 0x336699);
    // Colouring the selected door is one recorded state.
    EXPECT_EQ(states(), before + 1);
    const auto* door = static_cast<const DOOR*>(current().elements_of_kind(TESS_KIND_DOOR)[1]);
    // The colour is 0xRRGGBB scaled per byte: red 0x33 = 51 gives 51/255 = 0.2 in color[0], and
    // blue 0x99 = 153 gives 0.6 in color[2].
    EXPECT_NEAR(door->box.color[0], 0x33 / 255.0, 1e-6);
    EXPECT_NEAR(door->box.color[2], 0x99 / 255.0, 1e-6);
    const auto* other = static_cast<const DOOR*>(current().elements_of_kind(TESS_KIND_DOOR)[0]);
    EXPECT_NE(other->box.color[2], door->box.color[2]);

    double x = 0, y = 0, w = 0, h = 0;
    int kind = 0;
    // Non-zero on purpose, so the check below shows that the query writes 0 for a door painted
    // with a colour.
    tess_texture texture = 7;
    uint32_t colour = 0;
    ASSERT_EQ(wardrobe_get_selection_params(h_, &x, &y, &w, &h, &kind, &texture, &colour), 1);
    EXPECT_EQ(kind, TESS_KIND_DOOR);
    EXPECT_EQ(texture, 0);
    // Only the low 24 bits are compared, so whatever is in the top byte does not matter.
    EXPECT_EQ(colour & 0xFFFFFF, 0x336699u);
    // The reported width is the selected door's horizontal extent taken from its bounds.
    EXPECT_EQ(w, door->bounds.right - door->bounds.left);
}

// With snapshots off, an edit still changes the wardrobe but records no state and sends no
// notification; once they are back on, an explicit snapshot records state 1 and sends one
// notification.
TEST_F(ProjectTest, WithSnapshotsDisabledEditsChangeTheWardrobeSilently) {
    project_enable_snapshots(h_, 0);
    const int sent = notifications(1);
    wardrobe_set_color(h_, 0x112233);
    EXPECT_EQ(states(), 0);
    EXPECT_EQ(notifications(1), sent);
    uint32_t colour = 0;
    // Null outputs are allowed; only the body colour is asked for here.
    wardrobe_get_params(h_, nullptr, &colour, nullptr, nullptr);
    EXPECT_EQ(colour, 0x112233u);

    project_enable_snapshots(h_, 1);
    project_make_snapshot(h_);
    EXPECT_EQ(states(), 1);
    EXPECT_EQ(notifications(1), sent + 1);
}

// A second create over an existing left section replaces it (2 shelves at 400 become 3 at 500) as
// a single state, so one undo brings back the 2 shelves and the width of 400.
TEST_F(ProjectTest, CreatingASectionOverAnExistingOneIsOneUndoStep) {
    wardrobe_create_leftside_ext(h_, 2, 400, 16);
    ASSERT_TRUE(wardrobe_is_leftside_ext_exist(h_));
    wardrobe_create_leftside_ext(h_, 3, 500, 16);
    double width = 0;
    ASSERT_EQ(project_get_value_double(h_, u"wardrobe::leftside_width", &width), 1);
    EXPECT_EQ(width, 500);
    EXPECT_EQ(current().count_of_kind(TESS_KIND_SIDE_SHELF_LEFT), 3);
    project_undo(h_);
    EXPECT_EQ(current().count_of_kind(TESS_KIND_SIDE_SHELF_LEFT), 2);
    project_get_value_double(h_, u"wardrobe::leftside_width", &width);
    EXPECT_EQ(width, 400);
    EXPECT_FALSE(wardrobe_is_rightside_ext_exist(h_));
    // A side that has no section still reports success, with a width of 0.
    ASSERT_EQ(project_get_value_double(h_, u"wardrobe::rightside_width", &width), 1);
    EXPECT_EQ(width, 0);

    // An unknown name returns 0 and leaves the output alone, so the 5 set here must survive the
    // call.
    width = 5;
    EXPECT_EQ(project_get_value_double(h_, u"wardrobe::depth", &width), 0);
    EXPECT_EQ(width, 5);
    EXPECT_NE(log_text().find("project_get_value_double(wardrobe::depth) FAILED -> неверное имя параметра!\n"),
              std::string::npos);
    // A successful query logs its value with six decimals, so 0 appears as 0.000000.
    EXPECT_NE(log_text().find("project_get_value_double(wardrobe::rightside_width) => 0.000000\n"), std::string::npos);
}

TEST_F(ProjectTest, ResetEmptiesTheHistoryAndKeepsTheTextures) {
    TempDir images;
    const std::string picture = images.file("oak.bmp");
    // A 2 x 2 24-bit BMP.
    const unsigned char bmp[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                                 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 10, 20, 30, 40, 50, 60, 0, 0, 70, 80, 90, 100, 110, 120, 0, 0};
    // The bytes are written to a real file so that project_load_texture reads them through a path.
    write_file(picture, std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
    const std::u16string path = utf8_to_utf16(picture);
    // The length is given in UTF-16 code units; 0.002 is the scale passed with the texture.
    const tess_texture texture = project_load_texture(h_, path.c_str(), static_cast<int>(path.size()), 0.002);
    ASSERT_TRUE(texture_is_valid(texture));
    wardrobe_set_texture(h_, texture, 0.002);
    wardrobe_resize(h_, 2000, 1800, 18);
    // Setting the default depth directly checks that reset takes depth from the defaults, while
    // width and height go back to 3000 and 2000.
    defaults().depth = 450;  // what settings_set_depth sets
    // Count taken before reset, to show that reset does not drop any registered texture.
    const size_t registered = project_->textures.count();

    project_reset(h_);
    EXPECT_FALSE(project_can_undo(h_));
    EXPECT_FALSE(project_can_redo(h_));
    double w = 0, h = 0, d = 0;
    wardrobe_get_size(h_, &w, &h, &d, nullptr);
    EXPECT_EQ(w, 3000);
    EXPECT_EQ(h, 2000);
    EXPECT_EQ(d, 450);
    // Reset clears the body's texture binding, but the loaded texture stays registered, its handle
    // stays valid, and it can be applied again with the same id.
    EXPECT_EQ(current().body_texture.texture, nullptr);
    EXPECT_EQ(project_->textures.count(), registered);
    EXPECT_TRUE(texture_is_valid(texture));
    wardrobe_set_texture(h_, texture, 0.002);
    tess_texture body = 0;
    wardrobe_get_params(h_, &body, nullptr, nullptr, nullptr);
    EXPECT_EQ(texture_get_id(body), texture_get_id(texture));
}

TEST_F(ProjectTest, ScenesAreRefreshedWithTheHintOfEachOperationAfterItsNotification) {
    // The scene needs the window subsystem to be running before it can be added to a panel.
    ASSERT_TRUE(window_subsystem_started());
    std::shared_ptr<HintProbe> probe = start_probe();
    // Each step drains the probe before its call, so only the hints caused by that call are
    // compared.
    const auto expect = [&](const char* what, std::vector<int> hints, std::function<void()> call) {
        SCOPED_TRACE(what);
        probe->take();
        call();
        EXPECT_EQ(hints_of(probe->take()), hints);
    };
    // Reset sends only its own hint and no snapshot refresh, and an update with no section still
    // sends the left-section hint without a snapshot.
    expect("reset", {REFRESH_RESET}, [&] { project_reset(h_); });
    // An edit that records a state sends REFRESH_SNAPSHOT first and then its own hint, if it has
    // one; the colour change has none.
    expect("resize", {REFRESH_SNAPSHOT, REFRESH_RESIZE}, [&] { wardrobe_resize(h_, 2500, 2000, 16); });
    expect("update without section", {REFRESH_LEFT_SECTION}, [&] { wardrobe_update_leftside_ext(h_, 300, 16); });
    expect("right section", {REFRESH_SNAPSHOT, REFRESH_RIGHT_SECTION}, [&] { wardrobe_create_rightside_ext(h_, 1, 300, 16); });
    expect("undo", {REFRESH_UNDO_REDO}, [&] { project_undo(h_); });
    expect("redo", {REFRESH_UNDO_REDO}, [&] { project_redo(h_); });
    expect("colour", {REFRESH_SNAPSHOT}, [&] { wardrobe_set_color(h_, 0x808080); });

    // The edit's code 1 goes out before the scenes are asked to refit.
    probe->take();
    // Notification count before the resize, so the two refits can be placed before and after its
    // code 1.
    const int sent = notifications(1);
    wardrobe_resize(h_, 2400, 2000, 16);
    const std::vector<HintProbe::Refresh> got = probe->take();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].notifications_before, sent);      // the snapshot, inside the edit
    EXPECT_EQ(got[1].notifications_before, sent + 1);  // the resize refresh, after it

    // The snapshot's refresh runs under the lock the edit took with its own line.
    ASSERT_FALSE(got[0].places.empty());
    EXPECT_STREQ(got[0].places.front().first, kSourceProject);
    EXPECT_EQ(got[0].places.front().second, project_line::kResize);
    probe->take();
    project_undo(h_);
    const auto undo = probe->take();
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].places.front().second, project_line::kUndo);
    project_reset(h_);
    const auto reset = probe->take();
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0].places.front().second, project_line::kReset);

}

TEST_F(ProjectTest, SelectionMovesAndDeletesAreUndoableEdits) {
    ENTITY* shelf = drop_into(current(), TESS_KIND_SHELF, 0, 300);
    ASSERT_NE(shelf, nullptr);
    double x = 1, y = 2;
    // With nothing selected the query returns 0 and leaves x and y as they were; null pointers are
    // accepted for the other outputs.
    EXPECT_EQ(wardrobe_get_selection_params(h_, &x, &y, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    // Moving with nothing selected fails both as a test and as a real move.
    EXPECT_EQ(wardrobe_test_selection_move_to(h_, 0, 100), 0);
    EXPECT_EQ(wardrobe_selection_move_to(h_, 0, 100), 0);

    current().select(shelf, false);
    const double start = shelf->position().y;
    // The test move reports that the move is possible but records no state.
    EXPECT_EQ(wardrobe_test_selection_move_to(h_, shelf->position().x, 100), 1);
    EXPECT_EQ(states(), 0);
    EXPECT_EQ(wardrobe_selection_move_to(h_, shelf->position().x, 100), 1);
    EXPECT_EQ(states(), 1);
    ASSERT_NE(current().selected, nullptr);
    // The move built a new state whose selected copy sits at y 100, while the shelf pointer from
    // the earlier state keeps its old position.
    EXPECT_EQ(current().selected->position().y, 100);
    EXPECT_EQ(shelf->position().y, start);  // the earlier state is untouched
    // A target outside the carcass is refused and records nothing, so the index stays at 1.
    EXPECT_EQ(wardrobe_selection_move_to(h_, 0, 5000), 0);  // outside the carcass
    EXPECT_EQ(states(), 1);

    EXPECT_EQ(wardrobe_get_entities_count(h_, TESS_KIND_SHELF), 1);
    // Deletion records state 2, and undo brings the shelf back.
    wardrobe_selection_delete(h_);
    EXPECT_EQ(wardrobe_get_entities_count(h_, TESS_KIND_SHELF), 0);
    EXPECT_EQ(states(), 2);
    project_undo(h_);
    EXPECT_EQ(wardrobe_get_entities_count(h_, TESS_KIND_SHELF), 1);
}

TEST_F(ProjectTest, CreatingAUserObjectClearsTheSelectionAndInsertsNothing) {
    ENTITY* shelf = drop_into(current(), TESS_KIND_SHELF, 0, 300);
    ASSERT_NE(shelf, nullptr);
    current().select(shelf, false);
    const int deselections = notifications(0);
    // Creating an object clears the selection with one code-0 notification and returns an object
    // the caller owns, which is not in the wardrobe; an unknown kind gives null, and no state is
    // recorded.
    std::unique_ptr<ENTITY> made = project_->create_user_object(TESS_KIND_ROD_HORIZONTAL);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->kind, TESS_KIND_ROD_HORIZONTAL);
    EXPECT_EQ(current().selected, nullptr);
    EXPECT_EQ(notifications(0), deselections + 1);
    EXPECT_FALSE(current().contains(made.get()));
    EXPECT_EQ(project_->create_user_object(99), nullptr);
    EXPECT_EQ(states(), 0);
}

// Every export taking a project does nothing for project 0 and returns its default.
TEST_F(ProjectTest, ANullProjectIsIgnored) {
    // Sentinel values; the checks at the end show that no call with project 0 wrote to any output.
    double a = 1, b = 2, c = 3, d = 4;
    int kind = 5;
    tess_texture t1 = 6, t2 = 7;
    uint32_t c1 = 8, c2 = 9;
    project_reset(0);
    project_save_wardrobe(0, u"/tmp/never.wprj");
    project_load_wardrobe(0, u"/tmp/never.wprj");
    project_collada_export(0, u"/tmp/never.dae");
    project_gltf_export(0, u"/tmp/never.glb");
    project_undo(0);
    project_redo(0);
    EXPECT_EQ(project_can_undo(0), 0);
    EXPECT_EQ(project_can_redo(0), 0);
    project_enable_snapshots(0, 1);
    project_make_snapshot(0);
    EXPECT_EQ(project_get_value_double(0, u"wardrobe::leftside_width", &a), 0);
    project_create_user_object(0, 0, TESS_KIND_SHELF);
    wardrobe_resize(0, 1000, 1000, 16);
    wardrobe_get_size(0, &a, &b, &c, &d);
    wardrobe_create_leftside_ext(0, 1, 300, 16);
    wardrobe_update_leftside_ext(0, 300, 16);
    wardrobe_remove_leftside_ext(0);
    EXPECT_EQ(wardrobe_is_leftside_ext_exist(0), 0);
    wardrobe_create_rightside_ext(0, 1, 300, 16);
    wardrobe_update_rightside_ext(0, 300, 16);
    wardrobe_remove_rightside_ext(0);
    EXPECT_EQ(wardrobe_is_rightside_ext_exist(0), 0);
    wardrobe_create_doors(0, 2, 0);
    wardrobe_remove_doors(0);
    wardrobe_set_texture(0, 0, 1);
    wardrobe_set_color(0, 0);
    wardrobe_set_texture_bg(0, 0, 1);
    wardrobe_set_color_bg(0, 0);
    wardrobe_set_selected_door_texture(0, 0, 1);
    wardrobe_set_selected_door_color(0, 0);
    wardrobe_get_params(0, &t1, &c1, &t2, &c2);
    EXPECT_EQ(wardrobe_get_selection_params(0, &a, &b, &c, &d, &kind, &t1, &c1), 0);
    EXPECT_EQ(wardrobe_get_entities_count(0, TESS_KIND_WALL_HORIZONTAL), 0);
    EXPECT_EQ(wardrobe_test_selection_move_to(0, 0, 0), 0);
    EXPECT_EQ(wardrobe_selection_move_to(0, 0, 0), 0);
    wardrobe_selection_delete(0);
    EXPECT_EQ(std::vector<double>({a, b, c, d}), std::vector<double>({1, 2, 3, 4}));
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(std::vector<int64_t>({t1, t2, c1, c2}), std::vector<int64_t>({6, 7, 8, 9}));
    // Nothing done with project 0 reached the fixture's project, which still holds its four
    // entities.
    EXPECT_EQ(current().entities.size(), 4u);  // the real project is untouched
}

TEST_F(ProjectTest, WardrobeParametersComeOutAsHandlesAndRgb) {
    // Colours come back exactly as given, in 0x00RRGGBB form.
    wardrobe_set_color(h_, 0x00C08040);
    wardrobe_set_color_bg(h_, 0x00010203);
    tess_texture body = 0, back = 0;
    uint32_t body_colour = 0, back_colour = 0;
    wardrobe_get_params(h_, &body, &body_colour, &back, &back_colour);
    EXPECT_EQ(body_colour, 0x00C08040u);
    EXPECT_EQ(back_colour, 0x00010203u);
    // Project records with the wardrobe's values, not the wardrobe's own bindings.
    EXPECT_TRUE(project_->texture_handles.contains(reinterpret_cast<const TEXTURE_BINDING*>(body)));
    EXPECT_TRUE(project_->texture_handles.contains(reinterpret_cast<const TEXTURE_BINDING*>(back)));
    EXPECT_NE(body, static_cast<tess_texture>(reinterpret_cast<intptr_t>(&current().body_texture)));
    double scale_x = 0, scale_y = 0;
    // The record carries the wardrobe's scale, but it is not a valid texture because no image was
    // ever loaded for the body.
    texture_get_scale(body, &scale_x, &scale_y);
    EXPECT_EQ(scale_x, current().body_texture.scale_x);
    EXPECT_FALSE(texture_is_valid(body));
    // Two of the default wardrobe's four entities are vertical walls.
    EXPECT_EQ(wardrobe_get_entities_count(h_, TESS_KIND_WALL_VERTICAL), 2);
}

}  // namespace
}  // namespace tess::test
