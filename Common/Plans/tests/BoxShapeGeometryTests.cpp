/*
 * These tests pin down the geometry lists a Box hands out: vertices, face normals, edge directions
 * and bounding planes, for shape types 0 to 5. Small helpers build a box and collect one list by
 * value; the tests then compare it with hand-written tables or with properties that must hold for
 * any orientation, such as vertices lying on or behind the planes. Order within a list is part of
 * what the tables fix, while set comparisons are used where only the solid matters. Later tests
 * cover mirroring, zero sizes and refused input. Box keeps its type and directions unchecked until
 * a query reads them, so bad values surface in the getters.
 */
#include "AxisDirections.h"
#include "GeometryTesting.h"
#include "Plans/Box.h"
#include "Utilities/Transforms.h"

#include <array>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::StrEq;
using testing::ThrowsMessage;

namespace
{

// With equal sizes, a unit direction slanting across two axes has components of r2, and one
// slanting across three axes has components of r3.
constexpr float r2 = 0.70710678f; // 1 / sqrt 2
constexpr float r3 = 0.57735027f; // 1 / sqrt 3

// The default size of 2 around the origin puts the corners at plus and minus 1, which keeps the
// expected points easy to read. The type is passed on unchecked, so a number without a shape can
// be built here as well.
Box shape(int32_t type, Direction look = z, Direction up = y, const glm::vec3& size = glm::vec3(2.0f))
{
    return Box(glm::vec3(0.0f), size, type, look, up);
}

std::vector<glm::vec3> verticesOf(const Box& box)
{
    std::vector<glm::vec3> vertices;
    box.getVertices(vertices);
    return vertices;
}

// Kept apart from the overload without a matrix, because a cube lists its vertices in a different
// order once a placement is given. A default identity argument would therefore change what the
// cube tables see.
std::vector<glm::vec3> verticesOf(const Box& box, const Matrix& m)
{
    std::vector<glm::vec3> vertices;
    box.getVertices(vertices, m);
    return vertices;
}

std::vector<glm::vec3> normalsOf(const Box& box)
{
    std::vector<glm::vec3> normals;
    box.getNormals(normals);
    return normals;
}

std::vector<glm::vec3> edgesOf(const Box& box)
{
    std::vector<glm::vec3> edges;
    box.getEdges(edges);
    return edges;
}

// Keeps only the normals and drops each plane's point and d, in the order getPlanes wrote them.
// The tests that look up slanted faces rely on that order.
std::vector<glm::vec3> planeNormalsOf(const Box& box, const Matrix& m = Matrix())
{
    std::vector<Plane> planes;
    box.getPlanes(planes, m);
    std::vector<glm::vec3> normals;
    for (const Plane& plane : planes)
        normals.push_back(plane.normal);
    return normals;
}

// Every look/up pair of perpendicular directions: 24 orientations.
std::vector<std::pair<Direction, Direction>> allOrientations()
{
    std::vector<std::pair<Direction, Direction>> pairs;
    for (const Direction look : Direction::all())
    {
        for (const Direction up : Direction::all())
        {
            // Opposite directions count as parallel too, so each of the six looks keeps four ups:
            // 6 x 4 = 24.
            if (!look.isParallel(up))
                pairs.emplace_back(look, up);
        }
    }
    return pairs;
}

// The identity and a turned, moved placement.
std::vector<Matrix> rigidPlacements()
{
    // The order matters: several tests take back() to get the turned and moved placement. Both
    // matrices preserve lengths and angles, so unit normals stay unit and distances to planes can
    // be compared with fixed tolerances.
    return {Matrix(), translate(rotate(Matrix(), 0.7f, glm::vec3(1, 2, 3)), glm::vec3(5, -1, 2))};
}

std::string describe(const Box& box)
{
    return "type " + std::to_string(box.type) + ", look " + box.look.toString() + ", up " + box.up.toString();
}

} // namespace

