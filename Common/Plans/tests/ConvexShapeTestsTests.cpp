/*
 * Tests the separating axis functions on shapes whose overlap can be worked out by hand and on
 * random ones. A pair is separated if its projections onto some axis do not overlap; the
 * penetration functions also give a contact point or depth and a normal from the first shape to
 * the second. Shapes stay at their own origin and are moved by a placement matrix. The same file
 * covers spheres, rays and point sets against a shape, and ends with pairs of BSP trees checked
 * against a scan over all block pairs.
 */
#include "Plans/ConvexShapeTests.h"

#include "GeometryTesting.h"
#include "RandomPlans.h"

#include "Plans/BspTreeBuilders.h"
#include "Plans/IntersectionTests.h"
#include "Plans/Sphere.h"
#include "Utilities/Ray.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace
{

// Centred at the origin, so its faces lie at -0.5 and 0.5; the distances in the tests below follow
// from that.
const Box unitCube(glm::vec3(0.0f), glm::vec3(1.0f));

Matrix movedBy(const glm::vec3& offset)
{
    return translate(Matrix(), offset);
}

struct Lists
{
    std::vector<glm::vec3> vertices, normals, edges;
};

// The placement is applied to all three lists, so they can be passed on without a matrix.
Lists listsOf(const Box& shape, const Matrix& placement)
{
    Lists lists;
    shape.getVertices(lists.vertices, placement);
    shape.getNormals(lists.normals, placement);
    shape.getEdges(lists.edges, placement);
    return lists;
}

} // namespace

TEST(ConvexShapeTests, TouchingCubesAreSeparatedAndOverlappingOnesPenetrate)
{
    EXPECT_FALSE(satIntersects(unitCube, unitCube, movedBy({1.0f, 0.0f, 0.0f})));
    // With both cubes placed, one starts at y = 2.5 where the other ends. The shared face has no
    // depth and counts as separated.
    EXPECT_FALSE(satIntersects(unitCube, movedBy({0.0f, 3.0f, 0.0f}), unitCube, movedBy({0.0f, 2.0f, 0.0f})));
    EXPECT_TRUE(satIntersects(unitCube, unitCube, movedBy({0.99f, 0.0f, 0.0f})));

    glm::vec3 contact, normal;
    float depth = 0.0f;
    EXPECT_FALSE(satPenetration(unitCube, unitCube, movedBy({1.0f, 0.0f, 0.0f}), contact, normal, depth));
    ASSERT_TRUE(satPenetration(unitCube, unitCube, movedBy({0.99f, 0.0f, 0.0f}), contact, normal, depth));
    // B starts at x = 0.99 - 0.5 = 0.49 and A ends at 0.5, which leaves 0.01 of overlap. The other
    // axes overlap fully, so x is the axis of least depth.
    EXPECT_NEAR(depth, 0.01f, 1e-5f);
    EXPECT_TRUE(vectorsNear(normal, {1.0f, 0.0f, 0.0f}));
    // The vertex of B deepest inside A.
    EXPECT_NEAR(contact.x, 0.49f, 1e-5f);

    // The normal points from A towards B whichever side B is on.
    ASSERT_TRUE(satPenetration(unitCube, movedBy({0.0f, 0.0f, 5.0f}), unitCube, movedBy({0.0f, 0.0f, 4.01f}),
                               contact, normal, depth));
    // A starts at z = 4.5 and B ends at 4.51, again an overlap of 0.01, but now B lies below A and
    // the normal must turn round.
    EXPECT_NEAR(depth, 0.01f, 1e-5f);
    EXPECT_TRUE(vectorsNear(normal, {0.0f, 0.0f, -1.0f}));
}

