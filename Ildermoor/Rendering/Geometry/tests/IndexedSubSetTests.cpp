/*
 * Checks how an IndexedSubSet uploads its vertices and indices, draws them and frees its GL
 * objects, for several vertex formats. Two builders supply the geometry, and the tests watch from
 * outside: through the recorded list of checked GL calls, the trace text, queries of GL state,
 * pixels read back and the error output. A recorder or trace log has to exist before the action it
 * watches. Tests that end with a vertex array bound by render() unbind it, directly or through
 * PlainDrawing.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/GLTraceLog.h"
#include "Ildermoor/Rendering/Geometry/EffectVertex.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/IndexedUtilVertex.h"
#include "Ildermoor/Rendering/Geometry/IndexedVertex.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "SubSetTesting.h"
#include "Ildermoor/Rendering/tests/TestProgram.h"

#include "Utilities/Color.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{

// Ten vertices on a line and twelve triangles over them.
VertexData tenVerticesAndThirtySixIndices()
{
    VertexData data;
    for (uint32_t i = 0; i < 10; ++i)
        data.vertices.emplace_back().position = {float(i), 0.0f, 0.0f};
    // Indices wrap around after 9, so the last one, for i = 35, is 5. The upload checks rest on
    // the count: 36 indices of 4 bytes make 144 bytes.
    for (uint32_t i = 0; i < 36; ++i)
        data.indices.push_back(i % 10);
    return data;
}

// Two triangles over the whole clip square, in the colour.
VertexData fullScreenQuad(Color color)
{
    VertexData data;
    // With y in the outer loop the corners are 0 (-1, -1), 1 (1, -1), 2 (-1, 1) and 3 (1, 1). The
    // index list below then turns both triangles counter-clockwise, with 1-2 as their shared
    // diagonal.
    for (const float y : {-1.0f, 1.0f})
        for (const float x : {-1.0f, 1.0f})
        {
            FullVertex& corner = data.vertices.emplace_back();
            corner.position = {x, y, 0.0f};
            corner.color = color;
        }
    data.indices = {0, 1, 2, 2, 1, 3};
    return data;
}

// Asks GL for the size through GL_COPY_READ_BUFFER, so the array and element buffer bindings,
// which the tests inspect, stay as the subset left them.
GLint bufferBytes(GLuint buffer)
{
    ::glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    // A failed query leaves this value alone. Zero would not do as a start, since it is a valid
    // size for an index buffer without indices.
    GLint bytes = -1;
    ::glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &bytes);
    ::glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return bytes;
}

// Uploads the ten vertices in the given format and compares trace, bindings and real buffer sizes.
// vertexBytes is the size of the whole vertex buffer, ten times the size of one vertex.
template <typename Format> void expectUploadOfTenVertices(GLint vertexBytes)
{
    const GLTraceLog log;

    const IndexedSubSet<Format> subset(tenVerticesAndThirtySixIndices());

    EXPECT_EQ(log.countLines("SolidSubSet allocating vertex buffer: " + std::to_string(vertexBytes)), 1u) << log.text();
    EXPECT_EQ(log.countLines("SolidSubSet allocating index buffer: 144"), 1u);
    EXPECT_EQ(getInteger(GL_VERTEX_ARRAY_BINDING), 0);
    // The array buffer binding is not part of a vertex array, so it outlasts the unbinding checked
    // above and still names the subset's vertex buffer.
    EXPECT_EQ(getInteger(GL_ARRAY_BUFFER_BINDING), GLint(subset.getVertexBuffer()));
    EXPECT_EQ(bufferBytes(subset.getVertexBuffer()), vertexBytes);
    EXPECT_EQ(bufferBytes(subset.getIndexBuffer()), 144);
    EXPECT_FALSE(subset.isEmpty());
    EXPECT_EQ(subset.getNumIndices(), 36u);
}

// What a vertex array records for one attribute.
struct RecordedAttribute
{
    GLint enabled;
    GLint components;
    GLint type;
    GLint stride;
    // GL hands the byte offset into the vertex buffer back as a pointer; it is kept as a number so
    // that it can be compared and printed.
    intptr_t offset;

    bool operator==(const RecordedAttribute&) const = default;
};

// Reads from whichever vertex array is bound, so the caller binds the one it means first.
RecordedAttribute recordedAttribute(GLuint location)
{
    RecordedAttribute attribute{};
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &attribute.enabled);
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &attribute.components);
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &attribute.type);
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &attribute.stride);
    void* pointer = nullptr;
    ::glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    attribute.offset = reinterpret_cast<intptr_t>(pointer);
    return attribute;
}

} // namespace

// Ten vertices take 480 bytes as Vertex, 48 each, and 840 bytes as IndexedUtilVertex, 84 each. The
// index buffer takes 144 bytes in both cases. The scoped traces tell which format failed, as the
// expectations sit in one shared template.
TEST(IndexedSubSet, UploadsTheBufferSizesOfItsFormatAndTracesThem)
{
    {
        SCOPED_TRACE("Vertex");
        expectUploadOfTenVertices<Vertex>(480);
    }
    {
        SCOPED_TRACE("IndexedUtilVertex");
        expectUploadOfTenVertices<IndexedUtilVertex>(840);
    }
}

TEST(IndexedSubSet, UploadsInOrderAndDescribesTheEffectFormatWithoutTheCheck)
{
    GLCallRecorder recorder;

    const IndexedSubSet<EffectVertex> subset(fullScreenQuad(Color(255, 0, 0)));

    // The four attribute calls of the effect format are not checked, so not seen.
    EXPECT_EQ(recorder.getCalls(),
              (std::vector<std::string>{
                  "glGenVertexArrays(1, &vertexArray)",
                  "glBindVertexArray(vertexArray)",
                  "glGenBuffers(1, &vertexBuffer)",
                  "glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer)",
                  "glBufferData(GL_ARRAY_BUFFER, sizeof(Vertex) * vertices.size(), vertices.data(), GL_STATIC_DRAW)",
                  "glGenBuffers(1, &indexBuffer)",
                  "glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer)",
                  "glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(unsigned int), "
                  "data.indices.data(), GL_STATIC_DRAW)",
                  "glBindVertexArray(0)",
              }));
    ::glBindVertexArray(subset.getVertexArray());
    // Twenty bytes are five floats per vertex: three at offset 0 for location 0, then two at
    // offset 12 for location 2. This state shows that the unrecorded attribute calls did happen.
    EXPECT_EQ(recordedAttribute(0), (RecordedAttribute{GL_TRUE, 3, GL_FLOAT, 20, 0}));
    EXPECT_EQ(recordedAttribute(2), (RecordedAttribute{GL_TRUE, 2, GL_FLOAT, 20, 12}));
    // The element buffer binding belongs to the vertex array, so binding the array alone brings
    // the index buffer back. An upload that bound the index buffer outside the array would fail
    // here.
    EXPECT_EQ(getInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), GLint(subset.getIndexBuffer()));
    ::glBindVertexArray(0);
}

// The vertices decide whether a subset is filled: three indices without a vertex leave the count
// at 0 and create no objects.
TEST(IndexedSubSet, IndicesWithoutVerticesGiveAnEmptySubsetThatMakesNoGLCall)
{
    VertexData data;
    data.indices = {0, 1, 2};
    const GLTraceLog log;
    GLCallRecorder recorder;

    {
        // The inner scope destroys the subset while the recorder still listens, so the empty call
        // list below covers construction, drawing and deletion.
        const IndexedSubSet<Vertex2D> subset(data);
        subset.render();

        expectEmptyWithoutGLObjects(subset);
    }
    // The same rule reached through a mesh: slot 0 does get a subset, but an empty one.
    const std::unique_ptr<Mesh> mesh = createIndexedMesh<IndexedVertex>(data);
    ASSERT_NE(mesh->getSubSet(0), nullptr);
    EXPECT_TRUE(mesh->getSubSet(0)->isEmpty());

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
    EXPECT_EQ(log.text().find("SolidSubSet"), std::string::npos) << log.text();
}

// The opposite case of indices without vertices: here the subset counts as filled and owns all
// three objects, and render() issues a draw of zero indices that must report nothing.
TEST(IndexedSubSet, VerticesWithoutIndicesDrawNoIndexWithoutError)
{
    VertexData data = fullScreenQuad(Color(255, 0, 0));
    data.indices.clear();
    const GLTraceLog log;
    const IndexedSubSet<Vertex2D> subset(data);
    const TestProgram program;
    Shader::useProgram(program.getName());

    const std::string output = outputOf([&] { subset.render(); });

    EXPECT_EQ(output, "");
    EXPECT_FALSE(subset.isEmpty());
    EXPECT_EQ(subset.getNumIndices(), 0u);
    EXPECT_NE(subset.getVertexArray(), 0u);
    EXPECT_NE(subset.getVertexBuffer(), 0u);
    // The index buffer exists with a size of 0, which differs from the -1 that a failed query
    // would give.
    EXPECT_EQ(bufferBytes(subset.getIndexBuffer()), 0);
    EXPECT_EQ(log.countLines("SolidSubSet allocating index buffer: 0"), 1u) << log.text();
    ::glBindVertexArray(0);
}

TEST(IndexedSubSet, ASecondUploadReplacesTheObjectsOnlyWhenItHasVertices)
{
    IndexedSubSet<Vertex> subset(tenVerticesAndThirtySixIndices());
    const GLuint firstVertexArray = subset.getVertexArray();
    // Created after the first upload, so that the recorded calls belong to the updates alone.
    GLCallRecorder recorder;

    VertexData indicesOnly;
    indicesOnly.indices = {0, 1, 2};
    subset.updateBuffers(indicesOnly);
    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>()) << "data without vertices changes nothing";
    EXPECT_EQ(subset.getVertexArray(), firstVertexArray);
    EXPECT_EQ(subset.getNumIndices(), 36u);

    subset.updateBuffers(fullScreenQuad(Color(255, 0, 0)));

    // The order of calls is compared, not the object names, because GL may hand out a freed name
    // again and the new vertex array may equal the old one.
    expectDeletionsBeforeNewNames(recorder.getCalls());
    EXPECT_EQ(subset.getNumIndices(), 6u);
}

TEST(IndexedSubSet, DeletesItsObjectsOnlyWhileARenderingIsReachable)
{
    expectDeletionOnlyWhileRenderingIsReachable<IndexedSubSet<Vertex2D>>(fullScreenQuad(Color(255, 0, 0)));
}

TEST(IndexedSubSet, DrawsItsTrianglesAndLeavesItsVertexArrayBound)
{
    const VertexData quad = fullScreenQuad(Color(255, 0, 0));
    // Both uploads end by unbinding their vertex array, so the binding checked after the draw
    // comes from render() itself.
    const IndexedSubSet<Vertex2D> colored(quad);
    const IndexedSubSet<EffectVertex> effect(quad);
    const PlainDrawing drawing(64, 64, Color(0.0f, 0.0f, 1.0f));

    colored.render();

    EXPECT_EQ(getInteger(GL_VERTEX_ARRAY_BINDING), GLint(colored.getVertexArray()));
    // All 4096 pixels must be red. The blue background would show through wherever one of the two
    // triangles were missing.
    EXPECT_EQ(drawing.readColors(), std::vector<Color>(64 * 64, Color(255, 0, 0)));
    // For the effect format the test looks at the error output alone, not at the pixels.
    EXPECT_EQ(outputOf([&] { effect.render(); }), "");
}

TEST(IndexedSubSet, NamesItsFormatInTheGLErrorsOfTheDraw)
{
    // Uploaded before the error is scripted, so that the error is left for the draw.
    const IndexedSubSet<Vertex2D> subset(fullScreenQuad(Color(255, 0, 0)));
    const TestProgram program;
    Shader::useProgram(program.getName());
    // One error is scripted, and it is reported for the first checked call in render(), the
    // binding of the vertex array.
    ScriptedGLErrors errors({GL_INVALID_OPERATION});

    // The pattern below has to match the whole output, so a second reported error would fail the
    // test as well.
    const std::string output = outputOf([&] { subset.render(); });

    // GCC writes "void IndexedSubSet<Vertex>::render() const [with Vertex =
    // Vertex2D]", clang "virtual void IndexedSubSet<Vertex2D>::render() const
    // [Vertex = Vertex2D]": either names the vertex format.
    EXPECT_TRUE(std::regex_match(output, std::regex(R"((virtual )?void IndexedSubSet<Vertex(2D)?>::render\(\) const )"
                                                    R"(\[(with )?Vertex = Vertex2D\]:[0-9]+: )"
                                                    R"(GLError in glBindVertexArray\(vertexArray\): )"
                                                    R"(GL_INVALID_OPERATION\n)")))
        << output;
    ::glBindVertexArray(0);
}
