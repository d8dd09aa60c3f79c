// The wardrobe carcass: construction, reset, walls, sizes, the resize with its rescaling of the
// interior and collision resolution, and the element queries.
#include "model/wardrobe.h"

#include <algorithm>
#include <cmath>

#include "base/defaults.h"
#include "base/log.h"
#include "model/door.h"
#include "model/kinds.h"
#include "model/wall.h"
#include "tessarine.h"

namespace tess {

namespace {
// create_walls pushes the four walls first, so loops over the interior start at this index.
constexpr int kWallCount = 4;
}

namespace {
constexpr float kBackPanelDepth = 3;
constexpr float kSectionBoardDepth = 16;

// Sets a node's flat colour without compiling it; it compiles when next built or drawn.
void tint(GEOMETRY& node, const Colour& c) { node.color = {c[0], c[1], c[2], 1.0f}; }

// Compiles a board again only when its size changes, so that a copy keeps sharing its source's.
void resize_board(GBOX& board, float w, float h, float d) {
    // list_id must be nonzero, so a board that was never compiled is built even when its sizes
    // already match.
    if (board.width == w && board.height == h && board.depth == d && board.list_id != 0) return;
    board.set_size(w, h, d);
    board.build();
}
}  // namespace

// No walls exist yet, and set_size and resize do nothing but store sizes until create_walls runs.
WARDROBE::WARDROBE(WARDROBE_OWNER* owner_project) : project(owner_project) {
    const Defaults& d = defaults();
    width = d.width;
    height = d.height;
    depth = d.depth;
    door_depth = d.door_depth;
    thickness = d.thickness;
    back_panel.depth = kBackPanelDepth;
    tint(back_panel, back_colour);
    tint(left_section_box, body_colour);
    tint(right_section_box, body_colour);
    name_nodes();
}

void WARDROBE::name_nodes() {
    back_panel.set_name("wardrobe-back");
    left_section_box.set_name("wardrobe-left-ext");
    right_section_box.set_name("wardrobe-right-ext");
    selection_frame.set_name("selection");
    highlight_frame.set_name("highlight");
}

WARDROBE::~WARDROBE() {
    // The raw pointers are cleared before the entities they point into are destroyed.
    selected = nullptr;
    highlighted = nullptr;
    draw_list.clear();
    entities.clear();
}

// Drops every entity including the walls, zeroes the section widths, restores the default
// materials and door system, and tells the project the selection changed.
void WARDROBE::reset() {
    selection_visible = false;
    selected = nullptr;
    selected_panel = -1;
    if (project) project->notify(TESS_EVENT_SELECTION_CHANGED);
    highlight_visible = false;
    highlighted = nullptr;
    left_wall = right_wall = nullptr;
    top_wall = bottom_wall = nullptr;
    draw_list.clear();
    entities.clear();
    left_section_width = right_section_width = 0;
    draw_a = draw_b = 0;
    changed = true;
    body_texture = TEXTURE_BINDING{};
    body_texture.texture = nullptr;
    body_colour = kDefaultBodyColour;
    back_texture = TEXTURE_BINDING{};
    back_texture.texture = nullptr;
    back_colour = kDefaultBackColour;
    back_panel.binding.texture = nullptr;
    door_system = default_door_system();
    profile_colour = PROFILE_SILVER;
    name_nodes();
}

void WARDROBE::create_walls() {
    // reset empties entities, so the walls land at indices 0..3 in the order top, left, right,
    // bottom.
    reset();
    const std::pair<int, const char*> walls[] = {
        {TESS_KIND_WALL_HORIZONTAL, "wardrobe-top"},
        {TESS_KIND_WALL_VERTICAL, "wardrobe-left"},
        {TESS_KIND_WALL_VERTICAL, "wardrobe-right"},
        {TESS_KIND_WALL_HORIZONTAL, "wardrobe-bottom"},
    };
    for (const auto& [kind, name] : walls) {
        std::unique_ptr<ENTITY> wall = create_entity(kind, name, false);
        // The owner is set before storing, since the walls' depth, size and child rules read it.
        wall->owner = this;
        entities.push_back(std::move(wall));
    }
    take_walls();
    changed = true;
}

// The carcass boxes for the current width, height and thickness (Box: left, top, right, bottom).
void WARDROBE::set_wall_boxes() {
    // Example: width 2000, height 2400 and thickness 18 give a top wall of {-1000, 1200, 1000,
    // 1182}, a left wall of {-1000, 1182, -982, -1182} and a right wall of {982, 1182, 1000,
    // -1182}.
    const double w = width / 2, h = height / 2, t = thickness;
    auto set_horizontal = [&](WALLH* wall, const Box& box) {
        wall->bounds = box;
        // extended is set before update so that the horizontal walls already span the sections.
        wall->extended = box;
        wall->extended.left = box.left - left_section_width;
        wall->extended.right = box.right + right_section_width;
        wall->update(true);
    };
    set_horizontal(top_wall, {-w, h, w, h - t});
    set_horizontal(bottom_wall, {-w, -h + t, w, -h});
    left_wall->bounds = {-w, h - t, -w + t, -h + t};
    left_wall->update(true);
    right_wall->bounds = {w - t, h - t, w, -h + t};
    right_wall->update(true);
}

void WARDROBE::set_size(double new_width, double new_height, double new_depth) {
    width = new_width;
    height = new_height;
    depth = new_depth;
    if (!top_wall) return;
    // Walls, shelves and partitions all take the carcass thickness again before the walls are laid
    // out.
    for (const auto& element : entities) {
        if (is_wall(element.get()) || element->kind == TESS_KIND_SHELF || element->kind == TESS_KIND_PARTITION)
            static_cast<SHELF*>(element.get())->set_thickness(thickness);
    }
    set_wall_boxes();
    // The back panel is inset by 1 on every side and sits at the back (z = -depth).
    resize_board(back_panel, to_float(width - 2), to_float(height - 2), kBackPanelDepth);
    back_panel.set_position(to_float(1 - width / 2), to_float(1 - height / 2),
                            to_float(-depth));
    if (left_section_width > 0) layout_section_box(SIDE_LEFT);
    if (right_section_width > 0) layout_section_box(SIDE_RIGHT);
    changed = true;
}

// The section's back board: the section's width, the side wall's height, 16 deep, standing 16 in
// front of the carcass back.
void WARDROBE::layout_section_box(int side) {
    // side values other than SIDE_RIGHT are treated as left.
    if (!left_wall) return;
    const bool left = side != SIDE_RIGHT;
    GBOX& board = left ? left_section_box : right_section_box;
    const WALLV& wall = left ? *left_wall : *right_wall;
    const double section = left ? left_section_width : right_section_width;
    resize_board(board, to_float(section), to_float(wall.bounds.top - wall.bounds.bottom), kSectionBoardDepth);
    // The left board ends at the left wall's outer face and the right board starts at the right
    // wall's. Depth 600 puts them at z = -584.
    const double x = left ? wall.bounds.left - section : wall.bounds.right;
    board.set_position(to_float(x), to_float(wall.bounds.bottom),
                       to_float(kSectionBoardDepth - depth));
}

void WARDROBE::clear_selection_and_highlight() {
    selection_visible = false;
    selected = nullptr;
    selected_panel = -1;
    if (project) project->notify(TESS_EVENT_SELECTION_CHANGED);
    highlight_visible = false;
    highlighted = nullptr;
}

// The ratios are taken before set_size overwrites width and height. Depth returns to the default,
// and the change is announced only if the collisions were resolved.
void WARDROBE::resize(double new_width, double new_height, double new_thickness) {
    if (!top_wall) return;
    const bool thickness_changed = new_thickness != thickness;
    thickness = new_thickness;
    // A carcass without a usable size (from a damaged file) keeps the elements where they are.
    const double rx = (width != 0 && std::isfinite(width)) ? new_width / width : 1;
    const double ry = (height != 0 && std::isfinite(height)) ? new_height / height : 1;
    set_size(new_width, new_height, defaults().depth);
    clear_selection_and_highlight();
    rescale_interior(rx, ry, thickness_changed);
    bottom_wall->relayout_subtree();
    top_wall->relayout_subtree();
    left_wall->relayout_subtree();
    right_wall->relayout_subtree();
    if (!resolve_collisions()) return;
    notify_changed();
}

// On each unlocked axis, an element on the positive side scales its far edge and one on the
// negative side its near edge; either way the truncated size is kept. For example, 500..900 with
// rx 1.2 becomes 680..1080.
void WARDROBE::rescale_interior(double rx, double ry, bool thickness_changed) {
    int doors = 0;
    for (size_t i = kWallCount; i < entities.size(); ++i)
        if (entities[i]->kind == TESS_KIND_DOOR) ++doors;
    // The doors share the outer width equally; with no doors, step stays 0.
    const double step = doors ? width / doors : 0;
    const double door_width = step + door_system.overlap;  // neighbouring doors overlap
    double offset = 0;

    for (size_t i = kWallCount; i < entities.size(); ++i) {
        ENTITY& e = *entities[i];
        Box& b = e.bounds;
        const double wi = std::trunc(b.right - b.left), hi = std::trunc(b.top - b.bottom);
        if (!(e.flags & FLAG_LOCK_X)) {
            if (b.left >= 0) {
                b.right *= rx;
                b.left = b.right - wi;
            } else {
                b.left *= rx;
                b.right = b.left + wi;
            }
        }
        if (!(e.flags & FLAG_LOCK_Y)) {
            if (b.bottom >= 0) {
                b.top *= ry;
                b.bottom = b.top - hi;
            } else {
                b.bottom *= ry;
                b.top = b.bottom + hi;
            }
        }
        if (e.kind != TESS_KIND_DOOR) continue;
        auto& door = static_cast<DOOR&>(e);
        // Doors are laid out again from the left wall only when the width or thickness changed.
        // Example: width 2000, two doors and an overlap of 20 give 1020-wide doors at -982..38,
        // then 18..1038, which is clamped to -38..982.
        if (rx != 1 || thickness_changed) {
            door.cx = door_width;
            b.left = left_wall->bounds.right + offset;
            b.right = b.left + door_width;
            if (b.right > right_wall->bounds.left) {
                b.right = right_wall->bounds.left;
                b.left = b.right - door_width;
            }
            offset += step;
        }
        door.update(false);
    }
}

bool WARDROBE::resolve_collisions() {
    for (std::vector<EntityPair> pairs = collect_intersections(); !pairs.empty(); pairs = collect_intersections()) {
        for (size_t i = 0; i < pairs.size(); ++i) {
            auto [a, b] = pairs[i];
            if (!a || !b) continue;
            if (is_wall(a) && is_wall(b)) {
                log("Невозможно устранить пересечения из-за некорректных размеров шкафа\n");
                return false;
            }
            // A wall is never deleted. When neither element is a wall, b goes if it has no
            // children, else a if it has none, else b.
            ENTITY* victim = is_wall(a) ? b : is_wall(b) ? a : b->children_count() == 0 ? b
                             : a->children_count() == 0                           ? a
                                                                                  : b;
            // Later pairs naming a childless victim are nulled and skipped. A victim with children
            // may take other paired elements with it, so the pairs are collected again.
            const bool had_children = victim->children_count() > 0;
            if (!had_children) {
                for (size_t j = i + 1; j < pairs.size(); ++j) {
                    if (pairs[j].first == victim) pairs[j].first = nullptr;
                    if (pairs[j].second == victim) pairs[j].second = nullptr;
                }
            }
            delete_with_subtree(victim);
            if (had_children) break;  // its subtree may appear anywhere: collect afresh
        }
    }
    return true;
}

// which 2 gives a strip 1 wide at the outer left edge, 3 one at the outer right edge, and anything
// else the full span including the sections. The vertical span runs between the inner faces of the
// top and bottom walls; without walls, a default Box is returned.
Box WARDROBE::section_plane_box(int which) const {
    Box box;
    if (!top_wall) return box;
    const double outer_left = left_wall->bounds.left - left_section_width;
    const double outer_right = right_wall->bounds.right + right_section_width;
    if (which == 2) {
        box.left = outer_left;
        box.right = outer_left + 1;
    } else if (which == 3) {
        box.right = outer_right;
        box.left = outer_right - 1;
    } else {
        box.left = outer_left;
        box.right = outer_right;
    }
    box.top = top_wall->bounds.bottom;
    box.bottom = bottom_wall->bounds.top;
    return box;
}

int WARDROBE::count_of_kind(int kind) const {
    return static_cast<int>(std::count_if(entities.begin(), entities.end(),
                                          [kind](const auto& e) { return e->kind == kind; }));
}

std::vector<ENTITY*> WARDROBE::elements_of_kind(int kind) const {
    std::vector<ENTITY*> list;
    for (const auto& e : entities)
        if (e->kind == kind) list.push_back(e.get());
    return list;
}

void WARDROBE::notify_changed() {
    changed = true;
    if (project) project->notify(TESS_EVENT_WARDROBE_CHANGED);
}

void WARDROBE::renumber() {
    // Ids follow positions in entities, so the walls get 0..3.
    for (size_t i = 0; i < entities.size(); ++i) entities[i]->id = static_cast<int>(i);
}

bool WARDROBE::contains(const ENTITY* element) const {
    if (!element) return false;
    return std::any_of(entities.begin(), entities.end(), [element](const auto& e) { return e.get() == element; });
}

bool WARDROBE::is_wall(const ENTITY* element) const {
    return element && (element == top_wall || element == left_wall || element == right_wall || element == bottom_wall);
}

}  // namespace tess
