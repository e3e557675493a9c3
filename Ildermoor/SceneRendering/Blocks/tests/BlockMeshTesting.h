// Shared helpers of the block mesh tests: blocks of a type, size, place and
// orientation, and the mesh that one block makes.
#pragma once

#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Plans/Block.h"
#include "Plans/Direction.h"
#include "Utilities/ValueText.h"

#include <glm/vec3.hpp>

namespace blockMeshTesting
{

// Block type ids of the block type table.
constexpr int hull = 1;
constexpr int engine = 3;
constexpr int thruster = 7;
constexpr int framework = 9;
constexpr int hangar = 10;
constexpr int dock = 11;
constexpr int generator = 52;
constexpr int solarPanel = 60;
constexpr int light = 61; // an oriented cube
constexpr int edge = 100;
constexpr int tetrahedronCorner = 101;
constexpr int innerCorner = 102;
constexpr int pyramidCorner = 103;

// Look +z and up +y: the shape as its generator lists it.
inline Block::Block blockOf(int typeId, const glm::vec3& size, const glm::vec3& centre = glm::vec3(0.0f),
                            Direction look = DirectionType::PositiveZ, Direction up = DirectionType::PositiveY)
{
    Block::Block block(typeId);
    block.box.position = centre;
    block.box.size = size;
    block.setOrientation(look, up);
    return block;
}

inline GameVertexData meshOf(const Block::Block& block)
{
    GameVertexData data;
    data.addBlockShape(block);
    return data;
}

} // namespace blockMeshTesting
