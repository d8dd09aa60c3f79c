// The controller base.
#include "win/controller.h"

#include <algorithm>

namespace tess {

void CAMERA_CONTROLLER::reset() { active = false; }

void CAMERA_CONTROLLER::configure(const CONTROLLER_SETTINGS& settings) {
    position = settings.position;
    max_distance = settings.max_distance;
    min_distance = settings.min_distance;
    zoom_step = settings.zoom_step;
    target_offset = settings.target_offset;
    height_limit = settings.height_limit;
    degrees_per_width = settings.degrees_per_width;
    // reset is virtual, so a derived reset runs after the copy and can build on the new settings;
    // the orbit camera, for example, takes its distance from the freshly copied position z.
    reset();
}

void CAMERA_CONTROLLER::fit_bounds(const Bounds&) {}

void CAMERA_CONTROLLER::fit_rect(double, double, double, double) {}

void CAMERA_CONTROLLER::zoom(double) {}

void CAMERA_CONTROLLER::refresh_view() {}

void CAMERA_CONTROLLER::fit_view() {}

void CAMERA_CONTROLLER::attach(CAMERA& target) {
    camera = &target;
    target.controller = this;
}

void CAMERA_CONTROLLER::drag(int x, int y) { last_mouse = {x, y}; }

void CAMERA_CONTROLLER::detach() {
    // The camera's back link is cleared only while it still points here, so detaching a controller
    // that another has since replaced leaves the new link intact.
    if (camera && camera->controller == this) camera->controller = nullptr;
    camera = nullptr;
}

void CAMERA_CONTROLLER::set_viewport(int width, int height) {
    // Clamping to at least 1 keeps aspect() from dividing by zero for a collapsed viewport.
    viewport_width = std::max(1, width);
    viewport_height = std::max(1, height);
    if (camera) update_projection();
}

}  // namespace tess
