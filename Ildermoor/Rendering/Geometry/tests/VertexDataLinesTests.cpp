/*
 * Checks the builders of VertexData that produce line geometry: box, circle, grid, single line and
 * the wireframe of a triangle mesh. It needs no GL, as the tests compare vertices and index pairs
 * directly. Many tests start from marked red content, which shows whether a builder replaces,
 * keeps or extends what was there. A numbered quad lets copied vertices be traced back to their
 * source. Refused arguments must leave the data untouched.
 */
#include "Ildermoor/Rendering/Geometry/VertexData.h"

#include "Ildermoor/Rendering/tests/GeometryTesting.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/Direction.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

const Color linesWhite(1.0f, 1.0f, 1.0f);
const Color linesRed(255, 0, 0);

// Compares the raw bytes of whole vertices, so that all fields count, even those a test does not
// name. It suits copies rather than computed values, since 0.0 and -0.0 compare as different.
bool sameLineVertex(const FullVertex& a, const FullVertex& b)
{
    return std::memcmp(&a, &b, sizeof(FullVertex)) == 0;
}

std::vector<glm::vec3> linePositions(const VertexData& data)
{
    std::vector<glm::vec3> positions;
    for (const FullVertex& vertex : data.vertices)
        positions.push_back(vertex.position);
    return positions;
}

// Six red vertices with a normal, one triangle: content a builder must
// either replace or keep.
VertexData markedLineData(size_t vertexCount = 6)
{
    VertexData data;
    data.vertices.resize(vertexCount);
    for (FullVertex& vertex : data.vertices)
    {
        vertex.color = linesRed;
        vertex.normal = glm::vec3(0, 0, 1);
    }
    // With a vertexCount of 2 the index 2 has no vertex, so that size suits just a builder that
    // replaces the indices.
    data.indices = {0, 1, 2};
    return data;
}

// A quad whose four vertices differ in colour and secondIndex, so that a
// copy shows which vertex it came from.
VertexData numberedLineQuad()
{
    VertexData quad;
    quad.createQuad(2, 2);
    for (uint32_t i = 0; i < 4; ++i)
    {
        // Red runs through 0, 10, 20 and 30 and secondIndex through 100 to 103, so either value
        // identifies the vertex.
        quad.vertices[i].color = Color(255, int(10 * i), 20, 30);
        quad.vertices[i].secondIndex = 100 + i;
    }
    return quad;
}

} // namespace

// The sizes are full extents, so 2, 4 and 6 put the corners at 1, 2 and 3 on either side of the
// origin. Zero normals and white corners show that nothing of the six marked vertices is left.
TEST(LineBuilders, WireBoxReplacesTheContentByTwelveEdgesOfWhiteCorners)
{
    VertexData box = markedLineData();
    box.createWireBox(2, 4, 6);

    // The lower four corners repeat the upper four in the same order, which is why corner i has
    // its upright to i + 4.
    const std::vector<glm::vec3> corners = {{1, 2, 3},  {-1, 2, 3},  {-1, 2, -3},  {1, 2, -3},
                                            {1, -2, 3}, {-1, -2, 3}, {-1, -2, -3}, {1, -2, -3}};
    EXPECT_EQ(linePositions(box), corners);
    for (const FullVertex& vertex : box.vertices)
    {
        EXPECT_EQ(vertex.color, linesWhite);
        EXPECT_EQ(vertex.normal, glm::vec3(0.0f));
        EXPECT_EQ(vertex.index, 0u);
    }
    // Top, bottom, uprights.
    EXPECT_EQ(box.indices,
              (std::vector<uint32_t>{0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7}));
}

