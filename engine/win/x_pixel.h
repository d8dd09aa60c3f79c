// Pixel values of TrueColor visuals, for the windows the engine paints with Xlib.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace tess {

// The pixel of an 8-bit red, green and blue colour in a TrueColor visual of the given depth; bits
// of the depth that no colour mask covers (the alpha of a 32-bit visual) are set, so it is opaque.
inline unsigned long true_color_pixel(const Visual* visual, int depth, uint8_t red, uint8_t green, uint8_t blue) {
    auto place = [](unsigned long mask, uint8_t value) -> unsigned long {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        int bits = 0;
        while ((mask >> (shift + bits)) & 1) ++bits;
        const unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8)
                                               : static_cast<unsigned long>(value) >> (8 - bits);
        return (scaled << shift) & mask;
    };
    const unsigned long colour_masks = visual->red_mask | visual->green_mask | visual->blue_mask;
    const unsigned long depth_mask = depth >= 64 ? ~0UL : (1UL << depth) - 1;
    return place(visual->red_mask, red) | place(visual->green_mask, green) | place(visual->blue_mask, blue) |
           (depth_mask & ~colour_masks);
}

}  // namespace tess
