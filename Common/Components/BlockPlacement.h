// Whether one block may be built onto an entity: building mode asks it for the
// preview of every placement, and the session again when it applies a build
// request, quoting the error text in its refusal.
//
// The block is given in plan coordinates, as it would stand in the entity's
// cp::Plan; the entity's cp::BspTree answers which blocks stand near it. A
// refusal replaces the error text with its message (never appends); an
// allowed block, and an entity that lacks a component, leave it as it was.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include <string>

class Entity;

namespace Block
{
class Block;
}

namespace gut
{

// The answers of checkBlockPlacement.
enum BlockPlacementCode : int
{
    BlockPlaceable = 0,
    // "The block overlaps too much with another block."
    BlockOverlapsBlock = 1,
    // "The block does not touch another block."
    BlockTouchesNothing = 2,
    // "The block must not touch a turret."
    BlockTouchesTurret = 3,
    // The entity has no cp::Plan, or no cp::BspTree.
    BlockPlanMissing = 5,
    BlockTreeMissing = 6,
};

// In this order: each block of the tree whose extent meets the block's must
// not overlap it by more than a quarter of either (gut::blocksOverlap); the
// block's box grown by 1.0005 must meet a block of the tree (a hologram block,
// which the tree leaves out, may instead overlap a hologram block of the plan
// by the separating-axis test); and no turret's box may meet the block's.
int checkBlockPlacement(const Entity& entity, const Block::Block& block, std::string& error);

// The same after clearing error, for one block of a part being built: only
// the part's root block, index equal to rootIndex, has to touch the entity;
// the others are held by their neighbours in the part, so their code 2
// becomes 0 with the error text left empty.
int checkBlockPlacement(const Entity& entity, const Block::Block& block, int index, int rootIndex, std::string& error);

} // namespace gut
