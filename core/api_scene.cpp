// The exported scene calls of the window subsystem and the workspace's tooltip and cursor calls.
// A scene handle the workspace does not know (0, or a scene whose window thread has ended) does
// nothing and gives the stated default.
#define TESSARINE_BUILDING 1
#include "tessarine.h"

#include <memory>

#include "core/api_support.h"
#include "core/log.h"
#include "core/traced_lock.h"
#include "core/workspace.h"
#include "win/tooltip.h"
#include "win/window.h"

using namespace tess;

namespace {

tess_scene from_scene(WINDOW* scene) { return to_handle(scene); }

// The scene behind a handle, kept alive for the duration of the call; null when unknown.
std::shared_ptr<WINDOW> to_scene(tess_scene handle) {
    WORKSPACE* ws = workspace();
    if (!ws || !handle) return nullptr;
    return ws->find_scene(from_handle<const WINDOW>(handle));
}

}  // namespace

extern "C" {

tess_scene workspace_create_scene(unsigned long parent) {
    return guarded("workspace_create_scene", tess_scene{0}, [&] {
        WORKSPACE* ws = workspace();
        return ws ? from_scene(ws->create_scene(parent)) : tess_scene{0};
    });
}

unsigned long scene_get_hwnd(tess_scene scene) {
    return guarded("scene_get_hwnd", 0UL, [&] {
        // The host sees the window once the scene is ready for it.
        const auto s = to_scene(scene);
        return s && s->is_initialized() ? s->hwnd() : 0UL;
    });
}

int scene_is_initialized(tess_scene scene) {
    return guarded("scene_is_initialized", 0, [&] {
        const auto s = to_scene(scene);
        return s && s->is_initialized() ? 1 : 0;
    });
}

void scene_resize(tess_scene scene) {
    guarded_void("scene_resize", [&] {
        if (const auto s = to_scene(scene)) s->resize_to_parent();
    });
}

void scene_resize_ex(tess_scene scene, int width, int height) {
    guarded_void("scene_resize_ex", [&] {
        if (const auto s = to_scene(scene)) s->resize(width, height);
    });
}

void scene_show_scrollbars(tess_scene scene, int show) {
    guarded_void("scene_show_scrollbars", [&] {
        if (const auto s = to_scene(scene)) s->show_scrollbars(show != 0);
    });
}

void scene_output_enable(tess_scene scene, int enable) {
    guarded_void("scene_output_enable", [&] {
        const auto s = to_scene(scene);
        if (!s) return;
        WindowLockScope lock(*s, kSourceApi, __LINE__);
        s->set_output(enable != 0);
        s->enable_timer(enable != 0);
    });
}

void scene_destroy(tess_scene scene) {
    guarded_void("scene_destroy", [&] {
        if (const auto s = to_scene(scene)) s->request_destroy();
    });
}

void workspace_set_tooltip_bitmap(int width, int height, const void* pixels) {
    guarded_void("workspace_set_tooltip_bitmap", [&] { tooltip_set_bitmap(width, height, pixels); });
}

void workspace_set_tooltip_bitmap_byhandle(int width, int height, unsigned long bitmap) {
    guarded_void("workspace_set_tooltip_bitmap_byhandle",
                 [&] { tooltip_set_bitmap_from_pixmap(width, height, bitmap); });
}

void workspace_update_tooltip_position(int dx, int dy) {
    guarded_void("workspace_update_tooltip_position", [&] { tooltip_update_position(dx, dy); });
}

void workspace_tooltip_hide(void) {
    guarded_void("workspace_tooltip_hide", [] { tooltip_hide(); });
}

void workspace_set_cursor_handpoint(unsigned long cursor) {
    guarded_void("workspace_set_cursor_handpoint", [&] {
        if (WORKSPACE* ws = workspace()) ws->hand_cursor = cursor;
    });
}

}  // extern "C"
