/*
 * Checks a 256 x 256 lookup texture generated from a seed. The tests rebuild the seed's
 * permutation P by a simple second method, then compare it with the texels read back from GL:
 * alpha holds P[(x + P[y]) mod 256], and red, green and blue hold the gradient chosen by that
 * value. They also pin how many random values are consumed and which GL calls set the texture up.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/PermutationTexture.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <array>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

const int permutationSide = PermutationTexture::side;

// Directions from a cube's centre to the middles of its edges, by value mod 16.
const std::array<std::array<int, 3>, 16> permutationGradientTable = {{
    {0, 1, 1},
    {0, 1, -1},
    {0, -1, 1},
    {0, -1, -1},
    {1, 0, 1},
    {1, 0, -1},
    {-1, 0, 1},
    {-1, 0, -1},
    {1, 1, 0},
    {1, -1, 0},
    {-1, 1, 0},
    {-1, -1, 0},
    {1, 0, -1},
    {-1, 0, -1},
    {0, -1, 1},
    {0, 1, 1},
}};

// The 256 x 256 texels as GL holds them (the object's own size stays 0).
std::vector<uint8_t> readPermutationTexels(const PermutationTexture& texture)
{
    texture.bind();
    // Rows are packed without padding, as the index in permutationTexel assumes. The setting is GL
    // state and stays in force after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> texels(size_t(permutationSide) * permutationSide * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

uint8_t permutationTexel(const std::vector<uint8_t>& texels, int x, int y, int channel)
{
    // Rows follow one another, four bytes a texel: x 2, y 1, channel 3 is byte (256 + 2) * 4 + 3 =
    // 1035.
    return texels[(size_t(y) * permutationSide + size_t(x)) * 4 + size_t(channel)];
}

// The pool rule on the raw engine values: position (low 32 bits) mod n among
// the n values left, no draw for the last one.
std::vector<int> rebuiltPermutation(const Seed& seed)
{
    // Takes its own generator from the seed, so the result doesn't depend on how far any other
    // generator has advanced.
    Random random(seed);
    std::vector<int> pool;
    for (int value = 0; value < permutationSide; ++value)
        pool.push_back(value);
    std::vector<int> permutation;
    while (!pool.empty())
    {
        const uint32_t n = uint32_t(pool.size());
        // A raw value of 1000 with 256 values left picks index 232.
        const size_t index = n == 1 ? 0 : size_t(uint32_t(random.next()) % n);
        permutation.push_back(pool[index]);
        // Erasing closes the gap and keeps the rest in order. Filling the gap with the last value
        // instead would make later draws pick other values and so give another permutation.
        pool.erase(pool.begin() + long(index));
    }
    return permutation;
}

} // namespace

TEST(PermutationTexture, OneSeedGivesOneImageAndAnotherSeedAnother)
{
    const PermutationTexture first(Seed(42));
    const PermutationTexture again(Seed(42));
    const PermutationTexture other(Seed(43));

    EXPECT_EQ(readPermutationTexels(first), readPermutationTexels(again));
    EXPECT_NE(readPermutationTexels(first), readPermutationTexels(other));
}

TEST(PermutationTexture, EachTexelHoldsThePermutedValueAndItsGradient)
{
    const Seed seed("permutation");
    TextureTraceLog trace;
    const PermutationTexture texture(seed);
    const std::vector<uint8_t> texels = readPermutationTexels(texture);
    const std::vector<int> p = rebuiltPermutation(seed);

    // Counts every mismatch but reports only the first five, so a wholly wrong image doesn't flood
    // the output.
    int wrong = 0;
    for (int y = 0; y < permutationSide; ++y)
        for (int x = 0; x < permutationSide; ++x)
        {
            // The sum wraps at 256: x 250 with P[y] 10 gives 260, so the texel holds P[4].
            const int expected = p[size_t((x + p[size_t(y)]) % permutationSide)];
            if (permutationTexel(texels, x, y, 3) != expected && wrong++ < 5)
                ADD_FAILURE() << "alpha at " << x << ", " << y;
            // The value 27 leaves 11, the direction (-1, -1, 0). Components -1, 0 and 1 are stored
            // as 0, 64 and 128, so its colour bytes are 0, 0 and 64.
            const std::array<int, 3>& gradient = permutationGradientTable[size_t(expected % 16)];
            for (int channel = 0; channel < 3; ++channel)
                if (permutationTexel(texels, x, y, channel) != 64 * (gradient[size_t(channel)] + 1) && wrong++ < 5)
                    ADD_FAILURE() << "channel " << channel << " at " << x << ", " << y;
        }
    EXPECT_EQ(wrong, 0);
    // The image is uploaded without the usual allocation message, and the object's recorded size
    // stays 0.
    EXPECT_EQ(countOf(trace.text(), "Allocating texture video memory"), 0u);
    EXPECT_EQ(texture.getWidth(), 0);
    EXPECT_EQ(texture.getHeight(), 0);
}

TEST(PermutationTexture, RowsAndColumnsHoldEveryValueOnceAndRowsAreShiftedCopies)
{
    const PermutationTexture texture(Seed(7));
    const std::vector<uint8_t> texels = readPermutationTexels(texture);
    const std::vector<int> p = rebuiltPermutation(Seed(7));

    for (int line = 0; line < permutationSide; ++line)
    {
        // A set of 256 different bytes means that each value occurs exactly once. Rows have this
        // because x runs through every index, columns because P[y] does.
        std::set<uint8_t> row;
        std::set<uint8_t> column;
        for (int i = 0; i < permutationSide; ++i)
        {
            row.insert(permutationTexel(texels, i, line, 3));
            column.insert(permutationTexel(texels, line, i, 3));
        }
        EXPECT_EQ(row.size(), 256u) << "row " << line;
        EXPECT_EQ(column.size(), 256u) << "column " << line;
        // Row y is row 0 shifted left by P[y] - P[0].
        const int shift = p[size_t(line)] - p[0];
        int shifted = 0;
        // The shift can be as low as -255, so the side is added before the remainder is taken: x 0
        // then reads column 1 instead of a negative one.
        for (int x = 0; x < permutationSide; ++x)
            shifted += permutationTexel(texels, x, line, 3) ==
                               permutationTexel(texels, (x + shift + permutationSide) % permutationSide, 0, 3)
                           ? 1
                           : 0;
        EXPECT_EQ(shifted, permutationSide) << "row " << line;
    }
}

TEST(PermutationTexture, ThePermutationConsumes255RawValues)
{
    Random random(Seed(99));
    // Starts from the same seed and serves as the measure of how far the first generator has
    // moved.
    Random twin(Seed(99));

    const std::vector<uint8_t> permutation = PermutationTexture::drawPermutation(random);

    EXPECT_EQ(std::vector<int>(permutation.begin(), permutation.end()), rebuiltPermutation(Seed(99)));
    // 256 values need only 255 draws, as the last one left is taken without drawing. If the next
    // values of both generators agree, exactly that many were used.
    for (int i = 0; i < 255; ++i)
        twin.next();
    EXPECT_EQ(random.next(), twin.next());
}

TEST(PermutationTexture, SamplesNearestAndRepeatsWithoutSettingAWrapMode)
{
    // Started before the texture is built, so the list is the constructor's complete GL traffic.
    GLCallRecorder recorder;
    PermutationTexture texture(Seed(1));

    EXPECT_EQ(recorder.getCalls(),
              (std::vector<std::string>{
                  "glGenTextures(1, &texture)", "glBindTexture(GL_TEXTURE_2D, texture)",
                  "glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data())",
                  "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST)",
                  "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST)"}));
    // A new GL texture repeats by default, which is why no wrap call appears in the list above.
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(getTextureParameter(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_THAT([&] { texture.create(); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Texture::create() not implemented")));
}
