// The undo ring of a project: 100 whole wardrobes, of which the slots from `oldest` forward to
// `newest` (wrapping from 99 to 0) are in use and `current` is the one shown and edited. A
// snapshot copies the current wardrobe into the next slot (sharing its display lists and meshes)
// and makes the copy current; undo and redo only move `current`.
#include "base/log.h"
#include "document/project.h"
#include "model/entity.h"
#include "tessarine.h"

namespace tess {

namespace {
int next_slot(int i) { return (i + 1) % kHistorySize; }
int previous_slot(int i) { return (i + kHistorySize - 1) % kHistorySize; }
}  // namespace

// The copy is completed (selection and highlight included) before `current` names it: the host
// reads the current wardrobe without the lock, also while a scene thread records a state.
int PROJECT::make_snapshot() {
    if (!snapshots_enabled) return 0;
    log("\nmake snapshot!\n\n");
    notify_suppressed = 1;
    const int c = current;
    WARDROBE& source = slot(c);
    const ENTITY* selected = source.selected;
    const ENTITY* highlighted = source.highlighted;

    const int next = next_slot(c);
    // The ring is full: the oldest state goes. The lists and meshes it shares with later states
    // stay with them.
    if (next == oldest) oldest = next_slot(oldest);
    WARDROBE& copy = slot(next);
    copy.copy_from(source);
    if (selected) copy.select(copy.find_same(selected), false);
    if (copy.selected && source.selected_panel >= 0) copy.select_panel(source.selected_panel);
    if (highlighted) copy.highlight(copy.find_same(highlighted));
    newest = next;
    current = next;

    host.refresh_scenes(this, REFRESH_SNAPSHOT);
    log("undoredo (%d, %d, %d)\n", oldest.load(), current.load(), newest.load());
    notify_suppressed = 0;
    return 1;
}

bool PROJECT::drop_snapshot() {
    const int c = current;
    if (c != newest || c == oldest) return false;
    log("\ndrop snapshot!\n\n");
    current = previous_slot(c);
    newest = current.load();
    host.refresh_scenes(this, REFRESH_UNDO_REDO);
    log("undoredo (%d, %d, %d)\n", oldest.load(), current.load(), newest.load());
    return true;
}

void PROJECT::undo() { step_history(project_line::kUndo, false); }

void PROJECT::redo() { step_history(project_line::kRedo, true); }

void PROJECT::step_history(int line, bool forward) {
    bool moved = false;
    {
        LockScope guard(lock, kSourceProject, line);
        const int end = forward ? newest.load() : oldest.load();
        if (current != end) {
            current = forward ? next_slot(current) : previous_slot(current);
            host.refresh_scenes(this, REFRESH_UNDO_REDO);
            log("undoredo (%d, %d, %d)\n", oldest.load(), current.load(), newest.load());
            moved = true;
        }
    }
    if (moved) notify(TESS_EVENT_SNAPSHOT_RECORDED);
}

void PROJECT::discard_history() {
    for (int i = oldest;; i = next_slot(i)) {
        slot(i).reset();
        if (i == newest) break;
    }
    current = newest = oldest = 0;
}

}  // namespace tess
