/*
 * Checks line subsets that draw over the vertex buffer of a solid mesh instead of uploading
 * vertices of their own. The source mesh is green and the lines are given red, so the pixels show
 * whose colour is used. Queries of the vertex array show which buffer and attributes the lines
 * read, and recorded calls show which objects they delete. The last test follows the shared
 * ownership that keeps the source's buffer alive while lines use it.
 */
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/LineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/SharedVertexLineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexAttributeLocations.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTraceLog.h"
#include "SubSetTesting.h"

#include "Utilities/Color.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The ends of two horizontal lines from beyond the left edge to beyond the
// right one, at rows 1 and 6 of eight seen from the bottom, all green, and
// one triangle over three of them: the solid mesh whose vertices the lines
// share.
std::shared_ptr<const Mesh> greenLineEnds()
{
    // Vertices 0 and 1 are the ends of the lower line, 2 and 3 those of the upper one, so the
    // index list 0, 1, 2, 3 draws both.
    VertexData data;
    for (const float y : {-0.6f, 0.6f})
        for (const float x : {-1.5f, 1.5f})
        {
            FullVertex& end = data.vertices.emplace_back();
            end.position = {x, y, 0.0f};
            end.color = Color(255, 0, 255, 0);
        }
    data.indices = {0, 1, 2};
    return createIndexedMesh<Vertex>(data);
}

// Binds the vertex array to query it and leaves none bound afterwards. The result stays -1 if the
// query fails, which matches neither a buffer name nor GL_FALSE.
GLint vertexArrayAttribute(GLuint vertexArray, GLuint location, GLenum property)
{
    ::glBindVertexArray(vertexArray);
    GLint value = -1;
    ::glGetVertexAttribiv(location, property, &value);
    ::glBindVertexArray(0);
    return value;
}

std::vector<uint32_t> indexBufferWords(GLuint buffer)
{
    ::glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    GLint bytes = 0;
    ::glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &bytes);
    std::vector<uint32_t> words(size_t(bytes) / sizeof(uint32_t));
    ::glGetBufferSubData(GL_COPY_READ_BUFFER, 0, bytes, words.data());
    ::glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return words;
}

} // namespace

