// Pointer and keyboard editing of a scene.
#include "win/scene_interaction.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/log.h"
#include "core/project.h"
#include "model/entity.h"
#include "model/kinds.h"
#include "model/wardrobe.h"

namespace tess {

namespace {

// Keeps only the low 32 bits of the address, which is what the %08X in the select log line prints.
uint32_t address_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// A null entity counts as not a door, so an empty highlight or selection can be passed in.
bool is_door(const ENTITY* e) { return e && e->kind == KIND_DOOR; }

}  // namespace

// Slab test: on each axis, the part of the ray that lies between lo and hi narrows the running
// range [t_in, t_out], and the box is met while that range stays non-empty. For example, origin z
// 100, direction z -1 and box z 0..50 give t1 = 100 and t2 = 50, swapped to the range 50..100, so
// the ray enters at t 50.
std::optional<double> ray_box_entry(const PICK_RAY& ray, const Box& front, double z_back, double z_front) {
    // The corners may come in either order, so each axis is sorted into lo and hi before the test.
    const double lo[3] = {std::min(front.left, front.right), std::min(front.bottom, front.top), std::min(z_back, z_front)};
    const double hi[3] = {std::max(front.left, front.right), std::max(front.bottom, front.top), std::max(z_back, z_front)};
    double t_in = -std::numeric_limits<double>::infinity(), t_out = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const double o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to this axis is inside its slab for every t or for none, decided by the
        // origin alone; this also avoids dividing by zero.
        if (d == 0) {
            if (o < lo[axis] || o > hi[axis]) return std::nullopt;
            continue;
        }
        double t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        t_in = std::max(t_in, t1);
        t_out = std::min(t_out, t2);
        // The ray leaves one slab before it enters another, so it misses the box.
        if (t_in > t_out) return std::nullopt;
    }
    // The whole box lies behind the origin.
    if (t_out < 0) return std::nullopt;
    // An origin inside the box gives t_in below 0; clamping makes the origin itself the entry
    // point.
    return std::max(t_in, 0.0);
}

// Only a strictly smaller t replaces the best one, so when two boxes tie the entity that comes
// first in the list wins.
ENTITY* pick_element(const WARDROBE& wardrobe, const PICK_RAY& ray, bool with_doors) {
    ENTITY* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const auto& e : wardrobe.entities) {
        if (is_door(e.get()) && !with_doors) continue;
        const double front = e->front_z();
        // The depth reaches back from the front plane, so the box spans z from front - depth to
        // front.
        const std::optional<double> t = ray_box_entry(ray, e->get_bounds(), front - e->depth(), front);
        if (t && *t < best) {
            best = *t;
            nearest = e.get();
        }
    }
    return nearest;
}

void SCENE_INTERACTION::pointer_moved(PROJECT& project, const PICK_RAY& ray, bool show_doors) {
    WARDROBE& wardrobe = project.wardrobe();
    // A miss passes null, which clears the highlight.
    wardrobe.highlight(pick_element(wardrobe, ray, show_doors));
}

void SCENE_INTERACTION::left_pressed(PROJECT& project, bool editor_enabled) {
    // A click ends any arrow-key run, so the next arrow press records a fresh undo state.
    end_key_run();
    WARDROBE& wardrobe = project.wardrobe();
    ENTITY* target = wardrobe.highlighted;
    // Only entities with FLAG_USER are selectable; with the editor off, doors can still be
    // clicked.
    if (target && (target->flags & FLAG_USER) && (editor_enabled || is_door(target))) {
        wardrobe.highlight(nullptr);
        wardrobe.select(target, false);
        log("select (object %s: %08X)\n", target->name.c_str(), address_of(target));
    } else {
        wardrobe.select(nullptr, false);
        log("select none\n");
    }
}

bool SCENE_INTERACTION::key_pressed(PROJECT& project, unsigned long keysym) {
    double dx = 0, dy = 0;
    switch (keysym) {
        case XK_Left: dx = -1; break;
        case XK_Right: dx = 1; break;
        case XK_Up: dy = 1; break;
        case XK_Down: dy = -1; break;
        default: break;
    }
    // Arrow keys continue the run; every other key ends it, even one that goes unhandled below.
    if (dx != 0 || dy != 0) return move_selection(project, dx, dy);
    end_key_run();
    switch (keysym) {
        case XK_z:
        case XK_Z:
            // With nothing to undo, the key is reported as unhandled.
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
        default:
            return false;
    }
}

