#include "Components/TurretPlacement.h"
#include "PlacementTesting.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace
{

constexpr int engineType = 3;

// Block 0 a unit cube at the origin, block 1 an engine at (0, 0, 4), block 2
// a thruster at (0, 0, 8), block 3 a cube at (4, 0, 0) with block 4 at
// (4.75, 1, 0) reaching 0.25 over its upper face (from x 4.25) and block 5 at
// (3, 1, 0) beside that face (up to x 3.5), and block 6 a cube at (8, 0, 0) with a turret of size 1
// standing on its upper face.
BlockPlan supportPlan()
{
    BlockPlan plan;
    addBlockAt(plan, {0, 0, 0}, -1);
    addBlockAt(plan, {0, 0, 4}, 0, glm::vec3(1), engineType);
    addBlockAt(plan, {0, 0, 8}, 0, glm::vec3(1), thrusterType);
    addBlockAt(plan, {4, 0, 0}, 0);
    addBlockAt(plan, {4.75f, 1, 0}, 0);
    addBlockAt(plan, {3, 1, 0}, 0);
    addBlockAt(plan, {8, 0, 0}, 0);
    return plan;
}

struct SupportCraft : PlacementCraft
{
    explicit SupportCraft(const PlacementParts& parts = {}) : PlacementCraft(supportPlan(), parts)
    {
        if (parts.turrets)
            addTurret(1.0f, mountOn(3, {8.0f, 0.5f, 0.0f}));
    }
};

// The centre of the block's face.
glm::vec3 faceCentre(const BlockPlanItem& block, int face)
{
    return block.block.box.position + Direction(face).toVector() * block.block.box.size * 0.5f;
}

} // namespace

TEST(TurretPlacement, AnswersEachPlacementWithItsCodeAndText)
{
    struct Case
    {
        const char* name;
        int block;
        int face;
        float size;
        // Moves the turret from the face's centre.
        glm::vec3 shift;
        int code;
        std::string text;
    };
    const std::string engineText = "You cannot build a turret onto an engine.";
    const std::string thrusterText = "You cannot build a turret onto a thruster.";
    const std::string offText = "The turret is not entirely on the block.";
    const std::string blockText = "The turret must not intersect with another block.";
    const Case cases[] = {
        {"as large as the face", 0, 3, 1.0f, {}, 0, ""},
        {"larger than the face", 0, 3, 1.1f, {}, 2, offText},
        {"on the side of a cube", 0, 0, 0.5f, {}, 0, ""},
        {"on the engine's z face", 1, 5, 1.0f, {}, 0, ""},
        {"on the engine's -z face", 1, 4, 1.0f, {}, 1, engineText},
        // Checked before the footprint.
        {"too large on the engine's -z face", 1, 4, 5.0f, {}, 1, engineText},
        {"on the engine's side", 1, 1, 1.0f, {}, 0, ""},
        {"on the thruster's z face", 2, 5, 1.0f, {}, 1, thrusterText},
        {"on the thruster's -z face", 2, 4, 1.0f, {}, 1, thrusterText},
        {"on the thruster's side", 2, 0, 1.0f, {}, 1, thrusterText},
        {"on the thruster's top", 2, 3, 1.0f, {}, 1, thrusterText},
        {"reaching into block 4", 3, 3, 1.0f, {}, 4, blockText},
        // x 3.75 to 4.25 and 3.5 to 4: a block that only touches passes.
        {"touching block 4", 3, 3, 0.5f, {}, 0, ""},
        {"touching block 5", 3, 3, 0.5f, {-0.25f, 0, 0}, 0, ""},
        {"where a turret stands", 6, 3, 1.0f, {}, 3, "There is already a turret at this position."},
        {"under the turret", 6, 2, 1.0f, {}, 0, ""},
    };
    SupportCraft craft;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BlockPlanItem& block = craft.block(c.block);
        std::string error = "earlier text";
        EXPECT_EQ(gut::checkTurretPlacement(craft.entity, faceCentre(block, c.face) + c.shift, c.size,
                                            Direction(c.face), block, error),
                  c.code);
        EXPECT_EQ(error, c.code == 0 ? "earlier text" : c.text);
    }
}

// A face value above 5 has no axes: the cube is centred at the position and
// its footprint is not checked.
TEST(TurretPlacement, AFaceOutsideTheSixSkipsTheFootprint)
{
    SupportCraft craft;
    Direction none;
    none.value = 7;
    std::string error;
    EXPECT_EQ(gut::checkTurretPlacement(craft.entity, {0, 0.5f, 0}, 1.5f, none, craft.block(0), error), 0);
    EXPECT_EQ(gut::checkTurretPlacement(craft.entity, {0, 0.5f, 0}, 1.5f, Direction(3), craft.block(0), error), 2);
}

TEST(TurretPlacement, NeedsTheTreeButNotTheTurrets)
{
    SupportCraft withoutTurrets({.plan = true, .tree = true, .turrets = false});
    std::string error;
    EXPECT_EQ(gut::checkTurretPlacement(withoutTurrets.entity, {8, 0.5f, 0}, 1.0f, Direction(3),
                                        withoutTurrets.block(6), error),
              0);

    SupportCraft withoutTree({.plan = true, .tree = false, .turrets = true});
    testing::internal::CaptureStdout();
    try
    {
        gut::checkTurretPlacement(withoutTree.entity, {0, 0.5f, 0}, 1.0f, Direction(3), withoutTree.block(0), error);
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& failure)
    {
        EXPECT_STREQ(failure.what(), "Component BspTree not found");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Component BspTree not found\n");
}

// A turret that stands on the face already meets itself: the check of a
// mounted turret leaves the turrets out and keeps every other finding.
TEST(TurretPlacement, AMountedTurretIsCheckedWithoutTheTurrets)
{
    SupportCraft craft;
    std::string error;
    const BlockPlanItem& standing = craft.block(6);
    EXPECT_EQ(gut::checkMountedTurretPlacement(craft.entity, faceCentre(standing, 3), 1.0f, Direction(3), standing,
                                               error),
              0);
    const BlockPlanItem& covered = craft.block(3);
    EXPECT_EQ(gut::checkMountedTurretPlacement(craft.entity, faceCentre(covered, 3), 1.0f, Direction(3), covered,
                                               error),
              4);
    EXPECT_EQ(error, "The turret must not intersect with another block.");
    const BlockPlanItem& thruster = craft.block(2);
    EXPECT_EQ(gut::checkMountedTurretPlacement(craft.entity, faceCentre(thruster, 3), 1.0f, Direction(3), thruster,
                                               error),
              1);
}
