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
constexpr double kClearance = 100;      // millimetres the eye keeps outside the bounds
constexpr double kFitSearchLow = 1, kFitSearchHigh = 1e6;
constexpr int kFitSearchSteps = 60;
constexpr double kFitMarginShare = 0.03;  // of the viewport's width and height, on each side
constexpr double kPlanElevation = 89.9;  // from here on a view direction looks straight down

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
    // Along the line to the bounds' centre, so that a view from above comes nearer too. A reach
    // already beyond a limit (a fitted view) is kept rather than snapped to it.
    const double centre_y = camera ? (static_cast<double>(camera->bounds[1]) + camera->bounds[4]) / 2 : position[1];
    const double rise = height_ - centre_y;
    const double reach = std::hypot(static_cast<double>(distance), rise);
    double target = reach;
    if (step < 0) target -= zoom_step;
    if (step > 0) target += zoom_step;
    target = std::clamp(target, std::min(min_distance, reach), std::max(max_distance, reach));
    if (reach > 0) {
        distance = static_cast<float>(distance * target / reach);
        height_ = centre_y + rise * target / reach;
    } else {
        distance = static_cast<float>(target);
    }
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
    // A preset view may have put the eye beyond the limit: a drag never snaps it back.
    const double lowest = std::min(position[1] - height_limit, height_);
    const double highest = std::max(position[1] + height_limit, height_);
    height_ = std::clamp(height_ + (y - last_mouse[1]) * kHeightPerPixel, lowest, highest);
    update_view();
    CAMERA_CONTROLLER::drag(x, y);
}

double CONTROLLER_FREECAM_EX::clearance() const {
    if (!camera) return 0;
    const Bounds& b = camera->bounds;
    if (height_ > b[4] + kClearance || height_ < b[1] - kClearance) return 0;
    // The eye circles the vertical axis through (centre x, z 0): where its ray leaves the grown box.
    const double radians = yaw * kPi / 180.0;
    const double s = std::sin(radians), c = std::cos(radians);
    const double cx = (static_cast<double>(b[0]) + b[3]) / 2;
    constexpr double kTiny = 1e-9;
    double leave = std::numeric_limits<double>::max();
    if (s > kTiny) leave = std::min(leave, (b[3] + kClearance - cx) / s);
    if (s < -kTiny) leave = std::min(leave, (b[0] - kClearance - cx) / s);
    if (c > kTiny) leave = std::min(leave, (b[5] + kClearance) / c);
    if (c < -kTiny) leave = std::min(leave, (b[2] - kClearance) / c);
    return std::max(0.0, leave);
}

bool CONTROLLER_FREECAM_EX::bounds_inside_view() const {
    const Bounds& b = camera->bounds;
    const double width = camera->viewport_width(), height = camera->viewport_height();
    // The bounds' margin holds the dimension lines; a few pixels more keep their labels clear of
    // the picture's edge.
    const double mx = width * kFitMarginShare, my = height * kFitMarginShare;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3f p{(corner & 1) ? b[3] : b[0], (corner & 2) ? b[4] : b[1], (corner & 4) ? b[5] : b[2]};
        if (transform_point(camera->view, p[0], p[1], p[2])[2] >= -kMinNear) return false;
        const std::array<double, 2> at = camera->project(p);
        if (at[0] < mx || at[1] < my || at[0] > width - mx || at[1] > height - my) return false;
    }
    return true;
}

template <typename Place>
void CONTROLLER_FREECAM_EX::fit_with(Place place) {
    double low = kFitSearchLow, high = kFitSearchHigh;
    for (int step = 0; step < kFitSearchSteps; ++step) {
        const double middle = std::sqrt(low * high);
        place(middle);
        update_view();
        (bounds_inside_view() ? high : low) = middle;
    }
    place(high);
    update_view();
    log("fit view (yaw %f, distance %f, height %f)\n", yaw, distance, height_);
}

void CONTROLLER_FREECAM_EX::fit_view() {
    if (!camera) return;
    const Bounds& b = camera->bounds;
    const double cy = (static_cast<double>(b[1]) + b[4]) / 2;
    const double elevation = std::atan2(height_ - cy, static_cast<double>(distance));
    fit_with([&](double scale) {
        distance = static_cast<float>(scale * std::cos(elevation));
        height_ = cy + scale * std::sin(elevation);
    });
}

void CONTROLLER_FREECAM_EX::set_direction(double yaw_degrees, double elevation_degrees) {
    if (!camera) return;
    const Bounds& b = camera->bounds;
    const double cy = (static_cast<double>(b[1]) + b[4]) / 2;
    if (elevation_degrees >= kPlanElevation) {
        // Straight above the centre: the orbit's axis runs through z 0, so the eye turns round to
        // stand over the middle of the depth, a millimetre in front of it so that the front
        // stays at the bottom of the picture.
        const double cz = (static_cast<double>(b[2]) + b[5]) / 2;
        yaw = static_cast<float>(kMaxYaw);
        const auto over_centre = static_cast<float>(std::max(0.0, -cz - 1));
        fit_with([&](double scale) {
            distance = over_centre;
            height_ = cy + scale;
        });
        return;
    }
    yaw = static_cast<float>(std::clamp(yaw_degrees, -kMaxYaw, kMaxYaw));
    const double elevation = std::clamp(elevation_degrees, -kPlanElevation, kPlanElevation) * kPi / 180.0;
    fit_with([&](double scale) {
        distance = static_cast<float>(scale * std::cos(elevation));
        height_ = cy + scale * std::sin(elevation);
    });
}

void CONTROLLER_FREECAM_EX::update_view() {
    if (!camera) return;
    const Bounds& b = camera->bounds;
    distance = static_cast<float>(std::max<double>(distance, clearance()));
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
    degrees_per_pixel = static_cast<float>(degrees_per_width / viewport_width);
    camera->projection_dirty = true;
}

}  // namespace tess