// Four divisions put the corners a quarter turn apart, where the coordinates are whole numbers.
// Both signs of an axis share one expected list, so the sign changes neither the start nor the
// sense of the turn.
TEST(LineBuilders, CircleLiesAcrossTheAxisOfItsDirectionWhateverItsSign)
{
    struct Case
    {
        DirectionType direction;
        std::vector<glm::vec3> corners;
    };
    const std::vector<glm::vec3> acrossX = {{0, 0, 1}, {0, 1, 0}, {0, 0, -1}, {0, -1, 0}};
    const std::vector<glm::vec3> acrossY = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    const std::vector<glm::vec3> acrossZ = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
    const Case cases[] = {
        {DirectionType::NegativeX, acrossX}, {DirectionType::PositiveX, acrossX}, {DirectionType::NegativeY, acrossY},
        {DirectionType::PositiveY, acrossY}, {DirectionType::NegativeZ, acrossZ}, {DirectionType::PositiveZ, acrossZ},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Direction(c.direction).toString());
        VertexData circle;
        circle.createCircle(1, 4, Direction(c.direction));

        ASSERT_EQ(circle.vertices.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
        {
            // Sine and cosine of a quarter turn are not exact in floats, hence the tolerance.
            expectNear(circle.vertices[i].position, c.corners[i], 1e-5f);
            EXPECT_EQ(circle.vertices[i].color, linesWhite);
            EXPECT_EQ(circle.vertices[i].normal, glm::vec3(0.0f));
        }
        EXPECT_EQ(circle.indices, (std::vector<uint32_t>{0, 1, 1, 2, 2, 3, 3, 0}));
    }
}

// Five corners over two existing vertices: the first two keep their red colour and normal, the
// three added ones have the defaults, and all five get new positions. The indices are replaced
// completely.
TEST(LineBuilders, CircleResizesWithoutClearingAndWritesPositionsOnly)
{
    VertexData circle = markedLineData(2);
    circle.createCircle(2, 5, Direction(DirectionType::PositiveY));

    ASSERT_EQ(circle.vertices.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        const bool kept = i < 2;
        EXPECT_EQ(circle.vertices[i].color, kept ? linesRed : linesWhite);
        EXPECT_EQ(circle.vertices[i].normal, kept ? glm::vec3(0, 0, 1) : glm::vec3(0.0f));
        // The first argument is the radius, not the diameter.
        EXPECT_NEAR(glm::length(circle.vertices[i].position), 2.0f, 1e-5f);
        EXPECT_EQ(circle.vertices[i].position.y, 0.0f);
    }
    // The step is a fifth of the turn, the last line closes onto the first corner.
    expectNear(circle.vertices[1].position, 2.0f * glm::vec3(std::sin(1.256636f), 0, std::cos(1.256636f)), 1e-5f);
    EXPECT_EQ(circle.indices, (std::vector<uint32_t>{0, 1, 1, 2, 2, 3, 3, 4, 4, 0}));
}

