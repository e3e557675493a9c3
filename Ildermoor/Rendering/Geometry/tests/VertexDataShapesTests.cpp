/*
 * Builds each shape through the VertexData builders and checks positions, normals, texture
 * coordinates, tangents, colours and index order against values worked out by hand. The small
 * helpers above the tests build a start shape, look up triangle corners and compare whole shapes.
 * Many tests start from a vertex data that already holds a cube or given colours, so they also
 * show what a builder discards and what it keeps. Calls that must fail are compared with a copy
 * taken beforehand. The bar pile test depends on call order, because it copies the thread's random
 * generator before the builder draws from it.
 */
#include "Ildermoor/Rendering/Geometry/VertexData.h"

#include "Ildermoor/Rendering/tests/GeometryTesting.h"
#include "Plans/Box.h"
#include "Utilities/Random.h"
#include "Utilities/Transforms.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Byte for byte: FullVertex has no padding and no comparison of its own.
bool sameShapeData(const VertexData& a, const VertexData& b)
{
    // The size check has to come before memcmp, which reads a.vertices.size() elements from both
    // arrays and would run past the end of a shorter b. Comparing bytes is stricter than comparing
    // floats: 0.0f and -0.0f count as different here.
    return a.indices == b.indices && a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(FullVertex)) == 0;
}

// The last argument of createCube scales the texture coordinates. With 1.0f they equal the
// position coordinates on the face, which lets the tests read them straight off the extents.
VertexData cubeShape(float sizeX, float sizeY, float sizeZ)
{
    VertexData data;
    data.createCube(sizeX, sizeY, sizeZ, 1.0f);
    return data;
}

// Here index counts entries of the index array, not vertices, so corners k, k + 1 and k + 2 make
// up one triangle when k is a multiple of 3. Neither lookup is range checked.
glm::vec3 corner(const VertexData& data, size_t index)
{
    return data.vertices[data.indices[index]].position;
}

// Both components are checked without stopping the test, so a failure shows which of the two is
// off.
void expectNear2(const glm::vec2& actual, const glm::vec2& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The two ring colours share their alpha, the first argument, but differ in each other channel, so
// an inner and outer edge that were swapped would fail the colour checks.
const Color ringInner(255, 10, 20, 30);
const Color ringOuter(255, 40, 50, 60);

} // namespace

