// The scroll bars of an engine window: X child windows drawn with Xlib (trough, two arrows, thumb)
// that turn clicks and drags into line, page and thumb-tracking actions.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "win/scroll_model.h"

namespace tess {

// Pixel layout of a bar along its axis: two square arrows, the track between them and, when the
// bar is enabled and there is room, the thumb.
struct ThumbLayout {
    int track_start = 0, track_length = 0;
    int thumb_start = 0, thumb_length = 0;
    bool has_thumb = false;
};
ThumbLayout thumb_layout(int length, int thickness, int min, int max, int page, int pos, bool enabled);
// The position whose thumb starts at `thumb_start` pixels, clamped to [min, max - page + 1].
int position_at(const ThumbLayout& layout, int thumb_start, int min, int max, int page);

class ScrollBar {
public:
    // A hidden bar inside `parent`, with the parent's visual.
    ScrollBar(Display* display, Window parent, Visual* visual, int depth, bool horizontal);
    ~ScrollBar();
    ScrollBar(const ScrollBar&) = delete;
    ScrollBar& operator=(const ScrollBar&) = delete;

    Window window() const { return window_; }
    bool horizontal() const { return horizontal_; }

    // Parent-relative pixels; sizes below one pixel become one.
    void place(int x, int y, int width, int height);
    void set_visible(bool visible);
    // The integer state the bar shows; redraws when it changed.
    void set_state(int min, int max, int page, int pos, bool enabled);
    // Handles an event of the bar's window; the actions it produced, in order.
    std::vector<ScrollAction> handle(const XEvent& event);
    // The server destroyed the window together with its parent.
    void forget_window() { window_ = 0; }
    void redraw();

private:
    int length() const { return horizontal_ ? width_ : height_; }
    int thickness() const { return horizontal_ ? height_ : width_; }
    ThumbLayout layout() const;
    unsigned long pixel(unsigned rgb) const;

    Display* display_;
    Visual* visual_;
    int depth_;
    bool horizontal_;
    Window window_ = 0;
    GC gc_ = nullptr;
    int width_ = 1, height_ = 1;
    int min_ = 0, max_ = 0, page_ = 0, pos_ = 0;
    bool enabled_ = false;
    std::optional<int> grab_offset_;  // pointer offset inside the thumb while it is dragged
    int tracked_ = 0;
};

}  // namespace tess
