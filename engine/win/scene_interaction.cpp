// Pointer and keyboard editing of a scene.
#include "win/scene_interaction.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "base/log.h"
#include "document/project.h"
#include "texture/texture.h"
#include "model/door.h"
#include "model/entity.h"
#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"
#include "tessarine.h"

namespace tess {

namespace {

// Keeps only the low 32 bits of the address, enough for the %08X in the log lines.
uint32_t address_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// A null pointer counts as not a door.
bool is_door(const ENTITY* e) { return e && e->kind == TESS_KIND_DOOR; }

// A left press starts moving the element only this long after it (milliseconds), so that a click
// does not shift what it selects.
constexpr uint32_t kDragDelayMs = 100;

// The point where the ray enters a box of the planes.
std::optional<std::array<double, 3>> entry_point(const PICK_RAY& ray, const Box& box, double z_back, double z_front) {
    // The point is origin + t * direction; for example, origin z 100, direction z -1 and t 100
    // give z 0.
    const std::optional<double> t = ray_box_entry(ray, box, z_back, z_front);
    if (!t) return std::nullopt;
    return std::array<double, 3>{ray.origin[0] + *t * ray.direction[0], ray.origin[1] + *t * ray.direction[1],
                                 ray.origin[2] + *t * ray.direction[2]};
}

// The panel of a door of panels under the ray, -1 for none.
int panel_under(const ENTITY& element, const PICK_RAY& ray) {
    // Anything but a door, or a door without panels, has no panel under the ray.
    if (!is_door(&element)) return -1;
    const auto& door = static_cast<const DOOR&>(element);
    if (door.panels.empty()) return -1;
    const double front = door.front_z();
    const Box bounds = door.get_bounds();
    // The panel is found by the entry point's height above the door's bottom edge; for example,
    // bottom 200 and entry y 650 ask panel_at for 450.
    const auto point = entry_point(ray, bounds, front - door.depth(), front);
    return point ? door.panel_at((*point)[1] - bounds.bottom) : -1;
}

}  // namespace

// Slab test: each axis narrows the parameter interval [t_in, t_out]; the box misses when the
// interval empties. Sorting the bounds into lo and hi accepts a box whose left lies right of its
// right, or whose z_back lies before z_front.
std::optional<double> ray_box_entry(const PICK_RAY& ray, const Box& front, double z_back, double z_front) {
    const double lo[3] = {std::min(front.left, front.right), std::min(front.bottom, front.top), std::min(z_back, z_front)};
    const double hi[3] = {std::max(front.left, front.right), std::max(front.bottom, front.top), std::max(z_back, z_front)};
    double t_in = -std::numeric_limits<double>::infinity(), t_out = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const double o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to this axis meets the box only if its origin already lies inside the
        // slab.
        if (d == 0) {
            if (o < lo[axis] || o > hi[axis]) return std::nullopt;
            continue;
        }
        // For example, origin z 100, direction z -1 and slab z [-600, 0] give t1 700 and t2 100,
        // which are swapped to enter at 100 and leave at 700.
        double t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        t_in = std::max(t_in, t1);
        t_out = std::min(t_out, t2);
        if (t_in > t_out) return std::nullopt;
    }
    // A box wholly behind the origin misses; an origin inside the box enters at 0.
    if (t_out < 0) return std::nullopt;
    return std::max(t_in, 0.0);
}

// Each candidate's box runs from front_z - depth to front_z. The strict < keeps the earlier entity
// when two enter at the same distance.
ENTITY* pick_element(const WARDROBE& wardrobe, const PICK_RAY& ray, bool with_doors) {
    ENTITY* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const auto& e : wardrobe.entities) {
        if (is_door(e.get()) && !with_doors) continue;
        const double front = e->front_z();
        const std::optional<double> t = ray_box_entry(ray, e->get_bounds(), front - e->depth(), front);
        if (t && *t < best) {
            best = *t;
            nearest = e.get();
        }
    }
    return nearest;
}

