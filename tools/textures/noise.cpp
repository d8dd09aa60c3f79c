// Tileable gradient, value and cellular noise on wrapping lattices.
#include "tools/textures/noise.h"

#include <cmath>

namespace texgen {
namespace {

// Maps any integer into [0, period) for period > 0; % keeps the dividend's sign, so wrap(−1, 8)
// gives −1 + 8 = 7.
int wrap(int i, int period) {
    if (i >= 0 && i < period) return i;  // the common case, without a division
    const int r = i % period;
    return r < 0 ? r + period : r;
}

// 6t⁵ − 15t⁴ + 10t³: 0 at 0 and 1 at 1, with flat first and second derivatives at both ends, so
// interpolated noise shows no creases at cell borders.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }

struct Lattice {
    int x0, y0, x1, y1;
    float tx, ty;
};

// The cell around (u·fx, v·fy) with its corners wrapped into the period.
Lattice locate(float u, float v, int fx, int fy) {
    // floor rather than truncation, so warped negative coordinates land in the right cell: x =
    // −0.3 gives cell −1 with t = 0.7.
    const float x = u * static_cast<float>(fx), y = v * static_cast<float>(fy);
    const float fx0 = std::floor(x), fy0 = std::floor(y);
    const int ix = static_cast<int>(fx0), iy = static_cast<int>(fy0);
    return {wrap(ix, fx), wrap(iy, fy), wrap(ix + 1, fx), wrap(iy + 1, fy), x - fx0, y - fy0};
}

// The dot product of a hashed gradient with the offset from corner (x, y); axis gradients carry √2
// to match the length of the diagonal ones.
float corner(int x, int y, uint32_t seed, float dx, float dy) {
    // Eight gradient directions: enough for smooth isotropic-looking noise and cheap to evaluate.
    switch (hash(x, y, seed) & 7u) {
        case 0: return dx + dy;
        case 1: return dx - dy;
        case 2: return -dx + dy;
        case 3: return -dx - dy;
        case 4: return 1.41421356f * dx;
        case 5: return -1.41421356f * dx;
        case 6: return 1.41421356f * dy;
        default: return -1.41421356f * dy;
    }
}

}  // namespace

uint32_t hash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The top 24 bits fit a float's mantissa exactly, so the result stays below 1: 0xFFFFFFFF maps to
// 16777215 / 16777216.
float hash01(int x, int y, uint32_t seed) { return static_cast<float>(hash(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

float gradient_noise(float u, float v, int fx, int fy, uint32_t seed) {
    const Lattice c = locate(u, v, fx, fy);
    const float a = corner(c.x0, c.y0, seed, c.tx, c.ty);
    const float b = corner(c.x1, c.y0, seed, c.tx - 1.0f, c.ty);
    const float d = corner(c.x0, c.y1, seed, c.tx, c.ty - 1.0f);
    const float e = corner(c.x1, c.y1, seed, c.tx - 1.0f, c.ty - 1.0f);
    const float sx = fade(c.tx), sy = fade(c.ty);
    return lerp(lerp(a, b, sx), lerp(d, e, sx), sy) * 0.7f;
}

float value_noise(float u, float v, int fx, int fy, uint32_t seed) {
    const Lattice c = locate(u, v, fx, fy);
    const float sx = fade(c.tx), sy = fade(c.ty);
    return lerp(lerp(hash01(c.x0, c.y0, seed), hash01(c.x1, c.y0, seed), sx),
                lerp(hash01(c.x0, c.y1, seed), hash01(c.x1, c.y1, seed), sx), sy);
}

float fbm(float u, float v, int fx, int fy, int octaves, uint32_t seed) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Shifting doubles the cell counts while keeping them whole, so every octave still tiles
        // (2, 4, 8, 16 for fx = 2 and four octaves); each octave gets its own seed.
        sum += amplitude * gradient_noise(u, v, fx << o, fy << o, seed + 101u * static_cast<uint32_t>(o));
        total += amplitude;
        amplitude *= 0.5f;
    }
    // For four octaves total is 1.875; octaves must be at least 1, or this divides zero by zero.
    return sum / total * 1.6f;
}

float ridged_fbm(float u, float v, int fx, int fy, int octaves, uint32_t seed) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // ×1.4 stretches the noise toward ±1 before folding; n is 1 on its zero lines and squaring
        // sharpens those crests.
        const float n = 1.0f - std::fabs(gradient_noise(u, v, fx << o, fy << o, seed + 101u * static_cast<uint32_t>(o)) * 1.4f);
        sum += amplitude * n * n;
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

Cell cellular(float u, float v, int n, uint32_t seed) {
    const float x = u * static_cast<float>(n), y = v * static_cast<float>(n);
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    // Sentinels far beyond any reachable distance, so the first point examined becomes f1.
    Cell out{1e9f, 1e9f, 0.0f};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            // Hashes use the wrapped cell so the points repeat across the tile edge, while
            // positions stay unwrapped so distances across that edge are measured directly.
            const int gx = wrap(cx + i, n), gy = wrap(cy + j, n);
            const float px = static_cast<float>(cx + i) + hash01(gx, gy, seed);
            const float py = static_cast<float>(cy + j) + hash01(gx, gy, seed + 7u);
            const float d = std::hypot(px - x, py - y);
            if (d < out.f1) {
                out.f2 = out.f1;
                out.f1 = d;
                out.id = hash01(gx, gy, seed + 13u);
            } else if (d < out.f2) {
                out.f2 = d;
            }
        }
    out.f1 /= static_cast<float>(n);
    out.f2 /= static_cast<float>(n);
    return out;
}

Offset warp(float u, float v, int f, int octaves, float amount, uint32_t seed) {
    // Two seeds give independent offsets, each within about ±amount.
    return {amount * fbm(u, v, f, f, octaves, seed), amount * fbm(u, v, f, f, octaves, seed + 7919u)};
}

}  // namespace texgen
