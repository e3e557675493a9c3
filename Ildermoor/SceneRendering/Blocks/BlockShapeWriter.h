// Appends the faces of one block to vertex data and carries out the steps
// that every block shape shares, each on the vertices appended through this
// writer only: whatever the lists held before stays untouched, and every
// index written is an absolute position in the vertex list.
//
// The steps, which each generator calls in its own order:
// - appendFaces: the corners of the faces in the unit frame, turned by the
//   block's orientation (no translation) and then scaled by half the block's
//   size along the plan axes; listed normals turned the same way; texture
//   coordinates from the unturned corners and the plan-axis size; the
//   triangles of each face's pattern. As no step in between reads them, it
//   also gives every corner the block's colour mix (unless told not to) and
//   the direction of its face's listed normal.
// - computeFlatNormals: each triangle's corners get its unit normal, zero
//   for a triangle without area; a later triangle overwrites shared corners.
// - markFaceDirections: the index field of each vertex becomes the direction
//   of its normal, for normals computed after appendFaces.
// - moveToCentre: positions move by the block's centre.
//
// Positions are in plan units. The orientation of a block whose directions
// are invalid throws as Box::getOrientation does, before anything is
// appended. Threads: one thread per writer and vertex data.
#pragma once

#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/SceneRendering/Blocks/ShapeFace.h"
#include "Utilities/Color.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>

namespace Block
{
class Block;
}

class BlockShapeWriter
{
public:
    // Keeps references to both; neither may change its lists elsewhere while the writer works.
    BlockShapeWriter(VertexData& data, const Block::Block& block);

    enum class Paint
    {
        BlockColor,
        // The template's opaque white.
        None,
    };

    void appendFaces(std::span<const ShapeFace> faces, Paint paint = Paint::BlockColor);
    void computeFlatNormals();
    void markFaceDirections();
    void moveToCentre();

    // The vertices appended so far, valid until the vertex list grows again.
    std::span<FullVertex> newVertices();

    // The colour every coloured vertex of the block gets: with b the block
    // colour, m the material's block colour and a the block colour's alpha
    // (0..1), each channel b·m + (b − b·m)·a, opaque. Alpha 255 shows the
    // block colour as it is; alpha 0 tints it with the material's colour.
    static Color mixedBlockColor(const Block::Block& block);

private:
    VertexData& data;
    const Block::Block& block;
    // The orientation's right, up and look axes.
    std::array<glm::vec3, 3> axes;
    glm::vec3 size;
    glm::vec3 halfSize;
    std::size_t firstVertex;
    std::size_t firstIndex;

    // Matrix::transformNormal, inline: the orientation has no translation.
    glm::vec3 turned(const glm::vec3& point) const { return axes[0] * point.x + axes[1] * point.y + axes[2] * point.z; }
};
