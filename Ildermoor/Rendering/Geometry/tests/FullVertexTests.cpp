/*
 * Checks the default FullVertex and lerp, both at the ends of the range and between and beyond
 * them. Where a result must be exact, the whole vertex is compared as raw bytes, so a field missed
 * by lerp cannot go unnoticed. Where rounding is allowed, the float fields are pulled out of the
 * same bytes and compared with a tolerance, and the colour and the two numbers are checked by
 * themselves.
 */
#include "Ildermoor/Rendering/Geometry/FullVertex.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{

std::vector<uint8_t> bytesOfFullVertex(const FullVertex& vertex)
{
    std::vector<uint8_t> bytes(sizeof(FullVertex));
    std::memcpy(bytes.data(), &vertex, sizeof(FullVertex));
    return bytes;
}

// Every field different from the default and from the other end.
FullVertex lerpEnd(float base, uint32_t number, Color color)
{
    FullVertex vertex;
    vertex.position = {base, base + 1, base + 2};
    vertex.normal = {base + 3, base + 4, base + 5};
    vertex.tangent = {base + 6, base + 7, base + 8};
    vertex.bitangent = {base + 9, base + 10, base + 11};
    vertex.texcoord = {base + 12, base + 13};
    vertex.light = {base + 14, base + 15, base + 16};
    vertex.color = color;
    vertex.index = number;
    vertex.secondIndex = number + 1;
    // A mat4 made from one scalar fills only the diagonal. The next line sets an entry off it, so
    // that a lerp handling the diagonal alone would fail.
    vertex.matrix = Matrix(glm::mat4(base + 17));
    vertex.matrix[3][1] = base + 18;
    vertex.util0 = {base + 19, base + 20, base + 21, base + 22};
    vertex.util1 = {base + 23, base + 24, base + 25, base + 26};
    return vertex;
}

// The floats of every float field: bytes 0 to 67 and 80 to 175, around the
// colour and the two numbers.
std::vector<float> floatsOfFullVertex(const FullVertex& vertex)
{
    const std::vector<uint8_t> bytes = bytesOfFullVertex(vertex);
    // This makes 41 floats: 17 from position to light, then 24 for the matrix and the two util
    // vectors. The offsets are fixed numbers, so a change to the field order must be carried over
    // here.
    std::vector<float> floats((68 + 96) / sizeof(float));
    std::memcpy(floats.data(), bytes.data(), 68);
    std::memcpy(floats.data() + 68 / sizeof(float), bytes.data() + 80, 96);
    return floats;
}

} // namespace

TEST(FullVertex, IsZeroSaveAnOpaqueWhiteColour)
{
    // The layout that the GPU conversions read: the colour's bytes at 68 to 71.
    ASSERT_EQ(offsetof(FullVertex, color), 68u);
    // Zero is expected for the matrix as well, which therefore does not start as the identity.
    std::vector<uint8_t> expected(sizeof(FullVertex), 0);
    for (size_t at = 68; at < 72; ++at)
        expected[at] = 255;
    EXPECT_EQ(bytesOfFullVertex(FullVertex()), expected);
}

TEST(FullVertex, LerpAtZeroReturnsTheFirstVertexEveryColourByteIncluded)
{
    // Runs each byte value through the colour's trip to float and back, where a missing rounding
    // step could lose one.
    for (int value = 0; value < 256; ++value)
    {
        SCOPED_TRACE(value);
        const FullVertex a = lerpEnd(1.5f, 7, Color(value, 255 - value, value / 2, 200));
        const FullVertex b = lerpEnd(-40.25f, 90, Color(255 - value, value, 3, value / 3));

        EXPECT_EQ(bytesOfFullVertex(lerp(a, b, 0.0f)), bytesOfFullVertex(a));
    }
}

TEST(FullVertex, LerpAtOneTakesTheSecondVertexButTheFirstsNumbers)
{
    const FullVertex a = lerpEnd(1.5f, 7, Color(10, 20, 30, 40));
    const FullVertex b = lerpEnd(-40.25f, 90, Color(250, 240, 230, 220));

    const FullVertex result = lerp(a, b, 1.0f);

    EXPECT_EQ(result.color, b.color);
    // The second vertex holds 90 and 91 here, so numbers that were interpolated or taken from it
    // would show.
    EXPECT_EQ(result.index, 7u);
    EXPECT_EQ(result.secondIndex, 8u);
    const std::vector<float> expected = floatsOfFullVertex(b);
    const std::vector<float> actual = floatsOfFullVertex(result);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "float " << i;
}

TEST(FullVertex, LerpBetweenInterpolatesEachFloatAndTheColourThroughFloats)
{
    FullVertex a;
    FullVertex b;
    a.normal = {1.0f, 0.0f, 0.0f};
    b.normal = {0.0f, 1.0f, 0.0f};
    a.color = Color(0, 255, 0, 100);
    b.color = Color(255, 0, 255, 102);

    const FullVertex middle = lerp(a, b, 0.5f);
    // A factor of 2 extrapolates: the normal's x is 1 + 2 * (0 - 1) = -1. The first colour byte
    // would reach 510 and the second -255, hence the limits 255 and 0, while the last is 100 + 2 *
    // 2 = 104.
    const FullVertex beyond = lerp(a, b, 2.0f);

    // Not renormalised: half the length of a unit diagonal.
    EXPECT_EQ(middle.normal, glm::vec3(0.5f, 0.5f, 0.0f));
    // 0.5 * 255 + 0.5 = 128.
    EXPECT_EQ(middle.color, Color(128, 128, 128, 101));
    EXPECT_EQ(beyond.normal, glm::vec3(-1.0f, 2.0f, 0.0f));
    // Beyond the ends the bytes are limited.
    EXPECT_EQ(beyond.color, Color(255, 0, 255, 104));
}
