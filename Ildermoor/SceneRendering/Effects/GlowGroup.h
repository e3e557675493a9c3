// One-frame glow sprites: lights, engines and beams add theirs every frame
// they shine. A glow added before the group's update of a frame is drawn in
// that frame and removed by the next update; one added after the update is
// drawn in the next frame. The list holds at most as many glows as the
// stream has vertices (100000); further glows are dropped without a word.
//
// Drawing: point sprites of a VertexStream<ParticleVertex> of 100000
// vertices through the fragment shader "spark" (texture path
// "data/textures/particle.bmp"), blend mode Additive. Each vertex: the
// glow's position, size, colour with alpha 1 and texture coordinate (0, 0).
//
// GL objects: the stream's, made by the constructor; destroy the group while
// the context lives. Errors: render throws std::runtime_error without a
// reachable Rendering, when it has glows to draw.
//
// Threads: the main thread, which holds the GL context, only.
#pragma once

#include "Glow.h"
#include "Ildermoor/Rendering/Drawing/PointSpriteRenderer.h"
#include "Ildermoor/Rendering/Geometry/VertexStream.h"
#include "ParticleGroup.h"

#include <vector>

class Color;

class GlowGroup final : public ParticleGroup
{
public:
    static constexpr unsigned capacity = 100000;

    GlowGroup() = default;

    void addGlow(const glm::vec3& position, float size, const Color& color);

    // The time step plays no part: glows drawn by the last update go, the
    // others are marked drawn and written to the stream.
    void update(float dt) override;
    // Nothing at all, not even a GL call, while the list is empty.
    void render() override;

    const std::vector<Glow>& getGlows() const { return glows; }
    VertexStream<ParticleVertex>& getStream() { return stream; }
    const PointSpriteRenderer& getRenderer() const { return renderer; }

private:
    std::vector<Glow> glows;
    VertexStream<ParticleVertex> stream{capacity};
    PointSpriteRenderer renderer{"spark", "data/textures/particle.bmp"};
};
