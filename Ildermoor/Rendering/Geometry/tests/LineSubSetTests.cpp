/*
 * Checks that a LineSubSet turns full vertices into a compact buffer of positions and colours,
 * draws its indices in pairs as lines and frees its objects in order. One builder makes a wire
 * cube for the upload and deletion tests, another adds horizontal lines whose pixels can be
 * predicted. Buffers are read back from GL and compared word by word, while recorded calls and
 * trace text show what an upload did or left out.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/tests/GLTraceLog.h"
#include "Ildermoor/Rendering/Geometry/LineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "SubSetTesting.h"

#include "Utilities/Color.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The corners of a cube of edge 2 around the origin (corner i has +1 on x,
// y, z where bit 0, 1, 2 of i is set) with its twelve edges as line pairs.
// Each corner also carries a normal, a texture coordinate and an index that
// a line buffer leaves out.
VertexData wireCubeLines()
{
    // Each edge is added once, from the end whose bit is clear. Corner 0 gives 0-1, 0-2 and 0-4,
    // corner 5 gives 5-7 and corner 7 gives none, which makes 12 edges and 24 indices.
    VertexData data;
    for (uint32_t i = 0; i < 8; ++i)
    {
        FullVertex& corner = data.vertices.emplace_back();
        corner.position = {i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
        corner.normal = {7.0f, 8.0f, 9.0f};
        corner.texcoord = {5.0f, 6.0f};
        corner.index = 42;
        for (const uint32_t bit : {1u, 2u, 4u})
            if ((i & bit) == 0)
                data.indices.insert(data.indices.end(), {i, i | bit});
    }
    return data;
}

// The whole content of a buffer object.
template <typename Word> std::vector<Word> readBufferWords(GLuint buffer)
{
    ::glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    // Stays 0 if the query fails, and the result is then empty. The buffer size has to be a
    // multiple of the word size, as the division below rounds down while the read covers all
    // bytes.
    GLint bytes = 0;
    ::glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &bytes);
    std::vector<Word> words(size_t(bytes) / sizeof(Word));
    ::glGetBufferSubData(GL_COPY_READ_BUFFER, 0, bytes, words.data());
    ::glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return words;
}

// A horizontal line from beyond the left edge to beyond the right one.
void addHorizontalLine(VertexData& data, float y, Color color)
{
    // Taken before the vertices are added, so the pair refers to the two new ones. A second line
    // gets the indices 2 and 3.
    const uint32_t first = uint32_t(data.vertices.size());
    // Ends at 1.5 lie outside the clip range of -1 to 1, so the clipped line crosses all columns
    // and no line end falls on a pixel under test.
    for (const float x : {-1.5f, 1.5f})
    {
        FullVertex& end = data.vertices.emplace_back();
        end.position = {x, y, 0.0f};
        end.color = color;
    }
    data.indices.insert(data.indices.end(), {first, first + 1});
}

} // namespace

// A line vertex is seven floats, three for the position and four for the colour, or 28 bytes: 8
// corners take 224 bytes and 24 indices take 96.
TEST(LineSubSet, UploadsPositionsAndColoursAsColorVerticesAndTheIndicesUnchanged)
{
    const VertexData data = wireCubeLines();
    const GLTraceLog log;

    const LineSubSet subset(data);

    EXPECT_EQ(log.countLines("LineSubSet allocating vertex buffer: 224"), 1u) << log.text();
    EXPECT_EQ(log.countLines("LineSubSet allocating index buffer: 96"), 1u);
    EXPECT_FALSE(subset.isEmpty());
    EXPECT_EQ(subset.getNumIndices(), 24u);
    std::vector<float> expectedVertices;
    // The cube sets no colour, so its corners are expected in opaque white. The values are copied,
    // not computed, which allows an exact comparison.
    for (const FullVertex& corner : data.vertices)
        expectedVertices.insert(expectedVertices.end(),
                                {corner.position.x, corner.position.y, corner.position.z, 1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(readBufferWords<float>(subset.getVertexBuffer()), expectedVertices);
    EXPECT_EQ(readBufferWords<uint32_t>(subset.getIndexBuffer()), data.indices);
}

TEST(LineSubSet, DrawsEachIndexPairAsALineInItsColour)
{
    VertexData data;
    // Rows 1 and 6 of eight, seen from the bottom.
    addHorizontalLine(data, -0.6f, Color(255, 255, 0, 0));
    // A height of 0.6 falls at (0.6 + 1) / 2 * 8 = 6.4, in row 6, and -0.6 falls at 1.6, in row 1.
    // The four-number Color takes alpha first, so this line is opaque green.
    addHorizontalLine(data, 0.6f, Color(255, 0, 255, 0));
    const LineSubSet subset(data);
    const PlainDrawing drawing(8, 8, Color(0.0f, 0.0f, 1.0f));

    subset.render();

    const std::vector<Color> pixels = drawing.readColors();
    for (int row = 0; row < 8; ++row)
    {
        const Color expected = row == 1   ? Color(255, 255, 0, 0)
                               : row == 6 ? Color(255, 0, 255, 0)
                                          : Color(0.0f, 0.0f, 1.0f);
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(pixels[size_t(row * 8 + column)], expected) << "row " << row << ", column " << column;
    }
}

// An index pair without vertices creates nothing, so drawing and destroying the subset must stay
// silent too.
TEST(LineSubSet, StaysEmptyWithoutVerticesAndThenMakesNoGLCall)
{
    VertexData data;
    data.indices = {0, 1};
    const GLTraceLog log;
    GLCallRecorder recorder;

    {
        const LineSubSet subset(data);
        subset.render();

        expectEmptyWithoutGLObjects(subset);
    }
    // The temporary mesh is created and destroyed within this statement, so the recorder also
    // covers its deletion.
    EXPECT_TRUE(createLineMesh(data)->isEmpty(0));

    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
    EXPECT_EQ(log.text().find("LineSubSet"), std::string::npos) << log.text();
}

// Vertices alone are enough to make the subset filled: it gets an index buffer with a name but a
// size of 0.
TEST(LineSubSet, VerticesWithoutIndicesFillItWithNoIndexToDraw)
{
    VertexData data = wireCubeLines();
    data.indices.clear();
    const GLTraceLog log;

    const LineSubSet subset(data);

    EXPECT_FALSE(subset.isEmpty());
    EXPECT_EQ(subset.getNumIndices(), 0u);
    EXPECT_NE(subset.getIndexBuffer(), 0u);
    EXPECT_EQ(log.countLines("LineSubSet allocating index buffer: 0"), 1u) << log.text();
}

TEST(LineSubSet, AnUpdateWithVerticesDeletesTheOldObjectsFirst)
{
    const VertexData data = wireCubeLines();
    LineSubSet subset(data);
    VertexData shorter = data;
    // Two of the twelve lines are left, so the index count has to fall from 24 to 4 after the
    // second update.
    shorter.indices.resize(4);
    GLCallRecorder recorder;

    // An update without vertices returns before it deletes anything, so the old content stays
    // drawable.
    subset.updateBuffers(VertexData());
    EXPECT_EQ(recorder.getCalls(), std::vector<std::string>()) << "data without vertices changes nothing";
    subset.updateBuffers(shorter);

    expectDeletionsBeforeNewNames(recorder.getCalls());
    EXPECT_EQ(subset.getNumIndices(), 4u);
}

TEST(LineSubSet, DeletesItsObjectsOnlyWhileARenderingIsReachable)
{
    expectDeletionOnlyWhileRenderingIsReachable<LineSubSet>(wireCubeLines());
}
