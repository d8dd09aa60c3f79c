/* tessarine: the wardrobe engine's C interface.
 *
 * Every function is callable from C and C++. Strings are NUL-terminated UTF-16 (char16_t);
 * buffer sizes count char16_t units. Handles are 64-bit integers carrying an engine object's
 * address, 0 for none. Windows, cursors and pixmaps are X11 ids. Nothing here reports errors by
 * exception: a failing call returns the stated default and writes its reason to the engine log.
 */
#ifndef TESSARINE_H
#define TESSARINE_H

#include <stdint.h>
#ifdef __cplusplus
#include <cstddef>
typedef char16_t tess_char;
extern "C" {
#else
typedef uint_least16_t tess_char; /* what C11's char16_t is */
#endif

#if defined(TESSARINE_BUILDING)
#define TESSARINE_API __attribute__((visibility("default")))
#else
#define TESSARINE_API
#endif

typedef int64_t tess_project;  /* a project: wardrobe, undo history, textures */
typedef int64_t tess_scene;    /* a 3D view with its own window and render thread */
typedef int64_t tess_texture;  /* a texture binding: a texture and its two scales */

/* Event codes of the host notifications (second long of the client message). */
enum {
    TESS_EVENT_SELECTION_CHANGED = 0,
    TESS_EVENT_SNAPSHOT_RECORDED = 1,
    TESS_EVENT_NEW_ELEMENT_DRAGGED = 2,
    TESS_EVENT_NEW_ELEMENT_DROPPED = 3,
    TESS_EVENT_MATERIAL_DRAGGED = 4,
    TESS_EVENT_MATERIAL_DROPPED = 5,
    TESS_EVENT_WARDROBE_CHANGED = 6
};

/* Workspace: start-up, shutdown, projects, scenes, values.
 * workspace_initialize must come first; workspace_uninitialize destroys every project and scene. */
TESSARINE_API int workspace_initialize(void);
TESSARINE_API int workspace_uninitialize(void);
TESSARINE_API tess_project workspace_create_project(void);
/* Copies the named value ("core::creation", "core::log_path", "core::support_opengl_1_4",
 * names compared without case) into buffer, truncated to buffer_chars; 0 for an unknown name,
 * which leaves buffer untouched. */
TESSARINE_API int workspace_get_value(const tess_char* name, tess_char* buffer, int buffer_chars);
/* "multisample" or "fbo"; any other name gives 0. */
TESSARINE_API int workspace_is_feature_supported(const tess_char* name);

/* Project: notification target. The engine sends X11 client messages of type TESSARINE_NOTIFY to
 * window: data.l[0] = message, data.l[1] = event code, data.l[2] = 0. */
TESSARINE_API void project_set_notification_target(tess_project project, unsigned long window,
                                                   uint32_t message);

/* Textures. A texture handle is a binding: a texture registered in a project and its two scales
 * (repetitions per millimetre). Bindings from project_load_texture stay valid while the project
 * lives. The texture queries take no lock. */
/* Loads (or finds, by the exact path) the image of path's first path_chars characters into the
 * project's registry and returns a new binding with both scales set to scale; 0 when the image
 * cannot be read or decoded, which appends no binding. */
TESSARINE_API tess_texture project_load_texture(tess_project project, const tess_char* path, int path_chars,
                                                double scale);
/* 1 when texture is non-zero and refers to a texture, else 0. */
TESSARINE_API int texture_is_valid(tess_texture texture);
/* The texture's position in its project's registry; -1 for 0 or a binding without texture. */
TESSARINE_API int texture_get_id(tess_texture texture);
/* The binding's scales; for texture 0 nothing is written. */
TESSARINE_API void texture_get_scale(tess_texture texture, double* scale_x, double* scale_y);
/* The path below the program's directory for catalogue images, else the full path of the original
 * file, truncated to buffer_chars; an empty string for 0 or a binding without texture. */
TESSARINE_API void texture_get_filepath(tess_texture texture, tess_char* buffer, int buffer_chars);

/* Scenes. A scene is a 3D view in a child window of a host panel, with its own render thread.
 * A scene handle that is 0 or whose window thread has ended does nothing and returns the default
 * given below. */
/* Creates a scene whose window fills parent (an X window id) and returns at once; the window
 * exists once scene_is_initialized gives 1. */
TESSARINE_API tess_scene workspace_create_scene(unsigned long parent);
/* The scene's X window once the scene is initialised; 0 before, after its window is gone, and for an
 * unknown scene. */
TESSARINE_API unsigned long scene_get_hwnd(tess_scene scene);
/* 1 once the window and its OpenGL context are ready, else 0. */
TESSARINE_API int scene_is_initialized(tess_scene scene);
/* Resizes the scene window to its parent's size, or to width x height pixels (at least 1 x 1). */
TESSARINE_API void scene_resize(tess_scene scene);
TESSARINE_API void scene_resize_ex(tess_scene scene, int width, int height);
/* Shows or hides the two scroll bars; the scene applies it before its next message. */
TESSARINE_API void scene_show_scrollbars(tess_scene scene, int show);
/* Under the project lock enables or disables output with its 100 ms animation timer. */
TESSARINE_API void scene_output_enable(tess_scene scene, int enable);
/* Closes the scene window; its thread ends and deletes the scene, so the handle is dead after. */
TESSARINE_API void scene_destroy(tess_scene scene);

/* Tooltip: the picture window that follows the pointer during a drag started by the host. */
/* Sets the picture: width x height pixels of 32 bits (bytes blue, green, red, unused), rows
 * bottom-up; null pixels hide the tooltip. */
TESSARINE_API void workspace_set_tooltip_bitmap(int width, int height, const void* pixels);
/* The same from an X pixmap of depth 24 or 32; the caller keeps the pixmap. 0 hides. */
TESSARINE_API void workspace_set_tooltip_bitmap_byhandle(int width, int height, unsigned long bitmap);
/* Moves the tooltip to the pointer position plus (dx, dy), on top, shown, without focus. */
TESSARINE_API void workspace_update_tooltip_position(int dx, int dy);
TESSARINE_API void workspace_tooltip_hide(void);
/* The X cursor scenes show over a draggable element (0: none). */
TESSARINE_API void workspace_set_cursor_handpoint(unsigned long cursor);

/* Settings: defaults for new wardrobes, no lock, no project. */
TESSARINE_API void settings_set_depth(double depth);
TESSARINE_API double settings_get_depth(void);
TESSARINE_API double settings_get_thickness_default(void);

#ifdef __cplusplus
}
#endif
#endif /* TESSARINE_H */