// All four walls must exist. A plane is tried only when the ray heads towards its visible side, in
// the order front, left, right. The first hit wins, so the front plane takes precedence over the
// faces. The index passed to section_plane_box equals the plane's HitPlane value.
std::optional<PlaneHit> hit_drag_planes(const WARDROBE& wardrobe, const PICK_RAY& ray, HitPlane selector) {
    if (!wardrobe.top_wall || !wardrobe.bottom_wall || !wardrobe.left_wall || !wardrobe.right_wall)
        return std::nullopt;
    if (ray.direction[2] < 0 && (selector == PLANE_ANY || selector == PLANE_FRONT)) {
        const Box box = wardrobe.section_plane_box(1);
        // The front plane is a slab 1 mm thick starting at -door_depth.
        if (const auto p = entry_point(ray, box, -wardrobe.door_depth, -wardrobe.door_depth + 1)) {
            log("hittest front plane (%f, %f, %f)\n", (*p)[0], (*p)[1], (*p)[2]);
            return PlaneHit{PLANE_FRONT, (*p)[0], (*p)[1]};
        }
    }
    if (ray.direction[0] > 0 && (selector == PLANE_ANY || selector == PLANE_LEFT_FACE)) {
        const Box box = wardrobe.section_plane_box(2);
        if (const auto p = entry_point(ray, box, -wardrobe.depth, 0)) {
            log("hittest left plane (%f, %f, %f)\n", box.left, (*p)[1], (*p)[2]);
            // On a side face the returned x is the face's own x, not the hit's; the hit's z goes
            // only to the log.
            return PlaneHit{PLANE_LEFT_FACE, box.left, (*p)[1]};
        }
    }
    if (ray.direction[0] < 0 && (selector == PLANE_ANY || selector == PLANE_RIGHT_FACE)) {
        const Box box = wardrobe.section_plane_box(3);
        if (const auto p = entry_point(ray, box, -wardrobe.depth, 0)) {
            log("hittest right plane (%f, %f, %f)\n", box.right, (*p)[1], (*p)[2]);
            return PlaneHit{PLANE_RIGHT_FACE, box.right, (*p)[1]};
        }
    }
    return std::nullopt;
}

// Defined here, where ENTITY is complete, because the header's unique_ptr<ENTITY> cannot be
// destroyed with ENTITY only forward-declared.
SCENE_INTERACTION::SCENE_INTERACTION() = default;
SCENE_INTERACTION::~SCENE_INTERACTION() = default;

// ---- Host drags ----

void SCENE_INTERACTION::start_colour_drop(uint32_t colour) {
    // Only records the drop; the window takes the pointer in before_message.
    drop_colour_ = colour;
    drop_kind_ = DROP_COLOUR;
}

void SCENE_INTERACTION::start_texture_drop(const TEXTURE_BINDING* binding, double scale) {
    drop_scale_ = scale;
    drop_texture_ = binding;
    drop_kind_ = DROP_TEXTURE;
}

void SCENE_INTERACTION::start_new_element_drag(std::unique_ptr<ENTITY> element) {
    new_element_ = std::move(element);
    drop_kind_ = DROP_NEW_ELEMENT;
}

// drop_captured_ makes this run once per host drag. A colour drop leaves left_down_ and the cursor
// untouched; texture and new-element drops mark the button down and swap in the drag cursor,
// saving the old one for left_released.
void SCENE_INTERACTION::before_message(INTERACTION_WINDOW& window) {
    if (drop_kind_ == DROP_NONE || drop_captured_) return;
    window.take_focus();
    window.capture_pointer();
    log("setcapture\n");
    drop_captured_ = true;
    if (drop_kind_ == DROP_COLOUR) return;
    left_down_ = true;
    saved_cursor_ = window.cursor();
    window.set_cursor(window.drag_cursor());
    log("start capture\n");
}

// ---- Pointer ----

