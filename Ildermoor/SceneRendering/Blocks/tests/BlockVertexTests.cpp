/*
 * Checks the two vertex formats that blocks are uploaded in, BlockVertex and BlockVertexEx, from
 * their byte layout to what GL holds after an upload. Expected attributes and calls are written
 * out for BlockVertex, and those of BlockVertexEx are derived from them, so a change to the first
 * list carries over to the second. A single vertex with every field set goes through
 * IndexedSubSet, and the tests then look at the recorded calls, the state GL reports and the bytes
 * read back. The last test calls the conversion fillGpuVertex without an upload.
 */
#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/SceneRendering/Blocks/BlockVertex.h"
#include "Ildermoor/SceneRendering/Blocks/BlockVertexEx.h"
#include "Utilities/Color.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// What GL reports of one attribute of the bound vertex array.
struct BlockAttribute
{
    GLuint location;
    GLint components;
    GLint type;
    // True when the attribute reaches the shader as an integer instead of being converted to
    // float, which is what glVertexAttribIPointer sets up.
    bool integer;
    // Bytes from the start of a vertex to the field.
    intptr_t offset;

    // Lets whole lists of attributes be compared, so a wrong type or offset fails just like a
    // missing location.
    bool operator==(const BlockAttribute&) const = default;
};

// Reads from the vertex array that is bound at the time, so the caller has to bind the one it asks
// about.
BlockAttribute reportedAttribute(GLuint location)
{
    BlockAttribute attribute{location, 0, 0, false, 0};
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &attribute.components);
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &attribute.type);
    GLint integer = GL_FALSE;
    ::glGetVertexAttribIiv(location, GL_VERTEX_ATTRIB_ARRAY_INTEGER, &integer);
    attribute.integer = integer == GL_TRUE;
    void* pointer = nullptr;
    ::glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    // With a vertex buffer attached, GL keeps the byte offset in the form of a pointer; the cast
    // turns it back into a number.
    attribute.offset = reinterpret_cast<intptr_t>(pointer);
    return attribute;
}

GLint reportedStride(GLuint location)
{
    GLint stride = 0;
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    return stride;
}

// Locations: position 0, normal 1, texcoord 2, colour 3, index 4, tangent 7,
// bitangent 8, util0 9, texWorld 13, light 14.
const std::vector<BlockAttribute> blockVertexAttributes = {
    {0, 3, GL_FLOAT, false, 0},  {1, 3, GL_FLOAT, false, 12},  {7, 3, GL_FLOAT, false, 24},
    {8, 3, GL_FLOAT, false, 36}, {2, 2, GL_FLOAT, false, 48},  {13, 2, GL_FLOAT, false, 56},
    {3, 4, GL_FLOAT, false, 64}, {14, 3, GL_FLOAT, false, 80}, {4, 1, GL_UNSIGNED_INT, true, 92},
};

std::vector<BlockAttribute> blockVertexExAttributes()
{
    // Leaves out the last entry, which has to be the index. util0 takes its offset of 92, and its
    // four floats move the index 16 bytes on to 108.
    std::vector<BlockAttribute> attributes(blockVertexAttributes.begin(), blockVertexAttributes.end() - 1);
    attributes.push_back({9, 4, GL_FLOAT, false, 92});
    attributes.push_back({4, 1, GL_UNSIGNED_INT, true, 108});
    return attributes;
}

// The checked calls of BlockVertex::setVertexAttributes: the enables, then
// the pointers, both in field order.
const std::vector<std::string> blockVertexCalls = {
    "glEnableVertexAttribArray(LOCATION_POSITION)",
    "glEnableVertexAttribArray(LOCATION_NORMAL)",
    "glEnableVertexAttribArray(LOCATION_TANGENT)",
    "glEnableVertexAttribArray(LOCATION_BITANGENT)",
    "glEnableVertexAttribArray(LOCATION_TEXCOORD)",
    "glEnableVertexAttribArray(LOCATION_TEXWORLD)",
    "glEnableVertexAttribArray(LOCATION_COLOR)",
    "glEnableVertexAttribArray(LOCATION_LIGHT)",
    "glEnableVertexAttribArray(LOCATION_INDEX)",
    "glVertexAttribPointer(LOCATION_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i)",
    "glVertexAttribPointer(LOCATION_NORMAL, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i)",
    "glVertexAttribPointer(LOCATION_TANGENT, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i)",
    "glVertexAttribPointer(LOCATION_BITANGENT, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i)",
    "glVertexAttribPointer(LOCATION_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i)",
    "glVertexAttribPointer(LOCATION_TEXWORLD, 2, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i)",
    "glVertexAttribPointer(LOCATION_COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i)",
    "glVertexAttribPointer(LOCATION_LIGHT, 3, GL_FLOAT, GL_FALSE, sizeof(BlockVertex), (void *)i)",
    "glVertexAttribIPointer(LOCATION_INDEX, 1, GL_UNSIGNED_INT, sizeof(BlockVertex), (void *)i)",
};

