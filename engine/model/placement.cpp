// Placement, attachment and collision resolution: neighbours of a drop point, the attachment test,
// attaching, removing and deleting elements, guarded moves, intersection tests, selection and
// highlight. The callers hold the project lock.
#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

#include "base/log.h"
#include "model/door.h"
#include "model/kinds.h"
#include "model/wall.h"
#include "model/wardrobe.h"
#include "tessarine.h"

namespace tess {

std::pair<double, double> WARDROBE::drop_depth_range(const ENTITY& element) const {
    const double dd = std::fabs(door_depth);
    if (element.kind == TESS_KIND_DOOR) {
        const bool front_rail = static_cast<const DOOR&>(element).line_no == 0;
        return front_rail ? std::pair{dd / 2, dd} : std::pair{0.0, dd / 2};
    }
    return {dd, dd + depth - door_depth};
}

// Returns the first element whose box strictly contains (x, y), meaning the drop point is
// occupied. Otherwise it fills each side with the nearest candidate on that side. For left, that
// is a box whose vertical span holds y and whose right edge is at or before x, keeping the largest
// right edge. The moving element is skipped so it is never its own neighbour.
ENTITY* WARDROBE::find_neighbours(double x, double y, const ENTITY* moving, double zmin, double zmax,
                                  SideRecord& neighbours) const {
    neighbours = {};
    ENTITY*& left = neighbours[SIDE_LEFT];
    ENTITY*& top = neighbours[SIDE_TOP];
    ENTITY*& right = neighbours[SIDE_RIGHT];
    ENTITY*& bottom = neighbours[SIDE_BOTTOM];
    for (const auto& owned : entities) {
        ENTITY* e = owned.get();
        if (e == moving) continue;
        // Signed values as stored: rods and doors, whose fronts lie outside, drop out here.
        const double front = e->front_z();
        if (front + e->depth() < zmin || front > zmax) continue;
        const Box b = e->get_bounds();
        // Strict comparisons: a point lying exactly on an edge is not a hit and can still find
        // this element as a neighbour.
        if (b.left < x && x < b.right && b.bottom < y && y < b.top) return e;
        const bool beside = b.bottom <= y && y <= b.top;
        const bool over = b.left <= x && x <= b.right;
        // With equal edges the element found first is kept, since a later one must be strictly
        // nearer to replace it.
        if (x >= b.right && beside && (!left || left->get_bounds().right < b.right)) left = e;
        if (x <= b.left && beside && (!right || right->get_bounds().left > b.left)) right = e;
        if (y <= b.bottom && over && (!top || top->get_bounds().bottom > b.bottom)) top = e;
        if (y >= b.top && over && (!bottom || bottom->get_bounds().top < b.top)) bottom = e;
    }
    return nullptr;
}

// Tries a placement without keeping it. An element that has no owner is lent this wardrobe only
// for the test, because its depth and front are read through the owner. Returns false when the
// point is occupied, place() refuses, the result overlaps something, or an anchor rejects the
// link.
bool WARDROBE::attach_test(ENTITY& element, SideRecord& anchors, double x, double y) {
    anchors = {};
    const auto [zmin, zmax] = drop_depth_range(element);
    SideRecord neighbours;
    if (find_neighbours(x, y, &element, zmin, zmax, neighbours)) return false;
    ENTITY::dump_sides(neighbours);

    element.saved_bounds = element.bounds;
    const bool temporary_owner = element.owner == nullptr;
    if (temporary_owner) element.owner = this;
    if (!element.place(x, y, neighbours, anchors)) {
        element.bounds = element.saved_bounds;
        if (temporary_owner) element.owner = nullptr;
        return false;
    }

    bool result = !intersects_any(element);
    // Each anchor is checked from both ends of the link. Once result is false, the remaining
    // anchors are skipped.
    for (int side : kSides) {
        ENTITY* anchor = anchors[side];
        if (!anchor || !result) continue;
        const int list = opposite_side(side);  // where the anchor would list the element
        result = element.can_attach_to(anchor, list) && anchor->accepts_child(&element, list);
    }
    if (temporary_owner) element.owner = nullptr;
    // After the swap, bounds hold the box from before the test and saved_bounds hold the tested
    // placement, which move_to reads back.
    std::swap(element.bounds, element.saved_bounds);
    log("attach_test check anchors at (%0.1f %0.1f) : %d\n", x, y, result ? 1 : 0);
    return result;
}

bool WARDROBE::attach(std::unique_ptr<ENTITY>& element, const SideRecord& anchors) {
    if (!element) return false;
    // An element with no anchor at all is refused and stays owned by the caller.
    if (std::none_of(anchors.begin(), anchors.end(), [](const ENTITY* a) { return a != nullptr; })) return false;
    ENTITY* e = element.get();
    e->attach(anchors);
    e->owner = this;
    // After this move the caller's pointer is empty. update(true) runs only once the owner is set
    // and the element is listed.
    entities.push_back(std::move(element));
    e->update(true);
    notify_changed();
    return true;
}

// Detaches the element, takes it out of entities and the draw list, and clears the selection and
// highlight if they point to it. It returns an empty pointer when the element was not listed in
// entities; even then it is detached and left without owner.
std::unique_ptr<ENTITY> WARDROBE::remove(ENTITY* element) {
    if (!element) return nullptr;
    element->detach();
    std::unique_ptr<ENTITY> owned;
    const auto it = std::find_if(entities.begin(), entities.end(), [element](const auto& e) { return e.get() == element; });
    if (it != entities.end()) {
        owned = std::move(*it);
        entities.erase(it);
    }
    draw_list.erase(std::remove(draw_list.begin(), draw_list.end(), element), draw_list.end());
    element->owner = nullptr;
    if (element == selected) {
        selection_visible = false;
        selected = nullptr;
        selected_panel = -1;
        if (project) project->notify(TESS_EVENT_SELECTION_CHANGED);
    }
    if (element == highlighted) {
        highlight_visible = false;
        highlighted = nullptr;
    }
    notify_changed();
    return owned;
}

// Collects an element after everything attached to it, deepest first. An entry that is already
// collected or being collected, or a wall, is only unlinked, so that a damaged graph cannot loop or
// lose the carcass. The elements being collected are a stack of their own, not the call stack.
void WARDROBE::collect_subtree(ENTITY* element, std::vector<std::unique_ptr<ENTITY>>& doomed) {
    // side indexes kSides and marks the list being drained.
    struct Step {
        ENTITY* element;
        size_t side = 0;
        ENTITY* child = nullptr;  // the child whose subtree is being collected above this step
    };
    std::unordered_set<const ENTITY*> seen{element};  // collected or on the stack
    std::vector<Step> pending{{element}};
    while (!pending.empty()) {
        Step& step = pending.back();
        // Every side is drained, so the element is removed only after everything pushed above it.
        if (step.side == kSides.size()) {
            std::unique_ptr<ENTITY> owned = remove(step.element);
            pending.pop_back();
            if (owned) doomed.push_back(std::move(owned));
            continue;
        }
        auto& list = step.element->children[static_cast<size_t>(kSides[step.side])];
        if (step.child) {
            // The child's detach normally took it out of this list; make sure it is gone.
            if (!list.empty() && list.front() == step.child) list.erase(list.begin());
            step.child = nullptr;
            continue;
        }
        if (list.empty()) {
            ++step.side;
            continue;
        }
        // child is recorded before any push. When control returns to this step, the branch above
        // erases it from the front of the list if it is still there. A wall, an element already
        // seen, or one not in this wardrobe is never pushed, so that same branch simply erases it
        // and the list still shrinks.
        ENTITY* child = list.front();
        step.child = child;
        if (!is_wall(child) && !seen.count(child) && contains(child)) {
            seen.insert(child);
            pending.push_back({child});  // `step` is not used after this
        }
    }
}

// Forgets every reference of the remaining elements to the destroyed ones (only a damaged graph
// holds such references).
void WARDROBE::forget_references(const std::vector<std::unique_ptr<ENTITY>>& doomed) {
    // The destroyed elements may still be referenced as anchors, as children on any side, or as
    // the selection or highlight. All of these are cleared here.
    std::set<const ENTITY*> gone;
    for (const auto& d : doomed) gone.insert(d.get());
    for (const auto& e : entities) {
        for (int side : kSides) {
            if (gone.count(e->anchors[side])) e->anchors[side] = nullptr;
            auto& list = e->children[side];
            list.erase(std::remove_if(list.begin(), list.end(), [&gone](const ENTITY* c) { return gone.count(c) > 0; }),
                       list.end());
        }
    }
    if (gone.count(selected)) {
        selected = nullptr;
        selected_panel = -1;
    }
    if (gone.count(highlighted)) highlighted = nullptr;
}

void WARDROBE::delete_with_subtree(ENTITY* element) {
    // Walls and elements not held by this wardrobe are refused, so the carcass is never deleted.
    if (!element || is_wall(element) || !contains(element)) return;
    std::vector<std::unique_ptr<ENTITY>> doomed;
    collect_subtree(element, doomed);
    // Dangling links are cleared while the doomed elements are still alive, before any of them is
    // destroyed.
    forget_references(doomed);
    for (auto& d : doomed) d.reset();  // in the order collected: the deepest first
}

// An axis locked by the element's flags gets no movement. The move is kept only if no pair in the
// whole wardrobe overlaps, so an overlap between two other elements also blocks it, and the
// element's layout is still valid. Otherwise restore_saved_bounds puts it back.
bool WARDROBE::move_guarded(ENTITY& element, double dx, double dy) {
    if (element.flags & FLAG_LOCK_X) dx = 0;
    if (element.flags & FLAG_LOCK_Y) dy = 0;
    element.move_by(dx, dy);
    if (any_intersection() || !element.is_layout_valid()) {
        element.restore_saved_bounds();
        return false;
    }
    notify_changed();
    return true;
}

// Same checks as move_guarded, but the element is always put back, so nothing changes and no
// notification is sent.
bool WARDROBE::test_move(ENTITY& element, double dx, double dy) {
    if (element.flags & FLAG_LOCK_X) dx = 0;
    if (element.flags & FLAG_LOCK_Y) dy = 0;
    element.move_by(dx, dy);
    const bool allowed = !any_intersection() && element.is_layout_valid();
    element.restore_saved_bounds();
    return allowed;
}

namespace {

// Two elements collide only when their front-plane boxes overlap and their Z ranges overlap as
// well.
bool intersect(const ENTITY& a, const ENTITY& b) {
    return boxes_overlap(a.get_bounds(), b.get_bounds()) && ENTITY::z_overlaps(a, b);
}

}  // namespace

bool WARDROBE::intersects_any(const ENTITY& element) const {
    for (const auto& e : entities) {
        if (e.get() == &element || !intersect(element, *e)) continue;
        log("\nОбнаружено пересечение %s с %s\n", element.name.c_str(), e->name.c_str());
        return true;
    }
    return false;
}

// Each unordered pair is tested once (j > i). The search stops at the first collision, which is
// logged and dumped.
bool WARDROBE::any_intersection() const {
    for (size_t i = 0; i < entities.size(); ++i) {
        for (size_t j = i + 1; j < entities.size(); ++j) {
            if (!intersect(*entities[i], *entities[j])) continue;
            log("\nОбнаружено пересечение %s с %s\n", entities[i]->name.c_str(), entities[j]->name.c_str());
            entities[i]->dump();
            entities[j]->dump();
            return true;
        }
    }
    return false;
}

// Unlike any_intersection, this keeps every colliding pair instead of stopping at the first.
std::vector<EntityPair> WARDROBE::collect_intersections() const {
    std::vector<EntityPair> pairs;
    for (size_t i = 0; i < entities.size(); ++i)
        for (size_t j = i + 1; j < entities.size(); ++j)
            if (intersect(*entities[i], *entities[j])) pairs.emplace_back(entities[i].get(), entities[j].get());
    return pairs;
}

// An element without children is tested as a fresh drop between the neighbours at the point. One
// that carries children is shifted by the offset from its position(), so the children's links stay
// as they are. Example: position (200, 500) and target (200, 700) give dx 0 and dy 200.
bool WARDROBE::test_move_to(ENTITY& element, double x, double y) {
    if (element.children_count() == 0) {
        SideRecord anchors;
        return attach_test(element, anchors, x, y);
    }
    const Vec3 p = element.position();
    return test_move(element, x - p.x, y - p.y);
}

void WARDROBE::move_to(ENTITY& element, double x, double y) {
    // The element passed in may be a copy that the wardrobe does not hold; the held element with
    // the same id and kind is used instead.
    ENTITY* target = contains(&element) ? &element : find_same(&element);
    if (!target) return;
    if (target->children_count() == 0) {
        SideRecord anchors;
        if (!attach_test(*target, anchors, x, y)) return;
        const Box old_bounds = target->bounds;
        const SideRecord old_anchors = target->anchors;
        // saved_bounds hold the tested placement left there by attach_test.
        target->bounds = target->saved_bounds;
        std::unique_ptr<ENTITY> owned = remove(target);
        if (!attach(owned, anchors)) {
            // Nothing to hang on at the new place (a model between two faces it cannot use):
            // it stays where it was rather than being lost.
            owned->bounds = old_bounds;
            if (!attach(owned, old_anchors)) return;
        }
    } else {
        const Vec3 p = target->position();
        if (!move_guarded(*target, x - p.x, y - p.y)) return;
        // The element moved without being re-placed, so update(true) runs on it explicitly here.
        target->update(true);
    }
    // Forced, so the selection frame is rebuilt at the new place even when the element was already
    // selected.
    select(target, true);
}

// The frame spans the element's box from its front back through its depth.
void WARDROBE::show_frame(ENTITY* element, bool selection) {
    GSKELETON& frame = selection ? selection_frame : highlight_frame;
    Box b = element->get_bounds();
    // The selected panel of the selected door is framed alone.
    if (selection && element == selected && selected_panel >= 0 && element->kind == TESS_KIND_DOOR) {
        const auto& door = static_cast<const DOOR&>(*element);
        double bottom = 0, top = 0;
        if (door.panel_span(selected_panel, bottom, top)) {
            // The top is set first because it adds to the old bottom. Example: a box with bottom
            // 100 and a panel span of 200..500 becomes 300..600.
            b.top = b.bottom + top;
            b.bottom += bottom;
        }
    }
    const double front = element->front_z();
    // Z runs from the front back to front minus depth, matching the Z range used by the collision
    // tests.
    frame.set_box(to_float(b.left), to_float(b.top), to_float(b.right),
                  to_float(b.bottom), to_float(front), to_float(front - element->depth()));
    frame.build();
}

void WARDROBE::select(ENTITY* element, bool force) {
    // The selected panel is reset only when a different element is selected. The notification is
    // sent even when nothing changed.
    if (element != selected || force) {
        if (element != selected) selected_panel = -1;
        selected = element;
        selection_visible = element != nullptr;
        if (element) show_frame(element, true);
    }
    if (project) project->notify(TESS_EVENT_SELECTION_CHANGED);
}

void WARDROBE::select_panel(int panel) {
    // Panels exist only on doors; for anything else the call does nothing.
    if (!selected || selected->kind != TESS_KIND_DOOR) return;
    selected_panel = panel;
    show_frame(selected, true);
    if (project) project->notify(TESS_EVENT_SELECTION_CHANGED);
}

void WARDROBE::highlight(ENTITY* element) {
    // Unlike select, a highlight change sends no notification.
    if (element == highlighted) return;
    highlighted = element;
    highlight_visible = element != nullptr;
    if (element) show_frame(element, false);
}

// Matches on id and kind together, so elements of different kinds that share an id are not
// confused.
ENTITY* WARDROBE::find_same(const ENTITY* element) const {
    if (!element) return nullptr;
    for (const auto& e : entities)
        if (e->id == element->id && e->kind == element->kind) return e.get();
    return nullptr;
}

}  // namespace tess
