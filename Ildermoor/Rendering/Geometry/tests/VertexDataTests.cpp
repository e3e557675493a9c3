/*
 * Checks the operations that change or measure an existing VertexData: setters, alpha, triangle
 * flipping, transforms, bounds, appending and tangents. Two helpers supply the input, one with
 * numbered vertices whose values are easy to predict, the other with a box in the face layout that
 * the tangent calculation relies on. Expected values are mostly small exact numbers, so results
 * are compared without a tolerance. Several tests apply calls one after another to the same data,
 * so later expectations build on earlier results.
 */
#include "Ildermoor/Rendering/Geometry/VertexData.h"

#include "Plans/Box.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace
{

// A vertex data of the given number of vertices, each at (i, 2i, 3i) with
// normal (1, 0, 0), and the given indices.
VertexData numberedVertexData(size_t vertexCount, std::vector<uint32_t> indices = {})
{
    VertexData data;
    data.vertices.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i)
    {
        // Three different multiples of i make swapped axes visible. Vertex 0 lies at the origin,
        // where scaling has no effect and a translation shows by itself.
        const float f = float(i);
        data.vertices[i].position = {f, 2 * f, 3 * f};
        data.vertices[i].normal = {1.0f, 0.0f, 0.0f};
        // The vertex's own number travels with it, so the append tests can tell where a copied
        // vertex came from.
        data.vertices[i].secondIndex = uint32_t(i);
    }
    data.indices = std::move(indices);
    return data;
}

// One box around the centre with the half extents, laid out as the cube
// builders lay it out: four vertices per face, faces +X, -X, +Y, -Y, +Z, -Z
// with their number in `index`, two triangles per face (corners 0-2-1, 0-3-2).
VertexData cubeLayoutBox(const glm::vec3& centre, const glm::vec3& half)
{
    struct Face
    {
        glm::vec3 normal;
        glm::vec3 corners[4]; // signs of the half extents
    };
    // Each row starts with the face normal, and the row order is the face number. The corner order
    // within a row decides, together with the indices below, which way the triangles face.
    const Face faces[6] = {
        {{1, 0, 0}, {{1, 1, -1}, {1, -1, -1}, {1, -1, 1}, {1, 1, 1}}},
        {{-1, 0, 0}, {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}},
        {{0, 1, 0}, {{-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}}},
        {{0, -1, 0}, {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}}},
        {{0, 0, 1}, {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}}},
        {{0, 0, -1}, {{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}}},
    };
    VertexData data;
    for (uint32_t face = 0; face < 6; ++face)
    {
        const uint32_t first = face * 4;
        for (const glm::vec3& corner : faces[face].corners)
        {
            FullVertex vertex;
            // Multiplied component by component. With centre (5, -3, 2) and half extents (1, 2,
            // 0.5), the corner (1, 1, -1) becomes (6, -1, 1.5).
            vertex.position = centre + corner * half;
            vertex.normal = faces[face].normal;
            // The tangent tests depend on this number. Tangent and bitangent are not set here, so
            // what they hold later comes from calculateTangents or is the default.
            vertex.index = face;
            data.vertices.push_back(vertex);
        }
        // Face 1 starts at vertex 4 and adds 4, 6, 5, 4, 7, 6.
        data.indices.insert(data.indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
    return data;
}

} // namespace

TEST(VertexData, IsEmptyOnlyWithoutVerticesAndIndices)
{
    struct Case
    {
        size_t vertices;
        std::vector<uint32_t> indices;
        bool empty;
    };
    // Vertices without indices and indices without vertices are both covered, because checking one
    // array alone would get one of these rows wrong.
    const Case cases[] = {
        {0, {}, true},
        {3, {}, false},
        {0, {0, 1, 2}, false},
        {3, {0, 1, 2}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vertices);
        SCOPED_TRACE(c.indices.size());
        VertexData data = numberedVertexData(c.vertices, c.indices);

        EXPECT_EQ(data.isEmpty(), c.empty);
        data.clear();
        EXPECT_TRUE(data.isEmpty());
        // Clearing a vector leaves its capacity unchanged, so data that is refilled again and
        // again need not allocate each time. Replacing the vectors with new ones would fail here.
        EXPECT_GE(data.vertices.capacity(), c.vertices) << "clear keeps the storage";
    }
}