bool SCENE_INTERACTION::pointer_moved(PROJECT* project, INTERACTION_WINDOW& window, int x, int y) {
    // Without a project, the caller handles the move.
    if (!project) return true;
    if (left_down_ && window.left_button_held()) {
        end_key_run();
        // A material drag only tells the host; returning true lets the caller update the
        // highlight, which finish_drop then uses as the target door and last_ray_.
        if (drop_captured_ && (drop_kind_ == DROP_COLOUR || drop_kind_ == DROP_TEXTURE)) {
            project->notify(TESS_EVENT_MATERIAL_DRAGGED);
            return true;
        }
        if (drop_captured_ && drop_kind_ == DROP_NEW_ELEMENT) project->notify(TESS_EVENT_NEW_ELEMENT_DRAGGED);
        // start_capture may leave capturing_ false (no element, or the ray misses the planes); the
        // next move tries again.
        if (!capturing_) start_capture(*project, window, x, y);
        // The server time is 32-bit, so the difference is truncated to 32 bits to stay right
        // across wraparound; for example, a press at 0xFFFFFFF0 and an event at 0x10 give 32 ms.
        // Before the delay the move falls through and returns true.
        if (capturing_ && static_cast<uint32_t>(window.event_time() - press_time_) > kDragDelayMs) {
            drag_captured(*project, window, x, y);
            return false;
        }
    }
    // The capture outlived the button (a release was not seen), so the move ends the drag as a
    // release would.
    if (capturing_ && (!left_down_ || !window.left_button_held())) {
        left_released(project, window);
        log("failure capturing mode\n");
        return false;
    }
    return true;
}

// The dragged element is the selection or, in a new-element drag, the element the host handed
// over.
void SCENE_INTERACTION::start_capture(PROJECT& project, INTERACTION_WINDOW& window, int x, int y) {
    WARDROBE* wardrobe = &project.wardrobe();
    const bool new_element_drag = drop_captured_ && drop_kind_ == DROP_NEW_ELEMENT;
    ENTITY* element = wardrobe->selected;
    if (new_element_drag && new_element_) element = new_element_.get();
    if (!element) return;
    const std::optional<PlaneHit> hit = hit_drag_planes(*wardrobe, window.ray_at(x, y), PLANE_ANY);
    if (!hit) {
        if (new_element_drag) set_feedback(project, REFUSAL_OUTSIDE_WARDROBE, TESS_DRAG_GOING_ON, std::nullopt);
        return;
    }
    drag_state_ = nullptr;
    // Recorded before the snapshot, for undo_drag when no undo state exists to drop.
    start_bounds_ = element->bounds;
    start_position_ = element->position();
    // Doors record no undo state, so drag_state_ stays null and undo_drag restores them from
    // start_bounds_.
    if (!is_door(element)) {
        // The snapshot makes a copy current, so the wardrobe and element are read again from the
        // project; drag_state_ marks this copy as the state the drag created.
        if (record_snapshot(project)) drag_state_ = &project.wardrobe();
        wardrobe = &project.wardrobe();
        element = wardrobe->selected ? wardrobe->selected : new_element_.get();
        if (!element) return;
        // The cursor is swapped only if the host gave a drag cursor and it is not already shown,
        // as it is after before_message.
        if (window.drag_cursor() && window.cursor() != window.drag_cursor()) {
            saved_cursor_ = window.cursor();
            window.set_cursor(window.drag_cursor());
        }
    }
    dragged_ = {};
    dragged_.element = element;
    dragging_new_ = element == new_element_.get();
    // The new element moves into dragged_.held, so new_element_ is empty from here on and
    // finish_drop no longer reports it as not added.
    if (dragging_new_) dragged_.held = std::move(new_element_);
    capturing_ = true;
    set_feedback(project, REFUSAL_NONE, TESS_DRAG_GOING_ON, std::nullopt);
    // Seeds drag_step's last accepted point.
    last_x_ = hit->x;
    last_y_ = hit->y;
    log("start capture mode (object %s: %08X at [%f, %f])\n", element->name.c_str(), address_of(element), hit->x,
        hit->y);
}

