// CONTROLLER_ORTHOCAM: the orthographic front view. The camera's `ortho_window` (a rectangle of
// the front plane) is shown whole, scaled by `zoom` and widened to the viewport's aspect; drags
// move the view across the front plane.
//
// Units: millimetres; the view stays axis-aligned, so camera axes are world axes.
#pragma once

#include "win/controller.h"

namespace tess {

class CONTROLLER_ORTHOCAM : public CAMERA_CONTROLLER {
public:
    // Ends a drag; zoom 1, one millimetre per pixel.
    void reset() override;
    // The window becomes the bounds' front rectangle, zoom 1.
    void fit_bounds(const Bounds& bounds) override;
    void fit_rect(double left, double top, double right, double bottom) override;
    // zoom ± 0.1 (a negative step shows less), within [0.1, 2].
    void zoom(double step) override;
    // Links and places the eye at -position.
    void attach(CAMERA& target) override;
    // The visible width and height as the projection shows them.
    std::pair<double, double> view_extent() const override;
    // Moves the view with the pointer by the units per pixel.
    void drag(int x, int y) override;
    void update_projection() override;
    void refresh_view() override { apply_view(); }
    // The bounds' front rectangle and 3 % around it, zoom 1 (the pan is the caller's).
    void fit_view() override;

    double zoom_factor = 1;
    std::array<double, 2> units_per_pixel{1, 1};  // millimetres per pixel along x and y

private:
    // view = the eye translation, shifted by the camera's pan.
    void apply_view();

    std::array<double, 2> visible_{0, 0};  // width and height of the last projection
};

}  // namespace tess
