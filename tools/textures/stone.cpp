// Stone: marbles (thin warped veins over cloudy ground), granites (crystals of a few minerals),
// slate, travertine and concrete.
#include <cmath>

#include "tools/textures/noise.h"
#include "tools/textures/texture.h"

namespace texgen {
namespace {

struct Marble {
    const char* name;
    const char* alias;
    unsigned ground, cloud, vein;
    float veins;   // strength of the main veins, 0 … 1
    float fine;    // strength of the thin secondary veins
    uint32_t seed;
};

// Layers in this order: clouds over the ground, then the fine veins, then the main veins, so a
// main vein covers any fine one beneath it.
Rgb shade_marble(const Marble& m, float u, float v) {
    // Veins: crests of a sine running diagonally across the tile (a whole number of times, so it
    // tiles), thrown about by turbulence; thinner veins follow the zero lines of a warped noise.
    const float turbulence = fbm(u, v, 2, 2, 5, m.seed);
    // One period across u; a step of 1 in v shifts the phase by π and flips the sine's sign, which
    // |wave| below ignores, so the veins still tile.
    const float wave = std::sin(3.14159265f * (2.0f * u + 1.0f * v) + 4.0f * turbulence);
    // The eighth power narrows the crest: 1 − |wave| = 0.9 gives 0.43, 0.5 gives 0.004; the fbm
    // factor fades veins in and out along their length.
    const float main_vein = std::pow(1.0f - std::fabs(wave), 8.0f) * (0.5f + 0.5f * fbm(u, v, 3, 3, 2, m.seed + 1u));
    const Offset w2 = warp(u, v, 3, 3, 0.1f, m.seed + 3u);
    const float fine = gradient_noise(u + w2.du, v + w2.dv, 4, 5, m.seed + 4u) + 0.3f * gradient_noise(u, v, 12, 12, m.seed + 7u);
    // Thin lines along the zero set of fine: |fine| = 0.01 already halves it (e^−0.7 ≈ 0.5); the
    // smoothstep restricts them to some regions.
    const float fine_vein = std::exp(-std::fabs(fine) * 70.0f) * smoothstep(-0.2f, 0.6f, fbm(u, v, 2, 2, 2, m.seed + 8u));
    const float cloud = 0.5f + 0.5f * fbm(u, v, 3, 3, 4, m.seed + 5u);
    Rgb colour = mix(hex(m.ground), hex(m.cloud), smoothstep(0.3f, 0.9f, cloud) * 0.9f);
    colour = mix(colour, hex(m.vein), clamp01(m.fine * fine_vein));
    colour = mix(colour, hex(m.vein), clamp01(m.veins * main_vein));
    return colour * (1.0f + 0.02f * gradient_noise(u, v, 256, 256, m.seed + 6u));
}

// Shares must increase; ids at or above the last share take the fourth mineral.
struct Granite {
    const char* name;
    const char* alias;
    unsigned minerals[4];  // ground, second, dark grains, light grains
    float shares[3];       // cumulative shares of the first three minerals
    uint32_t seed;
};

Rgb shade_granite(const Granite& g, float u, float v) {
    auto mineral = [&](float id) {
        for (int i = 0; i < 3; ++i)
            if (id < g.shares[i]) return hex(g.minerals[i]);
        return hex(g.minerals[3]);
    };
    const Cell big = cellular(u, v, 70, g.seed);
    const Cell small = cellular(u, v, 150, g.seed + 1u);
    Rgb colour = mineral(big.id);
    // Only small cells with id below 0.35 overlay the crystal; ×2.9 mod 1 spreads those ids over
    // [0, 1) so they reach every mineral: 0.3 gives 0.87, the fourth mineral of grey granite.
    if (small.id < 0.35f) colour = mix(colour, mineral(std::fmod(small.id * 2.9f, 1.0f)), 0.85f);
    const float sparkle = hash01(static_cast<int>(u * 512.0f), static_cast<int>(v * 512.0f), g.seed + 2u);
    // Crystal borders darken by up to 10%; 0.0025 tiles is about 1.3 pixels.
    const float edge = smoothstep(0.0f, 0.0025f, big.f2 - big.f1);
    return colour * (0.9f + 0.1f * edge) * (0.94f + 0.12f * sparkle);
}

// Slate: cleavage terraces (a noise height quantised into steps, each step its own tone), lit from
// the upper left so the step edges read as relief, with a fine mineral grain.
Picture make_slate() {
    constexpr int size = 512;
    std::vector<float> height(static_cast<size_t>(size) * size);
    std::vector<float> tone(height.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const Offset w = warp(u, v, 3, 2, 0.04f, 300u);
            // fbm of about [−1, 1] maps to about [0, 5], so the floor gives roughly five terraces.
            const float level = 2.5f * (fbm(u + w.du, v + w.dv, 2, 3, 4, 301u) + 1.0f);
            const float step = std::floor(level);
            const float rise = smoothstep(0.0f, 0.12f, level - step);  // a narrow bevel at each step
            const size_t k = static_cast<size_t>(y) * size + x;
            // Example: level 2.05 has step 2 and rise about 0.38, so the height is (1 + 0.38) ·
            // 0.6 ≈ 0.83 plus grain; the climb ends 0.12 into each step.
            height[k] = (step - 1.0f + rise) * 0.6f + 0.25f * gradient_noise(u, v, 64, 64, 302u);
            // Each terrace takes its own tone from its step index, varied by fbm; clamp01 later
            // keeps the mix in range.
            tone[k] = hash01(static_cast<int>(step), 0, 303u) + 0.5f * fbm(u, v, 4, 4, 3, 304u);
        }
    const std::vector<float> light = emboss(height, size, 0.35f);
    Picture picture(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t k = static_cast<size_t>(y) * size + x;
            // Per-pixel grain within ±4%.
            const float grain = hash01(x, y, 305u) - 0.5f;
            const Rgb colour = mix(hex(0x3E454C), hex(0x59616A), clamp01(tone[k]));
            picture.at(x, y) = colour * (light[k] * (1.0f + 0.08f * grain));
        }
    return picture;
}

Rgb shade_travertine(float u, float v) {
    const Offset w = warp(u, v, 2, 2, 0.04f, 401u);
    // One cell across u and ten down v: horizontal bands.
    const float bands = fbm(u + w.du, v + w.dv, 1, 10, 3, 402u);
    Rgb colour = mix(hex(0xDCCBAB), hex(0xC7B08A), smoothstep(-0.6f, 0.8f, bands));
    // Gradient noise only exceeds 0.3 in short 20 × 110 dashes, masked by a coarser value noise;
    // the shared warp keeps the pits along the bands.
    const float pit = smoothstep(0.3f, 0.42f, gradient_noise(u + w.du, v + w.dv, 20, 110, 403u)) *
                      smoothstep(0.4f, 0.7f, value_noise(u, v, 6, 12, 404u));
    colour = mix(colour, hex(0x9C8463), 0.75f * pit);
    return colour * (1.0f + 0.04f * gradient_noise(u, v, 128, 128, 405u));
}

Rgb shade_concrete(float u, float v) {
    const float mottle = fbm(u, v, 4, 4, 5, 501u);
    Rgb colour = hex(0xA4A29D) * (1.0f + 0.07f * mottle);
    const Cell pores = cellular(u, v, 48, 502u);
    // Cells whose id is below 0.35 hold a pore, darkened by up to 45% within 0.0015 tiles of the
    // point and fading out by 0.004.
    if (pores.id < 0.35f) colour = colour * (1.0f - 0.45f * (1.0f - smoothstep(0.0015f, 0.004f, pores.f1)));
    return colour * (1.0f + 0.05f * gradient_noise(u, v, 256, 256, 503u));
}

constexpr Marble kMarbles[] = {
    {"Мрамор белый", "marble_white", 0xF1F0EC, 0xE2E1DD, 0x8E9196, 0.75f, 0.45f, 31u},
    {"Мрамор чёрный", "marble_black", 0x1F1F21, 0x2B2B2E, 0xE8E6E0, 0.85f, 0.5f, 32u},
    {"Мрамор бежевый", "marble_beige", 0xE6D5B8, 0xD6C09C, 0x9E7B52, 0.6f, 0.4f, 33u},
    {"Мрамор зелёный", "marble_green", 0x254A3C, 0x1A3A2E, 0xCFE0D4, 0.7f, 0.55f, 34u},
};

constexpr Granite kGranites[] = {
    {"Гранит серый", "granite_grey", {0xB5B3AF, 0x8E8C88, 0x2E2D2C, 0xE2E0DC}, {0.42f, 0.7f, 0.86f}, 41u},
    {"Гранит чёрный", "granite_black", {0x262627, 0x1A1A1B, 0x3C3C3E, 0x8A8A8C}, {0.5f, 0.85f, 0.95f}, 42u},
    {"Гранит розовый", "granite_pink", {0xC99A88, 0xB38270, 0x2F2A29, 0xDDD6D0}, {0.45f, 0.72f, 0.86f}, 43u},
};

constexpr int kGranularScale = 20;  // crystals of a few millimetres

// Fills a 512-pixel picture from a shade function without parameters and bundles it with its
// presets.
Material made(const char* name, const char* alias, int scale, bool mirrored, Rgb (*shade)(float, float)) {
    Picture picture(512);
    picture.fill(shade);
    return {name, alias, std::move(picture), scale, mirrored};
}

}  // namespace

// Returns ten entries: four marbles, three granites, slate, travertine, concrete.
std::vector<Material> stone_materials() {
    std::vector<Material> out;
    for (const Marble& m : kMarbles) {
        // Marble carries no preset scale (−1) but is mirrored.
        Picture picture(512);
        picture.fill([&](float u, float v) { return shade_marble(m, u, v); });
        // Marble slabs are laid book-matched.
        out.push_back({m.name, m.alias, std::move(picture), -1, true});
    }
    for (const Granite& g : kGranites) {
        Picture picture(512);
        picture.fill([&](float u, float v) { return shade_granite(g, u, v); });
        out.push_back({g.name, g.alias, std::move(picture), kGranularScale, false});
    }
    // Slate is built by make_slate rather than fill, since its lighting needs the whole height
    // field.
    out.push_back({"Сланец", "slate", make_slate(), -1, false});
    out.push_back(made("Травертин", "travertine", -1, false, shade_travertine));
    out.push_back(made("Бетон", "concrete", kGranularScale, false, shade_concrete));
    return out;
}

}  // namespace texgen