// BlockVertexEx's: the same with its own name, and util0 before the index.
std::vector<std::string> blockVertexExCalls()
{
    std::vector<std::string> calls;
    // Iterates over copies because the text of each call is changed below.
    for (std::string call : blockVertexCalls)
    {
        // 19 is the length of "sizeof(BlockVertex)". The enable calls do not contain it and stay
        // as they are.
        if (const std::size_t name = call.find("sizeof(BlockVertex)"); name != std::string::npos)
            call.replace(name, 19, "sizeof(BlockVertexEx)");
        // The index comes last among the enables and last among the pointers, so util0 is inserted
        // twice, each time just before it.
        if (call == "glEnableVertexAttribArray(LOCATION_INDEX)")
            calls.push_back("glEnableVertexAttribArray(LOCATION_UTIL0)");
        // The index is the only field set through glVertexAttribIPointer, so the prefix is enough
        // to find it.
        if (call.starts_with("glVertexAttribIPointer"))
            calls.push_back("glVertexAttribPointer(LOCATION_UTIL0, 4, GL_FLOAT, GL_FALSE, sizeof(BlockVertexEx), "
                            "(void *)i)");
        calls.push_back(call);
    }
    return calls;
}

// One vertex of a +y face with every field set.
VertexData oneBlockVertex()
{
    VertexData data;
    // The reference stays valid because no further vertex is added to the vector.
    FullVertex& vertex = data.vertices.emplace_back();
    // Three different coordinates, so that a projection onto the wrong axes shows in texWorld.
    vertex.position = {1.0f, 2.0f, 3.0f};
    vertex.normal = {0.0f, 1.0f, 0.0f};
    vertex.tangent = {1.0f, 0.0f, 0.0f};
    // The cross product of the normal and the tangent.
    vertex.bitangent = {0.0f, 0.0f, -1.0f};
    vertex.texcoord = {0.25f, 0.75f};
    vertex.color = Color(255, 51, 102, 204);
    vertex.light = {0.5f, 0.25f, 0.125f};
    vertex.util0 = {4.0f, 5.0f, 6.0f, 7.0f};
    vertex.index = 3;
    // One triangle whose three corners all name the only vertex, which keeps the indices in range.
    data.indices = {0, 0, 0};
    return data;
}

// The checked calls of an upload of one vertex in the format.
template <typename Format> std::vector<std::string> checkedCallsOfUpload()
{
    // Recording has to start before the subset is made, since its constructor does the upload. The
    // calls are copied out before the subset is destroyed, so its clean-up is not among them.
    GLCallRecorder recorder;
    const IndexedSubSet<Format> subset(oneBlockVertex());
    return recorder.getCalls();
}

struct UploadedBlockVertices
{
    // Parallel to strides: entry i of both belongs to the same location, in ascending order.
    std::vector<BlockAttribute> attributes;
    std::vector<GLint> strides;
};

// Uploads the data and reports the enabled attributes of the subset's vertex
// array by location, their strides, and the first vertex as GL holds it.
template <typename Format> UploadedBlockVertices uploaded(const VertexData& data, Format& firstVertex)
{
    // Has to live until the end of the function, because the vertex array and the buffer read
    // below are its own.
    const IndexedSubSet<Format> subset(data);
    UploadedBlockVertices result;
    ::glBindVertexArray(subset.getVertexArray());
    // GL guarantees at least 16 attribute locations; the highest one used here is 14.
    for (GLuint location = 0; location < 16; ++location)
    {
        GLint enabled = GL_FALSE;
        ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        // Only enabled locations are reported, so the result also shows a location that is enabled
        // without being expected.
        if (enabled != GL_TRUE)
            continue;
        result.attributes.push_back(reportedAttribute(location));
        result.strides.push_back(reportedStride(location));
    }
    ::glBindVertexArray(0);
    ::glBindBuffer(GL_COPY_READ_BUFFER, subset.getVertexBuffer());
    ::glGetBufferSubData(GL_COPY_READ_BUFFER, 0, sizeof(Format), &firstVertex);
    ::glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return result;
}

