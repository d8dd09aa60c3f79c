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
    TESS_EVENT_WARDROBE_CHANGED = 6,
    TESS_EVENT_DRAG_FEEDBACK = 7, /* a drag's refusal or outcome changed: scene_get_drag_refusal */
    /* A right click without movement in a scene: the element under the pointer is selected (the
     * selection cleared over nothing) and the host may show its context menu at the pointer. */
    TESS_EVENT_CONTEXT_MENU = 8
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
/* Sliding doors as they are built: a frame of aluminium profiles (two vertical handles, a top and
 * a bottom profile and a divider between panels) holding 1 to 6 infill panels stacked from the
 * top down. Doors are counted in the order of wardrobe_get_part. */
enum { TESS_INFILL_BOARD = 0, TESS_INFILL_MIRROR = 1, TESS_INFILL_GLASS = 2 };
/* tint: mirror 0 silver, 1 bronze, 2 graphite; glass 0 clear, 1 frosted, 2 back-painted (in colour) */
typedef struct tess_door_panel {
    double height;          /* on the door's face; the panels add up to the door's height */
    int halves;             /* 1: two vertical halves with a vertical divider in the middle */
    int infill;             /* TESS_INFILL_ */
    int tint;
    uint32_t colour;        /* 0x00RRGGBB: a board without texture; back-painted glass */
    tess_texture texture;   /* a board's texture (a handle this project gave out); 0 for a colour */
    double texture_scale;   /* repetitions per millimetre; 0 stretches the texture over the panel */
} tess_door_panel;
enum { TESS_PROFILE_SILVER = 0, TESS_PROFILE_CHAMPAGNE, TESS_PROFILE_BRONZE, TESS_PROFILE_BLACK, TESS_PROFILE_WHITE };
/* A door system: how the doors overlap, the visible sizes of its profiles and the deductions
 * from the door's size to each profile's cut length and each infill's cut size. Millimetres,
 * each finite and 0 to 1000. */
typedef struct tess_door_system {
    tess_char name[64];      /* NUL-terminated */
    double overlap;          /* neighbouring doors overlap (20 in the default system) */
    double handle_width;     /* visible width of a vertical handle profile */
    double top_height, bottom_height, divider_height;   /* visible heights of those profiles */
    double handle_cut;       /* handle profile length = door height - handle_cut */
    double rail_cut;         /* top and bottom profile length = door width - rail_cut */
    double divider_cut;      /* divider length = door width - divider_cut */
    double board_width, board_top, board_bottom, board_divider;  /* infill deductions, board */
    double glass_width, glass_top, glass_bottom, glass_divider;  /* infill deductions, 4 mm mirror/glass */
} tess_door_system;
TESSARINE_API int wardrobe_get_door_count(tess_project project);
/* The selected door's index; -1 without a selected door. */
TESSARINE_API int wardrobe_get_selected_door(tess_project project);
/* The selected door's selected panel (from the top); -1 for the whole door or no selected door. */
TESSARINE_API int wardrobe_get_selected_door_panel(tess_project project);
/* Writes up to max panels of the door and gives their count (1 to 6); 0 for no such door. A door
 * of one material gives one board panel of its height. */
TESSARINE_API int wardrobe_get_door_panels(tess_project project, int door, tess_door_panel* out, int max);
/* Replaces the door's panels in one undo step and gives 1. Refused (0): no such door, a count
 * outside 1 to 6, heights that are not finite and positive or do not add up to the door's height
 * within 0.01, an unknown infill or tint, a colour above 0xFFFFFF, an unknown texture or a scale
 * that is not finite and 0 or more. One board panel makes the door one of that material. */
TESSARINE_API int wardrobe_set_door_panels(tess_project project, int door, const tess_door_panel* panels, int count);
TESSARINE_API void wardrobe_get_door_system(tess_project project, tess_door_system* out);
/* Takes the system in one undo step and lays the doors out again with its overlap; 1 when taken,
 * 0 when refused (a number out of bounds, a name without its NUL). */
