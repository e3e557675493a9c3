// The glowing trails of the scene's travelling projectiles, rebuilt from the
// scene's projectile list every frame; the group keeps no records.
//
// Update (the time step plays no part): for each projectile, d = velocity /
// 60 (its flight in a sixtieth of a second), colour its colour as floats:
//   shape 0: n = int(d / size * 2 + 1) points position + direction * (d / n)
//            * k, all of the projectile's size;
//   shape 1: n = int(d / size * 4 + 1) points position + direction * d -
//            direction * (d / n) * k, the first of the projectile's size and
//            each further one 0.97 times the one before;
//   other shapes (the launcher's rockets draw their own smoke): nothing.
// Writing stops when the stream is full (PointRowWriter); texture
// coordinates are not written.
//
// Drawing: point sprites of a VertexStream<ParticleVertex> of 100000
// vertices, fragment shader "spark", texture path
// "data/textures/particle.bmp", blend mode Additive.
//
// The scene is not owned and must outlive the group; without one there are
// no projectiles. GL objects: the stream's, made by the constructor; destroy
// the group while the context lives. Errors: render throws
// std::runtime_error without a reachable Rendering.
//
// Threads: the main thread, which holds the GL context, only.
#pragma once

#include "Ildermoor/Rendering/Drawing/PointSpriteRenderer.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"
#include "ParticleGroup.h"

class IClientScene;
class PointRowWriter;
class Projectile;

class ProjectileParticleGroup final : public ParticleGroup
{
public:
    static constexpr unsigned capacity = 100000;
    // How much smaller each further point of a shape-1 trail is.
    static constexpr float taperedShrink = 0.97f;

    explicit ProjectileParticleGroup(IClientScene* scene);

    void update(float dt) override;
    // Additive blending, then the stream; nothing is drawn while no vertex is used.
    void render() override;

    VertexStream<ParticleVertex>& getStream() { return stream; }
    const PointSpriteRenderer& getRenderer() const { return renderer; }

private:
    IClientScene* scene;
    VertexStream<ParticleVertex> stream{capacity};
    PointSpriteRenderer renderer{"spark", "data/textures/particle.bmp"};

    static void writeTrail(PointRowWriter& writer, const Projectile& projectile);
};
