// The sprites of the space fog: particles fixed in the world in a cube of
// 11 x 11 x 11 cells of 250 units around the camera (SurroundingParticles,
// radius 5), written each frame as quads 225 units wide that face a point
// 225 units behind the camera, so they turn slowly as the camera turns.
//
// A particle is a ParticleVertex whose size slot holds its texture number 0
// to 9 (getInt(0, 9) of the thread's generator, a whole number as float),
// colour (1, 1, 1, 1), texture coordinate (0, 0).
//
// update (stream, camera):
//  1. The particles follow the camera's cell (truncated toward zero).
//  2. eye = camera position - view direction x 225; the roll R = rotation by
//     the angle about (0, 0, 1).
//  3. For each particle p in list order, until the stream has no room for
//     another quad (the others are dropped for the frame):
//     a. not visible to the camera as a sphere of 168.75, or farther than
//        750 from it: p's colour becomes (0, 0, 0, 0), nothing is written;
//     b. B = 1 - clamp((distance - 500) / 250, 0, 1);
//     c. to = eye - p; X = normalise(cross(camera up, to)) x 112.5, Y =
//        normalise(cross(to, X)) x 112.5 (each zero when degenerate);
//     d. D = clamp((|distance of the camera from the plane through p with
//        the normal along to| - 1) / 9, 0, 1): a sprite vanishes when the
//        camera comes within 1 unit of its plane;
//     e. p's colour = the visualizer colour, alpha B x D x alpha;
//     f. X' and Y' = the right and up axes of R followed by the matrix of
//        axes X, Y, to (X and Y turned by the angle in the sprite's plane);
//     g. corners p - X' - Y' (0, 0), p - X' + Y' (0, 1), p + X' + Y' (1, 1),
//        p + X' - Y' (1, 0), each with p's colour and size slot.
//  4. The stream is unlocked with the vertices written.
//
// The colour is the given one's red, green and blue scaled to a vector of
// length 1 (alpha 255; black stays black): its direction counts, not its
// brightness.
//
// The stream's upload needs the GL context. Threads: the thread of the GL
// context only; the particles draw from that thread's generator.
#pragma once

#include "Ildermoor/Rendering/Drawing/BillboardVisualizer.h"
#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"
#include "Ildermoor/SceneRendering/Effects/SurroundingParticles.h"
#include "Utilities/Color.h"

#include <glm/vec3.hpp>

class BillboardStream;
class Camera;

class SpaceFogVisualizer : public SurroundingParticles<ParticleVertex>, public BillboardVisualizer
{
public:
    static constexpr float fogCellSize = 250.0f;
    static constexpr int fogRadius = 5;
    static constexpr int textureCount = 10;
    // Sprites are drawn up to (radius - 2) cells away and fade out over the
    // cell before.
    static constexpr float drawnDistance = (fogRadius - 2) * fogCellSize;
    static constexpr float fadeDistance = (fogRadius - 3) * fogCellSize;
    static constexpr float halfWidth = 112.5f;
    static constexpr float eyeDistance = 225.0f;
    static constexpr float visibleRadius = 168.75f;
    // The plane fade: gone within 1 unit of the sprite's plane, whole from 10.
    static constexpr float planeFadeStart = 1.0f;
    static constexpr float planeFadeLength = 9.0f;

    SpaceFogVisualizer(float density, float alpha, const Color& colour);

    ParticleVertex makeParticle(const glm::vec3& position) override;
    void update(BillboardStream& stream, const Camera& camera);

    float getAlpha() const { return alpha; }
    float getAngle() const { return angle; }
    void setAngle(float radians) { angle = radians; }
    const Color& getColor() const { return colour; }
    // The sprites, as the stream was last written from them.
    std::vector<ParticleVertex>& getParticles() { return SurroundingParticles<ParticleVertex>::particles; }

private:
    float alpha;
    float angle = 0.0f;
    Color colour;
};
