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

/* Settings: defaults for new wardrobes, no lock, no project. */
TESSARINE_API void settings_set_depth(double depth);
TESSARINE_API double settings_get_depth(void);
TESSARINE_API double settings_get_thickness_default(void);

#ifdef __cplusplus
}
#endif
#endif /* TESSARINE_H */
