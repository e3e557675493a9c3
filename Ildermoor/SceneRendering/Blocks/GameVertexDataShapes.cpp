// The six shape generators and the hangar barrier of GameVertexData: the
// faces of each shape in the unit frame, and the order in which each runs the
// shared steps of BlockShapeWriter.
#include "GameVertexData.h"

#include "Ildermoor/SceneRendering/Blocks/BlockShapeWriter.h"
#include "Ildermoor/SceneRendering/Blocks/CubeCategoryPass.h"
#include "Ildermoor/SceneRendering/Blocks/ShapeFace.h"
#include "Plans/Block.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <iterator>
#include <span>

namespace
{

constexpr int axisX = 0;
constexpr int axisY = 1;
constexpr int axisZ = 2;
constexpr glm::vec3 noListedNormal(0.0f);

constexpr ShapeFace blockQuad(const glm::vec3& normal, int axis, const std::array<glm::vec3, 4>& corners,
                              float textureFactor = 0.1f)
{
    return planarFace(FacePattern::Quad, normal, axis, corners, textureFactor);
}

// The outer faces of the cube, also those of the hangar block around its openings.
constexpr ShapeFace cubePlusX = blockQuad({1, 0, 0}, axisX, {{{1, 1, -1}, {1, -1, -1}, {1, -1, 1}, {1, 1, 1}}});
constexpr ShapeFace cubeMinusX = blockQuad({-1, 0, 0}, axisX, {{{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}});
constexpr ShapeFace cubePlusY = blockQuad({0, 1, 0}, axisY, {{{-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}}});
constexpr ShapeFace cubeMinusY = blockQuad({0, -1, 0}, axisY, {{{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}}});
constexpr ShapeFace cubePlusZ = blockQuad({0, 0, 1}, axisZ, {{{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}}});
constexpr ShapeFace cubeMinusZ = blockQuad({0, 0, -1}, axisZ, {{{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}}});

constexpr ShapeFace cubeFaces[] = {cubePlusX, cubeMinusX, cubePlusY, cubeMinusY, cubePlusZ, cubeMinusZ};

// The tunnel of the hangar block has half-width 0.75; its texture coordinates
// take the signs of the corners, so the tunnel shows the same texture scale
// as the outer faces (the floor twice as coarse).
constexpr float tunnelEdge = 0.75f;
constexpr std::size_t tunnelVertexCount = 16;
// A point of the tunnel: y and z of ±1 become ±tunnelEdge.
constexpr glm::vec3 inTunnel(float x, float y, float z)
{
    return {x, y * tunnelEdge, z * tunnelEdge};
}
const Color tunnelFloorGrey(0.1f, 0.1f, 0.1f);
const Color tunnelWallGrey(0.8f, 0.8f, 0.8f);

// The rim around one opening: the cube's outer corners with the planar rule,
// the tunnel's corners with twice its factor.
constexpr ShapeFace hangarFrame(float x, const std::array<glm::vec3, 4>& outer, const std::array<glm::vec3, 4>& inner)
{
    ShapeFace face{FacePattern::Frame, {x, 0, 0}, {}};
    for (std::size_t k = 0; k < 4; ++k)
    {
        face.corners[k] = signedCorner(outer[k], axisX);
        face.corners[k + 4] = signedCorner(inner[k], axisX, 0.2f);
    }
    return face;
}

constexpr ShapeFace hangarFaces[] = {
    blockQuad({0, 1, 0}, axisY, {{inTunnel(-1, -1, 1), inTunnel(-1, -1, -1), inTunnel(1, -1, -1), inTunnel(1, -1, 1)}},
              0.2f), // floor
    blockQuad({0, -1, 0}, axisY, {{inTunnel(-1, 1, -1), inTunnel(-1, 1, 1), inTunnel(1, 1, 1), inTunnel(1, 1, -1)}},
              0.1f), // ceiling
    blockQuad({0, 0, 1}, axisZ, {{inTunnel(-1, -1, -1), inTunnel(-1, 1, -1), inTunnel(1, 1, -1), inTunnel(1, -1, -1)}},
              0.1f), // wall at −z
    blockQuad({0, 0, -1}, axisZ, {{inTunnel(-1, 1, 1), inTunnel(-1, -1, 1), inTunnel(1, -1, 1), inTunnel(1, 1, 1)}},
              0.1f), // wall at +z
    hangarFrame(1, {{{1, 1, -1}, {1, -1, -1}, {1, -1, 1}, {1, 1, 1}}},
                {{inTunnel(1, 1, -1), inTunnel(1, -1, -1), inTunnel(1, -1, 1), inTunnel(1, 1, 1)}}),
    hangarFrame(-1, {{{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}},
                {{inTunnel(-1, -1, -1), inTunnel(-1, 1, -1), inTunnel(-1, 1, 1), inTunnel(-1, -1, 1)}}),
    cubePlusY,
    cubeMinusY,
    cubePlusZ,
    cubeMinusZ,
};

constexpr ShapeFace slopedTriangle(const ShapeCorner& a, const ShapeCorner& b, const ShapeCorner& c)
{
    return ShapeFace{FacePattern::Triangle, noListedNormal, {a, b, c}};
}

constexpr ShapeFace flatTriangle(int axis, const std::array<glm::vec3, 4>& corners)
{
    return planarFace(FacePattern::Triangle, noListedNormal, axis, corners);
}

constexpr ShapeFace flatQuad(int axis, const std::array<glm::vec3, 4>& corners)
{
    return planarFace(FacePattern::Quad, noListedNormal, axis, corners);
}

constexpr ShapeFace bottomQuad = flatQuad(axisY, {{{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}}});
constexpr ShapeFace frontQuad = flatQuad(axisZ, {{{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}}});

constexpr ShapeFace wedgeFaces[] = {
    bottomQuad,
    frontQuad,
    flatTriangle(axisX, {{{1, -1, -1}, {1, -1, 1}, {1, 1, 1}}}),
    flatTriangle(axisX, {{{-1, -1, -1}, {-1, 1, 1}, {-1, -1, 1}}}),
    // The slope takes the texture rule of an x face.
    flatQuad(axisX, {{{1, 1, 1}, {-1, 1, 1}, {-1, -1, -1}, {1, -1, -1}}}),
};

// The slanted faces of the corners carry fixed texture coordinates that
// follow no projection.
constexpr ShapeCorner slantTop(const glm::vec3& p)
{
    return fixedCorner(p, -0.1f, axisZ, -0.1f, axisY);
}

constexpr glm::vec3 tetraA(-1, -1, 1);
constexpr glm::vec3 tetraB(1, -1, 1);
constexpr glm::vec3 tetraC(1, -1, -1);
constexpr glm::vec3 tetraD(1, 1, 1);

constexpr ShapeFace tetrahedronFaces[] = {
    flatTriangle(axisY, {{tetraA, tetraB, tetraC}}),
    flatTriangle(axisZ, {{tetraA, tetraD, tetraB}}),
    flatTriangle(axisX, {{tetraC, tetraB, tetraD}}),
    slopedTriangle(slantTop(tetraD), fixedCorner(tetraA, -0.1f, axisX, -0.1f, axisZ),
                   fixedCorner(tetraC, 0.1f, axisX, -0.1f, axisZ)),
};

constexpr ShapeFace pyramidFaces[] = {
    bottomQuad,
    flatTriangle(axisZ, {{{-1, -1, 1}, {1, 1, 1}, {1, -1, 1}}}),
    flatTriangle(axisX, {{{1, -1, -1}, {1, -1, 1}, {1, 1, 1}}}),
    slopedTriangle(slantTop({1, 1, 1}), fixedCorner({-1, -1, -1}, -0.1f, axisX, -0.1f, axisZ),
                   fixedCorner({1, -1, -1}, 0.1f, axisX, -0.1f, axisZ)),
    slopedTriangle(slantTop({1, 1, 1}), fixedCorner({-1, -1, 1}, -0.1f, axisX, 0.1f, axisZ),
                   fixedCorner({-1, -1, -1}, -0.1f, axisX, -0.1f, axisZ)),
};

constexpr ShapeFace innerCornerFaces[] = {
    bottomQuad,
    frontQuad,
    flatQuad(axisX, {{{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}}}),
    flatTriangle(axisX, {{{-1, -1, -1}, {-1, 1, 1}, {-1, -1, 1}}}),
    flatTriangle(axisZ, {{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}}}),
    slopedTriangle(fixedCorner({1, 1, -1}, 0.1f, axisX, 0.1f, axisZ),
                   fixedCorner({1, 1, 1}, -0.1f, axisX, -0.1f, axisZ),
                   fixedCorner({-1, 1, 1}, 0.1f, axisX, -0.1f, axisZ)),
    // Half the usual factor along x on the last corner.
    slopedTriangle(fixedCorner({1, 1, -1}, 0.1f, axisX, 0.1f, axisZ),
                   fixedCorner({-1, 1, 1}, 0.1f, axisX, -0.1f, axisZ),
                   fixedCorner({-1, -1, -1}, 0.05f, axisX, 0.1f, axisZ)),
};

// Just inside the two openings; the first quad faces +x, the second −x.
constexpr float barrierX = 0.975f;
constexpr ShapeFace barrierFaces[] = {
    ShapeFace{FacePattern::Quad,
              {1, 0, 0},
              {signedCorner(inTunnel(barrierX, 1, -1), axisX), signedCorner(inTunnel(barrierX, -1, -1), axisX),
               signedCorner(inTunnel(barrierX, -1, 1), axisX), signedCorner(inTunnel(barrierX, 1, 1), axisX)}},
    ShapeFace{FacePattern::ReversedQuad,
              {-1, 0, 0},
              {signedCorner(inTunnel(-barrierX, 1, -1), axisX), signedCorner(inTunnel(-barrierX, -1, -1), axisX),
               signedCorner(inTunnel(-barrierX, -1, 1), axisX), signedCorner(inTunnel(-barrierX, 1, 1), axisX)}},
};

// The slanted shapes: their normals come from their triangles.
void addSlantedShape(VertexData& data, const Block::Block& block, std::span<const ShapeFace> faces)
{
    BlockShapeWriter writer(data, block);
    writer.appendFaces(faces);
    writer.computeFlatNormals();
    writer.moveToCentre();
    writer.markFaceDirections();
}

} // namespace

void GameVertexData::addCube(const Block::Block& block)
{
    BlockShapeWriter writer(*this, block);
    writer.appendFaces(cubeFaces);
    applyCubeCategoryPass(writer.newVertices(), block);
    writer.moveToCentre();
}

void GameVertexData::addHangarBlock(const Block::Block& block)
{
    BlockShapeWriter writer(*this, block);
    writer.appendFaces(hangarFaces);
    writer.moveToCentre();
    // The tunnel keeps fixed greys in place of the block's colour.
    const std::span<FullVertex> tunnel = writer.newVertices().first(tunnelVertexCount);
    for (std::size_t k = 0; k < tunnel.size(); ++k)
        tunnel[k].color = k < 4 ? tunnelFloorGrey : tunnelWallGrey;
}

void GameVertexData::addWedge(const Block::Block& block)
{
    addSlantedShape(*this, block, wedgeFaces);
}

void GameVertexData::addTetrahedronCorner(const Block::Block& block)
{
    addSlantedShape(*this, block, tetrahedronFaces);
}

void GameVertexData::addPyramidCorner(const Block::Block& block)
{
    addSlantedShape(*this, block, pyramidFaces);
}

void GameVertexData::addInnerCorner(const Block::Block& block)
{
    addSlantedShape(*this, block, innerCornerFaces);
}

void GameVertexData::addHangarBarrier(const Block::Block& block)
{
    BlockShapeWriter writer(*this, block);
    writer.appendFaces(barrierFaces, BlockShapeWriter::Paint::None);
    writer.moveToCentre();
    const std::span<FullVertex> quads = writer.newVertices();
    for (std::size_t face = 0; face < std::size(barrierFaces); ++face)
        for (std::size_t k = 0; k < 4; ++k)
        {
            const glm::vec3& corner = barrierFaces[face].corners[k].position;
            FullVertex& vertex = quads[face * 4 + k];
            vertex.index = uint32_t(face);
            vertex.util0 = glm::vec4(coordinateSign(corner.z), coordinateSign(corner.y), 0.0f, 0.0f);
        }
}
