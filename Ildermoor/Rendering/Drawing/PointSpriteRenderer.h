// Draws a ParticleVertex stream as point sprites through the vertex shader
// "pointsprite" and a fragment shader chosen at construction ("spark" for
// every particle group), one draw for the whole stream.
//
// The shader gets the matrix "mWorldViewProjection" (the current view, then
// the current projection of Rendering: particle positions are world
// positions), "screenHeight" (the height in pixels of the current render
// target, from which the sprite's size in pixels follows) and "eye" (the
// current camera's position). The texture path is kept with the renderer
// for its users but not bound: the sprite's look comes from the fragment
// shader alone.
//
// The stream's point draw turns point sprites and program point size on and
// depth writes off around it, and leaves depth writes on; blending is the
// caller's.
//
// Errors: std::runtime_error without a reachable Rendering, before any GL
// call; a broken shader takes the usual fallback (Shader).
//
// Threads: the thread of the GL context only.
#pragma once

#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"

#include <string>

template <typename T> class VertexStream;

class PointSpriteRenderer
{
public:
    PointSpriteRenderer(const std::string& fragmentName, const std::string& texturePath)
        : fragmentName(fragmentName), texturePath(texturePath)
    {
    }

    // Draws the stream's used vertices as points; nothing, not even a shader
    // or a GL call, while none is used.
    void render(VertexStream<ParticleVertex>& stream) const;

    const std::string& getFragmentName() const { return fragmentName; }
    const std::string& getTexturePath() const { return texturePath; }

private:
    std::string fragmentName;
    std::string texturePath;
};
