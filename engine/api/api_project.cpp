// The exported project and wardrobe functions: files, undo and redo, and the wardrobe's edits and
// queries. A null project handle does nothing and returns the stated default.
#define TESSARINE_BUILDING 1
#include "tessarine.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/api_support.h"
#include "api/workspace.h"
#include "base/bounds.h"
#include "base/log.h"
#include "base/text.h"
#include "document/gltf_export.h"
#include "document/project.h"
#include "model/kinds.h"
#include "model/wardrobe.h"
#include "win/glx_master.h"
#include "win/sceneview.h"
#include "win/tooltip.h"
#include "win/window.h"

using namespace tess;

namespace {

// The host's texture handle is the binding's address passed through to_handle.
tess_texture from_binding(const TEXTURE_BINDING* binding) { return to_handle(binding); }

// A handle for a binding of the wardrobe: a project record with its values, which stays valid
// when the wardrobe, its element or its undo state goes.
tess_texture handle_for(PROJECT& p, const TEXTURE_BINDING& binding) {
    return from_binding(p.texture_handles.issue(binding));
}

// The same for a project export: nothing happens and `fallback` is returned for a handle the workspace does not own.
template <typename Result, typename Body>
Result with_project(const char* export_name, tess_project handle, Result fallback, Body&& body) {
    // known_project is checked before guarded runs, and only a known project's body runs inside
    // guarded under export_name.
    PROJECT* project = known_project(handle);
    if (!project) return fallback;
    return guarded(export_name, fallback, [&] { return body(*project); });
}

// Adapts a body that returns nothing by returning a dummy 0, which is discarded along with the
// fallback.
template <typename Body>
void with_project_void(const char* export_name, tess_project handle, Body&& body) {
    with_project(export_name, handle, 0, [&](PROJECT& p) {
        body(p);
        return 0;
    });
}

// A channel 0..1 times 255, truncated.
uint32_t channel_byte(float value) { return static_cast<uint32_t>(value * 255.0f) & 0xFF; }

// Packs as 0xAARRGGBB, with alpha taken from the fourth channel. Red 1, green 0.5, blue 0 and
// alpha 1 give 0xFFFF7F00.
uint32_t argb_from_rgba(const Rgba& c) {
    return (channel_byte(c[3]) << 24) | (channel_byte(c[0]) << 16) | (channel_byte(c[1]) << 8) | channel_byte(c[2]);
}

// Passes the project and the hint, which names what changed, to the host's refresh_scenes.
void refresh(PROJECT& p, int hint) { p.host.refresh_scenes(&p, hint); }

// The kinds the host creates for dragging in: shelf to shoe holder.
bool is_user_object_kind(int kind) { return kind >= TESS_KIND_SHELF && kind <= TESS_KIND_SHOE_HOLDER; }

// A material edit's binding: one of the project's own handles and a usable scale, else a logged
// refusal and none.
const TEXTURE_BINDING* material_binding(const char* export_name, const PROJECT& p, tess_texture texture,
                                        double scale) {
    // project_texture gives null for a handle this project did not issue, so such a handle is
    // refused before the scale is looked at.
    const TEXTURE_BINDING* binding = project_texture(p, texture);
    if (!binding) {
        bounds::refuse(export_name, "неизвестная текстура %llX", static_cast<unsigned long long>(texture));
        return nullptr;
    }
    // A scale that bounds::is_scale rejects refuses the edit even when the texture is valid.
    if (!bounds::is_scale(scale)) {
        bounds::refuse(export_name, "недопустимый масштаб %g", scale);
        return nullptr;
    }
    return binding;
}

// A material edit runs only with one of the project's own handles and a usable scale.
template <typename Edit>
void with_material(const char* export_name, tess_project handle, tess_texture texture, double scale, Edit&& edit) {
    // The edit runs only when material_binding returns a binding. After a refusal the project is
    // unchanged and no refresh follows.
    with_project_void(export_name, handle, [&](PROJECT& p) {
        if (const TEXTURE_BINDING* binding = material_binding(export_name, p, texture, scale)) edit(p, binding);
    });
}

// Both coordinates must pass bounds::is_position; if either fails, both values are logged.
bool usable_position(const char* export_name, double x, double y) {
    if (bounds::is_position(x) && bounds::is_position(y)) return true;
    bounds::refuse(export_name, "недопустимая позиция (%g, %g)", x, y);
    return false;
}

// Width and shelf thickness must both pass bounds::is_length.
bool usable_section(const char* export_name, double width, double shelf_thickness) {
    if (bounds::is_length(width) && bounds::is_length(shelf_thickness)) return true;
    bounds::refuse(export_name, "недопустимые размеры секции (%g, %g)", width, shelf_thickness);
    return false;
}

// ---- Side sections (side: SIDE_LEFT or SIDE_RIGHT), the scenes refreshed for that side.
int section_hint(int side) { return side == SIDE_LEFT ? REFRESH_LEFT_SECTION : REFRESH_RIGHT_SECTION; }

// Only width and shelf thickness are validated; shelf_count goes straight to create_section. The
// scenes for that side are refreshed only after an accepted creation.
void create_side_section(const char* export_name, tess_project project, int side, int shelf_count, double width,
                         double shelf_thickness) {
    with_project_void(export_name, project, [&](PROJECT& p) {
        if (!usable_section(export_name, width, shelf_thickness)) return;
        p.create_section(side, shelf_count, width, shelf_thickness);
        refresh(p, section_hint(side));
    });
}

// Uses the same checks as creation; a refusal returns before update_section and before the
// refresh.
void update_side_section(const char* export_name, tess_project project, int side, double width,
                         double shelf_thickness) {
    with_project_void(export_name, project, [&](PROJECT& p) {
        if (!usable_section(export_name, width, shelf_thickness)) return;
        p.update_section(side, width, shelf_thickness);
        refresh(p, section_hint(side));
    });
}

// Removal runs without checks for any known project, followed by a refresh for that side.
void remove_side_section(const char* export_name, tess_project project, int side) {
    with_project_void(export_name, project, [&](PROJECT& p) {
        p.remove_section(side);
        refresh(p, section_hint(side));
    });
}

// Returns 1 or 0 from section_exists, and 0 for an unknown project.
int side_section_exists(const char* export_name, tess_project project, int side) {
    return with_project(export_name, project, 0, [&](PROJECT& p) { return p.section_exists(side) ? 1 : 0; });
}

}  // namespace