// The expected lists are in field order, while uploaded() reports by rising location. The
// parameter is a copy, so the shared list keeps its order.
std::vector<BlockAttribute> byLocation(std::vector<BlockAttribute> attributes)
{
    std::sort(attributes.begin(), attributes.end(),
              [](const BlockAttribute& a, const BlockAttribute& b) { return a.location < b.location; });
    return attributes;
}

} // namespace

TEST(BlockVertex, LayoutsHaveTheShadersSizesAndOffsets)
{
    // 23 floats make 92 bytes, and the 4-byte index brings them to 96. The four floats of util0
    // add 16 more for 112. Padding would break the strides and offsets expected below.
    EXPECT_EQ(sizeof(cp::BlockVertex), 96u);
    EXPECT_EQ(sizeof(cp::BlockVertexEx), 112u);
    const std::size_t offsets[] = {
        offsetof(cp::BlockVertex, position),  offsetof(cp::BlockVertex, normal),   offsetof(cp::BlockVertex, tangent),
        offsetof(cp::BlockVertex, bitangent), offsetof(cp::BlockVertex, texcoord), offsetof(cp::BlockVertex, texWorld),
        offsetof(cp::BlockVertex, color),     offsetof(cp::BlockVertex, light),    offsetof(cp::BlockVertex, index)};
    const std::size_t exOffsets[] = {offsetof(cp::BlockVertexEx, position), offsetof(cp::BlockVertexEx, normal),
                                     offsetof(cp::BlockVertexEx, tangent),  offsetof(cp::BlockVertexEx, bitangent),
                                     offsetof(cp::BlockVertexEx, texcoord), offsetof(cp::BlockVertexEx, texWorld),
                                     offsetof(cp::BlockVertexEx, color),    offsetof(cp::BlockVertexEx, light),
                                     offsetof(cp::BlockVertexEx, util0),    offsetof(cp::BlockVertexEx, index)};
    EXPECT_EQ(std::vector<std::size_t>(std::begin(offsets), std::end(offsets)),
              (std::vector<std::size_t>{0, 12, 24, 36, 48, 56, 64, 80, 92}));
    EXPECT_EQ(std::vector<std::size_t>(std::begin(exOffsets), std::end(exOffsets)),
              (std::vector<std::size_t>{0, 12, 24, 36, 48, 56, 64, 80, 92, 108}));
}

TEST(BlockVertex, SetsTheEnablesThenThePointersInFieldOrder)
{
    struct Case
    {
        const char* format;
        // A pointer to the instantiated function, so that one loop can run both formats.
        std::vector<std::string> (*uploadCalls)();
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"BlockVertex", &checkedCallsOfUpload<cp::BlockVertex>, blockVertexCalls},
        {"BlockVertexEx", &checkedCallsOfUpload<cp::BlockVertexEx>, blockVertexExCalls()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        // Nine enables and nine pointers make 18 format calls for BlockVertex, 27 with the
        // upload's own nine; BlockVertexEx has 20 and 29.
        const std::vector<std::string> calls = c.uploadCalls();
        // The upload makes its vertex array and two buffers in eight calls,
        // has the format describe itself, and unbinds the vertex array.
        ASSERT_EQ(calls.size(), 8 + c.calls.size() + 1);
        // Cuts off the eight calls before the format's and the unbinding after them. The size
        // check above keeps both iterators within the vector.
        EXPECT_EQ(std::vector<std::string>(calls.begin() + 8, calls.end() - 1), c.calls);
        EXPECT_EQ(calls.back(), "glBindVertexArray(0)");

        // An error after the format's first call names the format's function.
        std::deque<GLenum> errors(8, GL_NO_ERROR);
        // Eight clean answers cover the upload's own calls, so the ninth, which carries the error,
        // falls on the format's first enable.
        errors.push_back(GL_INVALID_VALUE);
        const ScriptedGLErrors scripted(errors);
        // Uploads a second time, now only for the text it prints; the returned calls are dropped.
        const std::string output = outputOf([&] { c.uploadCalls(); });
        EXPECT_NE(output.find(std::string("static void cp::") + c.format + "::setVertexAttributes():"),
                  std::string::npos)
            << output;
        EXPECT_NE(output.find(": GLError in glEnableVertexAttribArray(LOCATION_POSITION): GL_INVALID_VALUE"),
                  std::string::npos)
            << output;
    }
}