TEST(BoxShapeGeometry, CountsOfEveryList)
{
    struct Row
    {
        unsigned vertices, normals, edges, planes;
    };
    // Indexed by the numeric type. Normals and edges are distinct directions rather than faces and
    // edges of the solid: a cube has 6 planes but only 3 normals, because opposite faces share
    // one. In the later rows the entries beyond three are the slanted directions.
    const Row rows[] = {{8, 3, 3, 6}, {8, 3, 3, 6}, {6, 4, 4, 5}, {4, 4, 6, 4}, {7, 4, 6, 7}, {5, 5, 6, 5}};
    for (int32_t type = 0; type < 6; ++type)
    {
        SCOPED_TRACE(type);
        const Box box = shape(type);
        // Vectors are resized to exactly the count, shrinking too.
        std::vector<glm::vec3> vertices(20), normals(20), edges(1);
        box.getVertices(vertices);
        box.getNormals(normals, Matrix());
        box.getEdges(edges);
        EXPECT_EQ(vertices.size(), rows[type].vertices);
        EXPECT_EQ(normals.size(), rows[type].normals);
        EXPECT_EQ(edges.size(), rows[type].edges);
        std::vector<Plane> planes(20);
        box.getPlanes(planes, Matrix());
        EXPECT_EQ(planes.size(), rows[type].planes);

        // The combined form reports its three counts separately, and they are needed to find the
        // parts, since the vector holds them back to back. For the third row that is 6 + 4 + 4 =
        // 14 entries.
        std::vector<glm::vec3> data;
        unsigned vertexCount = 0, normalCount = 0, edgeCount = 0;
        box.getShapeData(data, vertexCount, normalCount, edgeCount);
        EXPECT_EQ(vertexCount, rows[type].vertices);
        EXPECT_EQ(normalCount, rows[type].normals);
        EXPECT_EQ(edgeCount, rows[type].edges);
        EXPECT_EQ(data.size(), vertexCount + normalCount + edgeCount);
    }
}

TEST(BoxShapeGeometry, PointerFormsWriteExactlyTheCount)
{
    // A marker no result can equal: the vertices here stay within plus or minus 1 before placement
    // and only a few units from the origin after it, and directions are no longer than 1. An entry
    // that differs from it was therefore written.
    const glm::vec3 untouched(99.0f);
    for (int32_t type = 0; type < 6; ++type)
    {
        const Box box = shape(type, x, negativeZ);
        const auto written = [&](auto write)
        {
            // Ten entries leave room beyond the largest count, 8, so writing one or two too many
            // shows up as a wrong number instead of running past the array.
            std::array<glm::vec3, 10> out;
            out.fill(untouched);
            write(out.data());
            return unsigned(std::count_if(out.begin(), out.end(), [&](const glm::vec3& v) { return v != untouched; }));
        };
        const Matrix m = rigidPlacements().back();
        EXPECT_EQ(written([&](glm::vec3* out) { box.getVertices(out); }), box.getVertexCount());
        EXPECT_EQ(written([&](glm::vec3* out) { box.getVertices(out, m); }), box.getVertexCount());
        EXPECT_EQ(written([&](glm::vec3* out) { box.getNormals(out); }), box.getNormalCount());
        EXPECT_EQ(written([&](glm::vec3* out) { box.getNormals(out, m); }), box.getNormalCount());
        EXPECT_EQ(written([&](glm::vec3* out) { box.getEdges(out); }), box.getEdgeCount());
        EXPECT_EQ(written([&](glm::vec3* out) { box.getEdges(out, m); }), box.getEdgeCount());
    }
}

