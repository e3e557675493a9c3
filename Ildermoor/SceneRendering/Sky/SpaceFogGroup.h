// Space fog: large, soft sprites around the player that drift past as the
// camera moves, fade out with distance and when the camera passes through
// them, and stay behind the ships in front of them. The client scene makes
// one from its sky box (density = the fog nebula count x the user's fog
// intensity, the sky's fog colour) with the fog quality as resolution factor.
//
// Construction, in this order: the visualizer (density, alpha, colour); the
// stream of quadCapacity(density) quads; the renderer; the fog texture
// (setResolution); the full-screen quad (createQuad(2, 2) as Vertex2D, its
// texture coordinates running up the screen as the fog texture's rows do).
// A density that is negative or not finite counts as 0, with a warning line.
//
// update (the time step plays no part; nothing without a player camera):
//  1. up and view of the camera, right = normalise(cross(view, up));
//  2. p = (right . previous right, right . previous up, right . previous
//     view): the new right vector in the previous camera's axes;
//  3. the visualizer's angle -= atan2(p.y, p.x): the sprites turn back by
//     the camera's roll since the last update (0 on the first, when the
//     previous vectors are zero);
//  4. the visualizer writes the sprites (SpaceFogVisualizer::update);
//  5. the three vectors are kept for the next update.
//
// render:
//  1. the depth of the current render target is copied into the fog
//     texture's frame buffer (glBlitFramebuffer, GL_DEPTH_BUFFER_BIT,
//     GL_NEAREST, scaled to the texture's size); GL errors there are logged
//     and drawing goes on;
//  2. render target and depth state are saved; blend mode Alpha; the fog
//     texture becomes the target with depth writes off (the depth test stays
//     as it was, so sprites behind the scene are hidden), cleared to black of
//     alpha 1/255, and the sprites are drawn (SpaceFogRenderer); the target
//     comes back and the depth test and writes go off;
//  3. "basic2D" with "blitfog" ("diffuseTexture" the fog texture, "fogColor"
//     the visualizer colour) draws the full-screen quad, alpha-blended; the
//     depth state comes back.
//
// The player is not owned and must outlive the group. GL objects: the
// stream, the fog texture with its frame buffer and the quad, made by the
// constructor (the texture also by setResolution); destroy the group while
// the context lives. Errors: std::runtime_error without a reachable
// Rendering, before any GL call.
//
// Threads: the main thread, which holds the GL context, only.
#pragma once

#include "Ildermoor/SceneRendering/Effects/ParticleGroup.h"

#include "Utilities/Color.h"

#include <glm/vec3.hpp>
#include <memory>

class BillboardStream;
class IClientPlayer;
class Mesh;
class SpaceFogRenderer;
class SpaceFogVisualizer;
class Texture;

class SpaceFogGroup : public ParticleGroup
{
public:
    static constexpr int cellsAround = 1331;
    static constexpr int quadsPerSprite = 8;

    SpaceFogGroup(float density, float alpha, const Color& colour, IClientPlayer* player, float resolutionFactor);
    ~SpaceFogGroup() override;

    // A new fog texture of the renderer's window size x factor (each side at
    // least 1 texel), GL_RGBA, linear filtering.
    void setResolution(float factor);
    void update(float dt) override;
    void render() override;

    // 8 x int(1331 x density); 0 for a density that is negative or not finite.
    static unsigned quadCapacity(float density);

    BillboardStream& getStream() { return *stream; }
    SpaceFogVisualizer& getVisualizer() { return *visualizer; }
    Texture* getTexture() const { return texture.get(); }

private:
    IClientPlayer* player;
    std::unique_ptr<BillboardStream> stream;
    std::unique_ptr<SpaceFogVisualizer> visualizer;
    std::unique_ptr<SpaceFogRenderer> renderer;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Mesh> quad;
    glm::vec3 previousRight{0.0f};
    glm::vec3 previousUp{0.0f};
    glm::vec3 previousView{0.0f};
};
