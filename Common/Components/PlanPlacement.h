// Whether a part (a plan of several blocks, such as a pasted selection) may be
// built onto an entity, and which of its blocks may: each block moved by the
// offset into the entity's plan frame and checked alone against the entity
// by gut::checkBlockPlacement, where only the part's root block has to touch
// the entity. The part's blocks are not checked against each other.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include <glm/vec3.hpp>
#include <set>
#include <string>

class BlockPlan;
class Entity;

namespace gut
{

// The code of the first refused block in the plan's storage order, its error
// text with every "The block" turned into "A block"; 0 when every block
// passes (error cleared by each block's check, untouched for a plan without
// blocks).
int checkPlanPlacement(const Entity& entity, const BlockPlan& plan, const glm::vec3& offset, int rootIndex,
                       std::string& error);

// The indices of the blocks that pass, in ascending order.
std::set<int> getPlaceableBlocks(const Entity& entity, const BlockPlan& plan, const glm::vec3& offset, int rootIndex);

} // namespace gut
