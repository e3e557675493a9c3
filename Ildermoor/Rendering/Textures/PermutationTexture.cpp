/*
 * Builds the noise look-up table in one pass from seed to GL storage. The constructor feeds a
 * Random made from the seed to drawPermutation, turns the result into texels with makeTexels and
 * uploads them. The first two steps need no GL; the upload uses the name that Texture's default
 * constructor generated.
 */
#include "PermutationTexture.h"

#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <array>
#include <glm/vec3.hpp>
#include <numeric>

namespace
{

// Improved gradient noise's twelve edge directions; the last four repeat four
// of them so that a value's low four bits pick one.
const std::array<glm::ivec3, 16> permutationGradients = {{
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

uint8_t encodeGradientComponent(int component)
{
    // Maps -1, 0 and 1 to 0, 64 and 128, so byte / 64 - 1 gives the component back.
    return uint8_t(64 * (component + 1));
}

} // namespace

PermutationTexture::PermutationTexture(const Seed& seed)
{
    Random random(seed);
    const std::vector<uint8_t> texels = makeTexels(drawPermutation(random));
    Texture::bind();
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data()));
    // Neighbouring texels hold unrelated values, so a blend of two would be neither a permutation
    // value nor one of the gradients.
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
}

std::vector<uint8_t> PermutationTexture::drawPermutation(Random& random)
{
    std::vector<uint8_t> pool(side);
    std::iota(pool.begin(), pool.end(), uint8_t(0));
    std::vector<uint8_t> permutation;
    permutation.reserve(side);
    while (!pool.empty())
    {
        const int32_t index = random.getInt(0, int32_t(pool.size()) - 1);
        permutation.push_back(pool[size_t(index)]);
        // Erasing keeps the remaining values in order. Moving the last value into the gap would be
        // quicker but would give another permutation for the same seed.
        pool.erase(pool.begin() + index);
    }
    return permutation;
}

std::vector<uint8_t> PermutationTexture::makeTexels(const std::vector<uint8_t>& permutation)
{
    std::vector<uint8_t> texels;
    texels.reserve(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            // The sum can reach 255 + 255 = 510, so it is wrapped: x = 10 with permutation[y] =
            // 250 reads entry 260 % 256 = 4.
            const uint8_t value = permutation[size_t((x + permutation[size_t(y)]) % side)];
            const glm::ivec3& gradient = permutationGradients[value % 16];
            texels.insert(texels.end(), {encodeGradientComponent(gradient.x), encodeGradientComponent(gradient.y),
                                         encodeGradientComponent(gradient.z), value});
        }
    return texels;
}
