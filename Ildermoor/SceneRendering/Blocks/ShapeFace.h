// One face of a block shape as the block mesh generators list it: its corners
// in the unit frame of the block (−1 to 1 along each of the block's own axes,
// before rotation and sizing), the rule of each corner's texture coordinate,
// the face normal where the shape lists one, and how the corners are joined
// into triangles.
//
// A texture coordinate is (factor u · s[u axis], factor v · s[v axis]) with s
// the block's size along the plan axes, so faces keep their texture scale
// whatever the block's rotation. The helpers below build the factors of the
// usual rules from the corner.
//
// Threads: constant data; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct ShapeCorner
{
    glm::vec3 position{0.0f};
    glm::vec2 textureFactors{0.0f};
    uint8_t textureU = 0;
    uint8_t textureV = 0;
};

// Which triangles a face's corners make, each as corner positions in index
// order, counter-clockwise seen from outside the solid.
enum class FacePattern : uint8_t
{
    // Corners 0, 2, 1.
    Triangle,
    // Corners 0, 2, 1 and 0, 3, 2.
    Quad,
    // Corners 0, 1, 2 and 0, 2, 3: a quad listed the other way round.
    ReversedQuad,
    // Outer corners 0 to 3 around inner corners 4 to 7: the rim of a square
    // opening, eight triangles.
    Frame,
};

struct ShapeFace
{
    FacePattern pattern = FacePattern::Quad;
    // The unrotated face normal; zero where the generator computes it from the triangles.
    glm::vec3 normal{0.0f};
    // As many as the pattern uses (3, 4 or 8).
    std::array<ShapeCorner, 8> corners{};
};

constexpr int cornerCount(FacePattern pattern)
{
    switch (pattern)
    {
    case FacePattern::Triangle:
        return 3;
    case FacePattern::Frame:
        return 8;
    default:
        return 4;
    }
}

// The two plan axes that span a face whose unrotated normal lies along the
// axis: (z, y) across x, (x, z) across y, (x, y) across z.
constexpr std::array<uint8_t, 2> faceTextureAxes(int normalAxis)
{
    switch (normalAxis)
    {
    case 0:
        return {2, 1};
    case 1:
        return {0, 2};
    default:
        return {0, 1};
    }
}

// The sign of a coordinate; corners never lie on a plane through the centre.
constexpr float coordinateSign(float value)
{
    return value < 0.0f ? -1.0f : 1.0f;
}

// The corner with the signs of its coordinates across the face's axis scaled
// by the factor: (factor · sign(p[u]) · s[u], factor · sign(p[v]) · s[v]).
// With factor 0.1 and a corner of coordinates ±1 this is the planar
// projection, 0.1 · p[u] · s[u], which spans 0.2 texture units across a face
// of size 1.
constexpr ShapeCorner signedCorner(const glm::vec3& position, int normalAxis, float factor = 0.1f)
{
    const std::array<uint8_t, 2> axes = faceTextureAxes(normalAxis);
    return ShapeCorner{
        position, glm::vec2(factor * coordinateSign(position[axes[0]]), factor * coordinateSign(position[axes[1]])),
        axes[0], axes[1]};
}

// The corner with constant factors on the given axes: (u factor · s[u], v factor · s[v]).
constexpr ShapeCorner fixedCorner(const glm::vec3& position, float uFactor, int uAxis, float vFactor, int vAxis)
{
    return ShapeCorner{position, glm::vec2(uFactor, vFactor), uint8_t(uAxis), uint8_t(vAxis)};
}

// A triangle or quad whose corners all follow signedCorner across the axis.
constexpr ShapeFace planarFace(FacePattern pattern, const glm::vec3& normal, int textureAxis,
                               const std::array<glm::vec3, 4>& corners, float factor = 0.1f)
{
    ShapeFace face{pattern, normal, {}};
    for (int k = 0; k < cornerCount(pattern); ++k)
        face.corners[k] = signedCorner(corners[k], textureAxis, factor);
    return face;
}