extern "C" {

// ---- Project ------------------------------------------------------------------------------------

void project_reset(tess_project project) {
    with_project_void("project_reset", project, [](PROJECT& p) { p.reset(); });
}

// After the save, finish_rendering runs inside the same guarded body.
void project_save_wardrobe(tess_project project, const tess_char* path) {
    with_project_void("project_save_wardrobe", project, [&](PROJECT& p) {
        p.save(from_wide(path));
        finish_rendering();
    });
}

// The load result is discarded here; project_try_load_wardrobe is the variant that reports it.
void project_load_wardrobe(tess_project project, const tess_char* path) {
    with_project_void("project_load_wardrobe", project, [&](PROJECT& p) { p.load(from_wide(path)); });
}

// Returns 1 when load succeeds, and 0 when it fails or the handle is unknown.
int project_try_load_wardrobe(tess_project project, const tess_char* path) {
    return with_project("project_try_load_wardrobe", project, 0,
                        [&](PROJECT& p) { return p.load(from_wide(path)) ? 1 : 0; });
}

void project_collada_export(tess_project project, const tess_char* path) {
    with_project_void("project_collada_export", project, [&](PROJECT& p) { p.export_collada(from_wide(path)); });
}

void project_gltf_export(tess_project project, const tess_char* path) {
    with_project_void("project_gltf_export", project, [&](PROJECT& p) { export_project_gltf(p, from_wide(path)); });
}

// Undo and redo run inside guarded. An unknown handle does nothing.
void project_undo(tess_project project) {
    with_project_void("project_undo", project, [](PROJECT& p) { p.undo(); });
}

void project_redo(tess_project project) {
    with_project_void("project_redo", project, [](PROJECT& p) { p.redo(); });
}

// Runs outside guarded and without taking the project lock. An unknown handle gives 0.
int project_can_undo(tess_project project) {
    const PROJECT* p = known_project(project);
    return p && p->can_undo() ? 1 : 0;
}

int project_can_redo(tess_project project) {
    const PROJECT* p = known_project(project);
    return p && p->can_redo() ? 1 : 0;
}

// Any nonzero enable stores 1. The flag is written without guarded and without the project lock.
void project_enable_snapshots(tess_project project, int enable) {
    if (PROJECT* p = known_project(project)) p->snapshots_enabled = enable ? 1 : 0;
}

// The snapshot is taken under the lock in its own scope, and the notification goes out after that
// scope closes. Nothing is sent when make_snapshot returns 0.
void project_make_snapshot(tess_project project) {
    with_project_void("project_make_snapshot", project, [](PROJECT& p) {
        int recorded = 0;
        {
            LockScope guard(p.lock, kSourceApi, __LINE__);
            recorded = p.make_snapshot();
        }
        if (recorded) p.notify(TESS_EVENT_SNAPSHOT_RECORDED);
    });
}

// Only the two side-section width names are known. Any other name is logged, returns 0 and leaves
// out untouched. out may be null, and a known name still returns 1.
int project_get_value_double(tess_project project, const tess_char* name, double* out) {
    return with_project("project_get_value_double", project, 0, [&](PROJECT& p) {
        LockScope guard(p.lock, kSourceApi, __LINE__);
        const std::string key = from_wide(name);
        double value = 0;
        if (key == "wardrobe::leftside_width") {
            value = p.wardrobe().left_section_width;
        } else if (key == "wardrobe::rightside_width") {
            value = p.wardrobe().right_section_width;
        } else {
            log("project_get_value_double(%s) FAILED -> неверное имя параметра!\n", key.c_str());
            return 0;
        }
        log("project_get_value_double(%s) => %f\n", key.c_str(), value);
        if (out) *out = value;
        return 1;
    });
}

// The scene drags the new element: it takes it under its lock and takes the pointer before its
// next message, so that the next mouse movement drags the element in. Only a scene showing the
// project takes one: the scene's lock is its project's, so holding it is holding this project's
// lock exactly when the scene shows the project, and no second lock is ever taken (two such
// calls crossed between two projects on two threads cannot deadlock).
void project_create_user_object(tess_project project, tess_scene scene, int kind) {
    constexpr const char* kName = "project_create_user_object";
    with_project_void(kName, project, [&](PROJECT& p) {
        // A kind outside the shelf-to-shoe-holder range is refused before the scene is looked up.
        if (!is_user_object_kind(kind)) return bounds::refuse(kName, "неверный тип объекта %d", kind);
        const auto view = known_sceneview(scene);
        if (!view)
            return bounds::refuse(kName, "неизвестная сцена %llX", static_cast<unsigned long long>(scene));
        {
            WindowLockScope lock(*view, kSourceApi, __LINE__);
            if (lock.lock() != &p.lock) return bounds::refuse(kName, "сцена показывает другой проект");
            std::unique_ptr<ENTITY> element = p.create_user_object(kind);
            // create_user_object may return null. In that case nothing is dragged, but rendering
            // still finishes and the scene is still woken.
            if (element) {
                view->start_new_element_drag(std::move(element));
                tooltip_update_position(0, 0);
            }
            finish_rendering();
        }
        // The wake message is posted after the scene lock's scope has closed, so the lock is
        // already released.
        view->post(kMessageWake);
    });
}

// ---- Wardrobe: carcass and side sections --------------------------------------------------------

void wardrobe_resize(tess_project project, double width, double height, double thickness) {
    // Each length must pass is_length, and twice the thickness must be below both width and
    // height. For example, width 1000, height 2000 and thickness 500 are refused because 1000 >=
    // 1000, while thickness 16 passes. The REFRESH_RESIZE refresh follows only an accepted resize.
    with_project_void("wardrobe_resize", project, [&](PROJECT& p) {
        // Two walls must fit side by side in either direction.
        if (!bounds::is_length(width) || !bounds::is_length(height) || !bounds::is_length(thickness) ||
            2 * thickness >= width || 2 * thickness >= height)
            return bounds::refuse("wardrobe_resize", "недопустимые размеры (%g, %g, %g)", width, height,
                                  thickness);
        p.resize(width, height, thickness);
        refresh(p, REFRESH_RESIZE);
    });
}

// Reads the sizes without the project lock, unlike wardrobe_get_params. Null outputs are skipped,
// and nothing is written for an unknown project.
void wardrobe_get_size(tess_project project, double* width, double* height, double* depth, double* thickness) {
    with_project_void("wardrobe_get_size", project, [&](PROJECT& p) {
        const WARDROBE& w = p.wardrobe();
        if (width) *width = w.width;
        if (height) *height = w.height;
        if (depth) *depth = w.depth;
        if (thickness) *thickness = w.thickness;
    });
}

// The left and right section exports differ only in SIDE_LEFT or SIDE_RIGHT and the name used in
// refusals.
void wardrobe_create_leftside_ext(tess_project project, int shelf_count, double width, double shelf_thickness) {
    create_side_section("wardrobe_create_leftside_ext", project, SIDE_LEFT, shelf_count, width, shelf_thickness);
}

void wardrobe_update_leftside_ext(tess_project project, double width, double shelf_thickness) {
    update_side_section("wardrobe_update_leftside_ext", project, SIDE_LEFT, width, shelf_thickness);
}

void wardrobe_remove_leftside_ext(tess_project project) {
    remove_side_section("wardrobe_remove_leftside_ext", project, SIDE_LEFT);
}

int wardrobe_is_leftside_ext_exist(tess_project project) {
    return side_section_exists("wardrobe_is_leftside_ext_exist", project, SIDE_LEFT);
}

void wardrobe_create_rightside_ext(tess_project project, int shelf_count, double width, double shelf_thickness) {
    create_side_section("wardrobe_create_rightside_ext", project, SIDE_RIGHT, shelf_count, width, shelf_thickness);
}

void wardrobe_update_rightside_ext(tess_project project, double width, double shelf_thickness) {
    update_side_section("wardrobe_update_rightside_ext", project, SIDE_RIGHT, width, shelf_thickness);
}

void wardrobe_remove_rightside_ext(tess_project project) {
    remove_side_section("wardrobe_remove_rightside_ext", project, SIDE_RIGHT);
}

int wardrobe_is_rightside_ext_exist(tess_project project) {
    return side_section_exists("wardrobe_is_rightside_ext_exist", project, SIDE_RIGHT);
}

// ---- Wardrobe: doors and materials --------------------------------------------------------------

void wardrobe_create_doors(tess_project project, int count_a, int count_b) {
    // count_a and count_b are passed straight to create_doors, with no bounds check here.
    with_project_void("wardrobe_create_doors", project, [&](PROJECT& p) { p.create_doors(count_a, count_b); });
}

void wardrobe_remove_doors(tess_project project) {
    with_project_void("wardrobe_remove_doors", project, [](PROJECT& p) { p.remove_doors(); });
}

// with_material refuses a foreign texture handle or an unusable scale before set_body_texture can
// run.
void wardrobe_set_texture(tess_project project, tess_texture texture, double scale) {
    with_material("wardrobe_set_texture", project, texture, scale,
                  [&](PROJECT& p, const TEXTURE_BINDING* binding) { p.set_body_texture(binding, scale); });
}

// The host's RGB value is converted with colour_from_rgb and is not range-checked here.
void wardrobe_set_color(tess_project project, uint32_t colour) {
    with_project_void("wardrobe_set_color", project, [&](PROJECT& p) { p.set_body_colour(colour_from_rgb(colour)); });
}

void wardrobe_set_texture_bg(tess_project project, tess_texture texture, double scale) {
    with_material("wardrobe_set_texture_bg", project, texture, scale,
                  [&](PROJECT& p, const TEXTURE_BINDING* binding) { p.set_back_texture(binding, scale); });
}

void wardrobe_set_color_bg(tess_project project, uint32_t colour) {
    with_project_void("wardrobe_set_color_bg", project,
                      [&](PROJECT& p) { p.set_back_colour(colour_from_rgb(colour)); });
}

void wardrobe_set_selected_door_texture(tess_project project, tess_texture texture, double scale) {
    with_material("wardrobe_set_selected_door_texture", project, texture, scale,
                  [&](PROJECT& p, const TEXTURE_BINDING* binding) { p.set_door_texture(binding, scale); });
}

void wardrobe_set_selected_door_color(tess_project project, uint32_t colour) {
    with_project_void("wardrobe_set_selected_door_color", project,
                      [&](PROJECT& p) { p.set_door_colour(colour_from_rgb(colour)); });
}

// Each texture output gets a freshly issued handle even when the binding has no texture.
// wardrobe_get_selection_params gives 0 in that case instead.
void wardrobe_get_params(tess_project project, tess_texture* texture, uint32_t* colour, tess_texture* texture_bg,
                         uint32_t* colour_bg) {
    with_project_void("wardrobe_get_params", project, [&](PROJECT& p) {
        LockScope guard(p.lock, kSourceApi, __LINE__);
        const WARDROBE& w = p.wardrobe();
        if (texture) *texture = handle_for(p, w.body_texture);
        if (colour) *colour = rgb_from_colour(w.body_colour);
        if (texture_bg) *texture_bg = handle_for(p, w.back_texture);
        if (colour_bg) *colour_bg = rgb_from_colour(w.back_colour);
    });
}

// ---- Wardrobe: elements and the selection -------------------------------------------------------

int wardrobe_get_selection_params(tess_project project, double* x, double* y, double* width, double* height,
                                  int* kind, tess_texture* texture, uint32_t* colour) {
    // With no selection it returns 0 and writes nothing. Position comes from position(), size from
    // bounds, and colour is ARGB with alpha, whereas wardrobe_get_params reports RGB.
    return with_project("wardrobe_get_selection_params", project, 0, [&](PROJECT& p) {
        LockScope guard(p.lock, kSourceApi, __LINE__);
        const ENTITY* s = p.wardrobe().selected;
        if (!s) return 0;
        const Vec3 at = s->position();
        if (x) *x = at.x;
        if (y) *y = at.y;
        if (width) *width = s->bounds.right - s->bounds.left;
        if (height) *height = s->bounds.top - s->bounds.bottom;
        if (kind) *kind = s->kind;
        const GEOMETRY* node = s->geometry();
        const TEXTURE_BINDING* binding = node ? node->texture() : nullptr;
        if (texture) *texture = binding && binding->texture ? handle_for(p, *binding) : tess_texture{0};
        if (colour) *colour = node ? argb_from_rgba(node->color) : 0;
        return 1;
    });
}

// kind is passed unchecked to count_of_kind.
int wardrobe_get_entities_count(tess_project project, int kind) {
    return with_project("wardrobe_get_entities_count", project, 0, [&](PROJECT& p) {
        LockScope guard(p.lock, kSourceApi, __LINE__);
        return p.wardrobe().count_of_kind(kind);
    });
}

// Only tests the move: nothing moves and no snapshot is taken. The position check runs before the
// lock is taken.
int wardrobe_test_selection_move_to(tess_project project, double x, double y) {
    return with_project("wardrobe_test_selection_move_to", project, 0, [&](PROJECT& p) {
        if (!usable_position("wardrobe_test_selection_move_to", x, y)) return 0;
        LockScope guard(p.lock, kSourceApi, __LINE__);
        WARDROBE& w = p.wardrobe();
        return w.selected && w.test_move_to(*w.selected, x, y) ? 1 : 0;
    });
}

// The move is tested on the current wardrobe first, so a refused move records no snapshot and
// returns 0.
int wardrobe_selection_move_to(tess_project project, double x, double y) {
    return with_project("wardrobe_selection_move_to", project, 0, [&](PROJECT& p) {
        if (!usable_position("wardrobe_selection_move_to", x, y)) return 0;
        int recorded = 0;
        {
            LockScope guard(p.lock, kSourceApi, __LINE__);
            WARDROBE& before = p.wardrobe();
            if (!before.selected || !before.test_move_to(*before.selected, x, y)) return 0;
            // make_snapshot may replace the wardrobe with a copy, so the wardrobe and its
            // selection are fetched again before the move.
            recorded = p.make_snapshot();
            WARDROBE& w = p.wardrobe();  // the copy when a snapshot was recorded
            if (w.selected) w.move_to(*w.selected, x, y);
            finish_rendering();
        }
        // The notification goes out only after the lock's scope has closed.
        if (recorded) p.notify(TESS_EVENT_SNAPSHOT_RECORDED);
        return 1;
    });
}

void wardrobe_selection_delete(tess_project project) {
    with_project_void("wardrobe_selection_delete", project, [&](PROJECT& p) {
        int recorded = 0;
        {
            LockScope guard(p.lock, kSourceApi, __LINE__);
            const ENTITY* selected = p.wardrobe().selected;
            // With no selection, nothing is recorded or deleted.
            if (!selected) return;
            recorded = p.make_snapshot();
            WARDROBE& w = p.wardrobe();
            // After the snapshot, the selected element is located again in the current wardrobe
            // with find_same, and that element is the one deleted with its subtree.
            w.delete_with_subtree(w.find_same(selected));
            finish_rendering();
        }
        if (recorded) p.notify(TESS_EVENT_SNAPSHOT_RECORDED);
    });
}

}  // extern "C"

