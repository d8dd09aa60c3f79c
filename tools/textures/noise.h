// Tileable noise for the texture generator. Every function takes coordinates in tiles: a pattern
// sampled over u, v in [0, 1) repeats exactly at u + 1 and v + 1, because the lattices wrap with an
// integer period per axis. Frequencies are therefore whole numbers of cells per tile.
#pragma once

#include <cstdint>

namespace texgen {

// A 32-bit hash of a lattice point and a seed (integer mixing, no state).
uint32_t hash(int x, int y, uint32_t seed);
// hash mapped to [0, 1).
float hash01(int x, int y, uint32_t seed);

// Gradient noise in about [-0.7, 0.7] with cell counts fx × fy per tile.
float gradient_noise(float u, float v, int fx, int fy, uint32_t seed);
// Value noise in [0, 1] with cell counts fx × fy per tile.
float value_noise(float u, float v, int fx, int fy, uint32_t seed);

// Fractal sums of gradient noise, each octave twice the frequency at half the amplitude, normalised
// to about [-1, 1]. `ridged` gives 1 − |noise| per octave (sharp crests, for veins and cracks).
float fbm(float u, float v, int fx, int fy, int octaves, uint32_t seed);
float ridged_fbm(float u, float v, int fx, int fy, int octaves, uint32_t seed);

// Cellular noise over n × n jittered feature points per tile: the distances (in tiles) to the
// nearest and second nearest point, and a random number in [0, 1) of the nearest point's cell.
struct Cell {
    float f1, f2, id;
};
Cell cellular(float u, float v, int n, uint32_t seed);

// Domain warping: offsets (in tiles) to add to u and v before sampling another pattern.
struct Offset {
    float du, dv;
};
Offset warp(float u, float v, int f, int octaves, float amount, uint32_t seed);

}  // namespace texgen
