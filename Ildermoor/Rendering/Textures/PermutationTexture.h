// The look-up table of the noise shaders: a 256 x 256 RGBA texture built from
// a Seed, so that procedural clouds, planets and the sky come out the same for
// the same seed.
//
// From the seed a permutation P of 0 to 255 is drawn (drawPermutation). The
// texel in column x of row y (row y is the y-th row handed to GL, t growing
// with y) holds, with v = P[(x + P[y]) mod 256]:
//   alpha = v;
//   red, green, blue = 64 x (g + 1) for the components g of gradient v mod 16,
//   one of the twelve directions from a cube's centre to the middles of its
//   edges (four of them twice), so each byte is 0, 64 or 128 and exactly one
//   of the three is 64.
// Every row and every column thus holds each alpha once, and row y is row 0
// shifted left by P[y] - P[0].
//
// Nearest filtering (min, then mag), GL's default repeat wrapping, no mipmaps
// and no video-memory line. The object's width and height stay 0 although
// the storage is 256 x 256. Everything else, create included ("Texture::create()
// not implemented"), is Texture's.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "Texture.h"

#include <cstdint>
#include <vector>

class Random;
class Seed;

class PermutationTexture : public Texture
{
public:
    static constexpr int side = 256;

    explicit PermutationTexture(const Seed& seed);

    // A pool holds 0 to 255 in ascending order; while it is not empty,
    // getInt(0, n - 1) with n values left picks the next value of P, which
    // leaves the pool (the values behind it move up). The last pick takes no
    // draw, so the permutation consumes 255 raw values.
    static std::vector<uint8_t> drawPermutation(Random& random);

private:
    // The texels of the permutation, rows first, four bytes each (RGBA).
    static std::vector<uint8_t> makeTexels(const std::vector<uint8_t>& permutation);
};
