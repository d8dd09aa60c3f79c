// The exported read-only list of a wardrobe's parts: every element, then the boards of the carcass
// that are no elements (the back panel and the side sections' back boards). Read under the
// project lock; nothing is changed.
#define TESSARINE_BUILDING 1
#include "tessarine.h"

#include <vector>

#include "api/api_support.h"
#include "base/bounds.h"
#include "base/text.h"
#include "base/traced_lock.h"
#include "document/project.h"
#include "geometry/matrix.h"
#include "model/door.h"
#include "model/drawer.h"
#include "model/rod.h"
#include "model/shelf.h"
#include "model/side_shelf.h"
#include "model/wardrobe.h"

using namespace tess;

namespace {

// Truncates a channel in the range 0..1 to a byte: 0.5 gives 127 (127.5 truncated) and 1.0 gives
// 255. The mask keeps only the low eight bits.
uint32_t channel_byte(float value) { return static_cast<uint32_t>(value * 255.0f) & 0xFF; }

// Packs red, green and blue as 0xRRGGBB, with no alpha byte.
uint32_t rgb_of(const GEOMETRY& node) {
    return (channel_byte(node.color[0]) << 16) | (channel_byte(node.color[1]) << 8) | channel_byte(node.color[2]);
}

// The node's material: its colour and, when it shows a texture, a handle for the binding.
void fill_material(PROJECT& p, const GEOMETRY* node, tess_part& part) {
    // A part with no geometry node keeps colour and texture at 0. A handle is issued only for a
    // binding that has a texture.
    if (!node) return;
    part.colour = rgb_of(*node);
    const TEXTURE_BINDING* binding = node->texture();
    if (binding && binding->texture) part.texture = to_handle(p.texture_handles.issue(*binding));
}

// The thickness of the board (or rod) an element is made of; 0 for library models.
double board_thickness(const ENTITY& e) {
    // Drawers use the fixed DRAWER::kBoard, and shelves and side shelves report their own
    // thickness. A rod reports its diameter, so radius 12.5 gives 25.
    if (e.kind == TESS_KIND_DRAWER) return DRAWER::kBoard;
    if (const auto* panel = dynamic_cast<const SHELF*>(&e)) return panel->thickness;
    if (const auto* shelf = dynamic_cast<const SIDE_SHELF*>(&e)) return shelf->thickness;
    if (const auto* rod = dynamic_cast<const ROD*>(&e)) return 2 * rod->radius;
    return 0;
}

// x and y are the lower-left corner of the bounds and z is the element's front. rail is set only
// for doors; every other kind leaves it 0.
tess_part element_part(PROJECT& p, const ENTITY& e) {
    tess_part part{};
    part.kind = e.kind;
    if (const auto* door = dynamic_cast<const DOOR*>(&e)) part.rail = door->line_no;
    const Box box = e.get_bounds();
    part.x = box.left;
    part.y = box.bottom;
    part.z = e.front_z();
    part.width = box.right - box.left;
    part.height = box.top - box.bottom;
    part.depth = e.depth();
    part.thickness = board_thickness(e);
    fill_material(p, e.geometry(), part);
    copy_to_wide(e.name, part.name, static_cast<int>(sizeof part.name / sizeof part.name[0]));
    return part;
}

// A carcass board drawn as a box: its size and its place from the node itself.
tess_part board_part(PROJECT& p, int kind, const GBOX& board, const char* name) {
    // The board's position is its transform applied to the origin, and its depth also serves as
    // its thickness.
    tess_part part{};
    part.kind = kind;
    const auto origin = transform_point(board.transform, 0, 0, 0);
    part.x = origin[0];
    part.y = origin[1];
    part.z = origin[2];
    part.width = board.width;
    part.height = board.height;
    part.depth = board.depth;
    part.thickness = board.depth;
    fill_material(p, &board, part);
    copy_to_wide(name, part.name, static_cast<int>(sizeof part.name / sizeof part.name[0]));
    return part;
}

// The boards after the elements, in the order the header states.
std::vector<tess_part> carcass_boards(PROJECT& p, const WARDROBE& w) {
    // With no top wall there are no carcass boards. Otherwise the back panel comes first, then the
    // left and right section boards for sections of positive width. This order must match
    // board_count, because wardrobe_get_part indexes into this list.
    std::vector<tess_part> boards;
    if (!w.top_wall) return boards;
    boards.push_back(board_part(p, TESS_PART_BACK_PANEL, w.back_panel, w.back_panel.name.c_str()));
    if (w.left_section_width > 0)
        boards.push_back(board_part(p, TESS_PART_SECTION_BOARD_LEFT, w.left_section_box, w.left_section_box.name.c_str()));
    if (w.right_section_width > 0)
        boards.push_back(
            board_part(p, TESS_PART_SECTION_BOARD_RIGHT, w.right_section_box, w.right_section_box.name.c_str()));
    return boards;
}

// Counts the same boards that carcass_boards builds, without building them. A back panel plus only
// a left section gives 2.
int board_count(const WARDROBE& w) {
    if (!w.top_wall) return 0;
    return 1 + (w.left_section_width > 0 ? 1 : 0) + (w.right_section_width > 0 ? 1 : 0);
}

}  // namespace

