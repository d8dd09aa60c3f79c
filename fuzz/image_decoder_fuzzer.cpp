// Fuzzes the texture image decoder (JPEG, PNG, BMP) and the resampling a texture upload applies to
// small images: any bytes decode or are refused, and decoded pixels are exactly width x height x 4.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "texture/image_decode.h"
#include "external/resampler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string reason;
    const std::optional<tess::DecodedImage> image = tess::decode_image_rgba(std::span(data, size), reason);
    if (!image) return 0;
    if (image->width <= 0 || image->height <= 0 ||
        image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        std::abort();
    // As an upload scales a texture to its square side; kept small for speed.
    if (static_cast<long long>(image->width) * image->height <= 64 * 64) {
        const auto scaled = tess::resize_rgba(image->pixels.data(), image->width, image->height, 16, 16,
                                              [](const char*) {});
        if (scaled && scaled->size() != 16 * 16 * 4) std::abort();
    }
    return 0;
}
