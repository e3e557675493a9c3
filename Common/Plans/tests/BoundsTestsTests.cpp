#include "Plans/BoundsTests.h"

#include "Plans/tests/TurnedToAxis.h"
#include "Utilities/Random.h"
#include "Utilities/Ray.h"

#include <array>
#include <bit>
#include <cstdint>
#include <glm/common.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{

struct Corners
{
    glm::vec3 lower;
    glm::vec3 upper;
};

// Runs the four-box tests on the boxes laid out as the tree lays out its
// listings, and checks each lane against the one-box test of the same kind
// (open, then closed boxes): the same verdict, and on a hit the same
// entering parameter to the bit.
void expectFourAgreeWithOne(const std::array<Corners, 4>& boxes, const Ray& ray, float t0, float t1)
{
    std::array<std::array<float, 4>, 6> coordinates;
    for (std::size_t box = 0; box < 4; ++box)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            coordinates[std::size_t(axis)][box] = boxes[box].lower[axis];
            coordinates[std::size_t(axis) + 3][box] = boxes[box].upper[axis];
        }
    }
    const float* corners[6];
    for (std::size_t i = 0; i < 6; ++i)
        corners[i] = coordinates[i].data();
    const float* nearFaces[3];
    const float* farFaces[3];
    pickFourBoundsFaces(ray, corners, nearFaces, farFaces);
    for (const bool closed : {false, true})
    {
        SCOPED_TRACE(closed ? "closed" : "open");
        FourBoundsFloats enters;
        const FourBoundsRay spread = fourBoundsRayOf(ray, t0, t1);
        const unsigned lanes = closed ? fourRaysEnterClosedBounds(nearFaces, farFaces, spread, enters)
                                      : fourRaysEnterBounds(nearFaces, farFaces, spread, enters);
        for (int box = 0; box < 4; ++box)
        {
            SCOPED_TRACE(box);
            const Corners& corner = boxes[std::size_t(box)];
            float enter = 0.0f, exit = 0.0f;
            const bool entered = closed ? rayEntersClosedBounds(corner.lower, corner.upper, ray, t0, t1, enter, exit)
                                        : rayEntersBounds(corner.lower, corner.upper, ray, t0, t1, enter, exit);
            ASSERT_EQ((lanes >> box & 1u) != 0, entered);
            if (entered)
            {
                EXPECT_EQ(std::bit_cast<uint32_t>(enters[box]), std::bit_cast<uint32_t>(enter));
            }
        }
    }
}

} // namespace

