// SCENEVIEW: the engine window that shows one project's wardrobe. It owns the camera with its two
// controllers, the six dimension lines, the diagnostic frame of the scene bounds, the preview of a
// library model and the snapshot state, and draws the wardrobe in one of four view modes.
//
// Threads: the virtual operations run on the window thread under the window's lock (the project's
// lock); the host-thread operations below say which of them the caller must hold the lock for.
// Sections of sceneview.cpp: construction and host operations, OpenGL set-up and drawing, camera
// and scroll-bar panning, frames, view refresh, snapshots, interaction.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "geometry/gmodel.h"
#include "geometry/shapes.h"
#include "model/wardrobe_dimensions.h"
#include "win/camera.h"
#include "win/controller_freecam.h"
#include "win/controller_orthocam.h"
#include "win/fbo.h"
#include "win/scene_interaction.h"
#include "win/window.h"
#include "tessarine.h"

namespace tess {

class FONT;
class WARDROBE;

// View modes and length units of the dimension labels.
enum ViewMode : int { VIEW_WIREFRAME = 0, VIEW_SKETCH = 1, VIEW_SKETCH_WIREFRAME = 2, VIEW_MATERIALS = 3 };
enum MeasureUnit : int { UNIT_MILLIMETRES = 0, UNIT_CENTIMETRES = 1, UNIT_INCHES = 2 };
enum CameraMode : int { CAMERA_FREE = 0, CAMERA_ORTHOGRAPHIC = 1 };
// Directions set_view_preset turns the camera to.
enum ViewPreset : int { VIEW_PRESET_FRONT = 0, VIEW_PRESET_TOP = 1, VIEW_PRESET_THREE_QUARTER = 2 };

// The bounds a scene fits its camera to: the carcass with both side sections and 300 mm around,
// from 50 mm behind the back to the door plane (millimetres).
Bounds scene_bounds(double width, double height, double depth, double left_width, double right_width);
// RGBA of the selection box at an animation tick: pulses between red-green mixes.
Rgba selection_pulse_color(int tick);

class SCENEVIEW : public WINDOW, private INTERACTION_WINDOW {
public:
    explicit SCENEVIEW(SCENE_OWNER& owner);
    ~SCENEVIEW() override;

    // ---- Virtual operations (window thread unless stated).
    // Host thread, lock held: enabling output also asks for the dimension lines to be rebuilt.
    void set_output(bool enabled) override;
    void init_gl() override;
    void apply_viewport() override;
    void draw(bool interactive) override;
    void before_message() override;
    // The camera covers the client area, less the scroll-bar strips while they are shown.
    void resized(int width, int height) override;
    // Highlighting, selection and the editing keys (see SCENE_INTERACTION); Home fits the view,
    // 1, 7 and 3 (also on the keypad) turn it to the front, top and three-quarter directions.
    void mouse_move(int x, int y) override;
    void pointer_left() override;
    void left_down(int x, int y) override;
    void left_up(int x, int y) override;
    void right_down(int x, int y) override;
    void right_up(int x, int y) override;
    void right_double(int x, int y) override;
    // A right click that did not move the pointer selects what is under it and asks the host for
    // its context menu (a right drag turns the camera instead).
    void context_click(int x, int y);
    // A middle-button drag pans the view: the picture follows the pointer.
    void middle_down(int x, int y) override;
    void middle_up(int x, int y) override;
    void wheel(int delta, int x, int y) override;
    bool key_down(unsigned long key) override;
    // The pan follows the scroll bars.
    void scrolled(bool horizontal, bool vertical) override;
    // A snapshot request left pending is signalled, so that no host waits for it forever.
    void thread_ended() override;
    void take_snapshot() override;
    // Project lock held: hints 0-5 recompute the scene bounds; hints 5 and 6 (undo or redo, an undo
    // state recorded) end a run of arrow-key moves unless the scene itself recorded the state.
    void refit_view(int hint) override;
    // True when the picture's inputs changed since the last frame shown (see picture_key) or a
    // frame was asked for (invalidate).
    bool frame_wanted() override;