extern "C" {

// Elements come first, then the carcass boards, so 10 elements with both side sections give 13.
int wardrobe_get_parts_count(tess_project project) {
    PROJECT* p = known_project(project);
    if (!p) return 0;
    return guarded("wardrobe_get_parts_count", 0, [&] {
        LockScope guard(p->lock, kSourceApi, __LINE__);
        const WARDROBE& w = p->wardrobe();
        return static_cast<int>(w.entities.size()) + board_count(w);
    });
}

// index addresses the combined list. With 10 elements, index 10 is the back panel and 11 is the
// first section board that exists; the board list is rebuilt on each call to read one board.
int wardrobe_get_part(tess_project project, int index, tess_part* part) {
    constexpr const char* kName = "wardrobe_get_part";
    PROJECT* p = known_project(project);
    if (!p) return 0;
    return guarded(kName, 0, [&] {
        if (!part) {
            bounds::refuse(kName, "нет структуры для детали");
            return 0;
        }
        LockScope guard(p->lock, kSourceApi, __LINE__);
        const WARDROBE& w = p->wardrobe();
        const int elements = static_cast<int>(w.entities.size());
        // The range check and the read happen under the same lock, so the count cannot change
        // between them.
        if (index < 0 || index >= elements + board_count(w)) {
            bounds::refuse(kName, "неверный номер детали %d", index);
            return 0;
        }
        *part = index < elements ? element_part(*p, *w.entities[static_cast<size_t>(index)])
                                 : carcass_boards(*p, w)[static_cast<size_t>(index - elements)];
        return 1;
    });
}

// Only elements can be selected, not carcass boards. An index of -1 clears the selection and
// returns 1.
int wardrobe_select_part(tess_project project, int index) {
    constexpr const char* kName = "wardrobe_select_part";
    PROJECT* p = known_project(project);
    if (!p) return 0;
    return guarded(kName, 0, [&] {
        LockScope guard(p->lock, kSourceApi, __LINE__);
        WARDROBE& w = p->wardrobe();
        if (index == -1) {
            w.select(nullptr, false);
            return 1;
        }
        if (index < 0 || index >= static_cast<int>(w.entities.size())) {
            bounds::refuse(kName, "неверный номер детали %d", index);
            return 0;
        }
        ENTITY* element = w.entities[static_cast<size_t>(index)].get();
        // Walls, and elements whose flags lack FLAG_USER, are refused.
        if (w.is_wall(element) || !(element->flags & FLAG_USER)) {
            bounds::refuse(kName, "деталь %d нельзя выделить", index);
            return 0;
        }
        w.select(element, false);
        return 1;
    });
}

}  // extern "C"