TEST(BoxShapeGeometry, CubesFollowThePlanAxes)
{
    const Box cube(glm::vec3(10, 0, 0), glm::vec3(2, 4, 6), Box::Cube, z, y);
    // Half the size is (1, 2, 3), so x runs from 9 to 11, y from -2 to 2 and z from -3 to 3. The
    // upper four corners come first, then the lower four in the same round.
    const std::vector<glm::vec3> corners = {{9, 2, -3},  {11, 2, -3},  {11, 2, 3},  {9, 2, 3},
                                            {9, -2, -3}, {11, -2, -3}, {11, -2, 3}, {9, -2, 3}};
    EXPECT_TRUE(listsNear(verticesOf(cube), corners, 0));
    const std::vector<glm::vec3> axes = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_TRUE(listsNear(normalsOf(cube), axes, 0));
    EXPECT_TRUE(listsNear(edgesOf(cube), axes, 0));

    // Turned or not, an oriented cube has the same lists.
    const Box oriented(cube.position, cube.size, Box::OrientedCube, x, y);
    EXPECT_TRUE(listsNear(verticesOf(oriented), corners, 0));
    EXPECT_TRUE(listsNear(normalsOf(oriented), axes, 0));
    // Planes need a side, so each axis appears twice here, positive before negative, while the
    // normals list holds it once.
    const std::vector<glm::vec3> outwards = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    EXPECT_TRUE(listsNear(planeNormalsOf(oriented), outwards, 0));

    // Placed cubes are spanned by the matrix's axes, in another vertex order.
    const Matrix moved = translate(Matrix(), glm::vec3(0, 0, 100));
    // The look axis varies fastest, then right, then up, each from its positive to its negative
    // end. With z moved by 100 the ends are 100 + 3 and 100 - 3. The box's own look of x plays no
    // part, since the matrix supplies the axes.
    const std::vector<glm::vec3> placed = {{11, 2, 103},  {11, 2, 97},  {9, 2, 103},  {9, 2, 97},
                                           {11, -2, 103}, {11, -2, 97}, {9, -2, 103}, {9, -2, 97}};
    EXPECT_TRUE(listsNear(verticesOf(oriented, moved), placed, 0));
    const Matrix turned = rotate(Matrix(), 0.3f, glm::vec3(0, 1, 0));
    std::vector<glm::vec3> normals, edges;
    oriented.getNormals(normals, turned);
    oriented.getEdges(edges, turned);
    // With a matrix the order is look, up, right, the reverse of the x, y, z order of the unplaced
    // lists. Code that matches entries by index must not mix the two forms.
    const std::vector<glm::vec3> lookUpRight = {turned.getLook(), turned.getUp(), turned.getRight()};
    EXPECT_TRUE(listsNear(normals, lookUpRight, 0));
    EXPECT_TRUE(listsNear(edges, lookUpRight, 0));
}

TEST(BoxShapeGeometry, SlantedNormalsAndEdgesOfEqualSizes)
{
    struct Row
    {
        int32_t type;
        std::vector<glm::vec3> slantedNormals, slantedEdges;
    };
    // A slanted edge is perpendicular to the slanted normal of the face it borders: for the wedge
    // (0, -r2, r2) . (0, r2, r2) = 0. The pyramid's (r3, r3, r3) edge is perpendicular to both
    // slanted normals, because the two faces meet there.
    const Row rows[] = {
        {Box::Wedge, {{0, -r2, r2}}, {{0, r2, r2}}},
        {Box::TetraCorner, {{r3, -r3, r3}}, {{-r2, 0, r2}, {0, r2, r2}, {r2, r2, 0}}},
        {Box::InnerCorner, {{r3, -r3, r3}}, {{r2, 0, -r2}, {r2, r2, 0}, {0, r2, r2}}},
        {Box::PyramidCorner, {{-r2, r2, 0}, {0, -r2, r2}}, {{r3, r3, r3}, {r2, r2, 0}, {0, r2, r2}}},
    };
    const std::vector<glm::vec3> lookUpRight = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.type);
        std::vector<glm::vec3> normals = lookUpRight, edges = lookUpRight;
        // The three axis directions come first and the slanted ones are appended, so index 3 is
        // the first slanted entry. The zero-size test depends on this layout too.
        normals.insert(normals.end(), row.slantedNormals.begin(), row.slantedNormals.end());
        edges.insert(edges.end(), row.slantedEdges.begin(), row.slantedEdges.end());
        EXPECT_TRUE(listsNear(normalsOf(shape(row.type)), normals));
        EXPECT_TRUE(listsNear(edgesOf(shape(row.type)), edges));
    }

    // The slanted directions follow the size ratios.
    const Box wedge = shape(Box::Wedge, z, y, glm::vec3(2, 4, 6));
    // Height 4 and depth 6 give the slope direction (0, 4, 6) / sqrt 52 = (0, 0.5547, 0.8321). The
    // normal swaps the two numbers and flips one sign, which keeps it perpendicular.
    EXPECT_TRUE(vectorsNear(normalsOf(wedge).back(), glm::vec3(0, -0.8321f, 0.5547f)));
    EXPECT_TRUE(vectorsNear(edgesOf(wedge).back(), glm::vec3(0, 0.5547f, 0.8321f)));
}