TEST(ConvexShapeTests, TheThreeListFormsAgree)
{
    const Box wedge(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 2.0f), Box::Wedge, Direction(5), Direction(3));
    struct Case
    {
        const char* name;
        Box a;
        Box b;
        Matrix placementB;
        bool overlap;
    };
    // The cube over the slope reaches down to y = 0.1, while the wedge ends at y = -0.25 for the
    // cube's largest z of -0.5, so only the slope's normal separates them. The turned cube has a
    // half diagonal of 0.707 and reaches from x = 1.2 down to 0.493, just past the face at 0.5;
    // unturned it would end at 0.7 and miss.
    const std::vector<Case> cases = {
        {"cubes apart", unitCube, unitCube, movedBy({3, 0, 0}), false},
        {"cubes overlapping", unitCube, unitCube, movedBy({0.5f, 0.5f, 0}), true},
        // The wedge fills y <= z / 2; the cube sits above its slope, inside its box.
        {"cube over the slope", wedge, Box(glm::vec3(0.0f), glm::vec3(0.4f)), movedBy({0, 0.3f, -0.7f}), false},
        {"cube under the slope", wedge, Box(glm::vec3(0.0f), glm::vec3(0.4f)), movedBy({0, -0.3f, 0.7f}), true},
        {"turned cubes", unitCube, unitCube, translate(rotate(Matrix(), 0.785398f, {0, 0, 1}), {1.2f, 0, 0}), true},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(satIntersects(row.a, row.b, row.placementB), row.overlap);

        const Lists a = listsOf(row.a, Matrix()), b = listsOf(row.b, row.placementB);
        EXPECT_EQ(separatingAxisTest(a.vertices, b.vertices, a.normals, b.normals, a.edges, b.edges), row.overlap);
        EXPECT_EQ(separatingAxisTest(a.vertices.data(), unsigned(a.vertices.size()), b.vertices.data(),
                                     unsigned(b.vertices.size()), a.normals.data(), unsigned(a.normals.size()),
                                     b.normals.data(), unsigned(b.normals.size()), a.edges.data(),
                                     unsigned(a.edges.size()), b.edges.data(), unsigned(b.edges.size())),
                  row.overlap);
        std::vector<glm::vec3> bufferA, bufferB;
        unsigned vertexA = 0, normalA = 0, edgeA = 0, vertexB = 0, normalB = 0, edgeB = 0;
        // Writes vertices, normals and edges into one buffer and returns their counts. ShapeLists
        // gets only a pointer to that buffer, so it must not be resized before the test has run.
        row.a.getShapeData(bufferA, vertexA, normalA, edgeA);
        row.b.getShapeData(bufferB, vertexB, normalB, edgeB, row.placementB);
        EXPECT_EQ(separatingAxisTest(ShapeLists(bufferA.data(), vertexA, normalA, edgeA),
                                     ShapeLists(bufferB.data(), vertexB, normalB, edgeB)),
                  row.overlap);

        glm::vec3 contact, normal;
        float depth = 0.0f;
        // The penetration form has to reach the same verdict as the plain tests, touching and
        // separated cases included.
        EXPECT_EQ(separatingAxisPenetration(a.vertices, b.vertices, a.normals, b.normals, a.edges, b.edges, contact,
                                            normal, depth),
                  row.overlap);
    }
}

TEST(ConvexShapeTests, PenetrationNormalAndDepthSeparateTurnedShapes)
{
    // Moving B along the normal by the depth (and a little) must separate the
    // shapes, whether a face or an edge axis won. Boxes only: for them the
    // side of least overlap is the side of B's centroid, which the normal
    // points to.
    Random random{Seed(uint64_t(5))};
    // Counts the rounds that really check a normal and depth. Without the final check on it the
    // test would also pass if no pair ever overlapped.
    int overlapping = 0;
    for (int round = 0; round < 300; ++round)
    {
        const Box a(glm::vec3(0.0f), random.getVector(0.5f, 2.0f), random.getInt(0, 1), Direction(5), Direction(3));
        const Box b(glm::vec3(0.0f), random.getVector(0.5f, 2.0f), random.getInt(0, 1), Direction(1), Direction(2));
        const Matrix placementB =
            translate(rotate(Matrix(), random.getFloat(0.0f, 3.0f), random.getDirection()), random.getVector(-1.5f, 1.5f));
        glm::vec3 contact, normal;
        float depth = 0.0f;
        const bool penetrate = satPenetration(a, b, placementB, contact, normal, depth);
        EXPECT_EQ(penetrate, satIntersects(a, b, placementB));
        if (!penetrate)
            continue;
        ++overlapping;
        EXPECT_GT(depth, 0.0f);
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-3f);
        EXPECT_TRUE(std::isfinite(contact.x) && std::isfinite(contact.y) && std::isfinite(contact.z));
        // The depth alone would bring the shapes to a bare touch, where rounding could still
        // report an overlap; the extra 0.001 avoids that.
        const Matrix movedApart = translate(placementB, normal * (depth + 1e-3f));
        EXPECT_FALSE(satIntersects(a, b, movedApart)) << "round " << round;
    }
    EXPECT_GT(overlapping, 50);
}

