// SCENE_INTERACTION: the pointer and keyboard editing of one scene: highlighting the element under
// the pointer, selecting with the left button, dragging elements over the wardrobe's front plane
// and side faces, the drags the host starts (a colour or a texture onto a door, a brand-new
// element into the wardrobe), deleting, undo and redo, and moving the selection with the arrow
// keys. The scene calls it from its window thread with the project lock held; the drag-starting
// calls come from the host thread, also with the lock held.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/box.h"
#include "model/drag.h"
#include "win/camera.h"

namespace tess {

class ENTITY;
class PROJECT;
class WARDROBE;
struct TEXTURE_BINDING;

// The nearest element whose box the ray meets (doors only when `with_doors`), or none. The box is
// the element's front-plane rectangle between its front z and front z - depth (millimetres, world).
ENTITY* pick_element(const WARDROBE& wardrobe, const PICK_RAY& ray, bool with_doors);
// The ray parameter where it enters the box, or none when it misses it.
std::optional<double> ray_box_entry(const PICK_RAY& ray, const Box& front, double z_back, double z_front);

// Which plane a drag point lies in.
enum HitPlane : int { PLANE_ANY = 0, PLANE_FRONT = 1, PLANE_LEFT_FACE = 2, PLANE_RIGHT_FACE = 3 };

// Where the ray meets the wardrobe's drag planes: the front plane across the carcass and both
// side sections, then the outer faces of the side sections. `plane` selects which are tried
// (PLANE_ANY: all) and says which one was hit. Millimetres in the front plane.
struct PlaneHit {
    HitPlane plane = PLANE_ANY;
    double x = 0, y = 0;
};
std::optional<PlaneHit> hit_drag_planes(const WARDROBE& wardrobe, const PICK_RAY& ray, HitPlane selector);

// Drags the host starts on a scene.
enum DropKind : int { DROP_NONE = 0, DROP_COLOUR = 1, DROP_TEXTURE = 2, DROP_NEW_ELEMENT = 3 };

// What the interaction asks of its window (window thread).
class INTERACTION_WINDOW {
public:
    virtual ~INTERACTION_WINDOW() = default;
    // The pick ray at a window point (client pixels, y down).
    virtual PICK_RAY ray_at(int x, int y) const = 0;
    virtual bool left_button_held() const = 0;
    // X server time of the event being handled, milliseconds.
    virtual unsigned long event_time() const = 0;
    virtual void take_focus() = 0;
    virtual void capture_pointer() = 0;
    virtual void release_pointer() = 0;
    virtual unsigned long cursor() const = 0;
    virtual void set_cursor(unsigned long cursor) = 0;
    // The cursor the host gave for dragging elements (0: none).
    virtual unsigned long drag_cursor() const = 0;
};

class SCENE_INTERACTION {
public:
    SCENE_INTERACTION();
    ~SCENE_INTERACTION();
    SCENE_INTERACTION(const SCENE_INTERACTION&) = delete;
    SCENE_INTERACTION& operator=(const SCENE_INTERACTION&) = delete;

    // ---- Host thread, the project lock held. The window takes the pointer before its next
    // message (see before_message).
    // Colour: red in the low byte, then green, then blue.
    void start_colour_drop(uint32_t colour);
    // scale 0 stretches the texture over the door once.
    void start_texture_drop(const TEXTURE_BINDING* binding, double scale);
    // The element stays here, outside the wardrobe, until a drag step inserts it.
    void start_new_element_drag(std::unique_ptr<ENTITY> element);