void SCENE_INTERACTION::drag_captured(PROJECT& project, INTERACTION_WINDOW& window, int x, int y) {
    WARDROBE& wardrobe = project.wardrobe();
    // Each step checks the element first, since the host may act between messages.
    if (!dragged_element_alive(wardrobe)) {
        // Deleted by the host, or left behind in another undo state: the drag is over.
        log("drag object lost\n");
        capturing_ = false;
        dragged_ = {};
        return;
    }
    const std::optional<PlaneHit> hit = hit_drag_planes(wardrobe, window.ray_at(x, y), PLANE_ANY);
    // A miss passes false with point (0, 0); drag_step then fills in the refusal and ghost.
    const double px = hit ? hit->x : 0, py = hit ? hit->y : 0;
    log("drag object %s at [%f, %f]\n", hit ? "inside" : "outside", px, py);
    drag_step(wardrobe, dragged_, hit.has_value(), px, py, last_x_, last_y_, keep_last_fit_);
    set_feedback(project, dragged_.refusal, TESS_DRAG_GOING_ON, dragged_.ghost);
}

// The ghost is replaced silently; the host is notified only when a feedback code differs from the
// one it held.
void SCENE_INTERACTION::set_feedback(PROJECT& project, int refusal, int outcome, std::optional<Box> ghost) {
    const bool changed = refusal_.exchange(refusal) != refusal || outcome_.exchange(outcome) != outcome;
    ghost_ = ghost;
    if (changed) project.notify(TESS_EVENT_DRAG_FEEDBACK);
}

bool SCENE_INTERACTION::dragged_element_alive(const WARDROBE& wardrobe) const {
    if (!dragged_.element) return false;
    // An element held outside the wardrobe counts as alive. Otherwise it must be pointer-identical
    // to an entity of the current wardrobe, so an element of another undo state's copy fails.
    if (dragged_.held) return true;
    return std::any_of(wardrobe.entities.begin(), wardrobe.entities.end(),
                       [&](const auto& e) { return e.get() == dragged_.element; });
}

void SCENE_INTERACTION::end_capture(PROJECT& project) {
    const DragRefusal refusal = dragged_.refusal;
    int outcome = TESS_DRAG_PLACED;
    // An accepted drop, or one whose element is gone, ends as placed. A block-moving element stays
    // at its last fit. Under keep_last_fit_, an element in the wardrobe stays, a held new one is
    // not added, and a held existing one is removed. An existing element dragged outside is
    // removed. Every other refusal is undone.
    if (refusal != REFUSAL_NONE && dragged_element_alive(project.wardrobe())) {
        if (moves_as_block(*dragged_.element)) {
            outcome = TESS_DRAG_LAST_FIT;
        } else if (keep_last_fit_) {
            outcome = !dragged_.held ? TESS_DRAG_LAST_FIT : dragging_new_ ? TESS_DRAG_NOT_ADDED : TESS_DRAG_REMOVED;
        } else if (refusal == REFUSAL_OUTSIDE_WARDROBE && !dragging_new_) {
            outcome = TESS_DRAG_REMOVED;  // dragged off the wardrobe: deleted, as it always was
        } else {
            undo_drag(project);
            set_feedback(project, refusal, dragging_new_ ? TESS_DRAG_NOT_ADDED : TESS_DRAG_PUT_BACK, std::nullopt);
            log("finish capture mode\n");
            return;
        }
    }
    // Only a placed drag clears the refusal; other outcomes keep it for the host to show.
    set_feedback(project, outcome == TESS_DRAG_PLACED ? REFUSAL_NONE : refusal, outcome, std::nullopt);
    WARDROBE& wardrobe = project.wardrobe();
    wardrobe.select(wardrobe.selected, true);
    capturing_ = false;
    // Anything still held at this point never re-entered the wardrobe and is destroyed.
    if (dragged_.held) {
        log("Объект %s удален!\n", dragged_.held->name.c_str());
        dragged_.held.reset();
    }
    dragged_ = {};
    log("finish capture mode\n");
}

