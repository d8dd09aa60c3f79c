// Metals: brushed finishes (streaks along the brushing direction, horizontal) and matt blasted ones.
#include <cmath>

#include "tools/textures/noise.h"
#include "tools/textures/texture.h"

namespace texgen {
namespace {

struct Metal {
    const char* name;
    const char* alias;
    unsigned colour;
    bool brushed;     // else blasted: a fine even grain
    float streaks;    // strength of the brushing streaks
    uint32_t seed;
};

Rgb shade_metal(const Metal& m, float u, float v) {
    const Rgb base = hex(m.colour);
    // A broad, soft sheen: the light a flat sheet catches.
    const float sheen = 0.04f * fbm(u, v, 1, 1, 2, m.seed);
    const float grain = hash01(static_cast<int>(u * 512.0f), static_cast<int>(v * 512.0f), m.seed + 1u) - 0.5f;
    if (!m.brushed) {
        // Blasted grain, added rather than scaled so that a dark finish shows it too.
        const float speckle = 0.05f * grain + 0.02f * fbm(u, v, 16, 16, 2, m.seed + 2u);
        return base * (1.0f + sheen) + Rgb{speckle, speckle, speckle};
    }
    // Streaks: lines one pixel high whose brightness drifts slowly along their length.
    const float fine = value_noise(u, v, 6, 512, m.seed + 3u) - 0.5f;
    const float coarse = gradient_noise(u, v, 3, 128, m.seed + 4u);
    const float scratch = smoothstep(0.92f, 0.99f, value_noise(u, v, 2, 512, m.seed + 5u)) *
                          smoothstep(0.4f, 0.8f, value_noise(u, v, 12, 64, m.seed + 6u));
    const float streak = m.streaks * (0.9f * fine + 0.5f * coarse) + 0.06f * scratch;
    return base * (1.0f + sheen + streak + 0.025f * grain);
}

constexpr Metal kMetals[] = {
    {"Сталь шлифованная", "steel_brushed", 0xA6AAAE, true, 0.16f, 51u},
    {"Алюминий шлифованный", "aluminium_brushed", 0xC5C8CB, true, 0.12f, 52u},
    {"Алюминий матовый", "aluminium_matt", 0xB8BBBE, false, 0.0f, 53u},
    {"Шампань", "champagne", 0xD3C3A0, true, 0.1f, 54u},
    {"Латунь", "brass", 0xC6A257, true, 0.14f, 55u},
    {"Бронза", "bronze", 0x8F643C, true, 0.16f, 56u},
    {"Медь", "copper", 0xB87350, true, 0.14f, 57u},
    {"Золото матовое", "gold_matt", 0xD2AE5C, false, 0.0f, 58u},
    {"Графит", "graphite", 0x4C4E52, true, 0.2f, 59u},
    {"Чёрный анодированный", "black_anodised", 0x2C2D30, false, 0.0f, 60u},
};

constexpr int kFinishScale = 40;  // a quarter-metre tile: the brushing reads as a fine finish

}  // namespace

std::vector<Material> metal_materials() {
    std::vector<Material> out;
    for (const Metal& m : kMetals) {
        Picture picture(512);
        picture.fill([&](float u, float v) { return shade_metal(m, u, v); });
        out.push_back({m.name, m.alias, std::move(picture), kFinishScale, false});
    }
    return out;
}

}  // namespace texgen
