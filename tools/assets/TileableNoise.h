// Value noise that tiles: lattice values come from a hash of the seed and the
// wrapped lattice point, so a texture made of it repeats without a seam. The
// same seed gives the same values on every run and machine (integer hashing,
// no library random engine).
#pragma once

#include <cstdint>

class TileableNoise
{
public:
    explicit TileableNoise(uint64_t seed);

    // Smoothly interpolated noise, 0 to 1, at (u, v) in texture units (0 to 1
    // is one tile) over a lattice of cells x cells.
    float sample(float u, float v, int cells) const;
    // Octaves of sample, each with twice the cells and persistence times the
    // weight of the one before; normalised to 0 to 1.
    float fractal(float u, float v, int cells, int octaves, float persistence = 0.5f) const;
    // 1 on the creases where the noise crosses 0.5, falling off on both
    // sides: thin ridges for cracks and veins.
    float ridges(float u, float v, int cells, int octaves) const;

    // A hash value 0 to 1 of an integer lattice point.
    float lattice(int x, int y) const;

private:
    uint64_t seed;
};