void SCENE_INTERACTION::undo_drag(PROJECT& project) {
    WARDROBE& wardrobe = project.wardrobe();
    // Dropping the undo state is used only while the state this drag recorded is still current;
    // otherwise drop_snapshot would discard someone else's state.
    if (drag_state_ && drag_state_ == &wardrobe && project.drop_snapshot()) {
        if (dragged_.held && dragging_new_) log("Объект %s удален!\n", dragged_.held->name.c_str());
        dragged_.held.reset();  // a new element, or one taken out of the state just dropped
        project.notify(TESS_EVENT_SNAPSHOT_RECORDED);  // the host shows the state before the drag
    } else if (dragged_element_alive(wardrobe)) {
        // No undo state to go back to (a door, or snapshots disabled): put the element back.
        ENTITY& e = *dragged_.element;
        if (moves_as_block(e)) {
            // A block is shifted back by its offset from start_bounds_, and updated only if the
            // guarded move succeeds.
            if (wardrobe.move_guarded(e, start_bounds_.left - e.bounds.left, start_bounds_.bottom - e.bounds.bottom))
                e.update(true);
        } else {
            // A free element is taken out and re-attached at its start position. A new element, or
            // one whose old place no longer fits, is destroyed by the reset below.
            if (!dragged_.held) dragged_.held = wardrobe.remove(&e);
            SideRecord anchors;
            if (!dragging_new_ && wardrobe.attach_test(e, anchors, start_position_.x, start_position_.y)) {
                e.bounds = e.saved_bounds;
                wardrobe.attach(dragged_.held, anchors);
            }
            dragged_.held.reset();
        }
    }
    capturing_ = false;
    dragged_ = {};
    drag_state_ = nullptr;
    log("drag undone\n");
}

bool SCENE_INTERACTION::request_cancel() {
    // Only flags the request; the window thread does the work in apply_cancel_request, before its
    // next message.
    if (!drag_in_progress()) return false;
    cancel_requested_ = true;
    return true;
}

void SCENE_INTERACTION::apply_cancel_request(PROJECT* project, INTERACTION_WINDOW& window) {
    if (!cancel_requested_) return;
    cancel_requested_ = false;
    cancel_drag(project, window);
}

bool SCENE_INTERACTION::cancel_drag(PROJECT* project, INTERACTION_WINDOW& window) {
    // Cleared first, so a pending request cannot cancel a second time.
    cancel_requested_ = false;
    if (!drag_in_progress()) return false;
    left_down_ = false;
    // The pointer was taken only by a host drag or a capture, so only then is it given back.
    if (drop_captured_ || capturing_) {
        window.set_cursor(saved_cursor_);
        window.release_pointer();
    }
    if (project) {
        // The drag is undone before the host hears of the drop, so its view matches the restored
        // state.
        if (capturing_) undo_drag(*project);
        // The host hides the picture that followed the pointer.
        if (drop_captured_)
            project->notify(drop_kind_ == DROP_NEW_ELEMENT ? TESS_EVENT_NEW_ELEMENT_DROPPED : TESS_EVENT_MATERIAL_DROPPED);
        set_feedback(*project, REFUSAL_NONE, TESS_DRAG_CANCELLED, std::nullopt);
    }
    capturing_ = false;
    dragged_ = {};
    drag_state_ = nullptr;
    // A new element that never entered the wardrobe is destroyed here.
    new_element_.reset();
    drop_captured_ = false;
    drop_kind_ = DROP_NONE;
    drop_texture_ = nullptr;
    log("drag cancelled\n");
    return true;
}

void SCENE_INTERACTION::left_released(PROJECT* project, INTERACTION_WINDOW& window) {
    left_down_ = false;
    window.set_cursor(saved_cursor_);
    window.release_pointer();
    if (!project) return;
    // The drop is finished before the capture ends: finish_drop reports a new element as not added
    // only if no capture ever took it, and end_capture then decides the outcome of one that was
    // taken.
    if (drop_captured_) finish_drop(*project);
    if (capturing_) end_capture(*project);
}

