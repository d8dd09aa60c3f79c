// The tooltip: a borderless picture window that follows the pointer while the host drags a
// material or a new element over a scene. One per workspace, on an engine connection of its own,
// used from the host thread. The window never takes the focus and lets pointer input through.
#pragma once

namespace tess {

void start_tooltip();
void stop_tooltip();

// Replaces the picture with width x height pixels of 32 bits (bytes blue, green, red, unused;
// rows bottom-up) and sizes the window to it; showing is left to tooltip_update_position. Null
// pixels or an empty size hide the window.
void tooltip_set_bitmap(int width, int height, const void* pixels);
// The same from the top-left width x height pixels of an X pixmap of depth 24 or 32, which the
// caller keeps.
void tooltip_set_bitmap_from_pixmap(int width, int height, unsigned long pixmap);
// Moves the window to the pointer position plus (dx, dy) in screen pixels, raises and shows it;
// a tooltip without a picture only moves.
void tooltip_update_position(int dx, int dy);
void tooltip_hide();

// The tooltip's X window, 0 when it does not exist.
unsigned long tooltip_window();

}  // namespace tess
