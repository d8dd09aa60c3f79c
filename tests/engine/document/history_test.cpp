// The undo ring, driven through the project's exported operations. Invariants checked: at most 100
// states (99 undo steps) whatever the number of edits; undo and redo only move between the states
// in use, wrapping from slot 0 to 99; an edit after an undo drops the redo states; each state keeps
// its own selection; recording a state sends exactly one notification (code 1) and none of the
// selection changes made while copying.
#include "tessarine.h"

#include <GL/glew.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cfloat>
#include <map>
#include <vector>

#include "document/collada_export.h"
#include "document/project.h"
#include "engine/model/wardrobe_fixture.h"

namespace tess::test {
namespace {

tess_project handle_of(PROJECT* p) { return static_cast<tess_project>(reinterpret_cast<intptr_t>(p)); }

// Per exported node: the world-space bounds of the mesh it exports (min x, y, z, max x, y, z).
using MeshBounds = std::multimap<std::string, std::array<float, 6>>;

MeshBounds exported_bounds(const WARDROBE& w) {
    MeshBounds bounds;
    for (const EXPORT_ENTRY& entry : collect_wardrobe_export(w)) {
        std::array<float, 6> b{FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
        for (const CAPTURE_BATCH& batch : entry.capture->batches) {
            for (size_t i = 0; i + 2 < batch.positions.size(); i += 3) {
                const std::array<float, 3> p =
                    transform_point(entry.world, batch.positions[i], batch.positions[i + 1], batch.positions[i + 2]);
                for (size_t k = 0; k < 3; ++k) {
                    b[k] = std::min(b[k], p[k]);
                    b[k + 3] = std::max(b[k + 3], p[k]);
                }
            }
        }
        bounds.emplace(entry.name, b);
    }
    return bounds;
}

// The wardrobe drawn from the front into the test context's 64 x 64 window, as RGB rows.
std::vector<uint8_t> front_picture(WARDROBE& w) {
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1700, 1700, -1200, 1200, -5000, 5000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    w.update_draw_order(1, 1);
    w.draw(identity_matrix(), false, true);
    glFinish();
    std::vector<uint8_t> rgb(64 * 64 * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 64, 64, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glDisable(GL_DEPTH_TEST);
    return rgb;
}

class HistoryTest : public WardrobeTest {
protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        h_ = handle_of(project_);
    }

    // The body colour of the current state (0x00RRGGBB): the edits below use it as a state number.
    uint32_t colour() {
        uint32_t c = 0;
        wardrobe_get_params(h_, nullptr, &c, nullptr, nullptr);
        return c;
    }
    void edit(uint32_t n) { wardrobe_set_color(h_, n); }
    int undo_steps() {
        int steps = 0;
        for (; project_can_undo(h_); ++steps) project_undo(h_);
        return steps;
    }
    WARDROBE& current() { return project_->wardrobe(); }

    tess_project h_ = 0;
};

TEST_F(HistoryTest, TheRingKeepsAtMostAHundredStates) {
    const uint32_t initial = colour();
    for (uint32_t n = 1; n <= 99; ++n) edit(n);
    EXPECT_EQ(project_->current.load(), 99);
    EXPECT_FALSE(project_can_redo(h_));
    EXPECT_EQ(undo_steps(), 99);
    EXPECT_EQ(colour(), initial);
    EXPECT_EQ(project_->current.load(), 0);

    for (int i = 0; i < 99; ++i) project_redo(h_);
    EXPECT_EQ(colour(), 99u);
    EXPECT_FALSE(project_can_redo(h_));

    edit(100);  // the ring is full: the reset state goes
    EXPECT_EQ(project_->oldest.load(), 1);
    EXPECT_EQ(project_->current.load(), 0);
    EXPECT_EQ(project_->newest.load(), 0);
    EXPECT_EQ(undo_steps(), 99);
    EXPECT_EQ(colour(), 1u);
}

TEST_F(HistoryTest, UndoFromSlotZeroOfAWrappedRingGoesToSlot99) {
    for (uint32_t n = 1; n <= 100; ++n) edit(n);
    ASSERT_EQ(project_->current.load(), 0);
    project_undo(h_);
    EXPECT_EQ(project_->current.load(), 99);
    EXPECT_EQ(colour(), 99u);
    project_redo(h_);
    EXPECT_EQ(project_->current.load(), 0);
    EXPECT_EQ(colour(), 100u);
    EXPECT_NE(log_text().find("undoredo (1, 0, 0)\n"), std::string::npos);
}

TEST_F(HistoryTest, AnEditAfterUndoDropsTheRedoStates) {
    for (uint32_t n = 1; n <= 3; ++n) edit(n);
    project_undo(h_);
    project_undo(h_);
    ASSERT_TRUE(project_can_redo(h_));
    edit(7);
    EXPECT_FALSE(project_can_redo(h_));
    project_redo(h_);
    EXPECT_EQ(colour(), 7u);
    EXPECT_EQ(undo_steps(), 2);
}

TEST_F(HistoryTest, UndoAndRedoAtTheEndsDoNothing) {
    const int sent = notifications(1);
    const int moves = count_occurrences(log_text(), "undoredo");
    project_undo(h_);
    project_redo(h_);
    EXPECT_EQ(notifications(1), sent);
    EXPECT_EQ(count_occurrences(log_text(), "undoredo"), moves);

    edit(1);
    project_undo(h_);
    EXPECT_EQ(notifications(1), sent + 2);  // the edit and the undo
    project_undo(h_);
    EXPECT_EQ(notifications(1), sent + 2);
}

TEST_F(HistoryTest, EachStateKeepsItsOwnSelectionAndHighlight) {
    ENTITY* left = drop_into(current(), TESS_KIND_PARTITION, -500, 0);
    ENTITY* right = drop_into(current(), TESS_KIND_PARTITION, 500, 0);
    ASSERT_TRUE(left && right);
    current().select(left, false);
    current().highlight(right);

    const int deselections = notifications(0);
    const int edits = notifications(1);
    wardrobe_selection_delete(h_);  // records a state, then deletes the copy of `left`
    EXPECT_EQ(notifications(1), edits + 1);
    // The copy's reset and its new selection are announced by nobody but the edit's code 1; the
    // deletion that follows may clear the selection of the new state.
    EXPECT_LE(notifications(0), deselections + 1);
    EXPECT_EQ(current().count_of_kind(TESS_KIND_PARTITION), 1);
    ASSERT_NE(current().highlighted, nullptr);
    EXPECT_TRUE(current().contains(current().highlighted));
    EXPECT_EQ(current().highlighted->id, right->id);

    project_undo(h_);  // the deleted partition is back, and selected as it was
    ASSERT_NE(current().selected, nullptr);
    EXPECT_EQ(current().selected, left);
    EXPECT_EQ(current().count_of_kind(TESS_KIND_PARTITION), 2);
}

TEST_F(HistoryTest, ASnapshotCarriesTheSelectionIntoTheCopyWithoutNotifying) {
    ENTITY* shelf = drop_into(current(), TESS_KIND_SHELF, 0, 300);
    ASSERT_NE(shelf, nullptr);
    current().select(shelf, false);
    WARDROBE& before = current();
    const int deselections = notifications(0);
    const int edits = notifications(1);

    edit(5);
    WARDROBE& after = current();
    ASSERT_NE(&after, &before);
    ASSERT_NE(after.selected, nullptr);
    EXPECT_TRUE(after.contains(after.selected));
    EXPECT_EQ(after.selected->id, shelf->id);
    EXPECT_EQ(after.selected->kind, TESS_KIND_SHELF);
    EXPECT_EQ(before.selected, shelf);  // the earlier state keeps its own
    EXPECT_EQ(notifications(0), deselections);
    EXPECT_EQ(notifications(1), edits + 1);
    EXPECT_EQ(project_->notify_suppressed, 0);
}

TEST_F(HistoryTest, WithSnapshotsDisabledAnEditChangesTheUndoneStateInPlace) {
    edit(1);
    edit(2);
    project_undo(h_);
    project_enable_snapshots(h_, 0);
    const int sent = notifications(1);
    edit(9);
    EXPECT_EQ(notifications(1), sent);
    EXPECT_EQ(colour(), 9u);
    project_redo(h_);
    EXPECT_EQ(colour(), 2u);
    project_undo(h_);
    EXPECT_EQ(colour(), 9u);

    project_make_snapshot(h_);  // disabled: records nothing
    EXPECT_TRUE(project_can_redo(h_));
    project_enable_snapshots(h_, 1);
    project_make_snapshot(h_);
    EXPECT_FALSE(project_can_redo(h_));
    EXPECT_EQ(colour(), 9u);
}

// Copies share display lists and meshes with the state they came from. Once the ring has wrapped
// several times, every state still in use must draw and export from live lists.
TEST_F(HistoryTest, StatesKeepTheirSharedMeshesWhenOlderStatesAreOverwritten) {
    ASSERT_NE(drop_into(current(), TESS_KIND_SHELF, 0, 300), nullptr);
    for (int i = 0; i < 250; ++i) project_make_snapshot(h_);
    for (int step = 0; step < 3; ++step) {
        for (const auto& e : current().entities) {
            const GEOMETRY* node = e->geometry();
            ASSERT_NE(node, nullptr);
            ExportList list;
            node->collect_export(list);
            ASSERT_FALSE(list.empty()) << e->name;
            EXPECT_FALSE(list.front().capture->batches.empty()) << e->name;
        }
        for (int i = 0; i < 30; ++i) project_undo(h_);
    }
    EXPECT_EQ(undo_steps(), 99 - 90);
}

// States copied from one another share lists and meshes. An undone state changed in place (with
// snapshots off: a resize that recompiles its walls and a deletion that frees a shelf) must leave
// the states recorded after it drawing and exporting their own geometry, also once the ring has
// wrapped over the changed state.
TEST_F(HistoryTest, ChangingAnUndoneStateInPlaceLeavesTheLaterStatesWhole) {
    ENTITY* shelf = drop_into(current(), TESS_KIND_SHELF, 0, 300);
    ASSERT_NE(shelf, nullptr);
    current().select(shelf, false);
    edit(0x336699);  // the recorded state shares every list of the first one
    WARDROBE& later = current();
    const MeshBounds bounds = exported_bounds(later);
    const std::vector<uint8_t> picture = front_picture(later);
    ASSERT_EQ(bounds.count(shelf->geometry()->name), 1u) << "the shelf is exported";

    project_undo(h_);
    ASSERT_EQ(current().selected, shelf);
    project_enable_snapshots(h_, 0);
    wardrobe_selection_delete(h_);
    ASSERT_EQ(current().count_of_kind(TESS_KIND_SHELF), 0);
    wardrobe_resize(h_, 2000, 1500, 16);
    project_redo(h_);
    ASSERT_EQ(&current(), &later);
    EXPECT_EQ(exported_bounds(later), bounds);
    EXPECT_TRUE(front_picture(later) == picture) << "drawn as before";

    project_enable_snapshots(h_, 1);
    for (int i = 0; i < kHistorySize + 5; ++i) project_make_snapshot(h_);
    EXPECT_EQ(exported_bounds(current()), bounds);
    EXPECT_TRUE(front_picture(current()) == picture) << "drawn as before";
    EXPECT_EQ(undo_steps(), kHistorySize - 1);
    EXPECT_EQ(exported_bounds(current()), bounds);
    EXPECT_TRUE(front_picture(current()) == picture) << "drawn as before";
}

}  // namespace
}  // namespace tess::test