void SCENE_INTERACTION::finish_drop(PROJECT& project) {
    if (drop_kind_ == DROP_COLOUR || drop_kind_ == DROP_TEXTURE) {
        project.notify(TESS_EVENT_MATERIAL_DROPPED);
        // The target is the door highlighted at the drop point; without a stored ray the panel is
        // -1.
        if (const ENTITY* target = project.wardrobe().highlighted; is_door(target)) {
            // A door of panels takes the material on the panel under the pointer.
            const int panel = last_ray_ ? panel_under(*target, *last_ray_) : -1;
            record_snapshot(project);
            // The snapshot made a copy current; its highlight is the copy of the door.
            if (ENTITY* door = project.wardrobe().highlighted) {
                if (drop_kind_ == DROP_COLOUR) {
                    // For example, 0x336699 gives red 153/255 = 0.6, green 102/255 = 0.4 and blue
                    // 51/255 = 0.2.
                    const Colour colour{(drop_colour_ & 0xFF) / 255.0f, ((drop_colour_ >> 8) & 0xFF) / 255.0f,
                                        ((drop_colour_ >> 16) & 0xFF) / 255.0f};
                    WARDROBE::colour_door_panel(*door, panel, colour);
                    log("dragdrop color completed\n");
                } else {
                    if (drop_texture_) WARDROBE::texture_door_panel(*door, panel, *drop_texture_, drop_scale_);
                    log("dragdrop texture completed\n");
                }
            }
        }
    } else if (drop_kind_ == DROP_NEW_ELEMENT) {
        project.notify(TESS_EVENT_NEW_ELEMENT_DROPPED);
        log("hide tooltip window\n");
        if (new_element_) {  // never dragged into the wardrobe
            new_element_.reset();
            set_feedback(project, REFUSAL_OUTSIDE_WARDROBE, TESS_DRAG_NOT_ADDED, std::nullopt);
        }
    }
    // Cleared whether or not a door received the material.
    drop_captured_ = false;
    drop_kind_ = DROP_NONE;
    drop_texture_ = nullptr;
}

void SCENE_INTERACTION::highlight_at(PROJECT& project, const PICK_RAY& ray, bool show_doors) {
    WARDROBE& wardrobe = project.wardrobe();
    wardrobe.highlight(pick_element(wardrobe, ray, show_doors));
    // Kept so a later click or drop on a door can find the panel.
    last_ray_ = ray;
}

void SCENE_INTERACTION::left_pressed(PROJECT* project, INTERACTION_WINDOW& window, bool editor_enabled) {
    // Focus, pointer capture and press time are taken even without a project or during a capture;
    // the selection changes only outside a capture.
    end_key_run();
    left_down_ = true;
    press_time_ = window.event_time();
    window.take_focus();
    window.capture_pointer();
    if (!project || capturing_) return;
    WARDROBE& wardrobe = project->wardrobe();
    ENTITY* target = wardrobe.highlighted;
    if (target && (target->flags & FLAG_USER) && (editor_enabled || is_door(target))) {
        // Read before select changes the selection, so only a second click on the same door picks
        // a panel.
        const bool again = target == wardrobe.selected;
        wardrobe.highlight(nullptr);
        wardrobe.select(target, false);
        log("select (object %s: %08X)\n", target->name.c_str(), address_of(target));
        // A click on the selected door selects the panel under the pointer as well.
        if (again && is_door(target) && last_ray_) {
            wardrobe.select_panel(panel_under(*target, *last_ray_));
            log("select panel %d\n", wardrobe.selected_panel);
        }
    } else {
        wardrobe.select(nullptr, false);
        log("select none\n");
    }
}

