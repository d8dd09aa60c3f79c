// Decoding of texture image files (JPEG, PNG, BMP) from memory into 8-bit RGBA pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tess {

// Decoded pixels: width × height × 4 bytes (R, G, B, A), rows from top to bottom.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes a whole image file held in memory, always into 4 channels whatever the file holds.
// Nothing on failure, with the decoder's reason in `reason`.
std::optional<DecodedImage> decode_image_rgba(std::span<const std::uint8_t> file_bytes, std::string& reason);

}  // namespace tess