namespace {

// Where a copy of element may go: points beside it, nearest first, below and above it for the
// elements that lie across a compartment, left and right of it for the upright ones.
std::vector<std::pair<double, double>> duplicate_points(const ENTITY& element, const WARDROBE& w) {
    // Candidate points step outward in 50-unit gaps beyond the element's own size, while size plus
    // gap stays below the wardrobe's width or height. For example, a shelf 20 high in a wardrobe
    // 200 high gives offsets of 70, 120 and 170, each below and then above the centre.
    const Box b = element.get_bounds();
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    // Partitions and vertical rods shift sideways by their width; every other kind shifts up and
    // down by its height.
    const bool upright = element.kind == TESS_KIND_PARTITION || element.kind == TESS_KIND_ROD_VERTICAL;
    const double size = upright ? b.right - b.left : b.top - b.bottom;
    const double reach = upright ? w.width : w.height;
    std::vector<std::pair<double, double>> points;
    for (double gap = 50; size + gap < reach; gap += 50) {
        const double d = size + gap;
        if (upright) {
            points.emplace_back(cx + d, cy);
            points.emplace_back(cx - d, cy);
        } else {
            points.emplace_back(cx, cy - d);
            points.emplace_back(cx, cy + d);
        }
    }
    return points;
}

}  // namespace