TEST(ShapeBuilders, CubeLaysOutFacesWithTheirNumbersTextureAndTangents)
{
    const VertexData cube = cubeShape(2, 4, 6);

    // These are ASSERTs because the lines below index into both arrays. Six faces of four corners
    // give 24 vertices, and two triangles per face give 6 x 2 x 3 = 36 indices.
    ASSERT_EQ(cube.vertices.size(), 24u);
    ASSERT_EQ(cube.indices.size(), 36u);
    const FullVertex& first = cube.vertices[0];
    // The half extents are (1, 2, 3) and the first corner of the +X face has the signs (+, +, -),
    // hence (1, 2, -3). Its texture coordinate is that corner's (z, y) times the factor 1, hence
    // (-3, 2).
    EXPECT_EQ(first.position, glm::vec3(1, 2, -3));
    EXPECT_EQ(first.normal, glm::vec3(1, 0, 0));
    EXPECT_EQ(first.texcoord, glm::vec2(-3, 2));
    EXPECT_EQ(first.tangent, glm::vec3(0, 0, 1));
    EXPECT_EQ(first.bitangent, glm::vec3(0, -1, 0));
    // With b as a face's first vertex, the pattern is b, b + 2, b + 1, b, b + 3, b + 2. For face
    // 0, b is 0.
    EXPECT_EQ(std::vector<uint32_t>(cube.indices.begin(), cube.indices.begin() + 6),
              (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
    // The last face: b = 20.
    EXPECT_EQ(std::vector<uint32_t>(cube.indices.end() - 6, cube.indices.end()),
              (std::vector<uint32_t>{20, 22, 21, 20, 23, 22}));
    // Vertices are grouped by face, so i / 4 is the face number. For the plane check below, the -X
    // face has x = -1 and normal -1, whose product is 1; the absolute normal picks the same 1 from
    // the half extents (1, 2, 3).
    for (size_t i = 0; i < cube.vertices.size(); ++i)
    {
        SCOPED_TRACE(i);
        const FullVertex& vertex = cube.vertices[i];
        EXPECT_EQ(vertex.index, uint32_t(i / 4));
        EXPECT_EQ(vertex.color, Color(1.0f, 1.0f, 1.0f));
        // Each corner sits on its face's plane, at half the extent.
        EXPECT_EQ(glm::dot(vertex.position, vertex.normal), glm::dot(glm::vec3(1, 2, 3), glm::abs(vertex.normal)));
    }
}

TEST(ShapeBuilders, WriteCubeWritesItsRangeOnlyAndRefusesShortArrays)
{
    // The arrays are larger than one cube and filled with marker values, so a write outside the
    // given range, or to a field writeCube should leave alone, becomes visible.
    VertexData data;
    data.vertices.resize(30);
    data.indices.assign(40, 99);
    for (FullVertex& vertex : data.vertices)
    {
        vertex.color = Color(255, 1, 2, 3);
        vertex.secondIndex = 7;
        vertex.light = {0.5f, 0.5f, 0.5f};
    }

    // The cube starts at vertex 5 and index 3, so it covers vertices 5 to 28 and indices 3 to 38.
    // Vertices 4 and 29 and index 39 are the nearest neighbours that must keep their markers.
    data.writeCube(5, 3, 2, 2, 2, 0.5f);

    EXPECT_EQ(data.vertices[4].color, Color(255, 1, 2, 3));
    EXPECT_EQ(data.vertices[29].color, Color(255, 1, 2, 3));
    EXPECT_EQ(data.vertices[5].color, Color(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(data.vertices[5].position, glm::vec3(1, 1, -1));
    // The corner's (z, y) is (-1, 1), and the factor 0.5 halves it.
    EXPECT_EQ(data.vertices[5].texcoord, glm::vec2(-0.5f, 0.5f));
    // Face numbers count from the start of the cube, not of the array: (28 - 5) / 4 = 5.
    EXPECT_EQ(data.vertices[28].index, 5u);
    EXPECT_EQ(data.vertices[5].secondIndex, 7u) << "fields outside the layout stay";
    EXPECT_EQ(data.vertices[5].light, glm::vec3(0.5f));
    EXPECT_EQ(data.vertices[5].tangent, glm::vec3(0.0f)) << "writeCube computes no tangents";
    EXPECT_EQ(std::vector<uint32_t>(data.indices.begin(), data.indices.begin() + 9),
              (std::vector<uint32_t>{99, 99, 99, 5, 7, 6, 5, 8, 7}));
    // The last face begins at vertex 5 + 20 = 25 and its pattern ends with b + 2, which gives 27.
    EXPECT_EQ(data.indices[38], 27u);
    EXPECT_EQ(data.indices[39], 99u);

    struct Case
    {
        size_t vertices;
        size_t indices;
        uint32_t firstVertex;
        uint32_t firstIndex;
    };
    // A sum of the first vertex and 24 must be formed in more than 32 bits. Otherwise 4294967295 +
    // 24 wraps to 23, which seems to fit into 30 vertices. In the last case the first index plus
    // 36 would wrap to 25 and seem to fit into 40.
    const Case refused[] = {
        {23, 36, 0, 0},                                    // one vertex short
        {24, 35, 0, 0},                                    // one index short
        {30, 40, 7, 0},                                    // the range passes the end
        {30, 40, std::numeric_limits<uint32_t>::max(), 0}, // would wrap in 32 bits
        {30, 40, 0, std::numeric_limits<uint32_t>::max() - 10},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(testing::Message() << c.vertices << " " << c.indices << " " << c.firstVertex);
        VertexData shortData;
        shortData.vertices.resize(c.vertices);
        shortData.indices.resize(c.indices);
        // The copy shows that both ranges are checked before anything is written: a refused call
        // leaves no half-written cube behind.
        const VertexData before = shortData;

        EXPECT_THROW(shortData.writeCube(c.firstVertex, c.firstIndex, 1, 1, 1, 1), std::out_of_range);
        EXPECT_TRUE(sameShapeData(shortData, before));
    }
}

TEST(ShapeBuilders, BoxesSitAtTheirCentresAndKeepEarlierColours)
{
    VertexData data;
    // More vertices than one box needs, all coloured first. createBoxes cuts the array to 24 and
    // must leave the colours of the remaining ones as they are, unlike createCube, which gives
    // white vertices.
    data.vertices.resize(30);
    data.setColor(Color(255, 9, 8, 7));
    // Type and orientation do not turn the box.
    data.createBoxes({Box({10, 0, 0}, {2, 2, 2}, Box::Wedge, Direction(3), Direction(5))});

    ASSERT_EQ(data.vertices.size(), 24u);
    ASSERT_EQ(data.indices.size(), 36u);
    for (size_t i = 0; i < data.vertices.size(); ++i)
    {
        SCOPED_TRACE(i);
        const FullVertex& vertex = data.vertices[i];
        // The box is centred at x = 10 with size 2, so its corners lie at 9 and 11.
        EXPECT_GE(vertex.position.x, 9.0f);
        EXPECT_LE(vertex.position.x, 11.0f);
        // Texture coordinates come from the corner relative to the box centre: half extent 1 times
        // 0.2. Had the centre gone in, some would be near 10 x 0.2 = 2.
        EXPECT_FLOAT_EQ(std::abs(vertex.texcoord.x), 0.2f);
        EXPECT_FLOAT_EQ(std::abs(vertex.texcoord.y), 0.2f);
        EXPECT_EQ(vertex.color, Color(255, 9, 8, 7));
        EXPECT_EQ(vertex.index, uint32_t(i / 4));
        EXPECT_FLOAT_EQ(glm::length(vertex.tangent), 1.0f);
    }
    EXPECT_EQ(data.vertices[0].position, glm::vec3(11, 1, -1));

    // The second call goes from 24 to 48 vertices. The first 24 slots are reused, while those from
    // 24 on are newly made.
    data.createBoxes({Box({0, 0, 0}, {1, 1, 1}), Box({5, 0, 0}, {1, 1, 1})});

    // The second box starts at vertex 24, so its last face starts at 24 + 20 = 44.
    ASSERT_EQ(data.vertices.size(), 48u);
    EXPECT_EQ(std::vector<uint32_t>(data.indices.end() - 6, data.indices.end()),
              (std::vector<uint32_t>{44, 46, 45, 44, 47, 46}));
    EXPECT_EQ(data.vertices[24].position, glm::vec3(5.5f, 0.5f, -0.5f));
    EXPECT_EQ(data.vertices[30].color, Color(1.0f, 1.0f, 1.0f)) << "grown vertices are fresh";
}

TEST(ShapeBuilders, FlatQuadsHaveTheirCornersAndAnUpwardNormal)
{
    struct Case
    {
        const char* name;
        // A pointer to member lets the three builders, which share one signature, run through the
        // same checks.
        void (VertexData::*build)(float, float);
        glm::vec3 corners[4];
    };
    // Sizes 2 and 4 put the corners at plus or minus 1 and 2 around the origin. The order of the
    // corners matters, because the fixed indices 0, 1, 2, 0, 2, 3 turn it into the direction the
    // triangles face.
    const Case cases[] = {
        {"plane XZ", &VertexData::createPlaneXZ, {{-1, 0, -2}, {1, 0, -2}, {1, 0, 2}, {-1, 0, 2}}},
        {"quad", &VertexData::createQuad, {{-1, -2, 0}, {1, -2, 0}, {1, 2, 0}, {-1, 2, 0}}},
        {"plane YZ", &VertexData::createPlaneYZ, {{0, -1, -2}, {0, -1, 2}, {0, 1, 2}, {0, 1, -2}}},
    };
    const glm::vec2 texcoords[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starting from a cube means that leftover vertices, indices or face numbers would show up
        // below.
        VertexData data = cubeShape(1, 1, 1);

        (data.*c.build)(2, 4);

        ASSERT_EQ(data.vertices.size(), 4u);
        EXPECT_EQ(data.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
        for (size_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(data.vertices[i].position, c.corners[i]);
            EXPECT_EQ(data.vertices[i].texcoord, texcoords[i]);
            // The stored normal is +Y for all three shapes, whatever plane they lie in. It is
            // independent of the winding, which the next test checks by itself.
            EXPECT_EQ(data.vertices[i].normal, glm::vec3(0, 1, 0));
            EXPECT_EQ(data.vertices[i].index, 0u) << "the cube before is gone";
        }
    }
}

// Every triangle's front (its corners counter-clockwise) must point the way
// the case expects for the triangle's middle: away from the centre of a
// closed shape, along a fixed axis for the flat ones.
TEST(ShapeBuilders, TrianglesFaceOutward)
{
    struct Case
    {
        const char* name;
        std::function<void(VertexData&)> build;
        // Gives the direction the triangle should face. Closed shapes work it out from the middle,
        // the double-sided ring from the triangle number, and the flat shapes ignore both.
        std::function<glm::vec3(const glm::vec3& middle, size_t triangle)> outward;
    };
    // The centre is captured by value, because the returned function is called long after this
    // parameter is gone.
    const auto awayFrom = [](glm::vec3 centre)
    { return [centre](const glm::vec3& middle, size_t) { return middle - centre; }; };
    const auto along = [](glm::vec3 axis) { return [axis](const glm::vec3&, size_t) { return axis; }; };
    const Case cases[] = {
        {"cube", [](VertexData& d) { d.createCube(2, 4, 6, 1); }, awayFrom({0, 0, 0})},
        {"box",
         [](VertexData& d) {
             d.createBoxes({Box({10, -3, 2}, {2, 4, 6})});
         },
         awayFrom({10, -3, 2})},
        {"sphere", [](VertexData& d) { d.createSphere(1, 8, 16); }, awayFrom({0, 0, 0})},
        {"sphere of one ring", [](VertexData& d) { d.createSphere(2, 2, 3); }, awayFrom({0, 0, 0})},
        // The middle of the pyramid lies a quarter of the way up.
        {"arrow head",
         [](VertexData& d) {
             d.createArrowHead({2, 3, 2});
         },
         awayFrom({0, 0.75f, 0})},
        {"ring", [](VertexData& d) { d.createRing(0.5f, 1, 7, ringInner, ringOuter); }, along({0, 1, 0})},
        {"double-sided ring", [](VertexData& d) { d.createDoubleSidedRing(0.5f, 1, 6, ringInner, ringOuter); },
         // 6 divisions give 6 upper and 6 lower quads of two triangles each.
         [](const glm::vec3&, size_t triangle) { return glm::vec3(0, triangle < 12 ? 1 : -1, 0); }},
        {"plane XZ", [](VertexData& d) { d.createPlaneXZ(2, 2); }, along({0, -1, 0})},
        {"quad", [](VertexData& d) { d.createQuad(2, 2); }, along({0, 0, 1})},
        {"plane YZ", [](VertexData& d) { d.createPlaneYZ(2, 2); }, along({-1, 0, 0})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VertexData data;
        c.build(data);
        ASSERT_FALSE(data.indices.empty());
        ASSERT_EQ(data.indices.size() % 3, 0u);
        // For the first triangle of the 2 x 4 x 6 cube, a = (1, 2, -3), b = (1, -2, 3) and c3 =
        // (1, -2, -3). The cross product of (0, -4, 6) and (0, -4, 0) is (24, 0, 0), and its dot
        // product with the middle (1, -2/3, -1) is 24, so it faces outward.
        for (size_t k = 0; k < data.indices.size(); k += 3)
        {
            SCOPED_TRACE(k / 3);
            const glm::vec3 a = corner(data, k);
            const glm::vec3 b = corner(data, k + 1);
            const glm::vec3 c3 = corner(data, k + 2);
            const glm::vec3 front = glm::cross(b - a, c3 - a);
            // The length is twice the triangle's area. A triangle without area has no front, so it
            // gets its own message in addition to the failed direction check.
            EXPECT_GT(glm::length(front), 1e-6f) << "degenerate triangle";
            EXPECT_GT(glm::dot(front, c.outward((a + b + c3) / 3.0f, k / 3)), 0.0f);
        }
    }
}

TEST(ShapeBuilders, RingRunsRoundFromPlusZWithoutASeamVertex)
{
    VertexData data;
    data.createRing(0.5f, 1, 4, ringInner, ringOuter);

    // Each division adds an inner and then an outer vertex, so division j owns vertices 2j and 2j
    // + 1. Four divisions make 8 vertices and four quads of 6 indices.
    ASSERT_EQ(data.vertices.size(), 8u);
    ASSERT_EQ(data.indices.size(), 24u);
    EXPECT_EQ(data.vertices[0].position, glm::vec3(0, 0, 0.5f));
    EXPECT_EQ(data.vertices[0].color, ringInner);
    EXPECT_EQ(data.vertices[1].position, glm::vec3(0, 0, 1));
    EXPECT_EQ(data.vertices[1].texcoord, glm::vec2(0, 1));
    EXPECT_EQ(data.vertices[1].color, ringOuter);
    // Division 1 of 4 is a quarter turn, which leads from +Z to +X. A tolerance is needed from
    // here on, since the sine and cosine of a rounded angle are not exactly 1 and 0.
    expectNear(data.vertices[2].position, {0.5f, 0, 0}, 1e-5f);
    expectNear2(data.vertices[2].texcoord, {0.25f, 0}, 1e-5f);
    // Vertex 7 is the outer one of division 3, so u is 3 / 4 and v is 1. The value u = 1 does not
    // occur, because no vertex is repeated at the end of the turn.
    expectNear2(data.vertices[7].texcoord, {0.75f, 1}, 1e-5f);
    EXPECT_EQ(std::vector<uint32_t>(data.indices.begin(), data.indices.begin() + 6),
              (std::vector<uint32_t>{2, 0, 1, 2, 1, 3}));
    // The last quad joins division 3 (vertices 6 and 7) back to division 0 (vertices 0 and 1).
    EXPECT_EQ(std::vector<uint32_t>(data.indices.end() - 6, data.indices.end()),
              (std::vector<uint32_t>{0, 6, 7, 0, 7, 1}));
    for (const FullVertex& vertex : data.vertices)
    {
        EXPECT_EQ(vertex.normal, glm::vec3(0, 1, 0));
        EXPECT_EQ(vertex.tangent, glm::vec3(0.0f)) << "rings compute no tangents";
    }
}

TEST(ShapeBuilders, DoubleSidedRingAddsAMirroredUnderside)
{
    VertexData data;
    data.createDoubleSidedRing(0.5f, 1, 100, ringInner, ringOuter);

    // Each side has 100 x 2 = 200 vertices and 100 x 6 = 600 indices, so the underside begins at
    // vertex 200 and index 600.
    ASSERT_EQ(data.vertices.size(), 400u);
    ASSERT_EQ(data.indices.size(), 1200u);
    // The underside starts at -Z, opposite the start of the upper side, and still has its inner
    // vertex first.
    expectNear(data.vertices[200].position, {0, 0, -0.5f}, 1e-5f);
    EXPECT_EQ(data.vertices[201].color, ringOuter);
    // A single ring's first index is 2, and shifting it by the 200 upper vertices gives 202.
    EXPECT_EQ(data.indices[600], 202u) << "the underside's indices follow its vertices";
    for (size_t i = 200; i < 400; ++i)
        expectNear(data.vertices[i].normal, {0, -1, 0}, 1e-5f);
}

TEST(ShapeBuilders, SphereOfOneRingHasTwoCapsOnly)
{
    VertexData data;
    data.createSphere(1, 2, 3);

    // Two horizontal divisions leave one ring between the poles: 1 x 3 ring vertices and 2 poles.
    // With no second ring there are no quads, just three triangles per cap.
    ASSERT_EQ(data.vertices.size(), 5u);
    // The top cap around ring 0 to the pole 3, then the bottom cap to the pole 4.
    EXPECT_EQ(data.indices, (std::vector<uint32_t>{0, 1, 3, 1, 2, 3, 2, 0, 3, 0, 4, 1, 1, 4, 2, 2, 4, 0}));
    // The ring lies on the equator, starting at +Z.
    expectNear(data.vertices[0].position, {0, 0, 1}, 1e-6f);
    // The first texture coordinate is constant along the ring, while the second steps through 1/5,
    // 2/5 and 3/5.
    for (size_t j = 0; j < 3; ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_NEAR(data.vertices[j].position.y, 0.0f, 1e-6f);
        expectNear2(data.vertices[j].texcoord, {0, float(j + 1) / 5}, 1e-6f);
    }
    EXPECT_EQ(data.vertices[3].position, glm::vec3(0, 1, 0));
    EXPECT_EQ(data.vertices[3].texcoord, glm::vec2(0.5f, 0));
    EXPECT_EQ(data.vertices[4].position, glm::vec3(0, -1, 0));
    EXPECT_EQ(data.vertices[4].texcoord, glm::vec2(0.5f, 1));
}

TEST(ShapeBuilders, SphereNormalsAndTangentsFollowThePositions)
{
    VertexData sphere;
    sphere.createSphere(2, 8, 16);

    // Eight horizontal divisions give 7 rings of 16 vertices, plus the poles. The 6 bands between
    // rings take 6 x 16 x 6 = 576 indices and the two caps 2 x 16 x 3 = 96, together 672 = 6 x 7 x
    // 16.
    ASSERT_EQ(sphere.vertices.size(), 7u * 16 + 2);
    ASSERT_EQ(sphere.indices.size(), 6u * 7 * 16);
    // The poles come after all rings, at 112 and 113.
    const size_t top = 7 * 16;
    for (size_t i = 0; i < sphere.vertices.size(); ++i)
    {
        SCOPED_TRACE(i);
        const FullVertex& vertex = sphere.vertices[i];
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-5f);
        // On a sphere around the origin the unit normal is the position divided by the radius,
        // here 2.
        expectNear(vertex.normal, vertex.position / 2.0f, 1e-5f);
        if (i >= top)
        {
            EXPECT_EQ(vertex.tangent, glm::vec3(0.0f)) << "a pole does not move as the sphere turns";
            EXPECT_EQ(vertex.bitangent, glm::vec3(0.0f));
            continue;
        }
        // Along the turn about +Y: (z, 0, -x) normalised.
        expectNear(vertex.tangent, glm::normalize(glm::vec3(vertex.position.z, 0, -vertex.position.x)), 1e-2f);
        // The order of the cross product fixes the sign. At +Z, normal (0, 0, 1) and tangent (1,
        // 0, 0) give the bitangent (0, 1, 0).
        expectNear(vertex.bitangent, glm::cross(vertex.normal, vertex.tangent), 1e-6f);
    }

    // With radius 0 all vertices fall on the origin and no direction exists. The vectors must come
    // out as exact zeros; a division by the zero length would give NaN, which compares unequal to
    // everything.
    VertexData point;
    point.createSphere(0, 3, 4);
    for (const FullVertex& vertex : point.vertices)
    {
        EXPECT_EQ(vertex.normal, glm::vec3(0.0f));
        EXPECT_EQ(vertex.tangent, glm::vec3(0.0f));
        EXPECT_EQ(vertex.bitangent, glm::vec3(0.0f));
    }
}

TEST(ShapeBuilders, BadDivisionsThrowAndKeepTheContent)
{
    struct Case
    {
        const char* name;
        std::function<void(VertexData&)> build;
        std::string message;
    };
    // The values lie just below each limit, and -1 shows that a negative count is refused too
    // rather than turned into a huge unsigned one.
    const Case cases[] = {
        {"ring", [](VertexData& d) { d.createRing(0.5f, 1, 2, ringInner, ringOuter); }, "numDivisions must be >= 3"},
        {"double-sided ring", [](VertexData& d) { d.createDoubleSidedRing(0.5f, 1, -1, ringInner, ringOuter); },
         "numDivisions must be >= 3"},
        {"sphere, horizontal", [](VertexData& d) { d.createSphere(1, 1, 8); }, "numHorizontalDivisions must be >= 2"},
        {"sphere, vertical", [](VertexData& d) { d.createSphere(1, 8, 1); }, "numVerticalDivisions must be >= 2"},
        // Both wrong: the vertical count is checked first.
        {"sphere, both", [](VertexData& d) { d.createSphere(1, 1, 1); }, "numVerticalDivisions must be >= 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VertexData data = cubeShape(1, 2, 3);
        const VertexData before = data;
        // A plain try block is used so that the message can be compared. An exception of another
        // type is not caught here and fails the test in the framework.
        try
        {
            c.build(data);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // Divisions must be checked before the old content is cleared, or the cube would be lost
        // here.
        EXPECT_TRUE(sameShapeData(data, before));
    }
}

TEST(ShapeBuilders, ArrowHeadHasAFlatNormalPerSide)
{
    VertexData data;
    data.createArrowHead({2, 3, 2});

    // The base has 4 vertices and 2 triangles. Each of the four sides has 3 vertices of its own,
    // because a shared vertex could not hold a different flat normal for each side: 4 + 12 = 16
    // vertices and 6 + 12 = 18 indices.
    ASSERT_EQ(data.vertices.size(), 16u);
    ASSERT_EQ(data.indices.size(), 18u);
    // Sides begin at vertex 4 and have the apex last, hence 6, 9, 12 and 15.
    for (const size_t apex : {6, 9, 12, 15})
        EXPECT_EQ(data.vertices[apex].position, glm::vec3(0, 3, 0)) << apex;
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(data.vertices[i].normal, glm::vec3(0, -1, 0)) << i;
        EXPECT_EQ(data.vertices[i].position.y, 0.0f);
    }
    // Seen from the front, the +X side runs from (1, 0) up to (0, 3), along (-1, 3). The direction
    // at right angles to that, pointing outward, is (3, 1).
    const glm::vec3 plusX = glm::normalize(glm::vec3(3, 1, 0));
    for (size_t i = 4; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        expectNear(data.vertices[i].normal, plusX, 1e-6f);
        EXPECT_NEAR(glm::length(data.vertices[i].tangent), 1.0f, 1e-5f) << "tangents follow the normals";
    }
    expectNear(data.vertices[15].normal, glm::normalize(glm::vec3(0, 1, -3)), 1e-6f);

    VertexData flat;
    // The zero normals hold for the four base vertices as well, so (0, -1, 0) must not be stored
    // there for a base without area.
    flat.createArrowHead({0, 0, 0});
    for (const FullVertex& vertex : flat.vertices)
        EXPECT_EQ(vertex.normal, glm::vec3(0.0f)) << "a collapsed arrow head has no faces";
}

TEST(ShapeBuilders, FixedModelsAreTheirPartsScaled)
{
    const Color given(255, 1, 2, 3);
    struct Case
    {
        const char* name;
        std::function<void(VertexData&)> build;
        // One colour per cuboid part, in build order. The number of entries also sets the expected
        // vertex and index counts.
        std::vector<Color> partColors;
        // Bounds at scale 1, factor included.
        glm::vec3 lower;
        glm::vec3 upper;
    };
    const Color grey(80, 80, 80), rod(128, 128, 128), band(224, 0, 0);
    const Color dark(32, 32, 32), light(255, 255, 32);
    // Bounds are multiplied by the scale 2.5 in the checks below. For the figure, 0.4 x 2.5 = 1,
    // so its top lies at 1.45; for the cuboid, 0.2 x 2.5 = 0.5, so its right end lies at 8.25 x
    // 0.5 = 4.125.
    const Case cases[] = {
        {"figure",
         [&](VertexData& d) { d.createFigureModel(2.5f, given); },
         {given, given, given, given, given, Color(102, 51, 0)},
         glm::vec3(-0.6f, -0.65f, -0.6f) * 0.4f,
         glm::vec3(0.6f, 1.45f, 0.6f) * 0.4f},
        {"bundle",
         [](VertexData& d) { d.createBundleModel(2.5f); },
         {grey, rod, rod, rod, rod, band, band, band, band},
         glm::vec3(-1.1f, -0.625f, -0.55f) * 0.4f,
         glm::vec3(1.1f, 0.625f, 0.55f) * 0.4f},
        {"cuboid",
         [](VertexData& d) { d.createCuboidModel(2.5f); },
         {dark, dark, dark, dark, light, light, light, light, Color(176, 176, 176), Color(187, 32, 32),
          Color(32, 32, 187)},
         glm::vec3(-3.25f, -0.35f, -3.75f) * 0.2f,
         glm::vec3(8.25f, 0.35f, 2.75f) * 0.2f},
        {"bar stack",
         [&](VertexData& d) { d.createBarStackModel(2.5f, given); },
         {given, given, given},
         {-0.6f, -0.2f, -0.5f},
         {0.6f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The old cube reaches 25 units each way, far beyond all the models, so any of it left
        // behind would also spoil the bounds.
        VertexData data = cubeShape(50, 50, 50);

        c.build(data);

        ASSERT_EQ(data.vertices.size(), c.partColors.size() * 24);
        ASSERT_EQ(data.indices.size(), c.partColors.size() * 36);
        // Each part takes 24 vertices, and face numbers restart with each part. Vertex 53 belongs
        // to part 53 / 24 = 2 and to face 53 / 4 % 6 = 1.
        for (size_t i = 0; i < data.vertices.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(data.vertices[i].color, c.partColors[i / 24]);
            EXPECT_EQ(data.vertices[i].index, uint32_t(i / 4 % 6));
            EXPECT_NEAR(glm::length(data.vertices[i].tangent), 1.0f, 1e-5f);
        }
        // The last face begins four vertices before the end and its last index is b + 2, so 144
        // vertices end with index 142.
        EXPECT_EQ(data.indices.back(), data.vertices.size() - 2) << "each part's indices follow its vertices";
        const Box bounds = data.getBoundingBox();
        expectNear(bounds.position - bounds.size * 0.5f, c.lower * 2.5f, 1e-5f);
        expectNear(bounds.position + bounds.size * 0.5f, c.upper * 2.5f, 1e-5f);
    }
}

TEST(ShapeBuilders, BarPileTurnsAndMovesEachBarByTheThreadsGenerator)
{
    const Color given(255, 1, 2, 3);
    VertexData data = cubeShape(1, 1, 1);
    // A count of zero or less must still clear the cube that was there, not return with the old
    // content.
    for (const int count : {0, -2})
    {
        data.createBarPileModel(1, count, given);
        EXPECT_TRUE(data.isEmpty()) << count;
    }

    // The copy must be taken before the pile is built. It then yields the same numbers that the
    // builder draws from the thread's own generator.
    Random twin = threadRandom();
    data.createBarPileModel(2, 3, given);

    ASSERT_EQ(data.vertices.size(), 72u);
    ASSERT_EQ(data.indices.size(), 108u);
    // The first bar: three angles, then an offset, from the same sequence.
    VertexData bar = cubeShape(1.2f, 0.4f, 0.4f);
    // Angles must be drawn before the offset, as in the builder; the other way round, both would
    // get the wrong numbers.
    const glm::vec3 angles = twin.getVector(-3.14159f, 3.14159f);
    // Order matters: the bar turns about its own centre first and is moved afterwards.
    bar.transform(rotateYawPitchRoll(Matrix(), angles.x, angles.y, angles.z));
    bar.translate(twin.getVector(-0.25f, 0.25f));
    for (size_t i = 0; i < 24; ++i)
    {
        SCOPED_TRACE(i);
        // The scale 2 applies last, to the offset as well as to the bar. Tangents are compared
        // without it, since they must keep unit length.
        expectNear(data.vertices[i].position, bar.vertices[i].position * 2.0f, 1e-5f);
        expectNear(data.vertices[i].tangent, bar.vertices[i].tangent, 1e-5f);
        EXPECT_EQ(data.vertices[i].color, given);
    }
    // Six draws per bar, nothing else.
    for (int draw = 0; draw < 12; ++draw)
        twin.next();
    // The first bar used six numbers in the two vectors above, and the loop skips 2 x 6 for the
    // other bars. One draw more or fewer in the builder would put the two generators out of step.
    EXPECT_EQ(threadRandom().next(), twin.next());

    // The thread's generator has moved on since the first pile, so equal arguments give other
    // angles and offsets.
    VertexData again;
    again.createBarPileModel(2, 3, given);
    EXPECT_FALSE(sameShapeData(again, data)) << "the pile differs from call to call";
}
