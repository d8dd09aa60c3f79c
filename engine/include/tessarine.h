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

/* Kind codes of the wardrobe elements (wardrobe_get_entities_count, wardrobe_get_selection_params,
 * project_create_user_object). */
enum {
    TESS_KIND_WALL_HORIZONTAL = 1, /* top and bottom of the carcass */
    TESS_KIND_WALL_VERTICAL = 2,   /* side walls */
    TESS_KIND_SHELF = 3,
    TESS_KIND_PARTITION = 4,       /* vertical shelf */
    TESS_KIND_ROD_HORIZONTAL = 5,  /* clothes rod hung between two vertical members */
    TESS_KIND_ROD_VERTICAL = 6,    /* rod standing between two horizontal members */
    TESS_KIND_DRAWER = 7,
    TESS_KIND_HANGER = 8,
    TESS_KIND_SHOE_HOLDER = 9,
    TESS_KIND_SIDE_SHELF_LEFT = 10,
    TESS_KIND_SIDE_SHELF_RIGHT = 11,
    TESS_KIND_DOOR = 12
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

/* Project and wardrobe. Every function taking a project does nothing for project 0 and returns
 * the default named (0 unless stated). Lengths are millimetres; colours in are 0x00RRGGBB,
 * colours out 0x00RRGGBB (0xAARRGGBB for the selection). An edit records an undo state while
 * snapshots are enabled and then sends event 1 to the notification target.
 * Numbers are checked against the bounds stated with each function; lengths must be finite,
 * greater than 0 and at most 100 000. A call the engine refuses (an argument out of bounds, an
 * unknown texture handle, a scene of another project) changes nothing, records no undo state,
 * sends no notification and writes one line saying why to the engine log. */
/* Empties the history and rebuilds the carcass at the default size; textures stay registered. */
TESSARINE_API void project_reset(tess_project project);
/* Writes the project file; a file that cannot be written completely is left as it was. */
TESSARINE_API void project_save_wardrobe(tess_project project, const tess_char* path);
/* Reads a project file into a new history of one state; a file that cannot be read or is not a
 * project leaves the project as it was. */
TESSARINE_API void project_load_wardrobe(tess_project project, const tess_char* path);
/* project_load_wardrobe that says how it went: 1 when the file was read, 0 when it was refused
 * (the project then stays as it was, and no texture of the file stays registered). */
TESSARINE_API int project_try_load_wardrobe(tess_project project, const tess_char* path);
/* Writes a COLLADA 1.4.1 document and copies the texture images it uses into its folder. */
TESSARINE_API void project_collada_export(tess_project project, const tess_char* path);
/* Writes a binary glTF 2.0 file (.glb) holding the meshes, materials and texture images: metres,
 * +Y up, the front facing +Z, the carcass's bottom centre at the origin, doors included. The file
 * is replaced whole or not at all: a failure is logged, creates no file and leaves an existing
 * one as it was. */
TESSARINE_API void project_gltf_export(tess_project project, const tess_char* path);
TESSARINE_API void project_undo(tess_project project);
TESSARINE_API void project_redo(tess_project project);
/* 1 when an undo (redo) step is possible; no lock is taken. */
TESSARINE_API int project_can_undo(tess_project project);
TESSARINE_API int project_can_redo(tess_project project);
/* Whether edits record undo states (1 after creation); no lock is taken. */
TESSARINE_API void project_enable_snapshots(tess_project project, int enable);
/* Records an undo state now (when enabled) and sends event 1. */
TESSARINE_API void project_make_snapshot(tess_project project);
/* "wardrobe::leftside_width" or "wardrobe::rightside_width" (0 without that section) into out;
 * 0 for any other name, which leaves out untouched. */
TESSARINE_API int project_get_value_double(tess_project project, const tess_char* name, double* out);
/* Clears the selection and creates an element of the kind code (3 shelf ... 9 shoe holder) for the
 * scene to drag in. Refused for another kind and for a scene that does not show the project. */
TESSARINE_API void project_create_user_object(tess_project project, tess_scene scene, int kind);

/* The carcass: width, height and wall thickness (the depth is settings_get_depth()); elements
 * that no longer fit are removed. Three lengths, with two walls narrower than the width and
 * lower than the height (2 x thickness < width, height). */
TESSARINE_API void wardrobe_resize(tess_project project, double width, double height, double thickness);
/* The current carcass size; no lock is taken; nothing is written for project 0. */
TESSARINE_API void wardrobe_get_size(tess_project project, double* width, double* height, double* depth,
                                     double* thickness);
/* Open side sections: creating replaces an existing one in one undo step; update and remove do
 * nothing without the section. Width and shelf thickness are lengths; 0 to 500 shelves, as many
 * as fit: (shelf_count + 2) x shelf_thickness at most the carcass height. */
TESSARINE_API void wardrobe_create_leftside_ext(tess_project project, int shelf_count, double width,
                                                double shelf_thickness);
TESSARINE_API void wardrobe_update_leftside_ext(tess_project project, double width, double shelf_thickness);
TESSARINE_API void wardrobe_remove_leftside_ext(tess_project project);
TESSARINE_API int wardrobe_is_leftside_ext_exist(tess_project project);
TESSARINE_API void wardrobe_create_rightside_ext(tess_project project, int shelf_count, double width,
                                                 double shelf_thickness);
TESSARINE_API void wardrobe_update_rightside_ext(tess_project project, double width, double shelf_thickness);
TESSARINE_API void wardrobe_remove_rightside_ext(tess_project project);
TESSARINE_API int wardrobe_is_rightside_ext_exist(tess_project project);
/* Lays out count_a + count_b sliding doors: 0 to 50 on each rail; a total of 0 changes nothing. */
TESSARINE_API void wardrobe_create_doors(tess_project project, int count_a, int count_b);
TESSARINE_API void wardrobe_remove_doors(tess_project project);
/* Materials of the body, the back wall and the selected door (only while a door is selected). The
 * texture is a handle this project gave out; the scale is finite and 0 or more (for a door, 0
 * stretches the texture over it once). */
TESSARINE_API void wardrobe_set_texture(tess_project project, tess_texture texture, double scale);
TESSARINE_API void wardrobe_set_color(tess_project project, uint32_t colour);
TESSARINE_API void wardrobe_set_texture_bg(tess_project project, tess_texture texture, double scale);
TESSARINE_API void wardrobe_set_color_bg(tess_project project, uint32_t colour);
TESSARINE_API void wardrobe_set_selected_door_texture(tess_project project, tess_texture texture, double scale);
TESSARINE_API void wardrobe_set_selected_door_color(tess_project project, uint32_t colour);
/* The wardrobe's body and back-wall bindings and colours: the handles carry the bindings' values
 * at the time of the call and keep them when the wardrobe changes later; asking again for the
 * same values gives the same handle. */
TESSARINE_API void wardrobe_get_params(tess_project project, tess_texture* texture, uint32_t* colour,
                                       tess_texture* texture_bg, uint32_t* colour_bg);
/* 1 and the selected element's position, size, kind code, texture (0 when none; a handle as from
 * wardrobe_get_params, valid after the element is gone) and colour; 0 without a selection,
 * writing nothing. */
TESSARINE_API int wardrobe_get_selection_params(tess_project project, double* x, double* y, double* width,
                                                double* height, int* kind, tess_texture* texture,
                                                uint32_t* colour);
/* The number of elements of a kind code. */
TESSARINE_API int wardrobe_get_entities_count(tess_project project, int kind);
/* Parts for a list of what to cut: the wardrobe's elements in their list order (the four carcass
 * walls first: top, left, right, bottom), then the carcass back panel, then the back board of each
 * existing side section. The kinds of those last ones, which are no elements: */
enum {
    TESS_PART_BACK_PANEL = 100,
    TESS_PART_SECTION_BOARD_LEFT = 101,
    TESS_PART_SECTION_BOARD_RIGHT = 102
};
/* One part. The box is the space the part takes, in millimetres: x, y its left and bottom edge
 * in the front plane (origin at the centre of the carcass front), z its front face (0 or
 * negative; the interior lies behind), width, height and depth its extents along x, y and -z.
 * A top or bottom wall spans the side sections too. */
typedef struct tess_part {
    int kind;             /* TESS_KIND_ or TESS_PART_ code */
    int rail;             /* doors: 0 the front rail, 1 the rear one; 0 for other parts */
    double x, y, z;
    double width, height, depth;
    double thickness;     /* boards: the board (a door: its frame; a drawer: its box boards); rods:
                             the diameter; 0 for library models (hangers, shoe holders) */
    uint32_t colour;      /* 0x00RRGGBB */
    tess_texture texture; /* a handle as from wardrobe_get_params; 0 for a plain colour */
    tess_char name[64];   /* the element's name, truncated and NUL-terminated */
} tess_part;
/* The number of parts. */
TESSARINE_API int wardrobe_get_parts_count(tess_project project);
/* Fills part with the part at index (0 to count - 1) and gives 1; an index out of range or a null
 * part is refused, giving 0 and writing nothing. */
TESSARINE_API int wardrobe_get_part(tess_project project, int index, tess_part* part);
/* Whether the selection could move to (x, y); 0 without a selection. Nothing changes. Positions
 * are finite and within 1 000 000 of the origin. */
TESSARINE_API int wardrobe_test_selection_move_to(tess_project project, double x, double y);
/* Moves the selection to (x, y); 1 when it moved. */
TESSARINE_API int wardrobe_selection_move_to(tess_project project, double x, double y);
/* Deletes the selected element with everything attached to it. */
TESSARINE_API void wardrobe_selection_delete(tess_project project);

/* Textures. A texture handle is a binding: a texture registered in a project and its two scales
 * (repetitions per millimetre). Every handle the engine gives out (project_load_texture,
 * wardrobe_get_params, wardrobe_get_selection_params) stays valid, with its values, while its
 * project lives; any other number is unknown: the queries give their defaults for it and the
 * material edits refuse it. The texture queries take no project lock. */
/* Loads (or finds, by the exact path) the image of path's first path_chars characters into the
 * project's registry and returns a new binding with both scales set to scale (finite, 0 or
 * more); 0 when the image cannot be read or decoded, which appends no binding. */
TESSARINE_API tess_texture project_load_texture(tess_project project, const tess_char* path, int path_chars,
                                                double scale);
/* 1 when texture is a known handle that refers to a texture, else 0. */
TESSARINE_API int texture_is_valid(tess_texture texture);
/* The texture's position in its project's registry; -1 for 0 or a binding without texture. */
TESSARINE_API int texture_get_id(tess_texture texture);
/* The binding's scales; for texture 0 or an unknown handle nothing is written. */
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
/* Resizes the scene window to its parent's size, or to width x height pixels (at least 1 x 1,
 * refused above 16384). */
TESSARINE_API void scene_resize(tess_scene scene);
TESSARINE_API void scene_resize_ex(tess_scene scene, int width, int height);
/* Shows or hides the two scroll bars; the scene applies it before its next message. */
TESSARINE_API void scene_show_scrollbars(tess_scene scene, int show);
/* Under the project lock enables or disables output with its 100 ms animation timer. */
TESSARINE_API void scene_output_enable(tess_scene scene, int enable);
/* Closes the scene window; its thread ends and deletes the scene, so the handle is dead after. */
TESSARINE_API void scene_destroy(tess_scene scene);

/* View modes, camera modes and dimension units of a scene. */
enum {
    TESS_VIEW_WIREFRAME = 0,        /* lines only, in the sketch colour */
    TESS_VIEW_SKETCH = 1,           /* lit sketch colour with black edges, no textures */
    TESS_VIEW_SKETCH_WIREFRAME = 2, /* as 1, translucent */
    TESS_VIEW_MATERIALS = 3         /* lit colours and textures */
};
enum { TESS_CAMERA_FREE = 0, TESS_CAMERA_ORTHOGRAPHIC = 1 };
enum { TESS_UNIT_MILLIMETRES = 0, TESS_UNIT_CENTIMETRES = 1, TESS_UNIT_INCHES = 2 };

/* Shows project in the scene (0: nothing) and fits the scene bounds to its wardrobe. */
TESSARINE_API void scene_set_project(tess_scene scene, tess_project project);
/* Whether doors are drawn (1 after creation). */
TESSARINE_API void scene_show_doors(tess_scene scene, int show);
/* A TESS_VIEW_ mode (1 after creation); the getter gives -1 for an unknown scene. */
TESSARINE_API void scene_set_viewmode(tess_scene scene, int mode);
TESSARINE_API int scene_get_viewmode(tess_scene scene);
/* TESS_CAMERA_FREE, or any other value for the orthographic camera; a switch resets the camera. */
TESSARINE_API void scene_set_cameramode(tess_scene scene, int mode);
/* The camera back at its start, fitted to the wardrobe. */
TESSARINE_API void scene_camera_reset(tess_scene scene);
/* Directions of scene_set_view_preset. */
enum { TESS_VIEW_PRESET_FRONT = 0, TESS_VIEW_PRESET_TOP = 1, TESS_VIEW_PRESET_THREE_QUARTER = 2 };
/* The pan cleared and the whole wardrobe (with the margin of the scene bounds) inside the picture,
 * seen from the camera's current direction. The scene's Home key does the same. */
TESSARINE_API void scene_fit_view(tess_scene scene);
/* Turns the camera to a TESS_VIEW_PRESET_ and fits the wardrobe as scene_fit_view; the top and
 * three-quarter views switch the scene to the free camera. Keys 1, 7 and 3 do the same. Returns 1,
 * or 0 (nothing changed) for an unknown preset or scene. */
TESSARINE_API int scene_set_view_preset(tess_scene scene, int preset);
/* Dimension lines shown (1 after creation); the getter gives 0 for an unknown scene. */
TESSARINE_API void scene_set_dim_visible(tess_scene scene, int visible);
TESSARINE_API int scene_get_dim_visible(tess_scene scene);
/* A TESS_UNIT_ of the dimension labels (0 after creation; taken modulo 3); the getter gives -1
 * for an unknown scene. */
TESSARINE_API void scene_set_measure_unit(tess_scene scene, int unit);
TESSARINE_API int scene_get_measure_unit(tess_scene scene);
/* Whether the pointer may edit the wardrobe (1 after creation). */
TESSARINE_API void scene_editor_enable(tess_scene scene, int enable);
/* Puts the named library model into the scene's preview (not drawn). */
TESSARINE_API void scene_load_model_demo(tess_scene scene, const tess_char* name);
/* Starts dragging a material into the scene: the next pointer movement carries it and a release
 * over an element applies it. A texture of another project carries no texture; the scale is
 * finite and 0 or more. */
TESSARINE_API void scene_start_dragdrop_texture(tess_scene scene, tess_texture texture, double scale);
TESSARINE_API void scene_start_dragdrop_color(tess_scene scene, uint32_t colour);

/* Snapshots. A request returns an eventfd (-1 for an unknown scene) that becomes readable when
 * the picture is ready or the request is abandoned; a blocking read() waits for it and resets it.
 * Then scene_acquire_shot_data gives the picture: width x height pixels of 4 bytes (red, green,
 * blue, alpha; blue first with swap_red_blue, exchanged in place), rows from the bottom up. It
 * stays the scene's until scene_release_shot_data or the next snapshot; null and 0 x 0 without
 * one. */
TESSARINE_API int scene_take_shot(tess_scene scene);  /* the window's size */
/* width or height 0 or less: the window's size; refused (-1) above 16384. */
TESSARINE_API int scene_take_shot_ex(tess_scene scene, int width, int height);
TESSARINE_API const void* scene_acquire_shot_data(tess_scene scene, int* width, int* height, int swap_red_blue);
TESSARINE_API void scene_release_shot_data(tess_scene scene);
/* 1: snapshots are drawn on white, with the dimension lines in the inverse of their colours, so
 * that they read on paper; 0 (the default): on the scene's own background. The scene on screen
 * does not change. */
TESSARINE_API void scene_set_shot_white_background(tess_scene scene, int white);
TESSARINE_API int scene_get_shot_white_background(tess_scene scene);

/* Tooltip: the picture window that follows the pointer during a drag started by the host. */
/* Sets the picture: width x height pixels of 32 bits (bytes blue, green, red, unused), rows
 * bottom-up; null pixels hide the tooltip. Refused above 16384 pixels either way. */
TESSARINE_API void workspace_set_tooltip_bitmap(int width, int height, const void* pixels);
/* The same from an X pixmap of depth 24 or 32; the caller keeps the pixmap. 0 hides. */
TESSARINE_API void workspace_set_tooltip_bitmap_byhandle(int width, int height, unsigned long bitmap);
/* Moves the tooltip to the pointer position plus (dx, dy), on top, shown, without focus; offsets
 * beyond +-32767 are refused. */
TESSARINE_API void workspace_update_tooltip_position(int dx, int dy);
TESSARINE_API void workspace_tooltip_hide(void);
/* The X cursor scenes show over a draggable element (0: none). */
TESSARINE_API void workspace_set_cursor_handpoint(unsigned long cursor);

/* Settings: defaults for new wardrobes, no lock, no project. */
TESSARINE_API void settings_set_depth(double depth);  /* a length */
TESSARINE_API double settings_get_depth(void);
TESSARINE_API double settings_get_thickness_default(void);

#ifdef __cplusplus
}
#endif
#endif /* TESSARINE_H */
