// A billboard material: a fragment shader name and a texture file path (may
// be empty), with which a BillboardStream is drawn through the vertex shader
// "billboard". The shader gets the stream's ParticleVertex attributes, the
// matrix "mWorldViewProjection" (the current view, then the current
// projection of Rendering: billboard positions are world positions) and, for
// a non-empty path, the texture of Rendering::getTexture for that path as
// "diffuseTexture".
//
// The draw turns face culling on and leaves it on, and turns depth writes
// off for the draw only (BillboardStream); blending and the depth test are
// the caller's.
//
// Errors: std::runtime_error without a reachable Rendering, before any GL
// call; a missing texture or a broken shader take their usual fallbacks
// (Rendering::getTexture, Shader).
//
// Threads: the thread of the GL context only.
#pragma once

#include <string>

class BillboardStream;

class BillboardRenderer
{
public:
    BillboardRenderer(const std::string& fragmentName, const std::string& texturePath)
        : fragmentName(fragmentName), texturePath(texturePath)
    {
    }

    // Draws the stream's used quads as triangles; nothing, not even a GL
    // call, while none of its vertices is used.
    void render(BillboardStream& stream) const;

    const std::string& getFragmentName() const { return fragmentName; }
    const std::string& getTexturePath() const { return texturePath; }

private:
    std::string fragmentName;
    std::string texturePath;
};
