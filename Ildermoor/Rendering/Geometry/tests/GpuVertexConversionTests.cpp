/*
 * Checks how a FullVertex is converted into the smaller GPU vertex formats. A source with distinct
 * field values goes through fillGpuVertex, and the result is compared word by word with a record
 * built from byte offsets and expected values. Both sides start as all ones, so a field left
 * unwritten, misplaced or filled from the wrong source shows as a differing word. Two further
 * tests look closely at the projection that gives EffectVertex its texture coordinate and at the
 * limits of the colour conversion.
 */
#include "Ildermoor/Rendering/Geometry/EffectVertex.h"
#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/Geometry/GpuVertexConversion.h"
#include "Ildermoor/Rendering/Geometry/IndexedUtilVertex.h"
#include "Ildermoor/Rendering/Geometry/IndexedVertex.h"
#include "Ildermoor/Rendering/Geometry/NormalMappedVertex.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"

#include "Utilities/Color.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{

// A full vertex with a value of its own in every field that some format reads,
// and in two that none reads. Its index 2 (a y direction) projects (1, 2, 3)
// to (1, 3).
FullVertex distinctFullVertex()
{
    FullVertex source;
    source.position = {1.0f, 2.0f, 3.0f};
    source.normal = {4.0f, 5.0f, 6.0f};
    source.tangent = {7.0f, 8.0f, 9.0f};
    source.bitangent = {10.0f, 11.0f, 12.0f};
    source.texcoord = {13.0f, 14.0f};
    // The light and the second index of 99 appear in no expected record, so a conversion that
    // picked up either of them would fail.
    source.light = {15.0f, 16.0f, 17.0f};
    // Four different bytes, so swapped channels show. The source gives alpha first but the formats
    // store it last: 51 ends up as the fourth float, about 0.2.
    source.color = Color(51, 255, 0, 102); // alpha, red, green, blue
    source.index = 2;
    source.secondIndex = 99;
    source.util0 = {20.0f, 21.0f, 22.0f, 23.0f};
    source.util1 = {24.0f, 25.0f, 26.0f, 27.0f};
    return source;
}

// The 32-bit words of a converted vertex; the target is filled with ones
// first, so a field that the conversion does not write shows.
template <typename Format> std::vector<uint32_t> convertedWords(const FullVertex& source)
{
    Format target;
    std::memset(static_cast<void*>(&target), 0xFF, sizeof(Format));
    fillGpuVertex(target, source);
    // Words are compared instead of floats because an all-ones float is not a number and never
    // equals itself, which would hide what the mismatch was. Dividing by 4 relies on each format
    // being a whole number of words.
    std::vector<uint32_t> words(sizeof(Format) / 4);
    std::memcpy(words.data(), &target, sizeof(Format));
    return words;
}

// One run of consecutive words in a GPU record. The offset must be a multiple of 4, since
// recordWords divides it to find the first word.
struct ExpectedField
{
    size_t offset; // bytes
    std::vector<uint32_t> words;
};

std::vector<uint32_t> floatWords(std::initializer_list<float> values)
{
    std::vector<uint32_t> words;
    for (const float value : values)
    {
        uint32_t bits = 0;
        // Copying the bytes keeps the exact bit pattern, where a cast would convert the value:
        // 1.0f becomes 0x3F800000, not 1.
        std::memcpy(&bits, &value, sizeof bits);
        words.push_back(bits);
    }
    return words;
}

// The record's words from its fields; a word that no field covers stays all ones.
std::vector<uint32_t> recordWords(size_t size, std::initializer_list<ExpectedField> fields)
{
    // The fill matches the one in convertedWords. A texture coordinate at byte 24 replaces words 6
    // and 7. Each field must end within the given size, as the copy does not check it.
    std::vector<uint32_t> words(size / 4, 0xFFFFFFFFu);
    for (const ExpectedField& field : fields)
        std::copy(field.words.begin(), field.words.end(), words.begin() + std::ptrdiff_t(field.offset / 4));
    return words;
}

} // namespace

