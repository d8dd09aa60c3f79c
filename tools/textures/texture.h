// Pictures and catalogue entries of the texture generator.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace texgen {

struct Rgb {
    float r, g, b;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }
// A colour from 0xRRGGBB.
inline Rgb hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 255u) / 255.0f, static_cast<float>((rgb >> 8) & 255u) / 255.0f,
            static_cast<float>(rgb & 255u) / 255.0f};
}

inline float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
inline float smoothstep(float a, float b, float x) {
    const float t = clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// A square RGB picture, rows top to bottom, channels 0 … 1.
class Picture {
public:
    explicit Picture(int size) : size_(size), pixels_(static_cast<size_t>(size) * size) {}
    int size() const { return size_; }
    Rgb& at(int x, int y) { return pixels_[static_cast<size_t>(y) * size_ + x]; }
    const Rgb& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * size_ + x]; }
    // Sets every pixel from its centre in tile coordinates u, v in [0, 1).
    void fill(const std::function<Rgb(float u, float v)>& shade);
    // The 8-bit RGB bytes, clamped and rounded.
    std::vector<unsigned char> bytes() const;

private:
    int size_;
    std::vector<Rgb> pixels_;
};

// Relief shading of a height field sampled at the picture's pixels (wrapping at the edges): a light
// from the upper left; returns per-pixel factors around 1.
std::vector<float> emboss(const std::vector<float>& height, int size, float strength);

// One picture of the catalogue with its gallery presets.
struct Material {
    std::string name;     // file name without extension, as the gallery shows it
    std::string alias;    // stable ASCII name, for the path remapping table
    Picture picture;
    int scale = -1;       // preset texture scale (track-bar position), -1 for none
    bool mirrored = false;
};

std::vector<Material> wood_materials();
std::vector<Material> stone_materials();
std::vector<Material> metal_materials();
std::vector<Material> fabric_materials();

}  // namespace texgen
