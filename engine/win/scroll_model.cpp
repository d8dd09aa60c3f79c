// The scroll model.
#include "win/scroll_model.h"

#include <algorithm>

namespace tess {

// Worked cases: with min 0 and max 100, page 98 gives 99 < 100, so the bar is enabled; page 99
// gives 100 < 100, so it is disabled.
bool scroll_enabled(double min, double max, double page) { return page + min + 1 < max; }

// With min 0, max 99 and page 10, last is 90. When the page exceeds the range, last falls below
// min and std::max returns min.
double clamp_scroll(const ScrollAxis& axis, double pos) {
    const double last = axis.max - axis.page + 1;
    return std::max(axis.min, std::min(pos, last));
}

// The result is not clamped here. For example, with page 50, page_forward from pos 20 returns 30.
double scroll_target(const ScrollAxis& axis, const ScrollAction& action) {
    switch (action.code) {
        case ScrollCode::line_back: return axis.pos - 1;
        case ScrollCode::line_forward: return axis.pos + 1;
        case ScrollCode::page_back: return axis.pos - axis.page / 5;
        case ScrollCode::page_forward: return axis.pos + axis.page / 5;
        case ScrollCode::thumb_track: return action.position;
        case ScrollCode::thumb_position:
        case ScrollCode::end_scroll: break;
    }
    return axis.pos;
}

void ScrollModel::set_ranges(double hmin, double hmax, double hpage, double vmin, double vmax, double vpage) {
    h_.min = hmin, h_.max = hmax, h_.page = hpage;
    v_.min = vmin, v_.max = vmax, v_.page = vpage;
    h_.enabled = scroll_enabled(hmin, hmax, hpage);
    v_.enabled = scroll_enabled(vmin, vmax, vpage);
}

// Clamping reads the ranges stored by set_ranges. Before that call the ranges are zero, so last is
// 1 and every position lands in [0, 1].
void ScrollModel::set_pos(double x, double y) {
    h_.pos = clamp_scroll(h_, x);
    v_.pos = clamp_scroll(v_, y);
    h_.enabled = scroll_enabled(h_.min, h_.max, h_.page);
    v_.enabled = scroll_enabled(v_.min, v_.max, v_.page);
}

}  // namespace tess
