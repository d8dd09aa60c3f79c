// The orthographic front camera.
#include "win/controller_orthocam.h"

#include <algorithm>
#include <cmath>

namespace tess {

namespace {

constexpr double kZoomStep = 0.1;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 2;
constexpr double kFitMarginShare = 0.03;

}  // namespace

void CONTROLLER_ORTHOCAM::reset() {
    CAMERA_CONTROLLER::reset();
    zoom_factor = 1;
    units_per_pixel = {1, 1};
}

// Bounds order is min x, y, z, max x, y, z, so this passes left = min x, top = max y, right = max
// x, bottom = min y; depth is not used.
void CONTROLLER_ORTHOCAM::fit_bounds(const Bounds& b) { fit_rect(b[0], b[4], b[3], b[1]); }

void CONTROLLER_ORTHOCAM::fit_rect(double left, double top, double right, double bottom) {
    // Without a camera there is nowhere to store the window; the zoom still resets and
    // update_projection returns at once.
    if (camera)
        camera->ortho_window = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                                static_cast<float>(bottom)};
    zoom_factor = 1;
    update_projection();
}

void CONTROLLER_ORTHOCAM::fit_view() {
    if (!camera) return;
    // A few per cent around the bounds keep the dimension labels clear of the picture's edge.
    const Bounds& b = camera->bounds;
    // Example: bounds 2000 mm wide give mx = 60, so the window runs from min x - 60 to max x + 60.
    const double mx = (static_cast<double>(b[3]) - b[0]) * kFitMarginShare;
    const double my = (static_cast<double>(b[4]) - b[1]) * kFitMarginShare;
    fit_rect(b[0] - mx, b[4] + my, b[3] + mx, b[1] - my);
    // The view is rebuilt so the current eye and pan apply to the refitted window.
    apply_view();
}

void CONTROLLER_ORTHOCAM::zoom(double step) {
    if (step > 0) zoom_factor += kZoomStep;
    if (step < 0) zoom_factor -= kZoomStep;
    // The factor scales the window, so a positive step shows more of the scene. From 1, ten
    // positive steps reach the cap of 2.
    zoom_factor = std::clamp(zoom_factor, kMinZoom, kMaxZoom);
    update_projection();
}

void CONTROLLER_ORTHOCAM::attach(CAMERA& target) {
    CAMERA_CONTROLLER::attach(target);
    // The view translates the world by the eye, so negating position places the camera at
    // position.
    target.set_eye({-position[0], -position[1], -position[2]});
    apply_view();
}

std::pair<double, double> CONTROLLER_ORTHOCAM::view_extent() const { return {visible_[0], visible_[1]}; }

void CONTROLLER_ORTHOCAM::drag(int x, int y) {
    if (camera) {
        Vec3f eye = camera->eye;
        // The eye moves by the pointer's move in millimetres, so the scene follows the pointer. y
        // is subtracted because window y grows downwards while world y grows upwards.
        eye[0] += static_cast<float>(units_per_pixel[0] * (x - last_mouse[0]));
        eye[1] -= static_cast<float>(units_per_pixel[1] * (y - last_mouse[1]));
        camera->set_eye(eye);
        apply_view();
    }
    CAMERA_CONTROLLER::drag(x, y);
}

void CONTROLLER_ORTHOCAM::update_projection() {
    if (!camera) return;
    const std::array<float, 4>& window = camera->ortho_window;
    const double l = window[0], t = window[1], r = window[2], b = window[3];
    const double w = r - l, h = t - b;
    const double vw = viewport_width, vh = viewport_height;
    if (w == 0 || h == 0) return;  // an empty window shows nothing sensible; keep the last projection
    double left = 0, right = 0, bottom = 0, top = 0;
    // The side that limits the fit fills the viewport, and the other side is widened to the
    // viewport's aspect around the window's centre. Example: a 4000 × 3000 window in an 800 × 400
    // viewport gives 0.133 < 0.2, so width = 6000.
    if (vh / h < vw / w) {
        top = t * zoom_factor;
        bottom = b * zoom_factor;
        const double width = h * (vw / vh) * zoom_factor, centre = (l + r) / 2;
        left = centre - width / 2;
        right = centre + width / 2;
    } else {
        left = l * zoom_factor;
        right = r * zoom_factor;
        const double height = w * (vh / vw) * zoom_factor, centre = (t + b) / 2;
        bottom = centre - height / 2;
        top = centre + height / 2;
    }
    visible_ = {right - left, top - bottom};
    camera->projection = ortho_matrix(left, right, bottom, top, camera->ortho_near, camera->ortho_far);
    // These are the millimetres per pixel that drag uses. fabs keeps them positive whichever way
    // the window is ordered.
    units_per_pixel = {std::fabs(w) * zoom_factor / vw, zoom_factor * std::fabs(h) / vh};
    camera->projection_dirty = true;
}

void CONTROLLER_ORTHOCAM::apply_view() {
    if (!camera) return;
    const Vec3f& eye = camera->eye;
    // The pan shifts only x and y; z stays the eye's.
    camera->view = translate(identity_matrix(), eye[0] - camera->pan[0], eye[1] - camera->pan[1], eye[2]);
}

}  // namespace tess
