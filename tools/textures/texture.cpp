// Picture filling and relief shading shared by the material families.
#include "tools/textures/texture.h"

#include <cmath>

namespace texgen {

// Samples pixel centres: at size 512, x = 0 gives u = 0.5/512 and x = 511 gives 511.5/512, so no
// row repeats across the tile seam.
void Picture::fill(const std::function<Rgb(float u, float v)>& shade) {
    const float step = 1.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            at(x, y) = shade((static_cast<float>(x) + 0.5f) * step, (static_cast<float>(y) + 0.5f) * step);
}

std::vector<unsigned char> Picture::bytes() const {
    std::vector<unsigned char> out;
    out.reserve(pixels_.size() * 3);
    for (const Rgb& p : pixels_)
        for (float c : {p.r, p.g, p.b}) out.push_back(static_cast<unsigned char>(std::lround(clamp01(c) * 255.0f)));
    return out;
}

std::vector<float> emboss(const std::vector<float>& height, int size, float strength) {
    std::vector<float> light(height.size());
    // Adding size before % wraps neighbours at −1 to size − 1.
    auto h = [&](int x, int y) { return height[static_cast<size_t>((y + size) % size) * size + (x + size) % size]; };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Central differences; flat ground gives exactly 1.
            const float dx = h(x + 1, y) - h(x - 1, y), dy = h(x, y + 1) - h(x, y - 1);
            // Light from the upper left: slopes facing it brighten.
            light[static_cast<size_t>(y) * size + x] = 1.0f - strength * (dx + dy);
        }
    return light;
}

}  // namespace texgen
