// Free places for generated turrets on a craft: the search that equips a new
// ship with turrets tries the blocks of its plan in a seeded random order and
// each block's faces in a drawn order, and takes every face on which
// gut::checkTurretPlacement allows the turret.
//
// The same entity index, plan size and count always give the same places.
// Places found in one call are not turrets yet, so a block that comes up
// again may be given the same face a second time.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Plans/Direction.h"
#include "Utilities/Matrix.h"

#include <vector>

class Entity;

namespace gut
{

struct TurretPosition
{
    // The turret's orientation, its up axis along the face normal, and the
    // centre of the face as its position; plan frame.
    Matrix matrix;
    Direction face;
    // The index of the block the turret stands on.
    int blockIndex = 0;
};

// At most count places for turrets of the size, in the order found.
//
// Draws from a Random seeded with (item count) ^ (count ^ entity index), the
// two latter as 32-bit unsigned values: first the candidate order of all
// items in storage order (getInt(0, remaining - 1) per item, the drawn one
// moving to the end of the order), then per block taken from the front its
// face order (getInt(0, remaining - 1) per face, faces 0 to 5). A block with
// an allowed face goes back to the end of the candidates, one without leaves
// them; the search ends with count places or no candidates. The entity's
// cp::Plan is fetched with the strict lookup ("Component Plan not found").
std::vector<TurretPosition> getTurretPositions(const Entity& entity, float size, unsigned count);

} // namespace gut
