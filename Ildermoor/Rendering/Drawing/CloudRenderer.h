// Fills textures with procedural clouds or noise that a fragment shader
// computes from a permutation texture made from a seed: a 2D texture through
// one rectangle over all of it, or the six faces of a cube texture through
// the inside of a sphere seen from the cube's centre. The same seed gives the
// same pixels.
//
// render draws "basic2D" with "clouds3D"; renderCube draws "basic3D" with the
// given fragment shader ("clouds3D" for renderCloudsCube, "noise3D" for
// renderNoiseCube) over a sphere of radius 1 / size with 10 x 10 divisions,
// so a surface position times size has length 1; each face is seen by
// createCubeFaceCamera. The shaders get the sampler "permTexture" and the
// float "size", the cube's also "mWorldViewProjection" and "mWorld" (the
// identity). Both fills put back the render target and the z-buffer pair
// they found (also when a step throws), leave the blend mode None, and draw
// with the z test off; renderCube draws with culling off and leaves culling
// on, whatever it was before.
//
// GL names owned: the permutation texture, made by the constructor and
// remade by setSeed and rebuildPermutationTexture (the new one is made
// before the old one goes, so there is always one), freed by the destructor;
// destroy the renderer while the context lives. Not copyable.
//
// Errors: a null target throws std::invalid_argument, no reachable Rendering
// std::runtime_error (requireRendering), both before any GL call. Shader
// build failures go to the Shader error handler; GL errors are only logged.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include "Utilities/Seed.h"

#include <memory>
#include <string>

class CubeTexture;
class PermutationTexture;
class Texture;

class CloudRenderer
{
public:
    explicit CloudRenderer(const Seed& seed);
    ~CloudRenderer();
    CloudRenderer(const CloudRenderer&) = delete;
    CloudRenderer& operator=(const CloudRenderer&) = delete;

    // Takes the seed and remakes the permutation texture from it, also when
    // the seed is the one held already.
    void setSeed(const Seed& newSeed);
    // Remakes the permutation texture from the held seed.
    void rebuildPermutationTexture();

    const Seed& getSeed() const { return seed; }
    const PermutationTexture& getPermutationTexture() const { return *permutationTexture; }

    // Clouds over the whole target texture; size scales the pattern.
    void render(Texture* target, float size);
    // All six faces of the target with the fragment shader of the name.
    void renderCube(CubeTexture* target, float size, const std::string& fragmentShader);
    void renderCloudsCube(CubeTexture* target, float size);
    void renderNoiseCube(CubeTexture* target, float size);

private:
    Seed seed;
    std::unique_ptr<PermutationTexture> permutationTexture;
};