TEST(FourBoundsTests, AgreeWithTheOneBoxTestOnItsEdgeCases)
{
    const float inf = std::numeric_limits<float>::infinity();
    // A unit cube, one flipped inside out, one ending where the segment ends,
    // one with a face through the origin.
    const std::array<Corners, 4> boxes = {
        Corners{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, Corners{{0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}},
        Corners{{9.0f, -1.0f, -1.0f}, {10.0f, 1.0f, 1.0f}}, Corners{{0.0f, -0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}}};
    struct Case
    {
        const char* what;
        glm::vec3 origin;
        glm::vec3 direction;
        float t0;
        float t1;
    };
    const Case cases[] = {
        {"along x from outside", {-5, 0, 0}, {5, 0, 0}, 0.0f, 1.0f},
        {"along x ending on a face", {-1, 0, 0}, {10, 0, 0}, 0.0f, 1.0f},
        {"from inside, backwards", {0.25f, 0.1f, 0}, {-4, 0, 0}, 0.0f, 1.0f},
        // A zero direction component with the origin on a face gives 0 * inf.
        {"on a face, axis-parallel", {0, 0.5f, 0}, {3, 0, 0}, 0.0f, 1.0f},
        {"negative zero direction", {-3, -0.0f, 0}, {6, -0.0f, 0}, 0.0f, 1.0f},
        {"origin on the x face", {0, 0.5f, 0.5f}, {0, 0, 3}, -inf, inf},
        {"diagonal", {-3, -2, -1}, {9, 8, 7}, 0.0f, 1.0f},
        {"narrow range", {-3, 0.1f, 0.2f}, {12, 0.1f, -0.3f}, 0.3f, 0.35f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        expectFourAgreeWithOne(boxes, Ray(c.origin, c.direction), c.t0, c.t1);
    }
}

TEST(FourBoundsTests, AgreeWithTheOneBoxTestOnRandomBoxesAndRays)
{
    Random random{Seed(7)};
    // Every fourth round runs along an axis over boxes and an origin on a
    // grid of halves, so that rays graze faces and edges.
    const auto onGrid = [](const glm::vec3& v) { return glm::round(v * 2.0f) / 2.0f; };
    for (int round = 0; round < 500; ++round)
    {
        SCOPED_TRACE(round);
        const bool grid = round % 4 == 0;
        std::array<Corners, 4> boxes;
        for (Corners& box : boxes)
        {
            glm::vec3 lower = random.getVector(-6.0f, 4.0f);
            glm::vec3 upper = lower + random.getVector(0.1f, 5.0f);
            if (grid)
            {
                lower = onGrid(lower);
                upper = onGrid(upper);
            }
            box = Corners{lower, upper};
        }
        glm::vec3 origin = random.getVector(-8.0f, 8.0f);
        glm::vec3 direction = random.getDirection() * random.getFloat(1.0f, 20.0f);
        if (grid)
        {
            origin = onGrid(origin);
            direction = glm::vec3(0.0f);
            direction[round / 4 % 3] = round % 8 == 0 ? 12.0f : -12.0f;
        }
        expectFourAgreeWithOne(boxes, Ray(origin, direction), random.getFloat(-0.5f, 0.3f),
                               random.getFloat(0.3f, 1.5f));
    }
}

// A ray lying in a face plane of the box (a zero direction component, the
// origin on that face) gives 0 * infinity on that axis. The closed test
// answers it alike on every axis: the origin tested against the slab, faces
// included. Off such planes it agrees with the open test to the bit.
TEST(ClosedBoundsTests, AnswerRaysInAFacePlaneAlikeOnEveryAxis)
{
    const glm::vec3 lower(-0.5f), upper(0.5f);
    struct Case
    {
        const char* what;
        // Written for rays along x; the other axes take the same case turned.
        glm::vec3 origin;
        float direction;
        bool meets;
    };
    const Case cases[] = {
        {"along a face from outside", {-3, 0.5f, 0}, 6, true},
        {"along a face from inside, backwards", {0, -0.5f, 0.2f}, -4, true},
        {"along an edge", {-3, 0.5f, -0.5f}, 6, true},
        {"in a face plane beside the box", {-3, 0.5f, 0.75f}, 6, false},
        {"in a face plane, pointing away", {1, 0.5f, 0}, 6, false},
        {"short of the box", {-3, 0.5f, 0}, 2, false},
        {"through the box, off its faces", {-3, 0.25f, 0}, 6, true},
    };
    for (const Case& c : cases)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            SCOPED_TRACE(testing::Message() << c.what << ", along axis " << axis);
            for (const float zero : {0.0f, -0.0f})
            {
                const Ray ray(turnedToAxis(c.origin, axis), turnedToAxis(glm::vec3(c.direction, zero, zero), axis));
                float enter = 0.0f, exit = 0.0f;
                EXPECT_EQ(rayEntersClosedBounds(lower, upper, ray, 0.0f, 1.0f, enter, exit), c.meets);
            }
        }
    }
}

TEST(ClosedBoundsTests, AgreeWithTheOpenTestOffFacePlanes)
{
    Random random{Seed(11)};
    for (int round = 0; round < 2000; ++round)
    {
        SCOPED_TRACE(round);
        const glm::vec3 lower = random.getVector(-4.0f, 2.0f);
        const glm::vec3 upper = lower + random.getVector(0.0f, 4.0f);
        const Ray ray(random.getVector(-6.0f, 6.0f), random.getDirection() * random.getFloat(0.5f, 15.0f));
        float openEnter = 0.0f, openExit = 0.0f, closedEnter = 0.0f, closedExit = 0.0f;
        const bool open = rayEntersBounds(lower, upper, ray, 0.0f, 1.0f, openEnter, openExit);
        ASSERT_EQ(rayEntersClosedBounds(lower, upper, ray, 0.0f, 1.0f, closedEnter, closedExit), open);
        if (open)
        {
            EXPECT_EQ(std::bit_cast<uint32_t>(closedEnter), std::bit_cast<uint32_t>(openEnter));
            EXPECT_EQ(std::bit_cast<uint32_t>(closedExit), std::bit_cast<uint32_t>(openExit));
        }
    }
}