TEST(VertexData, SettersWriteTheirFieldOfEveryVertexOnly)
{
    VertexData data = numberedVertexData(3);
    Matrix m;
    m.setPosition({4.0f, 5.0f, 6.0f});

    // The two numbers differ from each other and from the second indices 0 to 2 already there, so
    // a setter that writes the wrong field is noticed.
    data.setIndex(9);
    data.setSecondIndex(11);
    data.setColor(Color(1, 2, 3, 4));
    data.setMatrix(m);

    for (size_t i = 0; i < data.vertices.size(); ++i)
    {
        SCOPED_TRACE(i);
        const FullVertex& vertex = data.vertices[i];
        EXPECT_EQ(vertex.index, 9u);
        EXPECT_EQ(vertex.secondIndex, 11u);
        EXPECT_EQ(vertex.color, Color(1, 2, 3, 4));
        EXPECT_EQ(glm::mat4(vertex.matrix), glm::mat4(m));
        // Positions are compared with a freshly built copy, since the matrix must be stored beside
        // them and not applied to them.
        EXPECT_EQ(vertex.position, numberedVertexData(3).vertices[i].position);
    }
}

TEST(VertexData, SetAlphaReplacesTheAlphaByteAndKeepsTheColour)
{
    struct Case
    {
        float alpha;
        uint8_t byte;
    };
    // The value is limited to 0..1 before it is scaled, and adding 0.5 before the fraction is cut
    // off rounds it. An alpha of 1 gives 255.5 and so 255, while 2 without the limit would give
    // 510.5, which does not fit into a byte.
    const Case cases[] = {
        {0.5f, 128}, // 0.5 * 255 + 0.5 = 128
        {2.0f, 255}, // limited
        {-1.0f, 0},  {0.0f, 0}, {1.0f, 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        VertexData data = numberedVertexData(2);
        // The starting alpha 77 is none of the expected bytes, so a call that did nothing would
        // fail in each row.
        data.setColor(Color(77, 10, 20, 30));

        data.setAlpha(c.alpha);

        for (const FullVertex& vertex : data.vertices)
            EXPECT_EQ(vertex.color, Color(c.byte, 10, 20, 30));
    }
}

TEST(VertexData, MultiplyAlphaScalesEachAlphaAndKeepsTheColour)
{
    VertexData data = numberedVertexData(3);
    data.vertices[0].color = Color(255, 10, 20, 30);
    data.vertices[1].color = Color(100, 10, 20, 30);
    data.vertices[2].color = Color(200, 10, 20, 30);

    // Three different alphas show that each vertex is scaled from its own value rather than from a
    // common one.
    data.multiplyAlpha(0.4f);
    // 255 x 0.4 = 102; 100 x 0.4 = 40; 200 x 0.4 = 80
    EXPECT_EQ(data.vertices[0].color, Color(102, 10, 20, 30));
    EXPECT_EQ(data.vertices[1].color, Color(40, 10, 20, 30));
    EXPECT_EQ(data.vertices[2].color, Color(80, 10, 20, 30));

    // Works on the result of the first call: 102 x 4 = 408, which is limited to 255 instead of
    // wrapping round in the byte.
    data.multiplyAlpha(4.0f);
    EXPECT_EQ(data.vertices[0].color, Color(255, 10, 20, 30)) << "limited";
}

TEST(VertexData, FlipTrianglesSwapsTheFirstTwoCornersAndTwiceRestores)
{
    VertexData data = numberedVertexData(4, {0, 1, 2, 0, 2, 3});

    // Swapping two corners reverses the direction each triangle faces. The third corner stays in
    // place: (0, 2, 3) becomes (2, 0, 3).
    data.flipTriangles();
    EXPECT_EQ(data.indices, (std::vector<uint32_t>{1, 0, 2, 2, 0, 3}));
    data.flipTriangles();
    EXPECT_EQ(data.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST(VertexData, TransformMovesPointsAndTurnsDirectionsWithoutRenormalising)
{
    VertexData data = numberedVertexData(2);
    for (FullVertex& vertex : data.vertices)
    {
        vertex.tangent = {0.0f, 1.0f, 0.0f};
        vertex.bitangent = {0.0f, 0.0f, -1.0f};
    }
    // Doubles, then moves by (10, 20, 30).
    Matrix m(glm::mat4(2.0f));
    m.setPosition({10.0f, 20.0f, 30.0f});

    data.transform(m);

    // Vertex 1 starts at (1, 2, 3), is doubled to (2, 4, 6) and then moved by (10, 20, 30). The
    // move itself is not doubled.
    EXPECT_EQ(data.vertices[1].position, glm::vec3(12.0f, 24.0f, 36.0f));
    for (const FullVertex& vertex : data.vertices)
    {
        // The length 2 shows both rules at once: the translation does not reach directions, and
        // the scale is left in them. Callers that need unit vectors have to normalise after a
        // scaling transform.
        EXPECT_EQ(vertex.normal, glm::vec3(2.0f, 0.0f, 0.0f));
        EXPECT_EQ(vertex.tangent, glm::vec3(0.0f, 2.0f, 0.0f));
        EXPECT_EQ(vertex.bitangent, glm::vec3(0.0f, 0.0f, -2.0f));
    }
}

TEST(VertexData, TranslateAndScaleMovePositionsOnly)
{
    VertexData data = numberedVertexData(2);

    data.scale(2.0f);
    EXPECT_EQ(data.vertices[1].position, glm::vec3(2.0f, 4.0f, 6.0f));
    // A separate factor per axis, applied to the result of the first scale: (2, 4, 6) becomes (2,
    // 2, -6). The negative factor mirrors z, yet the normals are still expected unchanged below.
    data.scale({1.0f, 0.5f, -1.0f});
    EXPECT_EQ(data.vertices[1].position, glm::vec3(2.0f, 2.0f, -6.0f));
    data.translate({1.0f, 1.0f, 1.0f});
    data.translate(0.0f, 0.0f, 10.0f);
    // The two translations add up: (2, 2, -6) goes to (3, 3, -5) and then to (3, 3, 5).
    EXPECT_EQ(data.vertices[1].position, glm::vec3(3.0f, 3.0f, 5.0f));
    EXPECT_EQ(data.vertices[0].position, glm::vec3(1.0f, 1.0f, 11.0f));
    for (const FullVertex& vertex : data.vertices)
        EXPECT_EQ(vertex.normal, glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST(VertexData, BoundingBoxSpansThePositions)
{
    struct Case
    {
        std::vector<glm::vec3> positions;
        glm::vec3 centre;
        glm::vec3 size;
    };
    // No vertices must give a zero box, not one made from the start values of a minimum search. In
    // the last row x runs from -3 to 1, y from -2 to 4 and z from 3 to 5, which gives the centre
    // (-1, 1, 4) and the size (4, 6, 2).
    const Case cases[] = {
        {{}, {0, 0, 0}, {0, 0, 0}},
        {{{1, 2, 3}}, {1, 2, 3}, {0, 0, 0}},
        {{{1, -2, 3}, {-3, 4, 3}, {0, 0, 5}}, {-1, 1, 4}, {4, 6, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.positions.size());
        VertexData data;
        for (const glm::vec3& position : c.positions)
            data.vertices.emplace_back().position = position;

        const Box box = data.getBoundingBox();

        EXPECT_EQ(box.position, c.centre);
        EXPECT_EQ(box.size, c.size);
        // The box is aligned with the axes, so its type and both directions must be the plain
        // ones.
        EXPECT_EQ(box.type, Box::Cube);
        EXPECT_EQ(box.look.value, 0);
        EXPECT_EQ(box.up.value, 0);
    }
}

TEST(VertexData, AppendShiftsTheNewIndicesOnly)
{
    VertexData data = numberedVertexData(10, {0, 1, 9});
    const VertexData part = numberedVertexData(4, {0, 1, 2});

    // New indices are shifted by the 10 vertices present before the call, not by the 3 indices.
    // The part's 0, 1, 2 become 10, 11, 12, and its fourth vertex is copied although no triangle
    // uses it.
    data.append(part);

    EXPECT_EQ(data.indices, (std::vector<uint32_t>{0, 1, 9, 10, 11, 12}));
    ASSERT_EQ(data.vertices.size(), 14u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(data.vertices[10 + i].secondIndex, uint32_t(i)) << "part vertex " << i;
}

TEST(VertexData, AppendedToItselfDoubles)
{
    VertexData data = numberedVertexData(5, {0, 1, 2, 2, 3, 4});
    // Asks for arrays without spare room, so that appending has to reallocate. Source and target
    // are the same object here, so a reference or iterator kept across the growth would point to
    // freed storage.
    data.vertices.shrink_to_fit();
    data.indices.shrink_to_fit();

    data.append(data);

    // The shift is the vertex count before growth, 5. If it were read after the vertices were
    // added, the second half would start at 10.
    EXPECT_EQ(data.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 4, 5, 6, 7, 7, 8, 9}));
    ASSERT_EQ(data.vertices.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(data.vertices[i].secondIndex, uint32_t(i % 5)) << "vertex " << i;
}

TEST(VertexData, TangentsFollowTheFaceProjectionOfEachCubeFace)
{
    // Unequal extents away from the origin: the directions depend on neither.
    VertexData data = cubeLayoutBox({5.0f, -3.0f, 2.0f}, {1.0f, 2.0f, 0.5f});

    data.calculateTangents();

    // Exact directions are listed for the three positive faces. The loop after this one covers all
    // six, but asks just for unit length and for equal vectors at the four corners.
    struct Case
    {
        uint32_t face;
        glm::vec3 tangent;
        glm::vec3 bitangent;
    };
    const Case cases[] = {
        {0, {0, 0, 1}, {0, -1, 0}}, // +X
        {2, {1, 0, 0}, {0, 0, -1}}, // +Y
        {4, {1, 0, 0}, {0, -1, 0}}, // +Z
    };
    for (const Case& c : cases)
    {
        for (uint32_t corner = 0; corner < 4; ++corner)
        {
            SCOPED_TRACE(testing::Message() << "face " << c.face << " corner " << corner);
            // Face 4 owns vertices 16 to 19. This grouping by four comes from the box helper.
            const FullVertex& vertex = data.vertices[c.face * 4 + corner];
            EXPECT_EQ(vertex.tangent, c.tangent);
            EXPECT_EQ(vertex.bitangent, c.bitangent);
        }
    }
    for (uint32_t face = 0; face < 6; ++face)
    {
        SCOPED_TRACE(face);
        const FullVertex& first = data.vertices[face * 4];
        EXPECT_FLOAT_EQ(glm::length(first.tangent), 1.0f);
        for (uint32_t corner = 1; corner < 4; ++corner)
        {
            EXPECT_EQ(data.vertices[face * 4 + corner].tangent, first.tangent);
            EXPECT_EQ(data.vertices[face * 4 + corner].bitangent, first.bitangent);
        }
    }
}

TEST(VertexData, TangentsStayZeroWithoutAFaceNumberOrATriangle)
{
    VertexData data = cubeLayoutBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // The cube fills vertices 0 to 23, so the added ones are 24 to 27.
    const uint32_t first = uint32_t(data.vertices.size());
    // A triangle of vertices without a face number, and a vertex of no triangle.
    for (uint32_t i = 0; i < 4; ++i)
    {
        FullVertex& vertex = data.vertices.emplace_back();
        // Using i squared for y keeps the points (0, 0), (1, 1) and (2, 4) off a common line. The
        // triangle has a real area, so its zero tangents can only come from the face number.
        vertex.position = {float(i), float(i * i), 1.0f};
        vertex.normal = {0.0f, 0.0f, 1.0f};
        // Gives 6 to 9, just past the six valid face numbers 0 to 5.
        vertex.index = 6 + i;
    }
    // Vertex first + 3 is left out, so it is the one that belongs to no triangle.
    data.indices.insert(data.indices.end(), {first, first + 1, first + 2});

    data.calculateTangents();

    for (uint32_t i = first; i < first + 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(data.vertices[i].tangent, glm::vec3(0.0f));
        EXPECT_EQ(data.vertices[i].bitangent, glm::vec3(0.0f));
    }
    // The cube's own faces are not disturbed.
    EXPECT_EQ(data.vertices[0].tangent, glm::vec3(0.0f, 0.0f, 1.0f));
}