void SCENE_INTERACTION::wardrobe_replaced() {
    // While record_snapshot is inside make_snapshot, recording_ is set, so a replacement caused by
    // this object's own snapshot keeps the run it is starting.
    if (!recording_) end_key_run();
}

void SCENE_INTERACTION::record_snapshot(PROJECT& project) {
    // recording_ frames only the make_snapshot call, so wardrobe_replaced can tell this object's
    // snapshot from any other change.
    recording_ = true;
    const int recorded = project.make_snapshot();
    recording_ = false;
    // A zero result means the project did not take the state, and then the host is not told.
    if (recorded) project.notify(1);
}

bool SCENE_INTERACTION::delete_selection(PROJECT& project) {
    ENTITY* selected = project.wardrobe().selected;
    // Doors are never deleted here; with no selection or a door selected, the key is reported as
    // unhandled.
    if (!selected || is_door(selected)) return false;
    record_snapshot(project);
    // The snapshot made a copy current; the selection is its copy of the element.
    WARDROBE& wardrobe = project.wardrobe();
    // The selection is read again from the wardrobe that is now current, since the pointer read
    // before the snapshot belongs to the previous state.
    if (ENTITY* doomed = wardrobe.selected) wardrobe.delete_with_subtree(doomed);
    return true;
}

// A step of the selection by (dx, dy) millimetres. The first step of a run records the undo state
// the whole run goes back to.
bool SCENE_INTERACTION::move_selection(PROJECT& project, double dx, double dy) {
    WARDROBE* wardrobe = &project.wardrobe();
    ENTITY* element = wardrobe->selected;
    // With nothing selected, the key is unhandled and any run ends.
    if (!element) {
        end_key_run();
        return false;
    }
    // An element with children moves with its subtree through test_move; a leaf is placed again at
    // the new position through attach_test, which also fills anchors.
    const bool with_children = element->children_count() > 0;
    const Vec3 p = element->position();
    // For example, position (100, 200) with the Right key gives x 101 and y 200.
    const double x = p.x + dx, y = p.y + dy;
    SideRecord anchors{};
    const bool fits = with_children ? wardrobe->test_move(*element, dx, dy) : wardrobe->attach_test(*element, anchors, x, y);
    // A move that does not fit is still consumed as handled, and no undo state is recorded for it.
    if (!fits) return true;
    // Only the first step of a run records a state; later steps on the same element in the same
    // wardrobe go back to that one state on undo.
    if (run_element_ != element || run_wardrobe_ != wardrobe) {
        record_snapshot(project);
        // The snapshot may make another wardrobe current, so the wardrobe and the element are
        // fetched again.
        wardrobe = &project.wardrobe();
        element = wardrobe->selected;
        if (!element) return true;
        // The test ran on the element of the previous state: run it again on this one.
        const bool again = with_children ? wardrobe->test_move(*element, dx, dy)
                                         : wardrobe->attach_test(*element, anchors, x, y);
        if (!again) return true;
    }
    if (with_children) {
        element->restore_saved_bounds();
        element->update(true);
    } else {
        element->bounds = element->saved_bounds;
        // The leaf is taken out of the wardrobe and attached again with anchors from a fresh test
        // on the removed element.
        std::unique_ptr<ENTITY> held = wardrobe->remove(element);
        // An element that remove does not hand back ends the step, which still counts as handled.
        if (!held) return true;
        anchors = {};
        if (!wardrobe->attach_test(*held, anchors, x, y) || !wardrobe->attach(held, anchors)) {
            log("keyboard move of %s failed\n", element->name.c_str());
            end_key_run();
            wardrobe->select(nullptr, false);
            return true;
        }
    }
    // These let the next arrow step continue this run without recording a new state.
    run_element_ = element;
    run_wardrobe_ = wardrobe;
    wardrobe->changed = true;
    wardrobe->select(element, true);
    return true;
}

}  // namespace tess
