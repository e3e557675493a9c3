// The boxes that a craft's turrets stand in, for the placement checks that
// keep blocks and new turrets clear of them. Plan frame, plan units.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Plans/Box.h"

#include <vector>

class Entity;

namespace gut
{

// Per turret of the entity's cp::Turrets, in its order: the cube whose edge is
// the turret's size, centred at the turret entity's mount point (the position
// of its cp::LocalPositioner matrix) raised by lift x size along that matrix's
// up axis. Empty without cp::Turrets. A turret entity without a local
// positioner fails as the strict component lookup does.
std::vector<Box> getTurretBoxes(const Entity& entity, float lift);

} // namespace gut
