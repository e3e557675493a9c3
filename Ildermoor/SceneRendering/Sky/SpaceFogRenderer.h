// The material of the fog sprites: a SpaceFogVisualizer's quads drawn with
// "billboard" and "spacefog", which picks one of the ten fog puffs
// "data/textures/fog0.bmp" to "fog9.bmp" (samplers "diffuseTexture0" to
// "diffuseTexture9") by the number in each sprite's size slot, alpha-blended
// into the current render target with face culling on, "mWorldViewProjection"
// the current view, then projection. Blend mode and culling stay set.
//
// Errors: std::runtime_error without a reachable Rendering, before any GL
// call; missing textures and broken shaders take their usual fallbacks.
//
// Threads: the thread of the GL context only.
#pragma once

class BillboardStream;

class SpaceFogRenderer
{
public:
    // Nothing, not even a GL call, while the stream uses no vertex.
    void render(BillboardStream& stream) const;
};