TESSARINE_API int wardrobe_set_door_system(tess_project project, const tess_door_system* system);
/* TESS_PROFILE_ code of the wardrobe's profiles; setting it is one undo step, other codes are refused. */
TESSARINE_API void wardrobe_set_profile_colour(tess_project project, int code);
TESSARINE_API int wardrobe_get_profile_colour(tess_project project);
/* Whether the selection could move to (x, y); 0 without a selection. Nothing changes. Positions
 * are finite and within 1 000 000 of the origin. */
TESSARINE_API int wardrobe_test_selection_move_to(tess_project project, double x, double y);
/* Moves the selection to (x, y); 1 when it moved. */
TESSARINE_API int wardrobe_selection_move_to(tess_project project, double x, double y);
/* Deletes the selected element with everything attached to it. */
TESSARINE_API void wardrobe_selection_delete(tess_project project);
/* Selects the element that wardrobe_get_part gives at index, as a click in a scene would (an
 * interior element or a door; the carcass walls and the boards after the elements are refused);
 * index -1 clears the selection. 1 when the selection is as asked; sends event 0. */
TESSARINE_API int wardrobe_select_part(tess_project project, int index);
/* Adds an element of the selected element's kind (shelf ... shoe holder) beside it where one fits,
 * nearest first (below or above; left or right for a partition or an upright rod), and selects it:
 * 1 when added; 0 without such a selection or without room. */
TESSARINE_API int wardrobe_selection_duplicate(tess_project project);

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

/* Selection marks drawn on screen (never in snapshots): the outline of the selected element's box
 * over the model, the pulsing tint of its box, or both. TESS_SELECTION_OUTLINE after creation;
 * the getter gives -1 for an unknown scene. */
enum { TESS_SELECTION_OUTLINE = 0, TESS_SELECTION_TINT = 1, TESS_SELECTION_OUTLINE_AND_TINT = 2 };
TESSARINE_API void scene_set_selection_style(tess_scene scene, int style);
TESSARINE_API int scene_get_selection_style(tess_scene scene);

/* Drag feedback. While an element is dragged, the scene shows a red box where it cannot go and
 * tells the host (TESS_EVENT_DRAG_FEEDBACK) whenever the reason or the outcome changes. */
enum {
    TESS_REFUSAL_NONE = 0,
    TESS_REFUSAL_NO_ROOM = 1,          /* another element, or too small a gap */
    TESS_REFUSAL_OUTSIDE_CARCASS = 2,  /* on a wall or beyond the walls */
    TESS_REFUSAL_OUTSIDE_WARDROBE = 3  /* the pointer is off the wardrobe */
};
enum {
    TESS_DRAG_GOING_ON = 0,   /* a drag is going on (or none was made yet) */
    TESS_DRAG_PLACED = 1,     /* the element was dropped where it fits */
    TESS_DRAG_NOT_ADDED = 2,  /* a new element was refused: nothing was added, no undo step */
    TESS_DRAG_PUT_BACK = 3,   /* an element was refused: it is back where it was, no undo step */
    TESS_DRAG_LAST_FIT = 4,   /* refused: the element stays where it last fitted */
    TESS_DRAG_REMOVED = 5,    /* an element was dropped off the wardrobe and deleted */
    TESS_DRAG_CANCELLED = 6   /* scene_cancel_drag or Escape: nothing added or moved, no undo step */
};
/* The refusal at the pointer during a drag, or the one the last drag ended with; outcome (may be
 * null) receives a TESS_DRAG_ code. TESS_REFUSAL_NONE for an unknown scene. */
TESSARINE_API int scene_get_drag_refusal(tess_scene scene, int* outcome);
/* Ends a drag in progress (an element, a new element or a material) as if it had not begun: the
 * undo state it recorded is dropped, a new element is not added, a moved one goes back, and no
 * undo step remains. 1 when a drag was going on. Escape in the scene does the same. */
TESSARINE_API int scene_cancel_drag(tess_scene scene);
/* What a drop the element does not fit at does: 0 (the default) adds or moves nothing
 * (TESS_DRAG_NOT_ADDED, TESS_DRAG_PUT_BACK); 1 leaves a free element where it last fitted during
 * the drag (TESS_DRAG_LAST_FIT) and a new element off the wardrobe is deleted at the release. */
TESSARINE_API void scene_set_keep_last_fit(tess_scene scene, int keep);
TESSARINE_API int scene_get_keep_last_fit(tess_scene scene);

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
