// The exported scene calls of the window subsystem and the workspace's tooltip and cursor calls.
// A scene handle the workspace does not know (0, or a scene whose window thread has ended) does
// nothing and gives the stated default.
#define TESSARINE_BUILDING 1
#include "tessarine.h"

#include <chrono>
#include <memory>

#include "api/api_support.h"
#include "api/workspace.h"
#include "base/bounds.h"
#include "base/log.h"
#include "base/traced_lock.h"
#include "document/project.h"
#include "win/glx_master.h"
#include "win/sceneview.h"
#include "win/tooltip.h"
#include "win/window.h"

using namespace tess;

// Turns a caller's handle into the workspace's shared owner of that window through find_scene.
// With no workspace, or with a zero handle, it gives null before any lookup. Every export below
// holds the returned shared_ptr for the rest of its body, so the window object outlives the call
// even if the workspace drops it meanwhile.
std::shared_ptr<WINDOW> tess::known_scene(int64_t handle) {
    WORKSPACE* ws = workspace();
    if (!ws || !handle) return nullptr;
    return ws->find_scene(from_handle<const WINDOW>(handle));
}

// Gives null both for a handle the workspace does not know and for a known window that is not a
// SCENEVIEW. Every export built on this therefore treats a plain window's handle like an unknown
// scene and returns its default.
std::shared_ptr<SCENEVIEW> tess::known_sceneview(int64_t handle) {
    return std::dynamic_pointer_cast<SCENEVIEW>(known_scene(handle));
}

namespace {

tess_scene from_scene(WINDOW* scene) { return to_handle(scene); }


// The lines under which the snapshot calls record themselves on the scene's lock; the lock traces
// name them, so they are fixed numbers.
constexpr int kLineTakeShot = 660;
constexpr int kLineTakeShotEx = 671;
constexpr int kLineAcquireShot = 684;
constexpr int kLineReleaseShot = 711;

// Records a snapshot request under the scene's lock and posts it to the scene's thread.
int request_shot(tess_scene scene, int width, int height, int line) {
    // Width and height of 0, as scene_take_shot passes them, get through the size check below and
    // reach request_snapshot unchanged.
    const auto s = known_sceneview(scene);
    if (!s) return -1;
    // An oversized request is logged through bounds::refuse and gives -1, the same value as an
    // unknown scene. No lock is taken and nothing is posted.
    if (width > bounds::kMaxPixels || height > bounds::kMaxPixels) {
        bounds::refuse("scene_take_shot_ex", "недопустимый размер снимка %dx%d", width, height);
        return -1;
    }
    int event = -1;
    {
        // The lock is held only while the request is recorded. It is released before the post, so
        // the scene's thread is not kept waiting on this caller when it handles kMessageSnapshot.
        WindowLockScope lock(*s, kSourceWindow, line);
        event = s->request_snapshot(width, height);
    }
    s->post(kMessageSnapshot);
    // The caller gets whatever request_snapshot returned, or -1 from the checks above.
    return event;
}

// Runs `change` on a known scene view under its lock; nothing for an unknown scene.
template <typename Change>
void change_sceneview(const char* export_name, tess_scene scene, int line, Change&& change) {
    // guarded_void wraps the whole body under export_name. The lock records the caller's own line,
    // so its traces point at the export that took it.
    guarded_void(export_name, [&] {
        const auto s = known_sceneview(scene);
        if (!s) return;
        WindowLockScope lock(*s, kSourceApi, line);
        // change runs synchronously while the lock is held. scene_set_view_preset relies on this
        // to read a result written inside its lambda after this call returns.
        change(*s);
    });
}

// What `read` gives for a known scene view, without its lock; `fallback` for an unknown scene.
template <typename Result, typename Read>
Result read_sceneview(const char* export_name, tess_scene scene, Result fallback, Read&& read) {
    // No lock is taken here, unlike change_sceneview. The static_cast lets a bool getter fill an
    // int result, so a dim_visible() of true comes back as 1.
    return guarded(export_name, fallback, [&] {
        const auto s = known_sceneview(scene);
        return s ? static_cast<Result>(read(*s)) : fallback;
    });
}

}  // namespace