    // ---- Host thread.
    // Shows a project (null: none) and fits the scene bounds to it; takes the locks itself.
    void attach_project(PROJECT* shown);
    // Plain stores, picked up by the next frame.
    void set_view_mode(int mode) {
        view_mode_ = mode;
        request_check();
    }
    int view_mode() const { return view_mode_; }
    void set_show_doors(bool show) {
        show_doors_ = show;
        request_check();
    }
    bool show_doors() const { return show_doors_; }
    int dim_visible() const { return dim_visible_; }
    bool shot_white_background() const { return shot_white_background_; }
    void set_shot_white_background(bool white) { shot_white_background_ = white; }
    int measure_unit() const { return measure_unit_; }
    bool editor_enabled() const { return editor_enabled_; }
    // TESS_SELECTION_ styles; other values are ignored.
    void set_selection_style(int style) {
        if (style < TESS_SELECTION_OUTLINE || style > TESS_SELECTION_OUTLINE_AND_TINT) return;
        selection_style_ = style;
        request_check();
    }
    int selection_style() const { return selection_style_; }
    // The lock held: drag feedback and cancelling (see SCENE_INTERACTION).
    int drag_refusal(int* outcome) const {
        if (outcome) *outcome = interaction_.outcome();
        return interaction_.refusal();
    }
    // The window thread carries the cancel out before its next message (the caller posts a
    // wake-up); whether a drag was going on.
    bool request_cancel_drag() { return interaction_.request_cancel(); }
    // Where the dragged element was last refused (front plane), while it is.
    std::optional<Box> drag_ghost() const { return interaction_.ghost(); }
    void set_keep_last_fit(bool keep) { interaction_.set_keep_last_fit(keep); }
    bool keep_last_fit() const { return interaction_.keep_last_fit(); }
    // The lock held: these mark the dimension lines for rebuilding.
    void set_dim_visible(bool visible);
    void set_measure_unit(int unit);
    void set_editor_enabled(bool enabled) { editor_enabled_ = enabled; }
    // The lock held: 0 the free camera, anything else the orthographic one; a switch resets the
    // camera. Waits for OpenGL.
    void select_camera_mode(int mode);
    // The lock held: back to the controller's start, fitted to the scene bounds.
    void reset_camera();
    // The lock held: the pan cleared and the whole scene bounds inside the picture from the
    // camera's current direction.
    void fit_view();
    // The lock held: the camera turned to a ViewPreset and fitted; the top and three-quarter
    // directions take the free camera. False (nothing changed) for an unknown preset.
    bool set_view_preset(int preset);
    // The lock held: drags the host starts; the window takes the pointer before its next message
    // (the caller posts a wake-up).
    void start_colour_drop(uint32_t colour) { interaction_.start_colour_drop(colour); }
    void start_texture_drop(const TEXTURE_BINDING* binding, double scale) {
        interaction_.start_texture_drop(binding, scale);
    }
    void start_new_element_drag(std::unique_ptr<ENTITY> element) {
        interaction_.start_new_element_drag(std::move(element));
    }
    // The lock held: the named library model goes into the (never drawn) preview nodes.
    void load_model_demo(std::u16string_view name);
    // The lock held: snapshot request and hand-over (see SNAPSHOT); the caller posts the request.
    int request_snapshot(int width, int height) { return snapshot_.request(width, height); }
    const uint8_t* acquire_snapshot(int& width, int& height, bool swap_red_blue) {
        return snapshot_.acquire(width, height, swap_red_blue);
    }
    void release_snapshot() { snapshot_.release(); }

    // Any thread: the next frame is drawn even if nothing it shows seems changed.
    void invalidate() {
        invalidated_ = true;
        request_check();
    }