TEST(GpuVertexConversion, FillsEveryFieldOfEachFormatAtItsOffset)
{
    struct Case
    {
        const char* format;
        size_t size;
        // Each instantiation of convertedWords has this same signature, so one loop can serve all
        // the formats.
        std::vector<uint32_t> (*convert)(const FullVertex&);
        std::vector<uint32_t> expected;
    };
    const std::vector<uint32_t> position = floatWords({1.0f, 2.0f, 3.0f}); // a Vertex2D keeps z as well
    const std::vector<uint32_t> normal = floatWords({4.0f, 5.0f, 6.0f});
    const std::vector<uint32_t> texcoord = floatWords({13.0f, 14.0f});
    // Red, green, blue, alpha, each byte times the float nearest 1/255.
    const float byteStep = 1.0f / 255.0f;
    // Multiplied by the step and not divided by 255, because the comparison is exact to the bit
    // and the two ways can round differently.
    const std::vector<uint32_t> colour = floatWords({255 * byteStep, 0.0f, 102 * byteStep, 51 * byteStep});
    const std::vector<uint32_t> index = {2};
    // In each row the fields cover the record without a gap, for example 12 + 12 + 8 + 16 = 48
    // bytes for Vertex. A new field in a format therefore needs both a new size and a new entry
    // here.
    const Case cases[] = {
        {"Vertex", 48, convertedWords<Vertex>,
         recordWords(48, {{0, position}, {12, normal}, {24, texcoord}, {32, colour}})},
        {"IndexedVertex", 52, convertedWords<IndexedVertex>,
         recordWords(52, {{0, position}, {12, normal}, {24, texcoord}, {32, colour}, {48, index}})},
        {"IndexedUtilVertex", 84, convertedWords<IndexedUtilVertex>,
         recordWords(84, {{0, position},
                          {12, normal},
                          {24, texcoord},
                          {32, colour},
                          {48, floatWords({20.0f, 21.0f, 22.0f, 23.0f})},
                          {64, floatWords({24.0f, 25.0f, 26.0f, 27.0f})},
                          {80, index}})},
        {"NormalMappedVertex", 72, convertedWords<NormalMappedVertex>,
         recordWords(72, {{0, position},
                          {12, normal},
                          {24, floatWords({7.0f, 8.0f, 9.0f})},
                          {36, floatWords({10.0f, 11.0f, 12.0f})},
                          {48, texcoord},
                          {56, colour}})},
        {"Vertex2D", 36, convertedWords<Vertex2D>, recordWords(36, {{0, position}, {12, colour}, {28, texcoord}})},
        // The texture coordinate is the projection of (1, 2, 3) across the y axis.
        {"EffectVertex", 20, convertedWords<EffectVertex>,
         recordWords(20, {{0, position}, {12, floatWords({1.0f, 3.0f})}})},
    };
    const FullVertex source = distinctFullVertex();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        const std::vector<uint32_t> words = c.convert(source);
        // Checked apart from the content so that a format whose size has changed is reported as
        // such.
        EXPECT_EQ(words.size() * 4, c.size);
        EXPECT_EQ(words, c.expected);
    }
}

TEST(GpuVertexConversion, ProjectsThePositionAcrossTheAxisOfTheIndexField)
{
    struct Case
    {
        uint32_t index;
        glm::vec2 expected;
    };
    // The two directions of an axis must project alike. The three coordinates differ, so a swapped
    // pair shows: index 0 gives (3, 2), not (2, 3). Numbers from 6 up name no axis and are
    // expected to give zero.
    const Case cases[] = {
        {0, {3.0f, 2.0f}}, {1, {3.0f, 2.0f}}, // x directions: (z, y)
        {2, {1.0f, 3.0f}}, {3, {1.0f, 3.0f}}, // y directions: (x, z)
        {4, {1.0f, 2.0f}}, {5, {1.0f, 2.0f}}, // z directions: (x, y)
        {6, {0.0f, 0.0f}}, {0xFFFFFFFFu, {0.0f, 0.0f}},
    };
    FullVertex source;
    source.position = {1.0f, 2.0f, 3.0f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("index " + std::to_string(c.index));
        source.index = c.index;
        EXPECT_EQ(faceProjection(source), c.expected);
    }
}

TEST(GpuVertexConversion, TurnsColourBytesIntoFloatsOfZeroToOne)
{
    struct Case
    {
        const char* name;
        Color color;
        glm::vec4 expected;
    };
    // Both ends must come out exact, without a tolerance. All four channels are equal in each
    // case, so their order is left to the test of the whole formats.
    const Case cases[] = {
        {"opaque white", Color(255, 255, 255, 255), {1.0f, 1.0f, 1.0f, 1.0f}},
        {"transparent black", Color(0, 0, 0, 0), {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FullVertex source;
        source.color = c.color;
        Vertex target;
        // A half is neither expected value, so a channel that the conversion leaves alone fails in
        // both cases.
        target.color = glm::vec4(0.5f);
        fillGpuVertex(target, source);
        EXPECT_EQ(target.color, c.expected);
    }
}
