// The perspective orbit camera.
#include "win/controller_freecam.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/log.h"

namespace tess {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHeightPerPixel = 10;  // millimetres of eye height per pixel of vertical drag
constexpr double kMaxYaw = 180;
constexpr double kNearMargin = 10;      // millimetres in front of the nearest corner
constexpr double kMinNear = 10;
constexpr double kFarMargin = 50;       // millimetres behind the farthest corner

double half_fov_tangent(double fov) { return std::tan(fov * kPi / 360.0); }

}  // namespace

void CONTROLLER_FREECAM_EX::reset() {
    CAMERA_CONTROLLER::reset();
    distance = position[2];
    yaw = 0;
    degrees_per_pixel = 0;
}

void CONTROLLER_FREECAM_EX::fit_bounds(const Bounds& b) {
    const double half_width = (b[3] - b[0]) / 2.0, half_height = (b[4] - b[1]) / 2.0;
    const double t = half_fov_tangent(fov);
    // aspect > w / h, written without the division so that empty bounds take the second branch.
    const double fitted = aspect() * half_height > half_width ? half_height / t : half_width / t / aspect();
    fit_distance = static_cast<float>(fitted);
    distance = static_cast<float>(std::max(fitted, min_distance));
    log("расстояние (distance %f)\n", distance);
    update_view();
}

void CONTROLLER_FREECAM_EX::fit_rect(double left, double top, double right, double bottom) {
    const double t = half_fov_tangent(fov);
    const double fitted = std::max((right - left) / 2 / t / aspect(), (top - bottom) / 2 / t);
    distance = static_cast<float>(std::max(fitted, min_distance));
    update_view();
}

void CONTROLLER_FREECAM_EX::zoom(double step) {
    if (step < 0) distance -= static_cast<float>(zoom_step);
    if (step > 0) distance += static_cast<float>(zoom_step);
    distance = static_cast<float>(std::clamp<double>(distance, min_distance, max_distance));
    log("distance %f\n", distance);
    update_view();
}

void CONTROLLER_FREECAM_EX::attach(CAMERA& target) {
    CAMERA_CONTROLLER::attach(target);
    fov = target.fov;
    fit_bounds(target.bounds);
    target.set_eye(position);
    height_ = position[1];
    target.look_at(target_offset);
}

std::pair<double, double> CONTROLLER_FREECAM_EX::view_extent() const {
    const double height = 2 * half_fov_tangent(fov) * distance;
    return {height * aspect(), height};
}

void CONTROLLER_FREECAM_EX::drag(int x, int y) {
    yaw = static_cast<float>(std::clamp<double>(yaw + (last_mouse[0] - x) * degrees_per_pixel, -kMaxYaw, kMaxYaw));
    height_ = std::clamp(height_ + (y - last_mouse[1]) * kHeightPerPixel, position[1] - height_limit,
                         position[1] + height_limit);
    update_view();
    CAMERA_CONTROLLER::drag(x, y);
}

void CONTROLLER_FREECAM_EX::update_view() {
    if (!camera) return;
    const Bounds& b = camera->bounds;
    const Vec3f centre{(b[0] + b[3]) / 2, (b[1] + b[4]) / 2, (b[2] + b[5]) / 2};
    const double radians = yaw * kPi / 180.0;
    camera->set_eye({static_cast<float>(std::sin(radians) * distance + centre[0]), static_cast<float>(height_),
                     static_cast<float>(std::cos(radians) * distance)});
    camera->look_at({centre[0] + target_offset[0], centre[1] + target_offset[1], centre[2] + target_offset[2]});
    update_projection();
}

void CONTROLLER_FREECAM_EX::update_projection() {
    if (!camera) return;
    const Bounds& b = camera->bounds;
    double nearest = std::numeric_limits<double>::max(), farthest = std::numeric_limits<double>::lowest();
    for (int corner = 0; corner < 8; ++corner) {
        const float x = (corner & 1) ? b[3] : b[0];
        const float y = (corner & 2) ? b[4] : b[1];
        const float z = (corner & 4) ? b[5] : b[2];
        const double depth = -static_cast<double>(transform_point(camera->view, x, y, z)[2]);
        nearest = std::min(nearest, depth);
        farthest = std::max(farthest, depth);
    }
    near = nearest - kNearMargin;
    if (near <= kMinNear) near = kMinNear;
    far = farthest + kFarMargin;
    if (far <= near) far = near + kFarMargin;  // everything behind the eye: any valid frustum
    camera->projection = perspective_matrix(fov, aspect(), near, far);
    degrees_per_pixel = static_cast<float>(360.0 / viewport_width);
    camera->projection_dirty = true;
}

}  // namespace tess
