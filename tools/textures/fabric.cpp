// Fabrics and leathers: woven cloth (plain and basket weave), felt, suede, and leather grain
// embossed from cellular noise.
#include <cmath>

#include "tools/textures/noise.h"
#include "tools/textures/texture.h"

namespace texgen {
namespace {

// Side in pixels of every fabric and leather picture; make_leather also uses it as the row length
// of the height field it passes to emboss, so the two must agree.
constexpr int kSize = 512;

// The over-under pattern repeats every 2·group threads, so threads must be a multiple of 2·group
// for opposite tile edges to meet; 64 with group 1 and 96 with group 2 both are.
struct Cloth {
    const char* name;
    const char* alias;
    unsigned colour, fleck;  // ground yarn and the odd differently dyed thread
    int threads;             // threads across the tile in each direction (even, so the weave wraps)
    int group;               // 1: plain weave; 2: basket weave of thread pairs
    uint32_t seed;
};

// Scales u, v into thread units: (i, j) is the crossing of warp thread i and weft thread j, fx, fy
// the position inside it, and which thread lies on top decides every later term.
Rgb shade_cloth(const Cloth& c, float u, float v) {
    const float x = u * static_cast<float>(c.threads), y = v * static_cast<float>(c.threads);
    const int i = static_cast<int>(x), j = static_cast<int>(y);
    const float fx = x - static_cast<float>(i), fy = y - static_cast<float>(j);
    // A checkerboard over blocks of group threads: with group 1, i = 3, j = 1 gives 3 + 1 = 4,
    // warp on top; with group 2 the same crossing gives 1 + 0 = 1, weft on top.
    const bool warp_on_top = ((i / c.group + j / c.group) & 1) == 0;
    // Across a thread its roundness; along it the dip where it passes under the crossing thread.
    const float across = warp_on_top ? fx : fy;
    const int thread = warp_on_top ? i : j;
    // sin(π·across) is 0 at the thread's edges and 1 at its middle; the 0.35 power flattens the
    // top, so across = 0.1 already gives about 0.66.
    const float profile = std::pow(std::sin(3.14159265f * across), 0.35f);
    // Position along the visible thread over its whole float of group crossings, 0 … 1, so a
    // basket-weave pair gets one arch rather than two.
    const float along_pos = warp_on_top ? (static_cast<float>(j % c.group) + fy) / static_cast<float>(c.group)
                                        : (static_cast<float>(i % c.group) + fx) / static_cast<float>(c.group);
    const float along = 0.88f + 0.12f * std::sin(3.14159265f * along_pos);
    // Yarn: each thread a little different, thicker in places (slubs).
    const uint32_t axis = warp_on_top ? 0u : 1u;
    const float tone = hash01(thread, static_cast<int>(axis), c.seed);
    // One noise cell per thread across it and 40 along it, so each thread thickens and thins along
    // its own length independently of its neighbours.
    const float slub = warp_on_top ? value_noise(u, v, c.threads, 40, c.seed + 1u) : value_noise(u, v, 40, c.threads, c.seed + 2u);
    // Threads whose tone exceeds 0.985 take the fleck colour; the rest are scaled from 0.86 upward
    // by tone.
    Rgb colour = tone > 0.985f ? hex(c.fleck) : hex(c.colour) * (0.86f + 0.26f * tone);
    const float light = (0.6f + 0.4f * profile) * along * (0.86f + 0.28f * slub);
    const float fuzz = value_noise(u, v, 256, 256, c.seed + 3u) - 0.5f;
    return colour * (light + 0.06f * fuzz) * (1.0f + 0.04f * fbm(u, v, 2, 2, 2, c.seed + 4u));
}

Rgb shade_felt(float u, float v) {
    const float cloud = fbm(u, v, 6, 6, 4, 701u);
    const float fibres = value_noise(u, v, 160, 32, 702u) + value_noise(u, v, 32, 160, 703u) +
                         value_noise(u, v, 512, 512, 704u) - 1.5f;
    return hex(0x8A8C8E) * (1.0f + 0.06f * cloud + 0.08f * fibres);
}

Rgb shade_suede(float u, float v) {
    const float nap = fbm(u, v, 3, 4, 4, 801u);
    const float fine = value_noise(u, v, 512, 512, 802u) - 0.5f;
    return hex(0xA9875E) * (1.0f + 0.07f * nap + 0.07f * fine);
}

struct Leather {
    const char* name;
    const char* alias;
    unsigned colour;
    float relief;  // depth of the grain's embossing
    float creases; // darkening of the creases between the grain's cells
    uint32_t seed;
};

// Two passes: emboss reads each pixel's neighbours, so the whole height field must exist before
// any pixel is lit.
Picture make_leather(const Leather& l) {
    std::vector<float> height(static_cast<size_t>(kSize) * kSize);
    std::vector<float> crease(height.size());
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
            const Offset w = warp(u, v, 4, 2, 0.01f, l.seed);
            const Cell big = cellular(u + w.du, v + w.dv, 36, l.seed + 1u);
            const Cell small = cellular(u + w.du, v + w.dv, 90, l.seed + 2u);
            // f2 − f1 is zero on the border between two cells; the groove is 1 there and 0 once
            // the gap reaches 0.011 tiles, about 5.6 pixels; the fine groove closes at 0.005,
            // about 2.6.
            const float groove = 1.0f - smoothstep(0.0f, 0.011f, big.f2 - big.f1);
            const float fine_groove = 1.0f - smoothstep(0.0f, 0.005f, small.f2 - small.f1);
            const size_t k = static_cast<size_t>(y) * kSize + x;
            height[k] = -groove - 0.4f * fine_groove + 0.3f * fbm(u, v, 8, 8, 2, l.seed + 3u);
            crease[k] = 0.7f * groove + 0.3f * fine_groove;
        }
    const std::vector<float> light = emboss(height, kSize, l.relief);
    Picture picture(kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const size_t k = static_cast<size_t>(y) * kSize + x;
            const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
            const float tone = 1.0f + 0.05f * fbm(u, v, 3, 3, 3, l.seed + 4u);
            // A full crease on black leather (creases 0.2, crease 1) darkens the pixel by 20% on
            // top of the embossed shading.
            picture.at(x, y) = hex(l.colour) * (light[k] * tone * (1.0f - l.creases * crease[k]));
        }
    return picture;
}

constexpr Cloth kCloths[] = {
    {"Лён натуральный", "linen_natural", 0xCDBB9A, 0xB8A684, 64, 1, 61u},
    {"Лён серый", "linen_grey", 0x9D9A93, 0x8A8781, 64, 1, 62u},
    {"Рогожка бежевая", "matting_beige", 0xD2C2A4, 0xC0AE8E, 96, 2, 63u},
    {"Рогожка синяя", "matting_blue", 0x46587A, 0x3D4D6C, 96, 2, 64u},
};

constexpr Leather kLeathers[] = {
    {"Кожа чёрная", "leather_black", 0x2C2927, 0.45f, 0.2f, 71u},
    {"Кожа коричневая", "leather_brown", 0x6E4431, 0.45f, 0.15f, 72u},
    {"Кожа бежевая", "leather_beige", 0xCDB18F, 0.4f, 0.1f, 73u},
    {"Экокожа белая", "leather_white", 0xECEAE5, 0.3f, 0.06f, 74u},
};

// Track-bar positions: a tile of about 12 cm for cloth and leather, 25 cm for felt and suede.
constexpr int kWeaveScale = 80;
constexpr int kSoftScale = 40;

Material soft(const char* name, const char* alias, Rgb (*shade)(float, float)) {
    Picture picture(kSize);
    picture.fill(shade);
    return {name, alias, std::move(picture), kSoftScale, false};
}

}  // namespace

// Returns ten entries in this order: the four cloths, felt, suede, then the four leathers.
std::vector<Material> fabric_materials() {
    std::vector<Material> out;
    for (const Cloth& c : kCloths) {
        Picture picture(kSize);
        picture.fill([&](float u, float v) { return shade_cloth(c, u, v); });
        out.push_back({c.name, c.alias, std::move(picture), kWeaveScale, false});
    }
    out.push_back(soft("Войлок серый", "felt_grey", shade_felt));
    out.push_back(soft("Замша", "suede", shade_suede));
    for (const Leather& l : kLeathers) out.push_back({l.name, l.alias, make_leather(l), kWeaveScale, false});
    return out;
}

}  // namespace texgen