extern "C" {

// Gives 0 when there is no workspace. Otherwise it gives the handle of whatever create_scene
// returns for the host's parent window.
tess_scene workspace_create_scene(unsigned long parent) {
    return guarded("workspace_create_scene", tess_scene{0}, [&] {
        WORKSPACE* ws = workspace();
        return ws ? from_scene(ws->create_scene(parent)) : tess_scene{0};
    });
}

unsigned long scene_get_hwnd(tess_scene scene) {
    return guarded("scene_get_hwnd", 0UL, [&] {
        // The host sees the window once the scene is ready for it.
        const auto s = known_scene(scene);
        // A known scene that is not yet initialized also gives 0. The host cannot tell an unready
        // scene from an unknown one through this call.
        return s && s->is_initialized() ? s->x_window() : 0UL;
    });
}

// Gives 1 only for a known scene whose is_initialized holds. Both an unknown handle and an unready
// scene give 0.
int scene_is_initialized(tess_scene scene) {
    return guarded("scene_is_initialized", 0, [&] {
        const auto s = known_scene(scene);
        return s && s->is_initialized() ? 1 : 0;
    });
}

void scene_resize(tess_scene scene) {
    guarded_void("scene_resize", [&] {
        if (const auto s = known_scene(scene)) s->resize_to_parent();
    });
}

void scene_resize_ex(tess_scene scene, int width, int height) {
    guarded_void("scene_resize_ex", [&] {
        const auto s = known_scene(scene);
        if (!s) return;
        // Sizes above bounds::kMaxPixels are logged through bounds::refuse, and the window keeps
        // its current size.
        if (width > bounds::kMaxPixels || height > bounds::kMaxPixels)
            return bounds::refuse("scene_resize_ex", "недопустимый размер окна %dx%d", width, height);
        s->resize(width, height);
    });
}

void scene_show_scrollbars(tess_scene scene, int show) {
    guarded_void("scene_show_scrollbars", [&] {
        if (const auto s = known_scene(scene)) s->show_scrollbars(show != 0);
    });
}

void scene_output_enable(tess_scene scene, int enable) {
    guarded_void("scene_output_enable", [&] {
        const auto s = known_scene(scene);
        if (!s) return;
        // Output and timer are switched together under one hold of the lock, both to the same
        // value.
        WindowLockScope lock(*s, kSourceApi, __LINE__);
        s->set_output(enable != 0);
        s->enable_timer(enable != 0);
    });
}

void scene_destroy(tess_scene scene) {
    guarded_void("scene_destroy", [&] {
        const auto s = known_scene(scene);
        if (!s) return;
        // request_destroy only asks for the window to close. The wait below blocks the host's
        // thread for up to 10 seconds. On a timeout it only logs, and the call still returns
        // normally.
        s->request_destroy();
        // The host destroys the panel next: the window must be gone from it by then.
        if (!s->wait_until_window_gone(std::chrono::seconds(10)))
            log("scene_destroy: окно %08X не закрылось за 10 с\n", static_cast<uint32_t>(s->x_window()));
    });
}

void scene_set_project(tess_scene scene, tess_project project) {
    guarded_void("scene_set_project", [&] {
        const auto s = known_sceneview(scene);
        if (!s) return;
        PROJECT* shown = from_handle<PROJECT>(project);
        // A handle that maps to a null pointer passes this check and is attached as null. A
        // non-null handle the workspace does not know is logged, and the scene keeps its current
        // project.
        if (shown && !known_project(project)) {
            log("scene_set_project FAILED -> неизвестный проект %08X\n", static_cast<uint32_t>(project));
            return;
        }
        s->attach_project(shown);
    });
}

void scene_show_doors(tess_scene scene, int show) {
    guarded_void("scene_show_doors", [&] {
        // Unlike the setters built on change_sceneview, this one calls the scene view without
        // taking its lock. The same holds for the view-mode and selection-style setters.
        if (const auto s = known_sceneview(scene)) s->set_show_doors(show != 0);
    });
}

void scene_set_viewmode(tess_scene scene, int mode) {
    guarded_void("scene_set_viewmode", [&] {
        if (const auto s = known_sceneview(scene)) s->set_view_mode(mode);
    });
}

int scene_get_viewmode(tess_scene scene) {
    // Gives -1 for an unknown scene.
    return read_sceneview("scene_get_viewmode", scene, -1, [](const SCENEVIEW& s) { return s.view_mode(); });
}

void scene_set_cameramode(tess_scene scene, int mode) {
    change_sceneview("scene_set_cameramode", scene, __LINE__, [&](SCENEVIEW& s) { s.select_camera_mode(mode); });
}

void scene_camera_reset(tess_scene scene) {
    change_sceneview("scene_camera_reset", scene, __LINE__, [&](SCENEVIEW& s) {
        s.reset_camera();
        // finish_rendering runs after the camera change while the scene's lock is still held. The
        // same pattern appears in fit_view and set_view_preset.
        finish_rendering();
    });
}

void scene_fit_view(tess_scene scene) {
    change_sceneview("scene_fit_view", scene, __LINE__, [&](SCENEVIEW& s) {
        s.fit_view();
        finish_rendering();
    });
}

int scene_set_view_preset(tess_scene scene, int preset) {
    // done stays 0 for an unknown scene, or when set_view_preset refuses the preset. It is read
    // after change_sceneview returns, which works because the lambda has already run by then.
    int done = 0;
    change_sceneview("scene_set_view_preset", scene, __LINE__, [&](SCENEVIEW& s) {
        done = s.set_view_preset(preset) ? 1 : 0;
        finish_rendering();
    });
    return done;
}

void scene_set_dim_visible(tess_scene scene, int visible) {
    change_sceneview("scene_set_dim_visible", scene, __LINE__, [&](SCENEVIEW& s) { s.set_dim_visible(visible != 0); });
}

int scene_get_dim_visible(tess_scene scene) {
    return read_sceneview("scene_get_dim_visible", scene, 0, [](const SCENEVIEW& s) { return s.dim_visible(); });
}

void scene_set_shot_white_background(tess_scene scene, int white) {
    change_sceneview("scene_set_shot_white_background", scene, __LINE__,
                     [&](SCENEVIEW& s) { s.set_shot_white_background(white != 0); });
}

int scene_get_shot_white_background(tess_scene scene) {
    return read_sceneview("scene_get_shot_white_background", scene, 0,
                          [](const SCENEVIEW& s) { return s.shot_white_background() ? 1 : 0; });
}

void scene_set_measure_unit(tess_scene scene, int unit) {
    change_sceneview("scene_set_measure_unit", scene, __LINE__, [&](SCENEVIEW& s) { s.set_measure_unit(unit); });
}

int scene_get_measure_unit(tess_scene scene) {
    return read_sceneview("scene_get_measure_unit", scene, -1, [](const SCENEVIEW& s) { return s.measure_unit(); });
}

void scene_editor_enable(tess_scene scene, int enable) {
    change_sceneview("scene_editor_enable", scene, __LINE__, [&](SCENEVIEW& s) { s.set_editor_enabled(enable != 0); });
}

void scene_set_selection_style(tess_scene scene, int style) {
    guarded_void("scene_set_selection_style", [&] {
        if (const auto s = known_sceneview(scene)) s->set_selection_style(style);
    });
}

int scene_get_selection_style(tess_scene scene) {
    return read_sceneview("scene_get_selection_style", scene, -1,
                          [](const SCENEVIEW& s) { return s.selection_style(); });
}

int scene_get_drag_refusal(tess_scene scene, int* outcome) {
    // outcome is set before the lookup. With an unknown scene, the caller gets TESS_DRAG_GOING_ON
    // together with TESS_REFUSAL_NONE. For a known scene, drag_refusal receives the same pointer
    // and can overwrite the value.
    if (outcome) *outcome = TESS_DRAG_GOING_ON;
    return read_sceneview("scene_get_drag_refusal", scene, static_cast<int>(TESS_REFUSAL_NONE),
                          [&](const SCENEVIEW& s) { return s.drag_refusal(outcome); });
}

int scene_cancel_drag(tess_scene scene) {
    return guarded("scene_cancel_drag", 0, [&] {
        const auto s = known_sceneview(scene);
        if (!s) return 0;
        bool going_on = false;
        {
            WindowLockScope lock(*s, kSourceApi, __LINE__);
            // request_cancel_drag reports whether a drag was going on. The scene's thread is woken
            // only in that case, after the lock is released, and 1 is returned. Otherwise nothing
            // is posted and 0 is returned.
            going_on = s->request_cancel_drag();
        }
        if (going_on) s->post(kMessageWake);
        return going_on ? 1 : 0;
    });
}

void scene_set_keep_last_fit(tess_scene scene, int keep) {
    change_sceneview("scene_set_keep_last_fit", scene, __LINE__, [&](SCENEVIEW& s) { s.set_keep_last_fit(keep != 0); });
}

int scene_get_keep_last_fit(tess_scene scene) {
    return read_sceneview("scene_get_keep_last_fit", scene, 0, [](const SCENEVIEW& s) { return s.keep_last_fit() ? 1 : 0; });
}

void scene_load_model_demo(tess_scene scene, const tess_char* name) {
    guarded_void("scene_load_model_demo", [&] {
        const auto s = known_sceneview(scene);
        // A null name does nothing. Otherwise the view is built from the bare pointer, so the name
        // is measured up to its first zero unit.
        if (!s || !name) return;
        WindowLockScope lock(*s, kSourceApi, __LINE__);
        s->load_model_demo(std::u16string_view(name));
    });
}

void scene_start_dragdrop_texture(tess_scene scene, tess_texture texture, double scale) {
    guarded_void("scene_start_dragdrop_texture", [&] {
        const auto s = known_sceneview(scene);
        if (!s) return;
        // The scale is checked before the lock is taken, so a refused scale starts no drop and
        // posts no wake.
        if (!bounds::is_scale(scale))
            return bounds::refuse("scene_start_dragdrop_texture", "недопустимый масштаб %g", scale);
        {
            WindowLockScope lock(*s, kSourceApi, __LINE__);
            // Only a binding of the scene's own project is taken; any other handle drops no texture.
            const PROJECT* shown = s->project();
            const TEXTURE_BINDING* binding = shown ? project_texture(*shown, texture) : nullptr;
            // A null binding, from a scene with no project or from a foreign texture handle, is
            // still passed to start_texture_drop.
            s->start_texture_drop(binding, scale);
            // The tooltip is moved with a zero offset while the scene's lock is still held.
            tooltip_update_position(0, 0);
        }
        // The wake is posted after the lock is released, as in the colour drop and drag cancel, so
        // the scene's thread can take the lock when it reacts.
        s->post(kMessageWake);
    });
}

void scene_start_dragdrop_color(tess_scene scene, uint32_t colour) {
    guarded_void("scene_start_dragdrop_color", [&] {
        const auto s = known_sceneview(scene);
        if (!s) return;
        {
            WindowLockScope lock(*s, kSourceApi, __LINE__);
            // The colour is passed on as given, with no range check.
            s->start_colour_drop(colour);
        }
        s->post(kMessageWake);
    });
}

int scene_take_shot(tess_scene scene) {
    // Sizes of 0 by 0 go to request_shot. They pass its upper-bound check and reach
    // request_snapshot as zeros.
    return guarded("scene_take_shot", -1, [&] { return request_shot(scene, 0, 0, kLineTakeShot); });
}

int scene_take_shot_ex(tess_scene scene, int width, int height) {
    return guarded("scene_take_shot_ex", -1, [&] { return request_shot(scene, width, height, kLineTakeShotEx); });
}

const void* scene_acquire_shot_data(tess_scene scene, int* width, int* height, int swap_red_blue) {
    return guarded("scene_acquire_shot_data", static_cast<const void*>(nullptr), [&]() -> const void* {
        const auto s = known_sceneview(scene);
        if (!s) return nullptr;
        // The acquire and release calls record kSourceWindow, as the snapshot request does, rather
        // than kSourceApi like the other exports.
        WindowLockScope lock(*s, kSourceWindow, kLineAcquireShot);
        // width and height are each written only when non-null. They get 0 from these locals if
        // acquire_snapshot leaves w and h untouched. For an unknown scene, neither is written.
        int w = 0, h = 0;
        const uint8_t* pixels = s->acquire_snapshot(w, h, swap_red_blue != 0);
        if (width) *width = w;
        if (height) *height = h;
        return pixels;
    });
}

void scene_release_shot_data(tess_scene scene) {
    guarded_void("scene_release_shot_data", [&] {
        const auto s = known_sceneview(scene);
        if (!s) return;
        WindowLockScope lock(*s, kSourceWindow, kLineReleaseShot);
        s->release_snapshot();
    });
}

void workspace_set_tooltip_bitmap(int width, int height, const void* pixels) {
    guarded_void("workspace_set_tooltip_bitmap", [&] {
        // Only sizes above the limit are refused. The pixel pointer is passed on as given.
        if (width > bounds::kMaxPixels || height > bounds::kMaxPixels)
            return bounds::refuse("workspace_set_tooltip_bitmap", "недопустимый размер %dx%d", width, height);
        tooltip_set_bitmap(width, height, pixels);
    });
}

void workspace_set_tooltip_bitmap_byhandle(int width, int height, unsigned long bitmap) {
    guarded_void("workspace_set_tooltip_bitmap_byhandle", [&] {
        if (width > bounds::kMaxPixels || height > bounds::kMaxPixels)
            return bounds::refuse("workspace_set_tooltip_bitmap_byhandle", "недопустимый размер %dx%d", width, height);
        // The same size limit applies when the bitmap comes from a pixmap handle instead of a
        // pixel buffer.
        tooltip_set_bitmap_from_pixmap(width, height, bitmap);
    });
}

void workspace_update_tooltip_position(int dx, int dy) {
    guarded_void("workspace_update_tooltip_position", [&] {
        // Offsets within plus or minus kMaxOffset, inclusive, are accepted. A dx of kMaxOffset + 1
        // refuses the whole call, and the tooltip stays where it was.
        const auto too_far = [](int offset) { return offset < -bounds::kMaxOffset || offset > bounds::kMaxOffset; };
        if (too_far(dx) || too_far(dy))
            return bounds::refuse("workspace_update_tooltip_position", "недопустимое смещение (%d, %d)", dx, dy);
        tooltip_update_position(dx, dy);
    });
}

void workspace_tooltip_hide(void) {
    guarded_void("workspace_tooltip_hide", [] { tooltip_hide(); });
}

void workspace_set_cursor_handpoint(unsigned long cursor) {
    guarded_void("workspace_set_cursor_handpoint", [&] {
        // Stores the host's cursor handle on the workspace. With no workspace, the value is
        // dropped.
        if (WORKSPACE* ws = workspace()) ws->hand_cursor = cursor;
    });
}

}  // extern "C"
