// Scroll-bar model and the Xlib scroll bars.
#include "win/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "win/x_pixel.h"

namespace tess {

namespace {

// Lower bound for the thumb so it stays grabbable on long ranges. On a track shorter than this,
// the track length wins.
constexpr int kMinThumbLength = 8;  // pixels
// 0xRRGGBB values, turned into visual pixels by pixel().
constexpr unsigned kTroughColour = 0xE6E6E6;
constexpr unsigned kButtonColour = 0xD0D0D0;
constexpr unsigned kOutlineColour = 0x909090;
constexpr unsigned kArrowColour = 0x303030;
constexpr unsigned kDisabledArrowColour = 0xA8A8A8;
constexpr unsigned kThumbColour = 0xA8A8A8;
constexpr unsigned kThumbOutlineColour = 0x707070;

// ButtonMotionMask delivers motion only while a button is held, which is all the thumb drag needs.
constexpr long kBarEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask;

// The last position a thumb can take: a page of `page` units ends at max.
int last_position(int min, int max, int page) { return std::max(min, max - std::max(page - 1, 0)); }

}  // namespace

// Arrows are squares of the bar's thickness, capped at half the length. The thumb is
// track_length*page/span, computed in long so the product cannot overflow int, then kept between
// min(8, track) and the track. Example: length 200 and thickness 16 give arrows of 16 and a track
// of 168 from 16. With min 0, max 99 and page 10, the thumb is 168*10/100 = 16, last is 90 and
// movable is 152. Pos 45 maps to offset round(45*152/90) = 76, so thumb_start is 92.
ThumbLayout thumb_layout(int length, int thickness, int min, int max, int page, int pos, bool enabled) {
    ThumbLayout layout;
    const int arrow = std::max(0, std::min(thickness, length / 2));
    layout.track_start = arrow;
    layout.track_length = std::max(0, length - 2 * arrow);
    if (!enabled || layout.track_length <= 0) return layout;
    const long span = static_cast<long>(max) - min + 1;
    long thumb = page > 0 && span > 0 ? static_cast<long>(layout.track_length) * page / span : thickness;
    thumb = std::max<long>(std::min(kMinThumbLength, layout.track_length), std::min<long>(thumb, layout.track_length));
    layout.thumb_length = static_cast<int>(thumb);
    const int last = last_position(min, max, page);
    const int movable = layout.track_length - layout.thumb_length;
    const int clamped = std::clamp(pos, min, last);
    const int offset = last > min ? static_cast<int>(std::lround(static_cast<double>(clamped - min) * movable / (last - min))) : 0;
    layout.thumb_start = layout.track_start + offset;
    layout.has_thumb = true;
    return layout;
}

// This is the inverse of thumb_layout's offset mapping. With the layout above, thumb_start 92
// gives fraction 76/152 = 0.5 and position round(0.5*90) = 45. A thumb that fills the track has no
// room to move, so the result is min.
int position_at(const ThumbLayout& layout, int thumb_start, int min, int max, int page) {
    const int last = last_position(min, max, page);
    const int movable = layout.track_length - layout.thumb_length;
    if (movable <= 0) return min;
    const double fraction = static_cast<double>(thumb_start - layout.track_start) / movable;
    return std::clamp(min + static_cast<int>(std::lround(fraction * (last - min))), min, last);
}

// The window starts at 1x1 and unmapped. Its trough-coloured background lets the server fill
// exposed areas before redraw paints them.
ScrollBar::ScrollBar(Display* display, Window parent, Visual* visual, int depth, bool horizontal)
    : display_(display), visual_(visual), depth_(depth), horizontal_(horizontal) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = pixel(kTroughColour);
    attributes.border_pixel = 0;
    attributes.event_mask = kBarEvents;
    // Pointer input over a bar belongs to the bar, as it would for a native control.
    attributes.do_not_propagate_mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ButtonMotionMask;
    window_ = XCreateWindow(display, parent, 0, 0, 1, 1, 0, depth, InputOutput, visual,
                            CWBackPixel | CWBorderPixel | CWEventMask | CWDontPropagate, &attributes);
    gc_ = XCreateGC(display, window_, 0, nullptr);
}

// After forget_window, window_ is 0, so a window the server already destroyed is not destroyed
// again.
ScrollBar::~ScrollBar() {
    if (gc_) XFreeGC(display_, gc_);
    if (window_) XDestroyWindow(display_, window_);
}