// Columns + 1 lines run along Z, then rows + 1 lines along X. Three columns and two rows give 4 +
// 3 = 7 lines and thus 14 vertices.
TEST(LineBuilders, GridLinesAlongZThenAlongX)
{
    struct Case
    {
        // The first number is the extent along X and the second the extent along Z.
        glm::vec2 size;
        unsigned rows;
        unsigned columns;
        std::vector<glm::vec3> positions;
    };
    const Case cases[] = {
        {{2, 4},
         1,
         1,
         {{-1, 0, -2}, {-1, 0, 2}, {1, 0, -2}, {1, 0, 2}, {-1, 0, -2}, {1, 0, -2}, {-1, 0, 2}, {1, 0, 2}}},
        // Three columns across 3 along X, two rows across 2 along Z.
        {{3, 2},
         2,
         3,
         {{-1.5f, 0, -1},
          {-1.5f, 0, 1},
          {-0.5f, 0, -1},
          {-0.5f, 0, 1},
          {0.5f, 0, -1},
          {0.5f, 0, 1},
          {1.5f, 0, -1},
          {1.5f, 0, 1},
          {-1.5f, 0, -1},
          {1.5f, 0, -1},
          {-1.5f, 0, 0},
          {1.5f, 0, 0},
          {-1.5f, 0, 1},
          {1.5f, 0, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.positions.size());
        VertexData grid = markedLineData();
        grid.createGrid(c.size, c.rows, c.columns);

        // Lines share no vertices, so a corner of the grid appears twice, once for each direction.
        // The coordinates are halves or whole numbers and can be compared exactly.
        EXPECT_EQ(linePositions(grid), c.positions);
        std::vector<uint32_t> inOrder(c.positions.size());
        for (size_t i = 0; i < inOrder.size(); ++i)
            inOrder[i] = uint32_t(i);
        // As no vertex is shared, the indices simply count up, two for each line.
        EXPECT_EQ(grid.indices, inOrder);
        for (const FullVertex& vertex : grid.vertices)
            EXPECT_EQ(vertex.color, linesWhite);
    }
}

// The arguments are checked before the data is touched: after the exception, vertices and indices
// must equal the copy taken before.
TEST(LineBuilders, RefusedArgumentsThrowAndKeepTheContent)
{
    struct Case
    {
        const char* message;
        std::function<void(VertexData&)> build;
    };
    const Case cases[] = {
        {"numDivisions must be >= 3", [](VertexData& d) { d.createCircle(1, 2, Direction(DirectionType::PositiveZ)); }},
        {"numDivisions must be >= 3",
         [](VertexData& d) { d.createCircle(1, -4, Direction(DirectionType::PositiveZ)); }},
        {"Invalid direction type: 7",
         [](VertexData& d)
         {
             Direction raw;
             raw.value = 7; // as read unchecked from a stream
             // Eight divisions are valid, so the direction alone causes the refusal.
             d.createCircle(1, 8, raw);
         }},
        {"Rows may not be 0",
         [](VertexData& d) {
             // With both counts at 0 the message names the rows, as they are checked first.
             d.createGrid({1, 1}, 0, 0);
         }},
        {"Rows may not be 0",
         [](VertexData& d) {
             d.createGrid({1, 1}, 0, 3);
         }},
        {"Columns may not be 0",
         [](VertexData& d) {
             d.createGrid({1, 1}, 3, 0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        VertexData data = markedLineData();
        const VertexData before = data;
        EXPECT_EQ(errorOf<std::invalid_argument>([&] { c.build(data); }), c.message);
        EXPECT_EQ(data.indices, before.indices);
        ASSERT_EQ(data.vertices.size(), before.vertices.size());
        for (size_t i = 0; i < data.vertices.size(); ++i)
            EXPECT_TRUE(sameLineVertex(data.vertices[i], before.vertices[i])) << i;
    }
}

// The line is appended and the pair starts at the old vertex count: three vertices before the call
// make its indices 3 and 4.
TEST(LineBuilders, AddLineAppendsTwoVerticesInTheColour)
{
    VertexData data = markedLineData(3);
    data.addLine({1, 2, 3}, {4, 5, 6}, Color(255, 0, 255, 0));

    ASSERT_EQ(data.vertices.size(), 5u);
    EXPECT_EQ(data.vertices[2].color, linesRed);
    EXPECT_EQ(data.vertices[3].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(data.vertices[4].position, glm::vec3(4, 5, 6));
    for (size_t i = 3; i < 5; ++i)
    {
        EXPECT_EQ(data.vertices[i].color, Color(255, 0, 255, 0));
        EXPECT_EQ(data.vertices[i].normal, glm::vec3(0.0f));
    }
    EXPECT_EQ(data.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
}

// An edge used by two triangles is dropped and an edge used by one is kept. The kept edges come
// out sorted by their lower and then their higher vertex number.
TEST(LineBuilders, WireframeOfAQuadKeepsTheFourOutlineEdgesInPairOrder)
{
    const VertexData quad = numberedLineQuad();
    VertexData outline = markedLineData();
    outline.createWireframe(quad);

    // 0-1, 0-3, 1-2, 2-3; the diagonal 0-2 belongs to both triangles.
    const uint32_t copiedFrom[] = {0, 1, 0, 3, 1, 2, 2, 3};
    ASSERT_EQ(outline.vertices.size(), 8u);
    // Each edge gets its own copies of both ends, so vertex 0 appears at 0 and 2. The byte
    // comparison proves that colour and secondIndex are copied along with the position.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_TRUE(sameLineVertex(outline.vertices[i], quad.vertices[copiedFrom[i]])) << i;
    EXPECT_EQ(outline.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(LineBuilders, OutlineIndicesAreTheWireframesEndsByTheirVertexNumbers)
{
    // 0-1, 0-3, 1-2, 2-3; the diagonal 0-2 belongs to both triangles, and a
    // trailing pair makes no triangle.
    VertexData quad = numberedLineQuad();
    // The list now has eight indices, two triangles and a rest of two. The pair 1-3 must not
    // appear among the outline edges.
    quad.indices.insert(quad.indices.end(), {1, 3});
    EXPECT_EQ(quad.getOutlineIndices(), (std::vector<uint32_t>{0, 1, 0, 3, 1, 2, 2, 3}));
    // One pair is left, which is less than a triangle, so there is no outline at all.
    quad.indices.resize(2);
    EXPECT_EQ(quad.getOutlineIndices(), std::vector<uint32_t>());
}

TEST(LineBuilders, WireframeOfACubeDrawsEveryFacesOutline)
{
    VertexData cube;
    cube.createCube(2, 2, 2, 1);
    cube.setColor(Color(255, 1, 2, 3));
    VertexData outline;
    outline.createWireframe(cube);

    // The faces share no vertices: 6 faces x 4 edges, each pair from one face.
    ASSERT_EQ(outline.vertices.size(), 48u);
    ASSERT_EQ(outline.indices.size(), 48u);
    for (size_t i = 0; i < 48; i += 2)
    {
        // Vertices are checked in steps of two because each pair of neighbours forms one line.
        SCOPED_TRACE(i);
        const FullVertex& a = outline.vertices[i];
        const FullVertex& b = outline.vertices[i + 1];
        EXPECT_EQ(a.index, b.index);
        EXPECT_EQ(a.normal, b.normal);
        // The index of a cube vertex holds its face number, and the faces have four vertices each,
        // so 4 * index is the first vertex of the same face.
        EXPECT_EQ(a.normal, cube.vertices[4 * a.index].normal);
        EXPECT_EQ(a.color, Color(255, 1, 2, 3));
        // An edge of the cube: the corners differ along one axis only.
        const glm::vec3 d = glm::abs(b.position - a.position);
        // An edge of this cube differs by 2 along one axis. A face diagonal that slipped through
        // would give 2 + 2 = 4.
        EXPECT_EQ(d.x + d.y + d.z, 2.0f);
    }
}

TEST(LineBuilders, WireframeOfItselfOrOfNoWholeTriangle)
{
    VertexData self = numberedLineQuad();
    VertexData ofCopy;
    ofCopy.createWireframe(numberedLineQuad());
    // Source and target are the same object here, so the builder must not clear its content before
    // it has read the edges. The wireframe of a separate equal quad gives the expected result.
    self.createWireframe(self);
    EXPECT_EQ(self.indices, ofCopy.indices);
    ASSERT_EQ(self.vertices.size(), ofCopy.vertices.size());
    for (size_t i = 0; i < self.vertices.size(); ++i)
        EXPECT_TRUE(sameLineVertex(self.vertices[i], ofCopy.vertices[i])) << i;

    VertexData withoutIndices = numberedLineQuad();
    withoutIndices.indices.clear();
    VertexData outline = markedLineData();
    outline.createWireframe(withoutIndices);
    // Without triangles the result is empty, and the marked content from before is gone as well.
    EXPECT_TRUE(outline.isEmpty());

    // A trailing pair that makes no triangle is left out.
    VertexData partial = numberedLineQuad();
    // One whole triangle and a rest of 0-2. If the rest counted as a second use of the edge 0-2,
    // that edge would drop out and leave 4 vertices instead of 6.
    partial.indices = {0, 1, 2, 0, 2};
    outline.createWireframe(partial);
    EXPECT_EQ(outline.vertices.size(), 6u);
}