extern "C" {

// Returns 1 only after the copy is attached and selected. Otherwise it returns 0.
int wardrobe_selection_duplicate(tess_project project) {
    return with_project("wardrobe_selection_duplicate", project, 0, [&](PROJECT& p) {
        int recorded = 0;
        {
            LockScope guard(p.lock, kSourceApi, __LINE__);
            WARDROBE& before = p.wardrobe();
            const ENTITY* selected = before.selected;
            // Only kinds from shelf to shoe holder can be duplicated, the same range
            // is_user_object_kind accepts.
            if (!selected || selected->kind < TESS_KIND_SHELF || selected->kind > TESS_KIND_SHOE_HOLDER) return 0;
            const int kind = selected->kind;
            // A throwaway element of the same kind is tried at each point on the current wardrobe
            // before any snapshot, so a duplicate with no room records nothing.
            std::unique_ptr<ENTITY> probe = before.create_entity(kind, "", false);
            if (!probe) return 0;
            SideRecord anchors;
            bool found = false;
            std::pair<double, double> at;
            // The first point that attach_test accepts is taken. Given duplicate_points' order,
            // that is the nearest one, below before above for horizontal elements.
            for (const auto& point : duplicate_points(*selected, before)) {
                if (before.attach_test(*probe, anchors, point.first, point.second)) {
                    found = true;
                    at = point;
                    break;
                }
            }
            if (!found) {
                log("wardrobe_selection_duplicate: рядом с элементом нет места для копии\n");
                return 0;
            }
            // The wardrobe may be a new copy after make_snapshot, so a fresh element is created in
            // it and attach_test is repeated there at the chosen point.
            recorded = p.make_snapshot();
            WARDROBE& w = p.wardrobe();  // the copy when a snapshot was recorded
            std::unique_ptr<ENTITY> copy = w.create_entity(kind, "", false);
            if (!copy || !w.attach_test(*copy, anchors, at.first, at.second)) return 0;
            // The raw pointer is kept before attach receives copy, so the element can still be
            // selected afterwards.
            ENTITY* placed = copy.get();
            // The copy's bounds are reset to saved_bounds, and the chosen point is recorded as its
            // drop point, before it is attached.
            copy->bounds = copy->saved_bounds;
            copy->drop_point = {at.first, at.second, 0};
            copy->has_drop_point = true;
            // When attach fails, the function returns 0 from inside the locked scope, before the
            // notification step is reached.
            if (!w.attach(copy, anchors)) return 0;
            w.select(placed, false);
            finish_rendering();
        }
        if (recorded) p.notify(TESS_EVENT_SNAPSHOT_RECORDED);
        return 1;
    });
}

}  // extern "C"
