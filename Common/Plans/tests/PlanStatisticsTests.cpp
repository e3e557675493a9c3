/*
 * Checks the figures computed from a plan's blocks: mass, centre of mass, extents, energy, inertia
 * and the angular acceleration from thrust. Most tests build a small plan with makePlan and pass
 * its items to computePlanStatistics. Where a test needs a mass or thrust of its own choice, it
 * fills the entries of a PlanStatistics itself and then calls aggregate, which derives the totals
 * from them.
 */
#include "PlanTesting.h"
#include "Plans/BlockPlan.h"
#include "Plans/PlanStatistics.h"
#include "Utilities/Ray.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

// The first position becomes the root and the others its direct children. Index -1 lets the plan
// number the blocks from 0, which is why 0 is the parent from the second block on.
BlockPlan makePlan(int blockTypeId, const std::vector<glm::vec3>& positions)
{
    BlockPlan plan;
    int32_t parent = -1;
    for (const glm::vec3& position : positions)
    {
        plan.addBlock(position, glm::vec3(1.0f), parent, -1, Color(0xFFFFFFFFu), Material(0), Matrix(), blockTypeId);
        parent = 0;
    }
    return plan;
}
} // namespace

TEST(PlanStatistics, OneIronHull)
{
    const PlanStatistics statistics = computePlanStatistics(makePlan(hullId, {{0, 0, 0}}).getItems());
    EXPECT_DOUBLE_EQ(statistics.mass, 51.0);
    EXPECT_EQ(statistics.centerOfMass, glm::vec3(0.0f));
    EXPECT_DOUBLE_EQ(statistics.extentX, 1.0);
    EXPECT_DOUBLE_EQ(statistics.extentY, 1.0);
    EXPECT_DOUBLE_EQ(statistics.extentZ, 1.0);
    EXPECT_EQ(statistics.averageBlockSize, glm::vec3(1.0f));
    EXPECT_DOUBLE_EQ(statistics.energyGeneration, 5e8);
    EXPECT_DOUBLE_EQ(statistics.energyStorage, 2e9);
    EXPECT_EQ(statistics.inertia, glm::vec3(637.5f));
    EXPECT_EQ(statistics.yaw, 0.0);
    EXPECT_EQ(statistics.pitch, 0.0);
    EXPECT_EQ(statistics.roll, 0.0);
}

// The hulls reach from -0.5 to 2.5 along x, so that extent is 3, and equal masses put the centre
// halfway, at 1. The result must also agree with the statistics the plan keeps itself.
TEST(PlanStatistics, TwoHullsAndThePointerForm)
{
    BlockPlan plan = makePlan(hullId, {{0, 0, 0}, {2, 0, 0}});
    const PlanStatistics statistics = computePlanStatistics(plan.getRoot()->getSubTree());
    EXPECT_EQ(statistics.centerOfMass, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_DOUBLE_EQ(statistics.extentX, 3.0);
    EXPECT_DOUBLE_EQ(statistics.extentY, 1.0);
    EXPECT_DOUBLE_EQ(statistics.extentZ, 1.0);
    EXPECT_TRUE(static_cast<const BlockStatistics&>(statistics) == plan.getStatistics());
}

// With no mass to weight them by, the positions 3 and 5 do not count and the centre stays at the
// origin instead of 4.
TEST(PlanStatistics, MasslessPlansKeepTheOriginAndTurnNowhere)
{
    const PlanStatistics holograms = computePlanStatistics(makePlan(hologramId, {{3, 0, 0}, {5, 0, 0}}).getItems());
    EXPECT_EQ(holograms.centerOfMass, glm::vec3(0.0f));

    // A thruster entry without mass: no inertia on any axis, so no division by zero.
    PlanStatistics statistics;
    statistics.entries.resize(1);
    statistics.entries[0].center = glm::vec3(1.0f, 2.0f, 3.0f);
    statistics.entries[0].size = glm::vec3(1.0f);
    statistics.entries[0].statistics.thrustX = 100.0f;
    statistics.entries[0].statistics.thrustY = 100.0f;
    statistics.entries[0].statistics.thrustZ = 100.0f;
    statistics.aggregate();
    EXPECT_EQ(statistics.yaw, 0.0);
    EXPECT_EQ(statistics.pitch, 0.0);
    EXPECT_EQ(statistics.roll, 0.0);

    const PlanStatistics empty = computePlanStatistics(std::vector<BlockPlanItem>{});
    EXPECT_EQ(empty.yaw, 0.0);
    // Without blocks the extent is minus infinity and not 0, so a caller has to handle an empty
    // plan before using it as a size. The energy storage is the same 2e9 as for one hull, a base
    // value that needs no block.
    EXPECT_TRUE(std::isinf(empty.extentX) && empty.extentX < 0);
    EXPECT_DOUBLE_EQ(empty.energyStorage, 2e9);
}

TEST(PlanStatistics, ThrustAwayFromTheCentreGivesAngularAcceleration)
{
    PlanStatistics statistics;
    statistics.entries.resize(2);
    for (auto& entry : statistics.entries)
    {
        entry.size = glm::vec3(1.0f);
        entry.statistics.mass = 8.0;
    }
    statistics.entries[0].center = glm::vec3(1.0f, 0.0f, 0.0f);
    // The mirrored second mass keeps the centre of mass at the origin, so the thrust at x = 1 acts
    // on a lever along x alone and turns the plan about y only.
    statistics.entries[1].center = glm::vec3(-1.0f, 0.0f, 0.0f);
    statistics.entries[0].statistics.thrustZ = 2.0f;
    statistics.aggregate();
    // Lever 10 (x 10 units) about y: 2 * 10 * 10 over the moment about y.
    EXPECT_NEAR(statistics.yaw, 200.0 / statistics.inertia.y, 1e-9);
    EXPECT_EQ(statistics.pitch, 0.0);
    EXPECT_EQ(statistics.roll, 0.0);
}

// The tensor of no blocks is the identity, and that 1 is also part of the diagonal: 7.375 = 1 +
// 6.375. The moment has no such part and uses lengths times 10, which gives 6.375 * 100 = 637.5.
TEST(MassProperties, InertiaTensorAndMomentAboutAnAxis)
{
    EXPECT_EQ(computeInertiaTensor({}, glm::vec3(0.0f)), glm::dmat3(1.0));

    const BlockPlan plan = makePlan(hullId, {{4, 0, 0}});
    const glm::dmat3 tensor = computeInertiaTensor(plan.getItems(), glm::vec3(4.0f, 0.0f, 0.0f));
    for (int row = 0; row < 3; ++row)
    {
        // GLM matrices are indexed by column first, then row.
        for (int column = 0; column < 3; ++column)
            EXPECT_DOUBLE_EQ(tensor[column][row], row == column ? 7.375 : 0.0);
    }

    // Through the block's centre along y, in x 10 units: the same as the plan's moment about y.
    const double moment = computeMomentAboutAxis(plan.getItems(), Ray(glm::vec3(40.0f, 0.0f, 0.0f), {0, 1, 0}));
    EXPECT_DOUBLE_EQ(moment, 637.5);
}
