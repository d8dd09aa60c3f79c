// The undo ring, driven through the project's exported operations. Invariants checked: at most 100
// states (99 undo steps) whatever the number of edits; undo and redo only move between the states
// in use, wrapping from slot 0 to 99; an edit after an undo drops the redo states; each state keeps
// its own selection; recording a state sends exactly one notification (code 1) and none of the
// selection changes made while copying.
#include "tessarine.h"

#include <GL/glew.h>

#include "core/project.h"
#include "model/wardrobe_fixture.h"

namespace tess::test {
namespace {

tess_project handle_of(PROJECT* p) { return static_cast<tess_project>(reinterpret_cast<intptr_t>(p)); }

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
    ENTITY* left = drop_into(current(), KIND_VSHELF, -500, 0);
    ENTITY* right = drop_into(current(), KIND_VSHELF, 500, 0);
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
    EXPECT_EQ(current().count_of_kind(KIND_VSHELF), 1);
    ASSERT_NE(current().highlighted, nullptr);
    EXPECT_TRUE(current().contains(current().highlighted));
    EXPECT_EQ(current().highlighted->id, right->id);

    project_undo(h_);  // the deleted partition is back, and selected as it was
    ASSERT_NE(current().selected, nullptr);
    EXPECT_EQ(current().selected, left);
    EXPECT_EQ(current().count_of_kind(KIND_VSHELF), 2);
}

TEST_F(HistoryTest, ASnapshotCarriesTheSelectionIntoTheCopyWithoutNotifying) {
    ENTITY* shelf = drop_into(current(), KIND_HSHELF, 0, 300);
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
    EXPECT_EQ(after.selected->kind, KIND_HSHELF);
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
    ASSERT_NE(drop_into(current(), KIND_HSHELF, 0, 300), nullptr);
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

}  // namespace
}  // namespace tess::test