TEST(BoxShapeGeometry, SlantedFacePlanes)
{
    struct Row
    {
        int32_t type;
        std::vector<glm::vec3> normals;
        glm::vec3 through;
    };
    // Plane normals point out of the solid, so most signs are opposite to the normals list, and
    // the pyramid's two faces come in the other order. The tetrahedron and the inner corner share
    // a normal and differ in the point: through (1, -1, -1) the solid is x - y + z >= 1, through
    // (-1, 1, 1) it is x - y + z >= -1, which cuts off just one corner.
    const Row rows[] = {
        {Box::Wedge, {{0, r2, -r2}}, {1, 1, 1}},
        {Box::TetraCorner, {{-r3, r3, -r3}}, {1, -1, -1}},
        {Box::InnerCorner, {{-r3, r3, -r3}}, {-1, 1, 1}},
        {Box::PyramidCorner, {{0, r2, -r2}, {-r2, r2, 0}}, {1, 1, 1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.type);
        std::vector<Plane> planes;
        shape(row.type).getPlanes(planes, Matrix());
        // The slanted planes are the last ones in the list, so they are counted back from the end.
        const size_t first = planes.size() - row.normals.size();
        for (size_t i = 0; i < row.normals.size(); ++i)
        {
            const Plane& plane = planes[first + i];
            EXPECT_TRUE(vectorsNear(plane.normal, row.normals[i]));
            EXPECT_EQ(plane.point, row.through);
            // A point p on the plane satisfies dot(normal, p) + d = 0. For the tetrahedron the dot
            // product is -r3, so d is +r3.
            EXPECT_NEAR(plane.d, -glm::dot(plane.normal, plane.point), 1e-6f);
        }
    }
}

TEST(BoxShapeGeometry, WedgeLookingAlongX)
{
    // Right is up x look = (0, 0, -1).
    const Box wedge = shape(Box::Wedge, x, y);
    EXPECT_TRUE(listsNear(normalsOf(wedge), {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {r2, -r2, 0}}));
    // The order is below, front, right, left and slope. The slope's outward normal is (up - look)
    // / sqrt 2, here (-r2, r2, 0), so the solid is y <= x.
    EXPECT_TRUE(listsNear(planeNormalsOf(wedge), {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {-r2, r2, 0}}));
}

TEST(BoxShapeGeometry, EveryVertexLiesOnOrInsideEveryPlane)
{
    // Three different sizes and an off-centre position make a swapped axis or a forgotten offset
    // visible; equal sizes would hide the first.
    const glm::vec3 position(1, -2, 3), size(2, 3, 5);
    for (int32_t type = 0; type < 6; ++type)
    {
        for (const auto& [look, up] : allOrientations())
        {
            const Box box(position, size, type, look, up);
            SCOPED_TRACE(describe(box));
            const std::vector<glm::vec3> plain = verticesOf(box);
            for (const glm::vec3& vertex : plain)
            {
                // Every vertex is a corner of the axis-aligned box.
                const glm::vec3 offset = glm::abs(vertex - position);
                EXPECT_TRUE(vectorsNear(offset, size * 0.5f, 1e-6f)) << ut::toString(vertex);
            }
            glm::vec3 centroid(0.0f);
            for (const glm::vec3& vertex : plain)
                centroid += vertex / float(plain.size());
            // The shapes are convex, so the mean of the vertices must lie inside. This ties
            // contains to the vertex lists without a table of points.
            EXPECT_TRUE(box.contains(centroid));

            for (const Matrix& m : rigidPlacements())
            {
                const std::vector<glm::vec3> placed = verticesOf(box, m);
                std::vector<glm::vec3> expected;
                for (const glm::vec3& vertex : plain)
                    expected.push_back(m.transformCoord(vertex));
                // Compared as a set because a placed cube lists its corners in another order than
                // an unplaced one.
                EXPECT_TRUE(sameVectorSet(placed, expected));

                std::vector<Plane> planes;
                box.getPlanes(planes, m);
                for (const Plane& plane : planes)
                {
                    EXPECT_NEAR(glm::length(plane.normal), 1.0f, 1e-5f);
                    unsigned onPlane = 0;
                    for (const glm::vec3& vertex : placed)
                    {
                        // Positive means outside, as the normals point outwards. The solid is the
                        // region where no plane gives a positive distance.
                        const float distance = glm::dot(plane.normal, vertex - plane.point);
                        EXPECT_LE(distance, 1e-4f) << ut::toString(vertex) << " outside " << ut::toString(plane.normal);
                        onPlane += std::abs(distance) < 1e-4f ? 1 : 0;
                    }
                    // A face needs at least three corners. Without this check, a plane parallel to
                    // the right one but too far out would still pass the test above.
                    EXPECT_GE(onPlane, 3u) << ut::toString(plane.normal);
                }
            }
        }
    }
}

TEST(BoxShapeGeometry, PlacedNormalsAndEdgesAreTurnedOnly)
{
    const Matrix m = rigidPlacements().back();
    // Cubes are left out: with a placement their directions come straight from the matrix in look,
    // up, right order, so the lists could not be matched index by index.
    for (int32_t type = Box::Wedge; type < 6; ++type)
    {
        const Box box(glm::vec3(4, 0, 1), glm::vec3(1, 2, 3), type, negativeY, x);
        SCOPED_TRACE(describe(box));
        std::vector<glm::vec3> turnedNormals, turnedEdges;
        for (const glm::vec3& normal : normalsOf(box))
            turnedNormals.push_back(m.transformNormal(normal));
        for (const glm::vec3& edge : edgesOf(box))
            turnedEdges.push_back(m.transformNormal(edge));

        std::vector<glm::vec3> data;
        unsigned vertexCount = 0, normalCount = 0, edgeCount = 0;
        box.getShapeData(data, vertexCount, normalCount, edgeCount, m);
        // Cuts one list out of the combined vector. For a wedge the vertices start at 0, the
        // normals at 6 and the edges at 10.
        const auto part = [&](unsigned from, unsigned count)
        { return std::vector<glm::vec3>(data.begin() + from, data.begin() + from + count); };
        EXPECT_TRUE(listsNear(part(0, vertexCount), verticesOf(box, m), 0));
        EXPECT_TRUE(listsNear(part(vertexCount, normalCount), turnedNormals, 1e-6f));
        EXPECT_TRUE(listsNear(part(vertexCount + normalCount, edgeCount), turnedEdges, 1e-6f));
    }
}

// A slanted direction is derived from the sizes, and with zero sizes there is nothing to
// normalize. The result must be a zero vector, not NaN, so callers have to expect directions of
// length 0. The axis directions do not depend on the size and keep length 1.
TEST(BoxShapeGeometry, ZeroSizeGivesZeroSlantedDirections)
{
    for (int32_t type = Box::Wedge; type < 6; ++type)
    {
        SCOPED_TRACE(type);
        const Box box = shape(type, z, y, glm::vec3(0.0f));
        const std::vector<glm::vec3> normals = normalsOf(box), edges = edgesOf(box);
        for (size_t i = 3; i < normals.size(); ++i)
            EXPECT_EQ(normals[i], glm::vec3(0));
        for (size_t i = 3; i < edges.size(); ++i)
            EXPECT_EQ(edges[i], glm::vec3(0));
        const std::vector<glm::vec3> planeNormals = planeNormalsOf(box);
        EXPECT_EQ(planeNormals.back(), glm::vec3(0));
        EXPECT_EQ(glm::length(planeNormals.front()), 1.0f);
    }
}

TEST(BoxShapeGeometry, MirroredOrientationTable)
{
    struct Row
    {
        int32_t type;
        Direction look, up;
        // Look and up mirrored along x, y and z.
        std::array<std::pair<Direction, Direction>, 3> mirrored;
    };
    // A mirror image can be described by several look and up pairs, and this table fixes which one
    // is chosen. The first wedge is y <= z, which mirroring along x leaves alone, yet the answer
    // is look -y, up -z: its rule "up <= look" reads -z <= -y, the same solid. Mirrored along y
    // the solid is -y <= z, which look y, up -z describes.
    const Row rows[] = {
        {Box::Wedge, z, y, {{{negativeY, negativeZ}, {y, negativeZ}, {negativeY, z}}}},
        {Box::TetraCorner, z, y, {{{negativeX, y}, {x, negativeY}, {x, y}}}},
        {Box::InnerCorner, z, y, {{{negativeX, y}, {x, negativeY}, {x, y}}}},
        {Box::PyramidCorner, z, y, {{{negativeX, y}, {x, negativeY}, {x, y}}}},
        {Box::Wedge, x, y, {{{negativeX, y}, {x, negativeY}, {x, y}}}},
        {Box::TetraCorner, x, y, {{{negativeX, z}, {x, z}, {x, negativeZ}}}},
        {Box::InnerCorner, x, y, {{{negativeX, z}, {x, z}, {x, negativeZ}}}},
        {Box::PyramidCorner, x, y, {{{negativeZ, y}, {negativeZ, negativeY}, {z, y}}}},
        // A cube turned half around an axis in the mirror plane.
        {Box::OrientedCube, z, y, {{{negativeZ, y}, {negativeZ, negativeY}, {negativeZ, y}}}},
    };
    for (const Row& row : rows)
    {
        const Box box = shape(row.type, row.look, row.up);
        const Direction axes[] = {x, y, z};
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(describe(box) + ", along " + axes[i].toString());
            Box mirrored = box;
            // The result is a matrix that goes through the matrix form of setOrientation; only
            // look and up change, so type, size and position stay those of the copy.
            mirrored.setOrientation(Box::getMirroredOrientation(box, axes[i]));
            EXPECT_EQ(mirrored.look.toString(), row.mirrored[i].first.toString());
            EXPECT_EQ(mirrored.up.toString(), row.mirrored[i].second.toString());
        }
    }
    // A Cube ignores its look and up, so the answer is the identity whatever the fields hold.
    EXPECT_EQ(Box::getMirroredOrientation(shape(Box::Cube, negativeZ, x), y), Matrix());
}