    // ---- Window thread, the project lock held.
    // Before every message: a drag the host started takes the pointer.
    void before_message(INTERACTION_WINDOW& window);
    // A pointer move with the left button: drags or, during a colour or texture drag, tells the
    // host. False when the move is fully handled; true when the caller goes on to the camera drag
    // or the highlight.
    bool pointer_moved(PROJECT* project, INTERACTION_WINDOW& window, int x, int y);
    // The element under the pointer becomes the wardrobe's highlight (none when nothing is hit).
    void highlight_at(PROJECT& project, const PICK_RAY& ray, bool show_doors);
    // Selects the highlighted user element (with the editor disabled only a door) or none.
    void left_pressed(PROJECT* project, INTERACTION_WINDOW& window, bool editor_enabled);
    // Ends a drag: applies a host drop, deletes a dragged element left outside the wardrobe.
    void left_released(PROJECT* project, INTERACTION_WINDOW& window);
    // Delete, Z, Y, Escape (clears the selection; a drag in progress is ended by cancel_drag
    // instead) and the arrow keys, which move the selection by step millimetres (X key symbols);
    // true when the key was handled.
    bool key_pressed(PROJECT& project, unsigned long keysym, double step);
    // Ends a drag in progress as if it had not begun (see scene_cancel_drag): Escape during a
    // drag, or the host's request. False without one.
    bool cancel_drag(PROJECT* project, INTERACTION_WINDOW& window);
    // Host thread, lock held: a cancel for the window thread to carry out before its next message.
    // Whether a drag was going on.
    bool request_cancel();
    // Window thread, before a message: carries out a cancel the host asked for.
    void apply_cancel_request(PROJECT* project, INTERACTION_WINDOW& window);
    bool drag_in_progress() const { return capturing_ || drop_kind_ != DROP_NONE; }
    // The project recorded an undo state or went to another one: unless this object recorded it,
    // the run of arrow-key moves ends.
    void wardrobe_replaced();
    // Any other action of the user ends a run of arrow-key moves.
    void end_key_run() { run_element_ = nullptr; }

    bool capturing() const { return capturing_; }

    // Drag feedback (any thread): the refusal at the pointer, or the one the last drag ended with,
    // and how the last drag ended (TESS_DRAG_ codes).
    int refusal() const { return refusal_; }
    int outcome() const { return outcome_; }
    // Lock held: where the dragged element would have stood when it was refused (front plane).
    const std::optional<Box>& ghost() const { return ghost_; }
    // A refused free element stays where it last fitted (the old rule) rather than being taken out.
    void set_keep_last_fit(bool keep) { keep_last_fit_ = keep; }
    bool keep_last_fit() const { return keep_last_fit_; }

private:
    bool delete_selection(PROJECT& project);
    bool move_selection(PROJECT& project, double dx, double dy);
    // Records an undo state and tells the host (TESS_EVENT_SNAPSHOT_RECORDED) when the project takes it.
    bool record_snapshot(PROJECT& project);

    // Capture mode: the element follows the pointer.
    void start_capture(PROJECT& project, INTERACTION_WINDOW& window, int x, int y);
    void drag_captured(PROJECT& project, INTERACTION_WINDOW& window, int x, int y);
    void end_capture(PROJECT& project);
    // The dragged element is still ours or the current wardrobe's (the host may have deleted it
    // or gone to another undo state meanwhile).
    bool dragged_element_alive(const WARDROBE& wardrobe) const;
    void finish_drop(PROJECT& project);
    // Gives the dragged element back its place before the drag (dropping the undo state the drag
    // recorded); a new element is not added. Ends capture mode.
    void undo_drag(PROJECT& project);
    // Sets the feedback and tells the host when it changed.
    void set_feedback(PROJECT& project, int refusal, int outcome, std::optional<Box> ghost);

    // The element the current run of arrow-key moves applies to (in the wardrobe current after the
    // run's undo state was recorded); none when no run is going on.
    const ENTITY* run_element_ = nullptr;
    const WARDROBE* run_wardrobe_ = nullptr;
    bool recording_ = false;  // this object is recording an undo state right now

    // The left button went down in the window, or a host drag took the pointer.
    bool left_down_ = false;
    unsigned long press_time_ = 0;  // X server time of the last left press, milliseconds

    // Host drags.
    int drop_kind_ = DROP_NONE;
    bool drop_captured_ = false;
    uint32_t drop_colour_ = 0;
    const TEXTURE_BINDING* drop_texture_ = nullptr;
    double drop_scale_ = 0;
    std::unique_ptr<ENTITY> new_element_;
    unsigned long saved_cursor_ = 0;

    // Capture mode.
    bool capturing_ = false;
    DraggedElement dragged_;
    double last_x_ = 0, last_y_ = 0;  // the last accepted point, front plane

    // The ray of the last highlight: a click or a drop on a door finds the panel under it.
    std::optional<PICK_RAY> last_ray_;
    // What undoing the drag needs: the undo state it recorded (the wardrobe current after it), or,
    // without one, where the element stood; whether the element is a new one.
    const WARDROBE* drag_state_ = nullptr;
    Box start_bounds_;
    Vec3 start_position_;
    bool dragging_new_ = false;
    bool keep_last_fit_ = false;
    bool cancel_requested_ = false;

    std::atomic<int> refusal_{0};
    std::atomic<int> outcome_{0};
    std::optional<Box> ghost_;
};

}  // namespace tess
