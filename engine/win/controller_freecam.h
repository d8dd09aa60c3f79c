// CONTROLLER_FREECAM_EX: the perspective orbit camera. The eye circles the centre of the scene
// bounds at `distance` (yaw about the vertical axis, turned by horizontal drags) and rises or sinks
// with vertical drags; it always looks at the bounds' centre plus the target offset.
//
// Units: millimetres, degrees; yaw 0 puts the eye in front of the wardrobe (+z).
#pragma once

#include "win/controller.h"

namespace tess {

class CONTROLLER_FREECAM_EX : public CAMERA_CONTROLLER {
public:
    // Ends a drag; distance = position z, yaw 0.
    void reset() override;
    // The distance at which the bounds' front rectangle fills the viewport (not below
    // `min_distance`).
    void fit_bounds(const Bounds& bounds) override;
    void fit_rect(double left, double top, double right, double bottom) override;
    // One `zoom_step` closer (negative step) or farther along the line to the bounds' centre,
    // within [min_distance, max_distance] (or where the eye already was beyond them).
    void zoom(double step) override;
    // Links, takes the camera's field of view, fits its bounds, then puts the eye at `position`
    // looking at the target offset.
    void attach(CAMERA& target) override;
    std::pair<double, double> view_extent() const override;
    // Yaw follows horizontal moves (clamped to ±180°; `degrees_per_width` for a move across the
    // viewport), the eye height vertical ones (10 mm per pixel, within `height_limit` of position y,
    // or of wherever a view direction put the eye).
    void drag(int x, int y) override;
    void refresh_view() override { update_view(); }
    // Keeps the yaw and the eye's elevation above the bounds' centre and moves the eye to the
    // distance at which every corner of the bounds lies inside the viewport.
    void fit_view() override;
    // Turns the eye to `yaw_degrees` and raises it `elevation_degrees` above the bounds' centre,
    // then fits (see fit_view). 90 or more looks straight down, the front at the picture's bottom.
    void set_direction(double yaw_degrees, double elevation_degrees);
    // The least distance that keeps the eye outside the bounds grown by a clearance, at the
    // current yaw; 0 while the eye is above or below them. update_view never goes nearer.
    double clearance() const;
    double eye_height() const { return height_; }
    // Near and far planes tight around the bounds as seen from the eye.
    void update_projection() override;

    // Puts the eye on its orbit and looks at the bounds' centre.
    void update_view();

    float yaw = 0;                  // degrees
    float degrees_per_pixel = 0;    // yaw per pixel of horizontal drag
    float distance = 0;             // millimetres
    float fit_distance = 0;         // the last fitted distance before the minimum was applied
    double fov = 45;                // vertical, degrees
    double near = 10, far = 1000;   // the planes of the last projection

private:
    // Moves the eye with place(scale) to the least scale (geometric search) at which the bounds fit.
    template <typename Place>
    void fit_with(Place place);
    bool bounds_inside_view() const;

    double height_ = 0;
};

}  // namespace tess
