// The scroll model of an engine window's two bars: ranges, pages and positions in scroll units,
// the enabled rule, clamping and the effect of each scroll action.
#pragma once

namespace tess {

// What a bar reports, in the order of the classic scroll-bar codes.
enum class ScrollCode { line_back, line_forward, page_back, page_forward, thumb_position, thumb_track, end_scroll };

struct ScrollAction {
    ScrollCode code = ScrollCode::end_scroll;
    int position = 0;  // the thumb's position for thumb_position and thumb_track
};

// One axis of the scroll model, in scroll units.
struct ScrollAxis {
    double min = 0, max = 0, page = 0, pos = 0;
    bool enabled = false;
};

// A bar is enabled only when its range exceeds one page.
bool scroll_enabled(double min, double max, double page);
// Clamps a position to [min, max - page + 1] (to min when the range is smaller than a page).
double clamp_scroll(const ScrollAxis& axis, double pos);
// Where an action moves an axis before clamping: one unit per line, a fifth of a page per page,
// the tracked position while the thumb is dragged; no move for the other codes.
double scroll_target(const ScrollAxis& axis, const ScrollAction& action);

class ScrollModel {
public:
    void set_ranges(double hmin, double hmax, double hpage, double vmin, double vmax, double vpage);
    // Clamps both coordinates, stores them and re-applies the enabled states.
    void set_pos(double x, double y);
    const ScrollAxis& axis(bool horizontal) const { return horizontal ? h_ : v_; }

private:
    ScrollAxis h_, v_;
};

}  // namespace tess
