// Scroll-bar panning.
#include "win/scene_scroll.h"

namespace tess {

// The ranges are centred on zero, half the bounds' width (indices 0 and 3) and height (1 and 4)
// each way. The position is the pan minus half the page, with y negated; for example, bounds
// 0..1000, pan x 100 and extent 200 give range -500..500 and position 0.
ScrollModel scroll_for_pan(const Bounds& bounds, double extent_width, double extent_height,
                           const std::array<float, 2>& pan) {
    const double half_width = (static_cast<double>(bounds[3]) - bounds[0]) / 2;
    const double half_height = (static_cast<double>(bounds[4]) - bounds[1]) / 2;
    ScrollModel scroll;
    scroll.set_ranges(-half_width, half_width, extent_width, -half_height, half_height, extent_height);
    scroll.set_pos(pan[0] - extent_width / 2, -pan[1] - extent_height / 2);
    return scroll;
}

// Inverts scroll_for_pan: position plus half the page, negated for y. A disabled axis pans to 0.
std::array<float, 2> pan_for_scroll(const ScrollModel& scroll) {
    const ScrollAxis& h = scroll.axis(true);
    const ScrollAxis& v = scroll.axis(false);
    return {h.enabled ? static_cast<float>(h.pos + h.page / 2) : 0.0f,
            v.enabled ? static_cast<float>(-v.pos - v.page / 2) : 0.0f};
}

}  // namespace tess
