// The plan that the icon of a block type shows: one unit block of the type at
// the origin in the material's block colour, scaled by a factor of its type
// so that every icon fills its picture alike. Thrusters and generators 1.5,
// framework 0.5, shield generators, energy containers, integrity field
// generators and computer cores 1, everything else 5. A solar panel shows one
// flat 5 x 0.2 x 5 panel at 1; a light carries a small glow block (0.1 on
// every side, type 150, the material's display colour) 1.5 above it as the
// child of block 0, both scaled by 5. The material is then given to every
// block whose type allows it, and the blocks of a glow-category type take the
// material's display colour.
//
// No GL: the icon renderer draws the plan, tests read it.
//
// An unknown block type id counts as the table's hull for its category.
// Threads: any; pure.
#pragma once

#include "Plans/BlockPlan.h"

class Material;

namespace ui
{

BlockPlan makeBlockIconPlan(int blockTypeId, const Material& material);

} // namespace ui
