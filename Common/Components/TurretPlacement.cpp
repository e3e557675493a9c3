#include "TurretPlacement.h"

#include "Components/BspTree.h"
#include "Components/Entity.h"
#include "Components/TurretBoxes.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/IntersectionTests.h"
#include "Plans/PlanHelpers.h"

namespace gut
{
namespace turret_placement
{

constexpr int engineType = 3;
constexpr int thrusterType = 7;
// The face of an engine that its exhaust leaves through.
constexpr int32_t engineExhaustFace = 4;
// The gap between the face and the turret's cube.
constexpr float hoverHeight = 0.01f;

// The message of a supporting block that takes no turret on the face, or null.
const char* forbiddenSupportOf(const BlockPlanItem& item, Direction face)
{
    const int type = item.block.blockIndex;
    if (type == engineType && face.value == engineExhaustFace)
        return "You cannot build a turret onto an engine.";
    if (type == thrusterType)
        return "You cannot build a turret onto a thruster.";
    return nullptr;
}

// Within the block's extent on the two axes across the face, bounds included.
bool liesOnFace(const Box& cube, const Box& block, Direction face)
{
    const glm::vec3 cubeLower = cube.getLower(), cubeUpper = cube.getUpper();
    const glm::vec3 blockLower = block.getLower(), blockUpper = block.getUpper();
    const int normalAxis = face.value / 2;
    for (int axis = 0; axis < 3; ++axis)
        if (axis != normalAxis && (cubeLower[axis] < blockLower[axis] || cubeUpper[axis] > blockUpper[axis]))
            return false;
    return true;
}

bool meetsTurret(const Entity& entity, const Box& cube)
{
    for (const Box& turret : getTurretBoxes(entity, 0.0f))
        if (boxesIntersect(cube, turret))
            return true;
    return false;
}

// Asked of the tree's candidates with the cube first as well, so that a block
// touching either face of the cube along an axis passes.
bool meetsOtherBlock(const Entity& entity, const Box& cube, const BlockPlanItem& support)
{
    for (const BlockPlanItem* block : entity.get<cp::BspTree>().getIntersectingBlocks(cube))
        if (block != &support && boxesIntersect(cube, block->block.box))
            return true;
    return false;
}

int check(const Entity& entity, const glm::vec3& position, float size, Direction face, const BlockPlanItem& item,
          bool againstTurrets, std::string& error)
{
    if (const char* refusal = forbiddenSupportOf(item, face))
    {
        error = refusal;
        return TurretOnForbiddenBlock;
    }

    const glm::vec3 up = getDirectionMatrix(face).getUp();
    const Box cube(position + up * (size * 0.5f + hoverHeight), glm::vec3(size));
    if (face.value >= 0 && face.value <= 5 && !liesOnFace(cube, item.block.box, face))
    {
        error = "The turret is not entirely on the block.";
        return TurretOffTheFace;
    }
    if (againstTurrets && meetsTurret(entity, cube))
    {
        error = "There is already a turret at this position.";
        return TurretOnTurret;
    }
    if (meetsOtherBlock(entity, cube, item))
    {
        error = "The turret must not intersect with another block.";
        return TurretInBlock;
    }
    return TurretPlaceable;
}

} // namespace turret_placement

int checkTurretPlacement(const Entity& entity, const glm::vec3& position, float size, Direction face,
                         const BlockPlanItem& item, std::string& error)
{
    return turret_placement::check(entity, position, size, face, item, true, error);
}

int checkMountedTurretPlacement(const Entity& entity, const glm::vec3& position, float size, Direction face,
                                const BlockPlanItem& item, std::string& error)
{
    return turret_placement::check(entity, position, size, face, item, false, error);
}

} // namespace gut
