// The sun of the backdrop: a white square of the sun's size that stands at
// distance 1 from the origin against the light direction and faces the
// origin, drawn additively with "basic3D" and "sun". The sky box draws it
// with its camera at the origin, so the square covers the sun's angle
// (0.015 to 0.05 at distance 1).
//
// Uniforms of a draw: "suncolor" = 3 x the normalised light colour (zero for
// a zero light colour, as while the sky box paints its reflection cube),
// "mWorld" = the placement, "mWorldViewProjection" = placement, then view,
// then projection.
//
// GL names owned: the square's mesh, made by the constructor, which also sets
// the blend mode Opaque; destroy the sun while the context lives. Errors:
// the constructor and render throw std::runtime_error without a reachable
// Rendering. Shader build failures go to the Shader error handler.
//
// Threads: the thread of the GL context only.
#pragma once

#include "BackgroundObject.h"

#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>
#include <memory>

class Mesh;

class Sun final : public BackgroundObject
{
public:
    explicit Sun(float size);
    ~Sun() override;
    Sun(const Sun&) = delete;
    Sun& operator=(const Sun&) = delete;

    void render(const LightSetup& light) override;

    // Look axis n = the normalised light direction, right axis the
    // normalised (n.z, 0, -n.x), up axis the normalised (-n.x n.y,
    // n.x^2 + n.z^2, -n.z n.y), position -n; every normalisation gives zero
    // for a zero vector.
    static Matrix placement(const glm::vec3& lightDir);

    float getSize() const { return size; }

private:
    std::unique_ptr<Mesh> quadMesh;
    float size;
};