TEST(ConvexShapeTests, AxisAndVertexListEdgeCases)
{
    const std::vector<glm::vec3> none;
    const std::vector<glm::vec3> point = {glm::vec3(0.0f)};
    const std::vector<glm::vec3> xAxis = {glm::vec3(1.0f, 0.0f, 0.0f)};
    // No axes: nothing can separate.
    EXPECT_TRUE(separatingAxisTest(point, point, none, none, none, none));
    // An axis with an empty vertex list on one side separates.
    EXPECT_FALSE(separatingAxisTest(none, point, xAxis, none, none, none));
    // Parallel edges give no axis.
    EXPECT_TRUE(separatingAxisTest(point, point, none, none, xAxis, xAxis));

    // Sphere and point are far apart, but without an axis nothing can show it, and a zero vector
    // counts as no axis. Callers get a meaningful answer only with usable axes.
    EXPECT_TRUE(sphereAxisTest(point, Sphere(glm::vec3(10.0f), 1.0f), none));
    EXPECT_TRUE(sphereAxisTest(point, Sphere(glm::vec3(10.0f), 1.0f), {glm::vec3(0.0f)}));
    glm::vec3 normal;
    float depth = 0.0f;
    EXPECT_TRUE(sphereAxisPenetration(point, Sphere(glm::vec3(10.0f), 1.0f), none, normal, depth));
    // The depth is the least overlap over the axes tried. With none it is left infinite, although
    // the variable came in as 0.
    EXPECT_EQ(depth, std::numeric_limits<float>::infinity());
}

TEST(ConvexShapeTests, SphereAgainstShape)
{
    const Box cube(glm::vec3(0.0f), glm::vec3(2.0f));
    // The cube ends at x = 1, exactly where the sphere begins, and touching is not an overlap
    // here. A radius of 1.01 reaches 0.01 into it.
    EXPECT_FALSE(satSphereIntersects(cube, Sphere(glm::vec3(2.0f, 0.0f, 0.0f), 1.0f)));
    EXPECT_TRUE(satSphereIntersects(cube, Sphere(glm::vec3(2.0f, 0.0f, 0.0f), 1.01f)));

    glm::vec3 normal;
    float depth = 0.0f;
    EXPECT_FALSE(satSpherePenetration(cube, Sphere(glm::vec3(2.0f, 0.0f, 0.0f), 1.0f), normal, depth));
    ASSERT_TRUE(satSpherePenetration(cube, Sphere(glm::vec3(0.0f, -2.0f, 0.0f), 1.01f), normal, depth));
    EXPECT_NEAR(depth, 0.01f, 1e-5f);
    // From the shape towards the sphere.
    EXPECT_TRUE(vectorsNear(normal, {0.0f, -1.0f, 0.0f}));

    // The wedge fills y <= z: a sphere above its slope but inside its box misses it.
    const Box wedge(glm::vec3(0.0f), glm::vec3(2.0f), Box::Wedge, Direction(5), Direction(3));
    // Both centres lie 1 / sqrt(2), about 0.707, from the slope, more than the radius of 0.2: the
    // first sphere is wholly on the filled side, the second wholly on the open side.
    EXPECT_TRUE(satSphereIntersects(wedge, Sphere(glm::vec3(0.0f, -0.5f, 0.5f), 0.2f)));
    EXPECT_FALSE(satSphereIntersects(wedge, Sphere(glm::vec3(0.0f, 0.5f, -0.5f), 0.2f)));
}

TEST(ConvexShapeTests, RayClippedAgainstAShape)
{
    const Matrix placement = movedBy({5.0f, 0.0f, 0.0f});
    glm::vec3 entry, exit;
    // The direction has length 1, so parameters equal distances: the cube at x = 5 is entered at
    // 4.5 and left at 5.5.
    ASSERT_TRUE(rayIntersectsShape(unitCube, placement, Ray({0, 0, 0}, {1, 0, 0}), entry, exit, 0.0f, 10.0f));
    EXPECT_TRUE(vectorsNear(entry, {4.5f, 0.0f, 0.0f}));
    EXPECT_TRUE(vectorsNear(exit, {5.5f, 0.0f, 0.0f}));

    // An interval of one parameter on the face still hits.
    EXPECT_TRUE(rayIntersectsShape(unitCube, placement, Ray({0, 0, 0}, {1, 0, 0}), entry, 4.5f, 4.5f));
    EXPECT_TRUE(vectorsNear(entry, {4.5f, 0.0f, 0.0f}));
    // The interval ends before the shape.
    EXPECT_FALSE(rayIntersectsShape(unitCube, placement, Ray({0, 0, 0}, {1, 0, 0}), 0.0f, 4.4f));
    // Parallel to a face plane and outside it.
    EXPECT_FALSE(rayIntersectsShape(unitCube, placement, Ray({0, 0.6f, 0}, {1, 0, 0}), 0.0f, 10.0f));

    // Down onto a wedge filling y <= z: the ray enters at the slope, not at the box top.
    const Box wedge(glm::vec3(0.0f), glm::vec3(2.0f), Box::Wedge, Direction(5), Direction(3));
    // At z = 0.5 the slope is at y = 0.5, below the box top at 1. The ray then leaves through the
    // bottom at y = -1.
    ASSERT_TRUE(rayIntersectsShape(wedge, Matrix(), Ray({0, 5, 0.5f}, {0, -1, 0}), entry, exit, 0.0f, 10.0f));
    EXPECT_TRUE(vectorsNear(entry, {0.0f, 0.5f, 0.5f}));
    EXPECT_TRUE(vectorsNear(exit, {0.0f, -1.0f, 0.5f}));
}

