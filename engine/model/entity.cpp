// ENTITY: attachment bookkeeping, layout propagation, neighbour queries, depth tests and dumps.
#include "model/entity.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/log.h"
#include "geometry/geometry.h"

namespace tess {

ENTITY* find_in_map(const IdMap& map, int id) {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.entity;
}

ENTITY::ENTITY() = default;

ENTITY::~ENTITY() = default;

void ENTITY::copy_from(const ENTITY& source, const IdMap& map) {
    name = source.name;
    bounds = source.bounds;
    saved_bounds = source.saved_bounds;
    drop_point = source.drop_point;
    has_drop_point = source.has_drop_point;
    built_size = source.built_size;
    built_position = source.built_position;
    built = source.built;
    flags = source.flags;
    for (int side : kSides) {
        anchors[side] = source.anchors[side] ? find_in_map(map, source.anchors[side]->id) : nullptr;
        children[side].clear();
        for (const ENTITY* child : source.children[side])
            if (ENTITY* copy = find_in_map(map, child->id)) children[side].push_back(copy);
    }
    GEOMETRY* node = geometry();
    GEOMETRY* source_node = source.geometry();
    if (node && source_node) node->share_from(*source_node);
}

bool ENTITY::can_attach_to(ENTITY*, int) { return true; }

bool ENTITY::accepts_child(ENTITY*, int) { return true; }

void ENTITY::on_attached(ENTITY*, int) {}

Vec3 ENTITY::position() const { return {bounds.left, bounds.bottom, front_z()}; }

void ENTITY::rebuild(const Vec3&, const Vec3&, bool, bool) {}

bool ENTITY::rebuild_if_changed() {
    const Vec3 s = size();
    const Vec3 p = position();
    if (built && s == built_size && p == built_position) return false;
    const bool size_changed = !built || !(s == built_size);
    const bool position_changed = !built || !(p == built_position);
    rebuild(s, p, size_changed, position_changed);
    built_size = s;
    built_position = p;
    built = true;
    return true;
}

namespace {

// One element of a walk over the children lists: the element and the next child to visit, by
// side and position in that side's list. Lists are read afresh at every step.
struct WalkFrame {
    ENTITY* element;
    size_t side = 0;
    size_t next = 0;
};

// The next child of the frame's element in side order, or null when all have been visited.
ENTITY* next_child(WalkFrame& frame) {
    while (frame.side < kSides.size()) {
        const auto& list = frame.element->children[static_cast<size_t>(kSides[frame.side])];
        if (frame.next < list.size()) return list[frame.next++];
        ++frame.side;
        frame.next = 0;
    }
    return nullptr;
}

// Arrivals at elements after which a relayout walk lays out each element's subtree only once.
constexpr size_t kRelayoutWalkBudget = size_t{1} << 20;

}  // namespace

// Depth first, in the order of the children lists: a child follows its anchor and, when that
// changed it, updates its own children in turn.
void ENTITY::update(bool propagate) {
    if (!rebuild_if_changed() || !propagate) return;
    std::vector<WalkFrame> pending{{this}};
    while (!pending.empty()) {
        ENTITY* anchor = pending.back().element;
        ENTITY* child = next_child(pending.back());
        if (!child) {
            pending.pop_back();
            continue;
        }
        child->follow_anchor(anchor);
        if (child->rebuild_if_changed()) pending.push_back({child});
    }
}

// Depth first: each child follows its anchor before its own subtree is laid out, and an element
// updates after its whole subtree.
// An element already on the walk's path (only a damaged graph has such cycles) only follows.
void ENTITY::relayout_subtree() {
    std::vector<WalkFrame> pending{{this}};
    std::unordered_set<const ENTITY*> on_path{this}, laid_out;
    size_t arrivals = 0;
    while (!pending.empty()) {
        ENTITY* anchor = pending.back().element;
        ENTITY* child = next_child(pending.back());
        if (!child) {
            on_path.erase(anchor);
            laid_out.insert(anchor);
            pending.pop_back();
            anchor->update(true);
            continue;
        }
        child->follow_anchor(anchor);
        if (on_path.count(child)) continue;
        if (++arrivals > kRelayoutWalkBudget && laid_out.count(child)) {
            child->update(true);
            continue;
        }
        on_path.insert(child);
        pending.push_back({child});
    }
}

void ENTITY::move_by(double dx, double dy) {
    saved_bounds = bounds;
    bounds.left += dx;
    bounds.right += dx;
    bounds.top += dy;
    bounds.bottom += dy;
    for (int side : kSides) {
        for (ENTITY* child : children[side]) {
            child->saved_bounds = child->bounds;
            child->follow_anchor(this);
        }
    }
}

void ENTITY::restore_saved_bounds() {
    std::swap(bounds, saved_bounds);
    for (int side : kSides)
        for (ENTITY* child : children[side]) std::swap(child->bounds, child->saved_bounds);
}

void ENTITY::attach(const SideRecord& anchor_record) {
    for (int side : kSides) {
        ENTITY* anchor = anchor_record[side];
        if (!anchor) continue;
        anchors[side] = anchor;
        const int list = opposite_side(side);
        anchor->children[list].push_back(this);
        on_attached(anchor, list);
    }
}

void ENTITY::detach() {
    for (int side : kSides) {
        ENTITY* anchor = anchors[side];
        if (!anchor) continue;
        for (auto& list : anchor->children) {
            const auto it = std::find(list.begin(), list.end(), this);
            if (it != list.end()) {
                list.erase(it);
                break;
            }
        }
        anchors[side] = nullptr;
    }
}

int ENTITY::children_count() const {
    size_t count = 0;
    for (const auto& list : children) count += list.size();
    return static_cast<int>(count);
}

bool ENTITY::is_layout_valid() const {
    for (const auto& list : children) {
        for (const ENTITY* child : list) {
            const Box& c = child->bounds;
            if (!c.is_valid()) return false;
            for (int side : kSides) {
                for (const ENTITY* grandchild : child->children[side]) {
                    const Box& g = grandchild->bounds;
                    const bool touches = (side == SIDE_LEFT || side == SIDE_RIGHT)
                                             ? (c.bottom <= g.top && c.top >= g.bottom)
                                             : (c.left <= g.right && c.right >= g.left);
                    if (!touches) return false;
                }
            }
        }
    }
    return true;
}

namespace {

// Scans one children list of `anchor` for the best candidate: `qualifies` filters by distance,
// `better` compares against the current best; only then must the depth range overlap.
template <typename Qualifies, typename Better>
ENTITY* nearest(double z1, double z2, int side, const ENTITY* anchor, const ENTITY* excluded, Qualifies qualifies,
                Better better) {
    if (!anchor || side < 0 || side > 3) return nullptr;
    ENTITY* best = nullptr;
    for (ENTITY* candidate : anchor->children[side]) {
        if (candidate == excluded || !qualifies(candidate->bounds)) continue;
        if (best && !better(candidate->bounds, best->bounds)) continue;
        if (!ENTITY::z_range_overlaps(z1, z2, *candidate)) continue;
        best = candidate;
    }
    return best;
}

}  // namespace

ENTITY* ENTITY::nearest_left_of(double x, double z1, double z2, int side, const ENTITY* anchor, const ENTITY* excluded) {
    return nearest(z1, z2, side, anchor, excluded, [x](const Box& b) { return b.right < x; },
                   [](const Box& c, const Box& best) { return c.right > best.right; });
}

ENTITY* ENTITY::nearest_right_of(double x, double z1, double z2, int side, const ENTITY* anchor, const ENTITY* excluded) {
    return nearest(z1, z2, side, anchor, excluded, [x](const Box& b) { return b.left > x; },
                   [](const Box& c, const Box& best) { return c.left < best.left; });
}

ENTITY* ENTITY::nearest_below(double y, double z1, double z2, int side, const ENTITY* anchor, const ENTITY* excluded) {
    return nearest(z1, z2, side, anchor, excluded, [y](const Box& b) { return b.top < y; },
                   [](const Box& c, const Box& best) { return c.top > best.top; });
}

ENTITY* ENTITY::nearest_above(double y, double z1, double z2, int side, const ENTITY* anchor, const ENTITY* excluded) {
    return nearest(z1, z2, side, anchor, excluded, [y](const Box& b) { return b.bottom > y; },
                   [](const Box& c, const Box& best) { return c.bottom < best.bottom; });
}

// An element occupies depths from |front_z| to |front_z| + depth; touching ranges do not overlap.
bool ENTITY::z_overlaps(const ENTITY& a, const ENTITY& b) {
    const double za = std::fabs(a.front_z()), zb = std::fabs(b.front_z());
    const double da = a.depth(), db = b.depth();
    return !(za >= zb + db || zb >= za + da);
}

bool ENTITY::z_range_overlaps(double z1, double z2, const ENTITY& e) {
    const double lo = std::min(std::fabs(z1), std::fabs(z2));
    const double hi = std::max(std::fabs(z1), std::fabs(z2));
    const double f = std::fabs(e.front_z());
    return !(f >= hi || f + e.depth() <= lo);
}

bool ENTITY::get_drop_point(Vec3* point) const {
    if (point) *point = drop_point;
    return has_drop_point;
}

void ENTITY::dump() const {
    log("Entity [%s]: aabb (%.1f, %.1f, %.1f, %.1f), aabb_cached (%.1f, %.1f, %.1f, %.1f)\n", name.c_str(),
        bounds.left, bounds.top, bounds.right, bounds.bottom, saved_bounds.left, saved_bounds.top,
        saved_bounds.right, saved_bounds.bottom);
}

void ENTITY::dump_sides(const SideRecord& sides) {
    auto name_of = [](const ENTITY* e) { return e ? e->name.c_str() : "-"; };
    log("left: %s\n", name_of(sides[SIDE_LEFT]));
    log("top: %s\n", name_of(sides[SIDE_TOP]));
    log("right: %s\n", name_of(sides[SIDE_RIGHT]));
    log("bottom: %s\n\n", name_of(sides[SIDE_BOTTOM]));
}

}  // namespace tess
