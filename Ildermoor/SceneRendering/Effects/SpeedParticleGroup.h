// Speed streaks: motes fixed in the world around the camera (a
// SurroundingParticles<glm::vec3> of density 1.5, cells of 75 units, radius
// 8, so a cube of 17 cells per axis), drawn as short streaks along the
// velocity of the player's craft, longer the faster it flies.
//
// Update (the time step plays no part):
//  1. Without a camera nothing happens. When the camera's cell differs from
//     the current one (or none is known yet) the motes follow it.
//  2. Without a craft, or a craft without cp::Velocity, the stream is left
//     as it was: the last frame's streaks stay on screen.
//  3. v = the craft's velocity in floats, l = |v|, u = v / l; the streak is
//     m = 0.25 l long below a speed of 5, else 1.25 + (l - 5) * 0.1, with
//     n = int(m * 3.3333333) points spaced m / n, so below a speed of 1.2 it
//     has none.
//  4. A mote p that the camera sees and that lies at most 450 units from it
//     ((radius - 2) cells) gets the fade w = 1 - clamp((distance - 375) /
//     75, 0, 1); when w is above 0, the n points p + u * (m / n) * k, each
//     of size 0.3 and colour (0.3 w, 0.3 w, 0.3 w, 0.3 w). Writing stops
//     when the stream is full (PointRowWriter).
//
// Drawing: point sprites of a VertexStream<ParticleVertex> of 100000
// vertices, fragment shader "spark", texture path
// "data/textures/particle.bmp", blend mode Additive.
//
// The player is not owned and must outlive the group; without one nothing
// happens. GL objects: the stream's, made by the constructor; destroy the
// group while the context lives. Errors: render throws std::runtime_error
// without a reachable Rendering.
//
// Threads: the main thread, which holds the GL context, only.
#pragma once

#include "Ildermoor/Rendering/Drawing/PointSpriteRenderer.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"
#include "ParticleGroup.h"
#include "SurroundingParticles.h"

#include <glm/vec3.hpp>

class Camera;
class IClientPlayer;

class SpeedParticleGroup : public ParticleGroup, public SurroundingParticles<glm::vec3>
{
public:
    static constexpr unsigned capacity = 100000;
    static constexpr float moteDensity = 1.5f;
    static constexpr float moteCellSize = 75.0f;
    static constexpr int moteRadius = 8;
    // Motes farther from the camera than this are not drawn; the last cell
    // before it fades them out.
    static constexpr float drawnDistance = (moteRadius - 2) * moteCellSize;
    static constexpr float fadeDistance = (moteRadius - 3) * moteCellSize;

    explicit SpeedParticleGroup(IClientPlayer* player);

    glm::vec3 makeParticle(const glm::vec3& position) override { return position; }

    void update(float dt) override;
    // Additive blending, then the stream; nothing is drawn while no vertex is used.
    void render() override;

    // The streak of a craft at that speed: its length and its point count
    // (a whole number, huge or not finite for extreme speeds).
    static float streakLength(float speed);
    static float streakPoints(float speed);

    VertexStream<ParticleVertex>& getStream() { return stream; }
    const PointSpriteRenderer& getRenderer() const { return renderer; }

private:
    IClientPlayer* player;
    VertexStream<ParticleVertex> stream{capacity};
    PointSpriteRenderer renderer{"spark", "data/textures/particle.bmp"};

    void followCamera(const Camera& camera);
    void writeStreaks(const Camera& camera, const glm::vec3& velocity);
};
