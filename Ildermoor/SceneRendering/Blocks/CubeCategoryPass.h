// The per-vertex data that the block shaders of a few block categories read on
// top of a plain cube: the exhaust plate of engines, the plate extents of
// thrusters and solar panels, the tier colour of system blocks, the tiling of
// framework struts and the markings of docks.
//
// Works on the 24 vertices of one cube in the cube's face order (+x, −x, +y,
// −y, +z, −z quads, before rotation), after their index fields hold the
// directions of their normals and before they move to the block's centre.
// Extents are the block's plan-axis sizes across each face pair: (z, y) on
// the x faces, (x, z) on the y faces, (x, y) on the z faces.
//
// Threads: a pure function of its arguments; one thread per vertex list.
#pragma once

#include "Ildermoor/Rendering/Geometry/FullVertex.h"

#include <span>

namespace Block
{
class Block;
}

// Categories without a pass leave the vertices unchanged.
void applyCubeCategoryPass(std::span<FullVertex> cube, const Block::Block& block);