// The lines add an index buffer of 4 * 4 = 16 bytes and a vertex array that points into the
// source's buffer.
TEST(SharedVertexLineSubSet, DrawsItsPairsOverTheSourcesVerticesInItsOwnColour)
{
    const std::shared_ptr<const Mesh> source = greenLineEnds();
    const GLuint sourceVertices = source->getSubSet(0)->getVertexBuffer();
    const GLTraceLog log;

    const SharedVertexLineSubSet lines(source, {0, 1, 2, 3}, Color(255, 255, 0, 0));

    EXPECT_EQ(log.countLines("SharedVertexLineSubSet allocating index buffer: 16"), 1u) << log.text();
    EXPECT_EQ(log.text().find("vertex buffer"), std::string::npos) << log.text();
    EXPECT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.getNumIndices(), 4u);
    // Reports 0 because the subset owns no vertex buffer. The one it reads is found through the
    // attribute binding below.
    EXPECT_EQ(lines.getVertexBuffer(), 0u);
    EXPECT_EQ(indexBufferWords(lines.getIndexBuffer()), (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(vertexArrayAttribute(lines.getVertexArray(), LOCATION_POSITION, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING),
              GLint(sourceVertices));
    // The step from vertex to vertex is the 48 bytes of the source's Vertex format, although just
    // the position is read from it.
    EXPECT_EQ(vertexArrayAttribute(lines.getVertexArray(), LOCATION_POSITION, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 48);
    // With the colour array off, the shader receives the current attribute value instead, and so
    // one colour for the whole draw.
    for (const GLuint off : {LOCATION_NORMAL, LOCATION_TEXCOORD, LOCATION_COLOR})
        EXPECT_EQ(vertexArrayAttribute(lines.getVertexArray(), off, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE) << off;

    {
        const PlainDrawing drawing(8, 8, Color(0.0f, 0.0f, 1.0f));
        lines.render();
        const std::vector<Color> pixels = drawing.readColors();
        for (int row = 0; row < 8; ++row)
        {
            // Rows 1 and 6 must be red. Green there would mean that the colour came from the
            // source's vertices.
            const Color expected = row == 1 || row == 6 ? Color(255, 255, 0, 0) : Color(0.0f, 0.0f, 1.0f);
            for (int column = 0; column < 8; ++column)
                EXPECT_EQ(pixels[size_t(row * 8 + column)], expected) << "row " << row << ", column " << column;
        }
    }
    // Others that draw without a colour array find OpenGL's default again.
    glm::vec4 current(-1.0f);
    ::glGetVertexAttribfv(LOCATION_COLOR, GL_CURRENT_VERTEX_ATTRIB, &current.x);
    // The current attribute value is context state, not part of a vertex array, so it would leak
    // into later draws if render() did not put it back.
    EXPECT_EQ(current, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

// A source with nothing to share is accepted and gives an empty subset, while a filled subset of
// another kind is refused with an exception.
TEST(SharedVertexLineSubSet, AnEmptyOrMissingSourceGivesAnEmptySubsetAndAnotherKindIsRefused)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<const Mesh> source;
    };
    // The sources are built before the recorder and trace log of each round, so their own
    // construction does not show up there.
    const Case cases[] = {
        {"no mesh", nullptr},
        {"no subset in slot 0", std::make_shared<Mesh>()},
        {"an empty solid", createIndexedMesh<Vertex>(VertexData())},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const GLTraceLog log;
        GLCallRecorder recorder;
        {
            // Drawn and destroyed inside the scope, so the checks after it cover the whole life of
            // the subset.
            const SharedVertexLineSubSet lines(c.source, {0, 1}, Color(255, 255, 255, 255));
            lines.render();
            expectEmptyWithoutGLObjects(lines);
        }
        EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
        EXPECT_EQ(log.text(), "");
    }

    // The buffer of a line subset holds vertices of 28 bytes in another layout, which a vertex
    // array made for Vertex would misread.
    VertexData lineData;
    lineData.addLine({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, Color(255, 255, 255, 255));
    const std::shared_ptr<const Mesh> lineMesh = createLineMesh(lineData);
    try
    {
        const SharedVertexLineSubSet lines(lineMesh, {0, 1}, Color(255, 255, 255, 255));
        // Reached when the constructor does not throw, so that accepting the wrong source fails
        // the test.
        ADD_FAILURE() << "a line subset was taken as the source";
    }
    catch (const std::invalid_argument& refusal)
    {
        EXPECT_STREQ(refusal.what(), "the source of shared lines is no IndexedSubSet<Vertex>");
    }
}

TEST(SharedVertexLineSubSet, KeepsTheSourceAliveAndDeletesOnlyItsOwnObjects)
{
    std::shared_ptr<const Mesh> source = greenLineEnds();
    // A weak pointer watches the mesh without keeping it alive, so after the reset below the lines
    // are its sole owner.
    const std::weak_ptr<const Mesh> watched = source;
    std::unique_ptr<Mesh> lines = createSharedVertexLineMesh(source, {0, 1, 2, 3}, Color(255, 255, 0, 0));
    source.reset();
    EXPECT_FALSE(watched.expired());

    GLCallRecorder recorder;
    lines.reset();

    // Its vertex array and index buffer, then the source's three objects.
    std::vector<std::string> expected = {"glDeleteVertexArrays(1, &vertexArray)", "glDeleteBuffers(1, &indexBuffer)"};
    // The lines delete no vertex buffer of their own. They release the source after their own two
    // objects, and as its last owner they thereby trigger its three deletions.
    expected.insert(expected.end(), subSetDeletionCalls.begin(), subSetDeletionCalls.end());
    EXPECT_EQ(recorder.getCalls(), expected);
    EXPECT_TRUE(watched.expired());
}
