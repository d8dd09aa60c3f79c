// Wood grains: growth rings bent by low-frequency noise into the arches of flat-sawn boards, fibres
// and pores running along the grain, ray flecks, and a faint figure. The grain runs vertically.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/textures/noise.h"
#include "tools/textures/texture.h"

namespace texgen {
namespace {

struct Wood {
    const char* name;
    const char* alias;
    unsigned early, late;  // colours of the light and the dense part of a ring
    int rings;             // growth rings across the tile
    float bend;            // sideways drift of the rings, in rings (arches appear above about rings / 4)
    float latewood;        // share of the ring that is dense, 0 … 1
    float contrast;        // how far the dense part reaches the late colour
    float ring_pores;      // pores in the early part of each ring (oak, ash)
    float pores;           // pores scattered over the whole ring (walnut, cherry)
    float fibre;           // fine streaks along the grain
    float flecks;          // ray flecks: > 0 lighter, < 0 darker
    bool flat_sawn;        // cut tangentially to the rings: nested arches; else straight (rift) grain
    uint32_t seed;
};

// Distance from the log's axis (in tiles, times π so that `rings` rings cross the tile) of a board
// cut beside the axis: across the board a rounded triangle wave (two mirrored halves, so it tiles),
// along it the axis moves nearer and farther. Its contours are the arches of flat-sawn boards.
float arch_radius(const Wood& w, float u, float v) {
    const float across = 0.25f * (2.0f / 3.14159265f) * std::asin(0.97f * std::sin(6.2831853f * u));
    // A smoothed sawtooth along the board (slow approach, quick retreat: tall arches with short
    // closures), shifted between the two halves so that they differ.
    const float a = 6.2831853f * v + static_cast<float>(w.seed) + 2.0f * std::cos(6.2831853f * u);
    const float saw = std::sin(a) + 0.4f * std::sin(2.0f * a) + 0.15f * std::sin(3.0f * a);
    const float depth = 0.065f + 0.03f * saw + 0.012f * std::cos(6.2831853f * u) + 0.02f * gradient_noise(u, v, 2, 2, w.seed + 11u);
    return 3.14159265f * std::sqrt(across * across + depth * depth);
}

float uneven_growth(float phase, int rings) {
    float shift = 0.0f;
    // Waves about 2.7 and 1.6 rings long; the slopes (0.45 and 0.25 of a ring per ring) sum below 1.
    for (const auto& [length, slope, offset] : {std::tuple{2.7f, 0.45f, 0.0f}, std::tuple{1.6f, 0.25f, 1.0f}}) {
        const int waves = std::max(1, static_cast<int>(std::lround(static_cast<float>(rings) / length)));
        const float period = static_cast<float>(rings) / static_cast<float>(waves);
        shift += slope * period / 6.2831853f * std::sin(6.2831853f * phase / period + offset);
    }
    return shift;
}

Rgb shade_wood(const Wood& w, float u, float v) {
    const float rings = static_cast<float>(w.rings);
    // Drift in rings: a broad bend that makes arches and a finer wave that makes the grain wander.
    const float bend = w.bend * 1.6f * (gradient_noise(u, v, 2, 1, w.seed) + 0.35f * gradient_noise(u, v, 5, 1, w.seed + 2u));
    const float wave = 0.08f * gradient_noise(u, v, 8, 1, w.seed + 1u);
    const float even = w.flat_sawn ? rings * arch_radius(w, u, v) + 0.3f * bend + wave : rings * u + bend + wave;
    // Years of unequal growth: rings of varying width. The mapping is monotonic (rings stay nested)
    // and repeats a whole number of times over `rings`, the phase's step across the tile of a
    // straight grain, so the picture still tiles.
    const float phase = even + uneven_growth(even, w.rings);
    const float ring = std::floor(phase);
    const float t = phase - ring;
    // Across-grain coordinate for fibres and pores: they run along the board and follow the rings'
    // bends only partly (where the rings close into ovals the fibres still run lengthwise).
    // Still periodic in u.
    const float s = u + (0.35f * bend + wave) / rings;

    const int index = static_cast<int>(ring) % w.rings;
    const float strength = 0.65f + 0.55f * hash01(index < 0 ? index + w.rings : index, 0, w.seed + 3u);
    const float edge = 1.0f - w.latewood;
    float dense = smoothstep(edge - 0.08f, edge + 0.12f, t) * (1.0f - smoothstep(0.985f, 1.0f, t)) + 0.25f * t;
    dense = clamp01(dense * strength * w.contrast);

    Rgb colour = mix(hex(w.early), hex(w.late), dense);

    // Fibres: thin streaks along the grain, broken up along their length.
    const float fibre = gradient_noise(s, v, 128, 3, w.seed + 5u) + 1.4f * (value_noise(s, v, 512, 12, w.seed + 6u) - 0.5f);
    colour = colour * (1.0f + w.fibre * fibre);

    // Pores: short dark dashes along the grain.
    const float dash = value_noise(s, v, 384, 20, w.seed + 7u);
    const float pore = smoothstep(0.66f, 0.82f, dash);
    const float early_zone = 1.0f - smoothstep(0.05f, 0.35f, t);
    const float pore_depth = w.ring_pores * early_zone + w.pores;
    colour = mix(colour, hex(w.late) * 0.55f, 0.7f * clamp01(pore_depth) * pore);

    if (w.flecks != 0.0f) {
        const float fleck = smoothstep(0.8f, 0.95f, value_noise(s, v, 256, 90, w.seed + 8u)) *
                            smoothstep(0.3f, 0.7f, value_noise(s, v, 8, 4, w.seed + 9u));
        colour = w.flecks > 0.0f ? mix(colour, colour * 1.18f, w.flecks * fleck)
                                 : colour * (1.0f + w.flecks * 0.5f * fleck);
    }

    // Figure: a slow variation of tone across the board.
    const float figure = fbm(u, v, 2, 1, 3, w.seed + 10u);
    return colour * (1.0f + 0.06f * figure);
}

// Track-bar position of every wood: a tile of 25 cm, the width of one real board (the tile holds one
// board's arches across), so a grain is never larger than the shelf it lies on.
constexpr int kBoardScale = 40;

constexpr Wood kWoods[] = {
    {"Дуб натуральный", "oak_natural", 0xC9A06A, 0x936B3C, 14, 2.2f, 0.45f, 0.9f, 0.9f, 0.05f, 0.16f, 0.35f, true, 11u},
    {"Дуб беленый", "oak_bleached", 0xE2D9C8, 0xBBAE98, 14, 2.0f, 0.45f, 0.85f, 0.8f, 0.05f, 0.12f, 0.25f, true, 12u},
    {"Дуб мореный", "oak_smoked", 0x5E4B3B, 0x392C22, 16, 2.4f, 0.45f, 0.9f, 0.7f, 0.05f, 0.14f, 0.3f, true, 13u},
    {"Орех тёмный", "walnut_dark", 0x6E4B33, 0x44291B, 13, 2.2f, 0.5f, 1.0f, 0.0f, 0.45f, 0.14f, 0.0f, true, 14u},
    {"Орех итальянский", "walnut_italian", 0xA06D45, 0x6D4529, 13, 2.0f, 0.5f, 1.0f, 0.0f, 0.4f, 0.12f, 0.0f, true, 15u},
    {"Бук", "beech", 0xDDAB7E, 0xC28A5C, 19, 1.4f, 0.4f, 0.7f, 0.0f, 0.15f, 0.08f, -0.35f, false, 16u},
    {"Клён", "maple", 0xEEDDBB, 0xD8BF96, 19, 1.3f, 0.35f, 0.6f, 0.0f, 0.1f, 0.06f, 0.0f, false, 17u},
    {"Вишня", "cherry", 0xBC7750, 0x8E5030, 16, 1.9f, 0.45f, 0.8f, 0.0f, 0.2f, 0.09f, 0.0f, true, 18u},
    {"Ясень", "ash", 0xE3CDA4, 0xA88A60, 13, 2.3f, 0.45f, 1.0f, 1.0f, 0.0f, 0.12f, 0.0f, true, 19u},
    {"Сосна", "pine", 0xEBCD93, 0xC48748, 14, 2.4f, 0.3f, 1.0f, 0.0f, 0.0f, 0.07f, 0.0f, true, 20u},
    {"Ольха", "alder", 0xCF9562, 0xB57D4D, 18, 1.6f, 0.4f, 0.6f, 0.0f, 0.15f, 0.08f, -0.25f, false, 21u},
    {"Тик", "teak", 0xA8794A, 0x76512F, 14, 2.0f, 0.5f, 0.9f, 0.3f, 0.25f, 0.14f, 0.0f, true, 22u},
    {"Махагон", "mahogany", 0x94452A, 0x652818, 19, 1.2f, 0.5f, 0.8f, 0.0f, 0.35f, 0.12f, 0.0f, false, 23u},
    {"Венге", "wenge", 0x6B4E37, 0x241912, 42, 0.9f, 0.7f, 1.0f, 0.0f, 0.5f, 0.2f, 0.0f, false, 24u},
    {"Зебрано", "zebrano", 0xDCC38E, 0x5E4023, 26, 0.9f, 0.3f, 1.0f, 0.0f, 0.15f, 0.1f, 0.0f, false, 25u},
    {"Ламинат светлый", "laminate_light", 0xDCC7A3, 0xC2A67D, 16, 1.8f, 0.4f, 0.7f, 0.25f, 0.0f, 0.05f, 0.0f, true, 26u},
    {"Ламинат тёмный", "laminate_dark", 0x5E4334, 0x40291D, 16, 1.8f, 0.45f, 0.8f, 0.25f, 0.0f, 0.05f, 0.0f, true, 27u},
};

}  // namespace

std::vector<Material> wood_materials() {
    std::vector<Material> out;
    for (const Wood& w : kWoods) {
        Picture picture(512);
        picture.fill([&](float u, float v) { return shade_wood(w, u, v); });
        out.push_back({w.name, w.alias, std::move(picture), kBoardScale, false});
    }
    return out;
}

}  // namespace texgen
