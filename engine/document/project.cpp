// The project object: creation, reset, destruction, notifications and the edit operations that
// wrap the wardrobe model's changes with the lock, an undo snapshot and the host notification.
#include "document/project.h"

#include "base/bounds.h"
#include "base/defaults.h"
#include "base/log.h"
#include "document/project_file.h"
#include "model/door.h"
#include "model/kinds.h"
#include "tessarine.h"

namespace tess {

// Every slot gets an empty wardrobe before reset() runs, because reset() and wardrobe()
// dereference slots without a null check; only slot 0 is given the project back-pointer here.
PROJECT::PROJECT(PROJECT_HOST& owner) : host(owner) {
    for (auto& slot : history) slot = std::make_unique<WARDROBE>();
    history[0]->project = this;
    reset();
}

// The host goes away with the workspace: a notification sent now would arrive after this project
// is gone and make the host call back into it, so none is sent while the wardrobes are emptied.
PROJECT::~PROJECT() {
    LockScope guard(lock, kSourceProject, __LINE__);
    // Set before the slots are reset, so any notify() the resets trigger returns at its first
    // check.
    notify_suppressed = 1;
    for (auto& slot : history) slot->reset();
}

// Returns without logging when no window is set or notifications are suppressed; posting does not
// wait for the host, so the edit operations call this after releasing the lock.
void PROJECT::notify(int code) {
    if (!notify_window || notify_suppressed) return;
    log("TID %08X: Отправляем нотификационное сообщение %08X окну %08X c кодом события %d\n",
        current_thread_id(), notify_message, static_cast<uint32_t>(notify_window), code);
    host.post_notification(notify_window, notify_message, code);
}

// A window of 0 switches notifications off, since notify() returns early for it.
void PROJECT::set_notification_target(unsigned long window, uint32_t message) {
    LockScope guard(lock, kSourceProject, __LINE__);
    notify_window = window;
    notify_message = message;
    log("Для окна %08X выбрано нотификационное сообщение %08X\n", static_cast<uint32_t>(window), message);
}

// With all three indices at 0, slot 0 is the only state, so can_undo() and can_redo() both read
// false; the other slots keep their contents until a snapshot overwrites them.
void PROJECT::reset() {
    LockScope guard(lock, kSourceProject, project_line::kReset);
    current = newest = oldest = 0;
    WARDROBE& w = slot(0);
    const Defaults& d = defaults();
    w.create_walls();
    w.set_size(d.width, d.height, d.depth);
    host.refresh_scenes(this, REFRESH_RESET);
}

// Order matters: a refusal returns 0 before any snapshot, so no undo state is spent on it.
// make_snapshot copies the current wardrobe into the next slot and makes the copy current.
// `change` therefore edits the copy, while the previous slot keeps the state from before the edit
// for undo.
template <typename Allowed, typename Change>
int PROJECT::edit_when(int line, bool finish, Allowed&& allowed, Change&& change) {
    int recorded = 0;
    {
        LockScope guard(lock, kSourceProject, line);
        if (!allowed(wardrobe())) return 0;
        // While snapshots are disabled this is 0: the change still edits the current slot in
        // place, and no notification follows.
        recorded = make_snapshot();
        change(wardrobe());
        if (finish) host.wait_for_rendering();
    }
    // Outside the guard's scope, so the lock is already released when the host is told.
    if (recorded) notify(TESS_EVENT_SNAPSHOT_RECORDED);
    return recorded;
}

template <typename Change>
int PROJECT::edit(int line, bool finish, Change&& change) {
    // The same wrapper with a predicate that always allows the edit.
    return edit_when(line, finish, [](const WARDROBE&) { return true; }, change);
}

namespace {
// A side counts as having a section only while its width is above 0.
bool has_section(const WARDROBE& w, int side) { return w.section_width(side) > 0; }
// False when nothing is selected, before the kind is read.
bool door_selected(const WARDROBE& w) { return w.selected && w.selected->kind == TESS_KIND_DOOR; }
}  // namespace

int PROJECT::resize(double width, double height, double thickness) {
    return edit(project_line::kResize, false, [&](WARDROBE& w) { w.resize(width, height, thickness); });
}

int PROJECT::create_section(int side, int shelf_count, double width, double shelf_thickness) {
    const int line = side == SIDE_RIGHT ? project_line::kCreateRight : project_line::kCreateLeft;
    const auto fitting = [&](const WARDROBE& w) {
        if (bounds::shelves_fit(shelf_count, shelf_thickness, w.height)) return true;
        log("Полки боковой секции не помещаются: %d по %g мм при высоте %g мм\n", shelf_count, shelf_thickness,
            w.height);
        return false;
    };
    // Removing and re-creating happen in one change, so a single undo brings back the replaced
    // section.
    return edit_when(line, false, fitting, [&](WARDROBE& w) {
        if (has_section(w, side)) w.remove_section(side);
        w.create_section(side, shelf_count, width, shelf_thickness);
    });
}

// Without a section on `side`, the predicate fails: nothing is snapshotted and 0 is returned.
int PROJECT::update_section(int side, double width, double shelf_thickness) {
    const int line = side == SIDE_RIGHT ? project_line::kUpdateRight : project_line::kUpdateLeft;
    return edit_when(line, false, [side](const WARDROBE& w) { return has_section(w, side); },
                     [&](WARDROBE& w) { w.update_section(side, width, shelf_thickness); });
}

int PROJECT::remove_section(int side) {
    const int line = side == SIDE_RIGHT ? project_line::kRemoveRight : project_line::kRemoveLeft;
    return edit_when(line, false, [side](const WARDROBE& w) { return has_section(w, side); },
                     [side](WARDROBE& w) { w.remove_section(side); });
}

// A read under the lock: no snapshot and no notification.
bool PROJECT::section_exists(int side) {
    LockScope guard(lock, kSourceProject, side == SIDE_RIGHT ? project_line::kRightExists : project_line::kLeftExists);
    return has_section(wardrobe(), side);
}

// `finish` is true for the material edits, so the host's rendering is waited for before the lock
// is released.
int PROJECT::set_body_texture(const TEXTURE_BINDING* binding, double scale) {
    return edit(project_line::kBodyTexture, true, [&](WARDROBE& w) { w.set_body_texture(binding, scale); });
}

int PROJECT::set_body_colour(const Colour& colour) {
    return edit(project_line::kBodyColour, true, [&](WARDROBE& w) { w.set_body_colour(colour); });
}

int PROJECT::set_back_texture(const TEXTURE_BINDING* binding, double scale) {
    return edit(project_line::kBackTexture, true, [&](WARDROBE& w) { w.set_back_texture(binding, scale); });
}

int PROJECT::set_back_colour(const Colour& colour) {
    return edit(project_line::kBackColour, true, [&](WARDROBE& w) { w.set_back_colour(colour); });
}

int PROJECT::set_door_texture(const TEXTURE_BINDING* binding, double scale) {
    return edit_when(project_line::kDoorTexture, true, door_selected,
                     [&](WARDROBE& w) { w.set_door_texture(binding, scale); });
}

int PROJECT::set_door_colour(const Colour& colour) {
    return edit_when(project_line::kDoorColour, true, door_selected,
                     [&](WARDROBE& w) { w.set_door_colour(colour); });
}

// For example (3, 0) passes, (0, 0) fails the total check with the second log line, and (-1, 2)
// fails the range check first.
int PROJECT::create_doors(int count_a, int count_b) {
    const auto counted = [&](const WARDROBE&) {
        if (count_a < 0 || count_b < 0 || count_a > kMaxDoorsPerRail || count_b > kMaxDoorsPerRail) {
            log("Недопустимое число дверей (%d, %d)\n", count_a, count_b);
            return false;
        }
        if (count_a + count_b != 0) return true;
        log("Неверное количество дверей");
        return false;
    };
    return edit_when(project_line::kCreateDoors, true, counted, [&](WARDROBE& w) { w.layout_doors(count_a, count_b); });
}

int PROJECT::remove_doors() {
    return edit(project_line::kRemoveDoors, true, [](WARDROBE& w) { w.remove_doors(); });
}

// Refused when `door` names no door or when check_panels reports any problem for the door's height
// (top minus bottom). The change looks the door up again, in the wardrobe that is current after
// the snapshot.
int PROJECT::set_door_panels(int door, const std::vector<DOOR_PANEL>& panels) {
    const auto fitting = [&](const WARDROBE& w) {
        const DOOR* d = w.door_at(door);
        return d && check_panels(panels, d->bounds.top - d->bounds.bottom).empty();
    };
    return edit_when(project_line::kDoorPanels, true, fitting,
                     [&](WARDROBE& w) { w.set_door_panels(*w.door_at(door), panels); });
}

int PROJECT::set_door_system(const DOOR_SYSTEM& system) {
    return edit(project_line::kDoorSystem, true, [&](WARDROBE& w) { w.set_door_system(system); });
}

int PROJECT::set_profile_colour(int code) {
    return edit(project_line::kProfileColour, true, [code](WARDROBE& w) { w.set_profile_colour(code); });
}

// Takes no snapshot and sends no snapshot notification; the limit is checked against the current
// wardrobe's entity count before anything changes.
std::unique_ptr<ENTITY> PROJECT::create_user_object(int kind) {
    LockScope guard(lock, kSourceProject, __LINE__);
    WARDROBE& w = wardrobe();
    if (w.entities.size() >= static_cast<size_t>(kMaxElementsBeforeNew)) {
        log("Новый элемент не создан: в шкафу уже %zu элементов\n", w.entities.size());
        return nullptr;
    }
    if (w.selected) w.select(nullptr, false);  // hides the frame and tells the host
    return w.create_entity(kind, "", false);
}

}  // namespace tess
