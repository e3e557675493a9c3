#include "Plans/ShapePlanes.h"

#include "Plans/Box.h"
#include "Plans/Direction.h"
#include "Utilities/Matrix.h"
#include "Utilities/Random.h"
#include "Utilities/Ray.h"
#include "Utilities/Seed.h"

#include <cstddef>
#include <glm/common.hpp>
#include <gtest/gtest.h>

// The cube shortcut must clip exactly as the planes of Box::getPlanes do, or
// rays that graze a cube's edge or end on its face would change their answer.
TEST(ShapePlanesTests, CubeFacesClipAsTheCubesPlanesDo)
{
    Random random{Seed(2024)};
    // Every other round lays boxes, origins and axis-parallel rays on a grid
    // of halves, so that rays run in face planes, along edges and end on faces.
    const auto onGrid = [](const glm::vec3& v) { return glm::round(v * 2.0f) / 2.0f; };
    int hits = 0;
    for (int round = 0; round < 4000; ++round)
    {
        SCOPED_TRACE(round);
        const bool grid = round % 2 == 0;
        Box box(random.getVector(-3.0f, 3.0f), random.getVector(0.5f, 3.0f), round % 4 < 2 ? Box::Cube : Box::OrientedCube);
        const Direction look(random.getInt(5));
        box.setOrientation(look, look.getPerpendiculars()[std::size_t(random.getInt(3))]);
        // Rays start near the box and mostly head its way.
        glm::vec3 origin = box.position + random.getVector(-4.0f, 4.0f);
        glm::vec3 direction = (box.position + random.getVector(-2.0f, 2.0f) - origin) * random.getFloat(0.3f, 2.0f);
        if (grid)
        {
            box.position = onGrid(box.position);
            box.size = glm::max(onGrid(box.size), glm::vec3(0.5f));
            origin = onGrid(box.position + random.getVector(-2.0f, 2.0f));
            direction = glm::vec3(0.0f);
            direction[random.getInt(2)] = float(random.getInt(-8, 8));
        }
        const Ray ray(origin, direction);
        float planesMin = 0.0f, planesMax = 1.0f, facesMin = 0.0f, facesMax = 1.0f;
        const bool planes = ShapePlanes(box, Matrix()).clip(ray, planesMin, planesMax);
        ASSERT_EQ(clipRayByCubeFaces(box.getLower(), box.getUpper(), ray, facesMin, facesMax), planes);
        if (planes)
        {
            ++hits;
            EXPECT_EQ(facesMin, planesMin);
            EXPECT_EQ(facesMax, planesMax);
        }
    }
    // Both answers are tried often.
    EXPECT_GT(hits, 500);
    EXPECT_LT(hits, 3500);
}
