// CAMERA_CONTROLLER: the base of the two camera controllers a scene switches between. A controller
// is linked with one CAMERA at a time, fits it to bounds or a rectangle, zooms it, follows pointer
// drags and computes its projection for the viewport size.
//
// Units: millimetres for positions and distances, pixels for pointer positions and the viewport.
#pragma once

#include <array>
#include <utility>

#include "win/camera.h"

namespace tess {

// The settings `configure` copies into a controller.
struct CONTROLLER_SETTINGS {
    Vec3f position{0, 0, 3000};     // starting eye
    double max_distance = 8000;
    double min_distance = 2000;
    double zoom_step = 100;         // millimetres per wheel notch
    Vec3f target_offset{0, 0, 0};   // added to the point looked at
    double height_limit = 2000;     // how far the eye may rise or sink from position y
    double degrees_per_width = 180; // orbit turn for a drag across the viewport's width
};

class CAMERA_CONTROLLER {
public:
    CAMERA_CONTROLLER() = default;
    virtual ~CAMERA_CONTROLLER() = default;
    CAMERA_CONTROLLER(const CAMERA_CONTROLLER&) = delete;
    CAMERA_CONTROLLER& operator=(const CAMERA_CONTROLLER&) = delete;

    // ---- Operations a controller overrides.
    // Base: ends a drag.
    virtual void reset();
    // Copies the settings, then resets.
    virtual void configure(const CONTROLLER_SETTINGS& settings);
    // Base: nothing. Bounds as CAMERA::bounds.
    virtual void fit_bounds(const Bounds& bounds);
    // Base: nothing. A rectangle of the front plane, millimetres.
    virtual void fit_rect(double left, double top, double right, double bottom);
    // Base: nothing. Only the sign of `step` counts: negative moves closer.
    virtual void zoom(double step);
    // Base: links camera and controller both ways.
    virtual void attach(CAMERA& target);
    // Width and height of the scene visible at the camera's target, millimetres.
    virtual std::pair<double, double> view_extent() const = 0;
    // Base: stores (x, y) as `last_mouse`. Window coordinates, pixels.
    virtual void drag(int x, int y);
    virtual void update_projection() = 0;
    // Base: nothing. Applies the camera's pan (and everything else) to the view again.
    virtual void refresh_view();
    // Base: nothing. The whole bounds inside the viewport from the current direction.
    virtual void fit_view();

    // Unlinks camera and controller.
    void detach();
    // The viewport size (pixels, at least 1 x 1); recomputes the projection while attached.
    void set_viewport(int width, int height);
    double aspect() const { return static_cast<double>(viewport_width) / viewport_height; }

    CAMERA* camera = nullptr;  // not owned
    std::array<int, 2> last_mouse{};
    int viewport_width = 1;
    int viewport_height = 1;
    bool active = false;  // a right-button drag is in progress
    // Copied by configure.
    Vec3f position{};
    double max_distance = 0;
    double min_distance = 0;
    double zoom_step = 0;
    Vec3f target_offset{};
    double height_limit = 0;
    double degrees_per_width = 180;
};

}  // namespace tess
