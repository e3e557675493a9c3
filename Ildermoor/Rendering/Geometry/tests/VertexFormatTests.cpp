/*
 * Checks the attribute layout and the default values of eight vertex formats against a table
 * written by hand. A row of the table carries a format's size, its static set and unset functions,
 * the attributes expected of it and the words of a vertex made without values, so two of the tests
 * can loop over all formats. GL answers attribute queries from the vertex array that is bound, so
 * a BoundVertexArray must exist before a format's set function runs. The other two tests use
 * IndexedVertex alone: one fixes the order of its GL calls, the other draws with it to show that
 * the integer index arrives exact.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/Geometry/ColorVertex.h"
#include "Ildermoor/Rendering/Geometry/IndexedUtilVertex.h"
#include "Ildermoor/Rendering/Geometry/IndexedVertex.h"
#include "Ildermoor/Rendering/Geometry/NormalMappedIndexedVertex.h"
#include "Ildermoor/Rendering/Geometry/NormalMappedVertex.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/TestFrameBuffer.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <boost/filesystem/path.hpp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{

// What GL should report for one attribute. The offset counts bytes from the start of the vertex:
// {2, 2, 24} is location 2 with two components, after two three-float fields of 12 bytes each.
struct FormatAttribute
{
    GLuint location;
    GLint components;
    intptr_t offset;
};

// A fresh vertex array object with a vertex buffer, both bound while it lives.
class BoundVertexArray
{
public:
    // Describing an attribute records the buffer bound to GL_ARRAY_BUFFER at that moment in the
    // bound vertex array, so both have to be bound before a set function is called.
    BoundVertexArray()
    {
        ::glGenVertexArrays(1, &vertexArray);
        ::glBindVertexArray(vertexArray);
        ::glGenBuffers(1, &buffer);
        ::glBindBuffer(GL_ARRAY_BUFFER, buffer);
    }

    // Binds 0 and not what was bound before, so an instance made while another lives would leave
    // the outer one unbound.
    ~BoundVertexArray()
    {
        ::glBindBuffer(GL_ARRAY_BUFFER, 0);
        ::glBindVertexArray(0);
        ::glDeleteBuffers(1, &buffer);
        ::glDeleteVertexArrays(1, &vertexArray);
    }

    // A copy would delete the same two GL names a second time.
    BoundVertexArray(const BoundVertexArray&) = delete;
    BoundVertexArray& operator=(const BoundVertexArray&) = delete;

private:
    GLuint vertexArray = 0;
    GLuint buffer = 0;
};

GLint vertexAttribute(GLuint location, GLenum name)
{
    GLint value = 0;
    ::glGetVertexAttribiv(location, name, &value);
    return value;
}

// The integer flag is set by glVertexAttribIPointer and cleared by glVertexAttribPointer, so it
// tells which of the two described the location.
bool isIntegerAttribute(GLuint location)
{
    GLint value = 0;
    ::glGetVertexAttribIiv(location, GL_VERTEX_ATTRIB_ARRAY_INTEGER, &value);
    return value == GL_TRUE;
}

// With a buffer bound, GL keeps the byte offset in the form of a pointer. The cast turns it back
// into the number that was passed in.
intptr_t vertexAttributeOffset(GLuint location)
{
    void* pointer = nullptr;
    ::glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    return reinterpret_cast<intptr_t>(pointer);
}

// The 4-byte words of an array of three vertices made without values, as floats
// (an index of 0 reads as 0.0).
template <typename Format> std::vector<float> wordsOfGrownArray()
{
    std::vector<Format> vertices;
    // Growing by resize makes the elements without arguments, so the words show what the format
    // itself fills in.
    vertices.resize(3);
    // Assumes that the size of a format is a multiple of four bytes; a remainder would be dropped
    // from the comparison.
    std::vector<float> words(vertices.size() * sizeof(Format) / sizeof(float));
    std::memcpy(words.data(), vertices.data(), words.size() * sizeof(float));
    return words;
}

std::vector<float> repeatedThrice(const std::vector<float>& words)
{
    std::vector<float> result;
    for (int i = 0; i < 3; ++i)
        result.insert(result.end(), words.begin(), words.end());
    return result;
}

// One row of the table. Plain function pointers remove the format's type, so that different
// formats fit in one vector and one loop.
struct VertexFormatCase
{
    const char* name;
    size_t size;
    void (*set)();
    void (*unset)();
    std::vector<float> (*grownArray)();
    std::vector<FormatAttribute> attributes;
    std::vector<float> defaultWords; // of one vertex made without values
};

// Builds a row from the type, so size, functions and array maker cannot come from different
// formats. Only the name, the attributes and the default words are given by hand.
template <typename Format>
VertexFormatCase vertexFormatCase(const char* name, std::vector<FormatAttribute> attributes,
                                  std::vector<float> defaultWords)
{
    return {name,
            sizeof(Format),
            &Format::setVertexAttributes,
            &Format::unsetVertexAttributes,
            &wordsOfGrownArray<Format>,
            std::move(attributes),
            std::move(defaultWords)};
}

const std::vector<float> zeroVec3Words = {0, 0, 0};
const std::vector<float> whiteWords = {1, 1, 1, 1};

std::vector<float> concatWords(std::initializer_list<std::vector<float>> parts)
{
    std::vector<float> words;
    for (const std::vector<float>& part : parts)
        words.insert(words.end(), part.begin(), part.end());
    return words;
}

// Attributes are listed in the order of their offsets, not of their locations: NormalMappedVertex
// has 7 and 8 before 2 and 3. The offsets follow from the sizes of the fields before them, as in
// Vertex with 12 + 12 + 8 = 32 for the colour.
std::vector<VertexFormatCase> vertexFormatCases()
{
    // 3 + 3 + 2 + 4 = 12 words, or 48 bytes, which is also the offset of the index that
    // IndexedVertex adds.
    const std::vector<float> plain = concatWords({zeroVec3Words, zeroVec3Words, {0, 0}, whiteWords});
    // 4 * 3 + 2 + 4 = 18 words, or 72 bytes; the index of the indexed variant follows there.
    const std::vector<float> normalMapped =
        concatWords({zeroVec3Words, zeroVec3Words, zeroVec3Words, zeroVec3Words, {0, 0}, whiteWords});
    return {
        vertexFormatCase<Vertex>("Vertex", {{0, 3, 0}, {1, 3, 12}, {2, 2, 24}, {3, 4, 32}}, plain),
        vertexFormatCase<IndexedVertex>("IndexedVertex", {{0, 3, 0}, {1, 3, 12}, {2, 2, 24}, {3, 4, 32}, {4, 1, 48}},
                                        concatWords({plain, {0}})),
        vertexFormatCase<IndexedUtilVertex>(
            "IndexedUtilVertex", {{0, 3, 0}, {1, 3, 12}, {2, 2, 24}, {3, 4, 32}, {9, 4, 48}, {10, 4, 64}, {4, 1, 80}},
            concatWords({plain, {0, 0, 0, 0}, {0, 0, 0, 0}, {0}})),
        vertexFormatCase<NormalMappedVertex>("NormalMappedVertex",
                                             {{0, 3, 0}, {1, 3, 12}, {7, 3, 24}, {8, 3, 36}, {2, 2, 48}, {3, 4, 56}},
                                             normalMapped),
        vertexFormatCase<NormalMappedIndexedVertex>(
            "NormalMappedIndexedVertex",
            {{0, 3, 0}, {1, 3, 12}, {7, 3, 24}, {8, 3, 36}, {2, 2, 48}, {3, 4, 56}, {4, 1, 72}},
            concatWords({normalMapped, {0}})),
        vertexFormatCase<ParticleVertex>("ParticleVertex", {{0, 3, 0}, {6, 1, 12}, {3, 4, 16}, {2, 2, 32}},
                                         concatWords({zeroVec3Words, {0}, {0, 0, 0, 1}, {0, 0}})),
        vertexFormatCase<ColorVertex>("ColorVertex", {{0, 3, 0}, {3, 4, 12}}, concatWords({zeroVec3Words, whiteWords})),
        vertexFormatCase<Vertex2D>("Vertex2D", {{0, 3, 0}, {3, 4, 12}, {2, 2, 28}},
                                   concatWords({zeroVec3Words, {0, 0, 0, 0}, {0, 0}})),
    };
}

// Enabled by the test before a format's operations run; no format touches it.
constexpr GLuint bystanderLocation = 15;

} // namespace

TEST(VertexFormat, DescribesEachFieldAtItsLocationAndNoOther)
{
    for (const VertexFormatCase& c : vertexFormatCases())
    {
        SCOPED_TRACE(c.name);
        BoundVertexArray vertexArray;
        ::glEnableVertexAttribArray(bystanderLocation);

        c.set();

        // Goes through every location below the bystander and not just those listed, so an array
        // enabled by mistake is found too.
        for (GLuint location = 0; location < bystanderLocation; ++location)
        {
            SCOPED_TRACE(location);
            const auto described = std::find_if(c.attributes.begin(), c.attributes.end(),
                                                [&](const FormatAttribute& a) { return a.location == location; });
            // Each format that has an index keeps it at location 4, and it is the one attribute
            // described as an unsigned integer.
            const bool isIndex = location == 4;
            EXPECT_EQ(vertexAttribute(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED) == GL_TRUE,
                      described != c.attributes.end());
            if (described == c.attributes.end())
                continue;
            EXPECT_EQ(vertexAttribute(location, GL_VERTEX_ATTRIB_ARRAY_SIZE), described->components);
            // The vertices lie packed one after another, so the stride is the size of the whole
            // vertex.
            EXPECT_EQ(vertexAttribute(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE), GLint(c.size));
            EXPECT_EQ(vertexAttributeOffset(location), described->offset);
            EXPECT_EQ(vertexAttribute(location, GL_VERTEX_ATTRIB_ARRAY_TYPE),
                      GLint(isIndex ? GL_UNSIGNED_INT : GL_FLOAT));
            EXPECT_EQ(vertexAttribute(location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE);
            EXPECT_EQ(isIntegerAttribute(location), isIndex);
        }

        c.unset();

        for (GLuint location = 0; location < bystanderLocation; ++location)
            EXPECT_EQ(vertexAttribute(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE) << location;
        // An unset function that disabled every location, and not just its own, would fail here.
        EXPECT_EQ(vertexAttribute(bystanderLocation, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
        // Disabling keeps the descriptions.
        EXPECT_EQ(vertexAttribute(c.attributes.front().location, GL_VERTEX_ATTRIB_ARRAY_STRIDE), GLint(c.size));
    }
}

TEST(VertexFormat, EnablesEveryArrayBeforeDescribingAndTheIndexLast)
{
    BoundVertexArray vertexArray;
    // Made after the vertex array, so that creating and binding it cannot appear in the list.
    GLCallRecorder recorder;

    IndexedVertex::setVertexAttributes();

    // Calls are compared as source text with the argument names, not their values, so the five
    // enable calls look alike. The list fixes order and number: five enables, four float
    // descriptions, then the integer one.
    const std::string enable = "glEnableVertexAttribArray(attribute.location)";
    const std::string floats =
        "glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, stride, offset)";
    const std::string integer =
        "glVertexAttribIPointer(attribute.location, attribute.components, GL_UNSIGNED_INT, stride, offset)";
    EXPECT_EQ(recorder.getCalls(), (std::vector<std::string>{enable, enable, enable, enable, enable, floats, floats,
                                                             floats, floats, integer}));
}

TEST(VertexFormat, AVertexMadeWithoutValuesIsZeroSaveItsColour)
{
    for (const VertexFormatCase& c : vertexFormatCases())
    {
        SCOPED_TRACE(c.name);
        // The word lists give the sizes: 48, 52, 84, 72, 76, 40, 28 and 36 bytes.
        ASSERT_EQ(c.defaultWords.size() * sizeof(float), c.size);
        // Three vertices are compared, so a default that reached just the first element would be
        // noticed.
        EXPECT_EQ(c.grownArray(), repeatedThrice(c.defaultWords));
    }
}

TEST(VertexFormat, AnIndexReachesTheShaderUnconverted)
{
    const boost::filesystem::path fixtures = boost::filesystem::path("Ildermoor") / "Rendering" / "tests" / "shaders";
    const GLuint program = Shader::createProgram(fixtures / "indexcheck.vert", fixtures / "plain.frag",
                                                 {"#version 330 core", "#define HIGH"});
    TestFrameBuffer frameBuffer(4, 4);
    ScopedRendering rendering;
    frameBuffer.beginFlatDrawing(*rendering, Color(0.0f, 0.0f, 1.0f));
    BoundVertexArray vertexArray;
    // One triangle over the whole target; 2^24 + 1 has no float of its own.
    std::vector<IndexedVertex> triangle(3);
    // The long edge from (3, -1) to (-1, 3) passes through (1, 1), so this single triangle covers
    // the whole square from -1 to 1.
    triangle[0].position = {-1.0f, -1.0f, 0.0f};
    triangle[1].position = {3.0f, -1.0f, 0.0f};
    triangle[2].position = {-1.0f, 3.0f, 0.0f};
    // 16777217 would become 16777216 as a float, so an index converted on its way would reach the
    // shader as a different number.
    for (IndexedVertex& vertex : triangle)
        vertex.index = (1u << 24) + 1;
    ::glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangle.size() * sizeof(IndexedVertex)), triangle.data(),
                   GL_STATIC_DRAW);

    IndexedVertex::setVertexAttributes();
    Shader::useProgram(program);
    ::glDrawArrays(GL_TRIANGLES, 0, 3);

    // The expected colour differs from the blue passed to beginFlatDrawing, so pixels that the
    // triangle missed would fail as well.
    EXPECT_THAT(frameBuffer.readColors(), testing::Each(Color(255, 0, 255, 0)));
    // GL puts off the deletion of a program that is still in use, so it is released first.
    Shader::useProgram(0);
    Shader::deleteProgram(program);
    // Takes the renderer off the test's frame buffer before that buffer is destroyed at the end of
    // the scope.
    rendering->setRenderTarget(RenderTarget());
}
