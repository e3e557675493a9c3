/*
 * Computes seeded value noise that tiles. Sampling hashes the four lattice corners around a point
 * and blends them; summed octaves build on those samples, and ridges fold the sum around 0.5. The
 * seed is the only state and stays unchanged by the calls, so results depend on the arguments and
 * the seed alone.
 */
#include "TileableNoise.h"

#include "Wrap.h"

#include <cmath>

namespace
{

uint64_t mix(uint64_t value)
{
    // The finaliser of SplitMix64: every input bit reaches every output bit.
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

float smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

TileableNoise::TileableNoise(uint64_t seed) : seed(mix(seed))
{
}

float TileableNoise::lattice(int x, int y) const
{
    const uint64_t point = (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(y));
    // The top 24 bits fit a float exactly, so dividing by 2^24 gives 0 up to, but not including,
    // 1.
    return float(mix(seed ^ mix(point)) >> 40) / float(1 << 24);
}

float TileableNoise::sample(float u, float v, int cells) const
{
    const float x = u * float(cells);
    const float y = v * float(cells);
    // Floor, not truncation: x = -0.25 must give cell -1 and fraction 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int x0 = int(fx);
    const int y0 = int(fy);
    const float tx = smooth(x - fx);
    const float ty = smooth(y - fy);
    // The row offset depends on cells, so octaves read different hash values at the same point; it
    // is added after wrapping, so the tile still closes. With 4 cells and x = 3.6, the right
    // neighbour 4 wraps to 0.
    const float a = lattice(wrapIndex(x0, cells), wrapIndex(y0, cells) + cells * 7919);
    const float b = lattice(wrapIndex(x0 + 1, cells), wrapIndex(y0, cells) + cells * 7919);
    const float c = lattice(wrapIndex(x0, cells), wrapIndex(y0 + 1, cells) + cells * 7919);
    const float d = lattice(wrapIndex(x0 + 1, cells), wrapIndex(y0 + 1, cells) + cells * 7919);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float TileableNoise::fractal(float u, float v, int cells, int octaves, float persistence) const
{
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave)
    {
        sum += sample(u, v, cells << octave) * weight;
        total += weight;
        weight *= persistence;
    }
    // Three octaves at persistence 0.5 weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is needed,
    // or this is 0 / 0.
    return sum / total;
}

float TileableNoise::ridges(float u, float v, int cells, int octaves) const
{
    // Noise of 0.25 gives distance 0.5 and ridge 0.5, which the fourth power thins to 0.0625.
    const float distance = std::fabs(fractal(u, v, cells, octaves) - 0.5f) * 2.0f;
    const float ridge = 1.0f - distance;
    return ridge * ridge * ridge * ridge;
}
