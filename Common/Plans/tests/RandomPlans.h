// Reproducible plans of many blocks for the tests that compare the BSP trees
// with a brute-force check over all blocks.
#pragma once

#include "Plans/BlockPlan.h"
#include "Plans/PlanHelpers.h"
#include "Utilities/Random.h"

#include <glm/vec3.hpp>

// count blocks below the root, at random places within a cube of the given
// side around the origin, with sizes from 0.5 to 2 per axis, of the shapes
// cube, edge and the three corners, turned to random axis directions.
inline BlockPlan makeRandomPlan(uint64_t seed, int count, float side)
{
    const int typeIds[] = {1, 100, 101, 102, 103};
    Random random{Seed(seed)};
    BlockPlan plan;
    for (int index = 0; index < count; ++index)
    {
        const glm::vec3 position = random.getVector(-side / 2, side / 2);
        const glm::vec3 size = random.getVector(0.5f, 2.0f);
        const Matrix orientation = gut::getDirectionMatrix(Direction(random.getInt(5)));
        plan.addBlock(position, size, index == 0 ? -1 : 0, index, Color(0xFFFFFFFFu), Material(0), orientation,
                      typeIds[random.getInt(4)]);
    }
    return plan;
}
