// The numbers the C interface accepts. An export checks its arguments before it takes a lock:
// a refused call changes nothing, records no undo step, sends no notification and writes one
// log line saying why.
#pragma once

#include <cmath>
#include <cstdarg>
#include <string>

#include "base/log.h"
#include "base/text.h"

namespace tess::bounds {

// Carcass and section sizes, thicknesses and the default depth: positive and at most 100 m, the
// same limit the project file reader applies.
inline constexpr double kMaxLength = 100000;
// Positions an element may be moved to: the project file's limit for coordinates.
inline constexpr double kMaxPosition = 1e6;
// Shelves of one side section. Beyond what fits at the given thickness, a hard cap keeps a
// section edit (every shelf is placed against all the others) short under the project lock.
inline constexpr int kMaxSectionShelves = 500;
// Scene windows, snapshots and tooltip pictures in pixels (twice the host's largest picture).
inline constexpr int kMaxPixels = 16384;
// Tooltip offsets from the pointer: X coordinates are 16-bit.
inline constexpr int kMaxOffset = 32767;

inline bool is_length(double value) { return std::isfinite(value) && value > 0 && value <= kMaxLength; }
inline bool is_position(double value) { return std::isfinite(value) && std::fabs(value) <= kMaxPosition; }
// Texture repetitions per millimetre; 0 stretches a door's texture over the door once.
inline bool is_scale(double value) { return std::isfinite(value) && value >= 0; }

// Whether `count` shelves of `shelf_thickness` fit into a carcass of `height`, leaving room
// for the top and bottom walls' thickness at the same measure (the section's spacing rule).
inline bool shelves_fit(int count, double shelf_thickness, double height) {
    return count >= 0 && count <= kMaxSectionShelves && (count + 2.0) * shelf_thickness <= height;
}

// Logs the refusal of an export: "<export> FAILED -> <reason>".
inline void refuse(const char* export_name, const char* reason_fmt, ...) __attribute__((format(printf, 2, 3)));
inline void refuse(const char* export_name, const char* reason_fmt, ...) {
    va_list args;
    va_start(args, reason_fmt);
    const std::string reason = format_va(reason_fmt, args);
    va_end(args);
    log("%s FAILED -> %s\n", export_name, reason.c_str());
}

}  // namespace tess::bounds