// Splits 0xRRGGBB into its three 8-bit channels.
unsigned long ScrollBar::pixel(unsigned rgb) const {
    return true_color_pixel(visual_, depth_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The stored size drives length() and thickness(). X refuses zero-sized windows, hence the floor
// of one pixel.
void ScrollBar::place(int x, int y, int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    if (window_) XMoveResizeWindow(display_, window_, x, y, width_, height_);
}

void ScrollBar::set_visible(bool visible) {
    if (!window_) return;
    if (visible)
        XMapWindow(display_, window_);
    else
        XUnmapWindow(display_, window_);
}

// Unchanged state skips the redraw. Disabling mid-drag drops the grab, so later motion reports
// nothing and the release sends no thumb_position.
void ScrollBar::set_state(int min, int max, int page, int pos, bool enabled) {
    if (min == min_ && max == max_ && page == page_ && pos == pos_ && enabled == enabled_) return;
    min_ = min, max_ = max, page_ = page, pos_ = pos, enabled_ = enabled;
    if (!enabled) grab_offset_.reset();
    redraw();
}

ThumbLayout ScrollBar::layout() const { return thumb_layout(length(), thickness(), min_, max_, page_, pos_, enabled_); }

// Each redraw repaints the whole bar in order: trough, arrows, thumb. Later shapes paint over
// earlier ones.
void ScrollBar::redraw() {
    if (!window_) return;
    const ThumbLayout l = layout();
    XSetForeground(display_, gc_, pixel(kTroughColour));
    XFillRectangle(display_, window_, gc_, 0, 0, width_, height_);

    // Arrow buttons at both ends, each a square of the bar's thickness (smaller on a short bar).
    const int arrow = l.track_start;
    // arrow is 0 on a bar too short for arrows, and then none are drawn.
    for (int end = 0; end < 2 && arrow > 0; ++end) {
        const int at = end == 0 ? 0 : length() - arrow;
        const int x = horizontal_ ? at : 0, y = horizontal_ ? 0 : at;
        const int w = horizontal_ ? arrow : width_, h = horizontal_ ? height_ : arrow;
        XSetForeground(display_, gc_, pixel(kButtonColour));
        XFillRectangle(display_, window_, gc_, x, y, w, h);
        XSetForeground(display_, gc_, pixel(kOutlineColour));
        XDrawRectangle(display_, window_, gc_, x, y, std::max(0, w - 1), std::max(0, h - 1));
        // The glyph half-size r is a quarter of the button's shorter side, at least 1.
        const int cx = x + w / 2, cy = y + h / 2, r = std::max(1, std::min(w, h) / 4);
        // Example: on a horizontal bar, end 0 puts the tip at cx - r, pointing left.
        const int s = end == 0 ? -1 : 1;  // points towards the bar's start or end
        // XPoint holds shorts, so coordinates are narrowed.
        auto point = [](int px, int py) { return XPoint{static_cast<short>(px), static_cast<short>(py)}; };
        XPoint glyph[3];
        if (horizontal_) {
            glyph[0] = point(cx + s * r, cy);
            glyph[1] = point(cx - s * r, cy - r);
            glyph[2] = point(cx - s * r, cy + r);
        } else {
            glyph[0] = point(cx, cy + s * r);
            glyph[1] = point(cx - r, cy - s * r);
            glyph[2] = point(cx + r, cy - s * r);
        }
        XSetForeground(display_, gc_, pixel(enabled_ ? kArrowColour : kDisabledArrowColour));
        XFillPolygon(display_, window_, gc_, glyph, 3, Convex, CoordModeOrigin);
    }
    if (l.has_thumb) {
        // The thumb is inset by one pixel across the bar, leaving the trough visible along its
        // edges.
        const int x = horizontal_ ? l.thumb_start : 1, y = horizontal_ ? 1 : l.thumb_start;
        const int w = horizontal_ ? l.thumb_length : width_ - 2, h = horizontal_ ? height_ - 2 : l.thumb_length;
        XSetForeground(display_, gc_, pixel(kThumbColour));
        XFillRectangle(display_, window_, gc_, x, y, std::max(1, w), std::max(1, h));
        XSetForeground(display_, gc_, pixel(kThumbOutlineColour));
        XDrawRectangle(display_, window_, gc_, x, y, std::max(0, w - 1), std::max(0, h - 1));
    }
}

// Expose redraws only on the last event of a series (count 0), so one repaint covers them all.
std::vector<ScrollAction> ScrollBar::handle(const XEvent& event) {
    std::vector<ScrollAction> actions;
    switch (event.type) {
        case Expose:
            if (event.xexpose.count == 0) redraw();
            break;
        case ButtonPress: {
            // Only the first button acts, and only on an enabled bar.
            if (event.xbutton.button != Button1 || !enabled_) break;
            const int at = horizontal_ ? event.xbutton.x : event.xbutton.y;
            const ThumbLayout l = layout();
            // Hit order: arrows, then the track before or after the thumb, then the thumb itself.
            // With no thumb, track clicks produce nothing.
            if (at < l.track_start) {
                actions.push_back({ScrollCode::line_back, 0});
            } else if (at >= l.track_start + l.track_length) {
                actions.push_back({ScrollCode::line_forward, 0});
            } else if (l.has_thumb && at < l.thumb_start) {
                actions.push_back({ScrollCode::page_back, 0});
            } else if (l.has_thumb && at >= l.thumb_start + l.thumb_length) {
                actions.push_back({ScrollCode::page_forward, 0});
            } else if (l.has_thumb) {
                grab_offset_ = at - l.thumb_start;
                // tracked_ starts at the current position, so a drag that does not move the
                // position emits no thumb_track.
                tracked_ = pos_;
            }
            break;
        }
        case MotionNotify: {
            // Motion counts only between a thumb press and its release.
            if (!grab_offset_) break;
            const int at = horizontal_ ? event.xmotion.x : event.xmotion.y;
            // Subtracting the grab offset keeps the thumb at the same spot under the pointer.
            const int position = position_at(layout(), at - *grab_offset_, min_, max_, page_);
            // Reports only changes. Pixel moves smaller than one position step are absorbed.
            if (position != tracked_) {
                tracked_ = position;
                actions.push_back({ScrollCode::thumb_track, position});
            }
            break;
        }
        case ButtonRelease:
            if (event.xbutton.button != Button1) break;
            if (grab_offset_) actions.push_back({ScrollCode::thumb_position, tracked_});
            // end_scroll follows a drag, or any release on an enabled bar, including releases
            // after arrow and page clicks.
            if (grab_offset_ || enabled_) actions.push_back({ScrollCode::end_scroll, 0});
            grab_offset_.reset();
            break;
        default:
            break;
    }
    return actions;
}

}  // namespace tess