    // ---- Lock held (any thread).
    // A fingerprint of everything a frame shows: camera, modes, wardrobe layout, materials,
    // selection (with the animation tick while the selection box pulses), highlight, dimensions.
    uint64_t picture_key() const;
    const CAMERA& camera() const { return camera_; }
    bool frame_visible() const { return frame_visible_; }
    const CAMERA_CONTROLLER* controller() const { return current_; }
    CAMERA_CONTROLLER* controller() { return current_; }
    const CONTROLLER_FREECAM_EX& free_camera() const { return freecam_; }
    const std::array<DIM_LINE, DIM_LINE_COUNT>& dimension_lines() const { return dims_; }
    const GMODEL& preview_model() const { return preview_model_; }
    // The pick ray at a point of the window (client pixels, y down); the scroll-bar strip above
    // the viewport is taken off.
    PICK_RAY pick_ray(int x, int y) const;

    // Window thread, lock held: new scroll-bar ranges for the current view extent that keep the
    // pan (after a zoom, a resize or a camera reset), then, while the bars are shown, the pan
    // they stand for, applied; hidden bars leave the pan as it is.
    void refresh_scroll();

private:
    // What the interaction asks of the window.
    PICK_RAY ray_at(int x, int y) const override { return pick_ray(x, y); }
    bool left_button_held() const override { return is_button_down(1); }
    unsigned long event_time() const override { return message_time(); }
    void take_focus() override { focus(); }
    void capture_pointer() override { capture_mouse(); }
    void release_pointer() override { release_mouse(); }
    unsigned long cursor() const override { return defined_cursor(); }
    void set_cursor(unsigned long cursor) override { define_cursor(cursor); }
    unsigned long drag_cursor() const override;

    // The viewport's size for a client size: less the bar strips while the bars are shown.
    std::array<int, 2> viewport_for(int client_width, int client_height) const;
    void select_controller(CAMERA_CONTROLLER* requested);
    // The pan from the bars' positions, applied to the view.
    void apply_scroll_pan();
    // Moves the picture by (dx, dy) pixels; the bars follow while they are shown.
    void pan_pixels(int dx, int dy);
    // After a programmatic camera change: the bars follow on the window thread, a frame is drawn.
    void camera_moved();
    void update_bounds();
    // After a frame was shown: its key.
    void remember_frame();
    void draw_wardrobe(WARDROBE& wardrobe);
    void draw_marks(WARDROBE& wardrobe);
    void draw_overlay(const WARDROBE& wardrobe);
    // inverted: each line and label in the inverse of its colour (light colours read on white).
    void draw_dimensions(const WARDROBE& wardrobe, bool inverted);

    CAMERA camera_;
    CONTROLLER_FREECAM_EX freecam_;
    CONTROLLER_ORTHOCAM orthocam_;
    CAMERA_CONTROLLER* current_ = nullptr;

    std::atomic<int> view_mode_{VIEW_SKETCH};
    std::atomic<int> dim_visible_{1};
    std::atomic<bool> shot_white_background_{false};
    std::atomic<bool> show_doors_{true};
    std::atomic<bool> editor_enabled_{true};
    std::atomic<int> selection_style_{TESS_SELECTION_OUTLINE};
    std::atomic<int> measure_unit_{UNIT_MILLIMETRES};
    bool recalc_ = false;            // the dimension lines are rebuilt before the next frame
    const WARDROBE* drawn_ = nullptr;  // the wardrobe the lines were built for
    const FONT* font_ = nullptr;
    std::array<DIM_LINE, DIM_LINE_COUNT> dims_;
    GFRAME frame_;
    bool frame_visible_ = false;
    GMODEL preview_model_;
    GBOX preview_box_;
    // Set by a camera reset on any thread; the window thread refreshes the bars before its next
    // message.
    std::atomic<bool> scroll_reset_{false};

    SCENE_INTERACTION interaction_;
    int right_press_x_ = 0, right_press_y_ = 0;
    bool right_click_ = false;  // the right button is down and the pointer has not moved away
    bool panning_ = false;             // a middle-button drag is in progress
    std::array<int, 2> pan_from_{};    // its last pointer position

    SNAPSHOT snapshot_;

    // The picture key of the last frame shown.
    uint64_t shown_key_ = 0;
    std::atomic<bool> invalidated_{true};
    bool resized_since_frame_ = true;
};

}  // namespace tess