bool SCENE_INTERACTION::key_pressed(PROJECT& project, unsigned long keysym, double step) {
    double dx = 0, dy = 0;
    switch (keysym) {
        case XK_Left: dx = -step; break;
        case XK_Right: dx = step; break;
        // Up moves towards positive y: the wardrobe's y grows upwards.
        case XK_Up: dy = step; break;
        case XK_Down: dy = -step; break;
        default: break;
    }
    // Arrow moves keep the run of key moves going; every other key ends it.
    if (dx != 0 || dy != 0) return move_selection(project, dx, dy);
    end_key_run();
    switch (keysym) {
        case XK_z:
        case XK_Z:
            // Nothing to undo leaves the key unhandled.
            if (!project.can_undo()) return false;
            project.undo();
            return true;
        case XK_y:
        case XK_Y:
            if (!project.can_redo()) return false;
            project.redo();
            return true;
        case XK_Delete:
            return delete_selection(project);
        case XK_Escape: {
            // Only with nothing in progress: a drag keeps its own course.
            WARDROBE& wardrobe = project.wardrobe();
            if (capturing_ || drop_kind_ != DROP_NONE || !wardrobe.selected) return false;
            wardrobe.select(nullptr, false);
            return true;
        }
        default:
            return false;
    }
}

void SCENE_INTERACTION::wardrobe_replaced() {
    // recording_ keeps this object's own snapshot, the first step of a run, from ending that run.
    if (!recording_) end_key_run();
}

bool SCENE_INTERACTION::record_snapshot(PROJECT& project) {
    recording_ = true;
    // Any nonzero result means the project took the state.
    const int recorded = project.make_snapshot();
    recording_ = false;
    if (recorded) project.notify(TESS_EVENT_SNAPSHOT_RECORDED);
    return recorded != 0;
}

bool SCENE_INTERACTION::delete_selection(PROJECT& project) {
    ENTITY* selected = project.wardrobe().selected;
    // Doors cannot be deleted this way.
    if (!selected || is_door(selected)) return false;
    record_snapshot(project);
    // The snapshot made a copy current; the selection is its copy of the element.
    WARDROBE& wardrobe = project.wardrobe();
    if (ENTITY* doomed = wardrobe.selected) wardrobe.delete_with_subtree(doomed);
    return true;
}

// A step of the selection by (dx, dy) millimetres. The first step of a run records the undo state
// the whole run goes back to.
bool SCENE_INTERACTION::move_selection(PROJECT& project, double dx, double dy) {
    // Steps of one run share a single undo state: run_element_ and run_wardrobe_ point into the
    // wardrobe current after it was recorded, so later steps see a match and record nothing. For
    // example, Right with step 10 from x 100 tries x 110.
    WARDROBE* wardrobe = &project.wardrobe();
    ENTITY* element = wardrobe->selected;
    if (!element) {
        end_key_run();
        return false;
    }
    // A door, like an element carrying others, keeps its place in the structure and slides; a
    // free element is placed anew at the next point.
    const bool as_block = moves_as_block(*element);
    const Vec3 p = element->position();
    const double x = p.x + dx, y = p.y + dy;
    SideRecord anchors{};
    const bool fits = as_block ? test_block_move(*wardrobe, *element, dx, dy) : wardrobe->attach_test(*element, anchors, x, y);
    // A step that does not fit records nothing and still counts as handled.
    if (!fits) return true;
    if (run_element_ != element || run_wardrobe_ != wardrobe) {
        record_snapshot(project);
        wardrobe = &project.wardrobe();
        element = wardrobe->selected;
        if (!element) return true;
        // The test ran on the element of the previous state: run it again on this one.
        const bool again = as_block ? test_block_move(*wardrobe, *element, dx, dy)
                                    : wardrobe->attach_test(*element, anchors, x, y);
        if (!again) return true;
    }
    if (as_block) {
        element->restore_saved_bounds();
        element->update(true);
    } else {
        element->bounds = element->saved_bounds;
        // The element is removed and re-attached at the new point; the anchors are computed again
        // on the removed element.
        std::unique_ptr<ENTITY> held = wardrobe->remove(element);
        if (!held) return true;
        anchors = {};
        // On failure the run ends and the selection is cleared.
        if (!wardrobe->attach_test(*held, anchors, x, y) || !wardrobe->attach(held, anchors)) {
            log("keyboard move of %s failed\n", element->name.c_str());
            end_key_run();
            wardrobe->select(nullptr, false);
            return true;
        }
    }
    run_element_ = element;
    run_wardrobe_ = wardrobe;
    wardrobe->changed = true;
    wardrobe->select(element, true);
    return true;
}

}  // namespace tess
