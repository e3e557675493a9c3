// Whether a turret may be built on a face of a block of an entity: building
// mode asks it for its turret preview, and the turret position search for
// generated turrets.
//
// The turret is a cube of edge size standing on the face, floating 0.01 above
// it; position is the point of the face it stands on, in the entity's plan
// frame, plan units. A refusal replaces the error text with its message
// (never appends); an allowed turret leaves it as it was.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Plans/Direction.h"

#include <glm/vec3.hpp>
#include <string>

class BlockPlanItem;
class Entity;

namespace gut
{

// The answers of checkTurretPlacement.
enum TurretPlacementCode : int
{
    TurretPlaceable = 0,
    // "You cannot build a turret onto an engine." (its -z face, where the
    // exhaust leaves) or "You cannot build a turret onto a thruster." (any face).
    TurretOnForbiddenBlock = 1,
    // "The turret is not entirely on the block."
    TurretOffTheFace = 2,
    // "There is already a turret at this position."
    TurretOnTurret = 3,
    // "The turret must not intersect with another block."
    TurretInBlock = 4,
};

// In this order: the supporting block's type; the cube's extent within the
// block's on the two axes across the face (equality allowed; a face value
// above 5 has no axes and skips this); no existing turret's cube, centred at
// its mount point, met by the cube; no block of the entity's cp::BspTree
// other than the supporting one met by the cube, where a block that only
// touches a face of the cube passes. A missing cp::BspTree fails as the strict
// component lookup does ("Component BspTree not found"); a missing
// cp::Turrets skips the turret test.
int checkTurretPlacement(const Entity& entity, const glm::vec3& position, float size, Direction face,
                         const BlockPlanItem& item, std::string& error);

// The same checks for a turret that stands there already, less the one
// against turrets, which would meet the turret itself: whether a mounted
// turret still fits after its craft's plan changed. Never TurretOnTurret.
int checkMountedTurretPlacement(const Entity& entity, const glm::vec3& position, float size, Direction face,
                                const BlockPlanItem& item, std::string& error);

} // namespace gut