TEST(BlockVertex, AnUploadDescribesEveryFieldAndPassesTheIndexAsAnInteger)
{
    cp::BlockVertex vertex;
    const UploadedBlockVertices plain = uploaded(oneBlockVertex(), vertex);
    EXPECT_EQ(plain.attributes, byLocation(blockVertexAttributes));
    // All fields lie in one buffer of whole vertices, so each attribute steps by the full size of
    // the struct.
    EXPECT_EQ(plain.strides, std::vector<GLint>(plain.attributes.size(), 96));
    // The upload converts through the format's own overload: a y face projects to (x, z).
    EXPECT_EQ(vertex.texWorld, glm::vec2(1.0f, 3.0f));
    // Read back from the buffer as the same integer that the source vertex had.
    EXPECT_EQ(vertex.index, 3u);

    cp::BlockVertexEx vertexEx;
    const UploadedBlockVertices extended = uploaded(oneBlockVertex(), vertexEx);
    EXPECT_EQ(extended.attributes, byLocation(blockVertexExAttributes()));
    EXPECT_EQ(extended.strides, std::vector<GLint>(extended.attributes.size(), 112));
    EXPECT_EQ(vertexEx.util0, glm::vec4(4.0f, 5.0f, 6.0f, 7.0f));
    // Still intact although util0 now lies in front of it.
    EXPECT_EQ(vertexEx.index, 3u);
}

TEST(BlockVertex, FillsTexWorldFromTheFaceDirectionAndKeepsEveryOtherValue)
{
    struct Case
    {
        uint32_t index;
        // Each pair of indices shares a projection: 0 and 1 take (z, y), 2 and 3 take (x, z), 4
        // and 5 take (x, y). From 6 up to the largest value there is no face direction, and the
        // result is (0, 0).
        glm::vec2 texWorld;
    };
    // The position is (1, 2, 3).
    const Case cases[] = {
        {0, {3, 2}}, {1, {3, 2}}, {2, {1, 3}}, {3, {1, 3}},           {4, {1, 2}},
        {5, {1, 2}}, {6, {0, 0}}, {7, {0, 0}}, {0xFFFFFFFFu, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        // Copies the vertex out of a temporary that is gone after this line.
        FullVertex source = oneBlockVertex().vertices[0];
        source.index = c.index;
        cp::BlockVertex plain;
        cp::BlockVertexEx extended;
        fillGpuVertex(plain, source);
        fillGpuVertex(extended, source);
        EXPECT_EQ(plain.texWorld, c.texWorld);
        EXPECT_EQ(extended.texWorld, c.texWorld);
        // An index without a face direction is still passed on unchanged; only texWorld falls back
        // to zero.
        EXPECT_EQ(plain.index, c.index);
        EXPECT_EQ(extended.index, c.index);
    }

    const FullVertex source = oneBlockVertex().vertices[0];
    cp::BlockVertexEx vertex;
    fillGpuVertex(vertex, source);
    EXPECT_EQ(vertex.position, source.position);
    EXPECT_EQ(vertex.normal, source.normal);
    EXPECT_EQ(vertex.tangent, source.tangent);
    EXPECT_EQ(vertex.bitangent, source.bitangent);
    EXPECT_EQ(vertex.texcoord, source.texcoord);
    // The colour is stored as four floats, not as the bytes of the source.
    EXPECT_EQ(vertex.color, source.color.toVec4());
    // Blue is the fourth argument of Color(255, 51, 102, 204), and 204 / 255 = 0.8. This pins the
    // channel order, which the comparison with toVec4() alone would not.
    EXPECT_NEAR(vertex.color.b, 0.8f, 1e-6f);
    EXPECT_EQ(vertex.light, source.light);

    // A vertex made without values is white.
    cp::BlockVertex white;
    fillGpuVertex(white, FullVertex());
    EXPECT_EQ(white.color, glm::vec4(1.0f));
}
