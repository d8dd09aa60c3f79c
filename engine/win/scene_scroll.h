// Panning a scene with its scroll bars: the bars' ranges follow the scene bounds, their pages the
// visible extent, and the pan (the camera's shift along its own axes) is the centre of the visible
// part. Scroll units are millimetres; the vertical bar grows downwards while the pan grows upwards.
#pragma once

#include <array>

#include "win/camera.h"
#include "win/scroll_model.h"

namespace tess {

// The bars for the bounds and the visible extent (millimetres), positioned so that `pan` is kept
// as far as the ranges allow.
ScrollModel scroll_for_pan(const Bounds& bounds, double extent_width, double extent_height,
                           const std::array<float, 2>& pan);
// The pan the bars' positions stand for: the centre of each enabled bar's page, 0 along a bar that
// is disabled.
std::array<float, 2> pan_for_scroll(const ScrollModel& scroll);

}  // namespace tess