TEST(ConvexShapeTests, CountPointsInsideShapeSetsAndClearsMaskBits)
{
    // 40 points need two mask words of 32 bits, yet the mask starts with one word and all bits
    // set, so the call has to add a word and clear the old bits.
    std::vector<glm::vec3> points(40, glm::vec3(5.0f));
    points[0] = glm::vec3(0.0f);
    points[33] = glm::vec3(0.5f, 0.5f, 0.5f); // on a corner: inside
    std::vector<uint32_t> mask = {0xFFFFFFFFu};

    EXPECT_EQ(countPointsInsideShape(unitCube, Matrix(), points, mask), 2u);
    // Point 0 is bit 0 of the first word, value 1. Point 33 is bit 33 - 32 = 1 of the second word,
    // value 2.
    EXPECT_EQ(mask, (std::vector<uint32_t>{1u, 2u}));
    EXPECT_EQ(countPointsInsideShape(unitCube, Matrix(), {}, mask), 0u);
}

TEST(ConvexShapeTests, BspTreesApartDoNotIntersect)
{
    const BlockPlan plan = makeRandomPlan(7, 50, 10.0f);
    const auto tree = gut::constBspTree(plan.getItems());
    // The sets start with a null entry so that the test shows they are emptied even if nothing is
    // found.
    std::set<const BlockPlanItem*> itemsA = {nullptr}, itemsB = {nullptr};
    EXPECT_FALSE(bspTreesIntersect(tree, tree, movedBy({100.0f, 0.0f, 0.0f}), itemsA, itemsB));
    EXPECT_TRUE(itemsA.empty());
    EXPECT_TRUE(itemsB.empty());
}

TEST(ConvexShapeTests, BspTreesIntersectFindsEveryOverlappingPairOnRandomPlans)
{
    for (const uint64_t seed : {11u, 12u, 13u})
    {
        SCOPED_TRACE(seed);
        const BlockPlan planA = makeRandomPlan(seed, 150, 15.0f);
        const BlockPlan planB = makeRandomPlan(seed + 100, 150, 15.0f);
        const auto treeA = gut::constBspTree(planA.getItems());
        const auto treeB = gut::constBspTree(planB.getItems());
        Random random{Seed(seed)};
        // From plans lying on top of each other to plans moved well apart, so that hits and misses
        // both occur.
        for (const float distance : {0.0f, 8.0f, 14.0f, 40.0f})
        {
            SCOPED_TRACE(distance);
            const Matrix placement =
                translate(rotate(Matrix(), random.getFloat(0.0f, 3.0f), random.getDirection()),
                          random.getDirection() * distance);

            // Pairs whose boxes share some volume, by brute force.
            std::set<const BlockPlanItem*> overlappingA, overlappingB;
            for (const BlockPlanItem& a : planA.getItems())
            {
                // Takes over only position and size, so a block of any shape is compared by its
                // full box.
                const Box boxA(a.block.box.position, a.block.box.size);
                for (const BlockPlanItem& b : planB.getItems())
                {
                    if (satIntersects(boxA, Box(b.block.box.position, b.block.box.size), placement))
                    {
                        overlappingA.insert(&a);
                        overlappingB.insert(&b);
                    }
                }
            }

            std::set<const BlockPlanItem*> itemsA, itemsB;
            const bool intersect = bspTreesIntersect(treeA, treeB, placement, itemsA, itemsB);
            EXPECT_EQ(intersect, !itemsA.empty() && !itemsB.empty());
            // A negative answer is allowed only if no pair of boxes overlaps.
            EXPECT_TRUE(intersect || overlappingA.empty());
            // The trees may report more items than the scan but must not miss one. std::includes
            // needs both ranges in the same order, which the two sets provide.
            EXPECT_TRUE(std::includes(itemsA.begin(), itemsA.end(), overlappingA.begin(), overlappingA.end()));
            EXPECT_TRUE(std::includes(itemsB.begin(), itemsB.end(), overlappingB.begin(), overlappingB.end()));
        }
    }
}