TEST(BoxShapeGeometry, MirroredOrientationGivesTheMirrorImage)
{
    for (int32_t type = Box::Wedge; type < 6; ++type)
    {
        for (const auto& [look, up] : allOrientations())
        {
            // The box is centred on the origin, so mirroring maps its bounds onto themselves and
            // position and size need no change. The unequal sizes rule out orientations that match
            // only by symmetry of a regular cube.
            const Box box(glm::vec3(0.0f), glm::vec3(2, 3, 5), type, look, up);
            for (const Direction axis : Direction::all())
            {
                SCOPED_TRACE(describe(box) + ", along " + axis.toString());
                std::vector<glm::vec3> expected = verticesOf(box);
                for (glm::vec3& vertex : expected)
                    vertex *= glm::vec3(1.0f) - 2.0f * axis.getAxis();
                Box mirrored = box;
                mirrored.setOrientation(Box::getMirroredOrientation(box, axis));
                EXPECT_TRUE(sameVectorSet(verticesOf(mirrored), expected));
            }
        }
    }
}

TEST(BoxShapeGeometry, UnknownTypesAndAxesAreRefused)
{
    // Building the box with an unknown type succeeds; the error comes from the first query that
    // has to interpret the type. Both the pointer and the vector forms must report it.
    const Box box = shape(9);
    const auto unknown = ThrowsMessage<std::runtime_error>(StrEq("unknown SAT shape type: 9"));
    std::vector<glm::vec3> list;
    glm::vec3 array[8];
    std::vector<Plane> planes;
    unsigned count = 0;
    EXPECT_THAT([&] { box.getVertices(list); }, unknown);
    EXPECT_THAT([&] { box.getVertices(array, Matrix()); }, unknown);
    EXPECT_THAT([&] { box.getNormals(array); }, unknown);
    EXPECT_THAT([&] { box.getNormals(list, Matrix()); }, unknown);
    EXPECT_THAT([&] { box.getEdges(list); }, unknown);
    EXPECT_THAT([&] { box.getEdges(array, Matrix()); }, unknown);
    EXPECT_THAT([&] { box.getShapeData(list, count, count, count); }, unknown);
    EXPECT_THAT([&] { box.getShapeData(list, count, count, count, Matrix()); }, unknown);
    EXPECT_THAT([&] { box.getPlanes(planes, Matrix()); }, unknown);
    EXPECT_THAT([&] { Box::getMirroredOrientation(box, x); }, unknown);

    // Setting value directly gets a direction outside the valid set into the call. The axis is
    // refused for type 0 as well, although a valid axis makes no difference to a Cube's result.
    Direction badAxis;
    badAxis.value = 7;
    for (int32_t type = 0; type < 6; ++type)
        EXPECT_THAT([&] { Box::getMirroredOrientation(shape(type), badAxis); },
                    ThrowsMessage<std::invalid_argument>(StrEq("Invalid direction type: 7")));

    // Parallel look and up describe no solid that a mirror image could match.
    EXPECT_THAT([&] { Box::getMirroredOrientation(shape(Box::Wedge, y, negativeY), x); },
                ThrowsMessage<std::runtime_error>(StrEq("no mirrored orientation found for ")));
}
