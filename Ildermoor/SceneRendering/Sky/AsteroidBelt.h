// An asteroid belt around a planet of the backdrop: a flat ring in the
// planet's XZ plane from 1.45 to 2.61 planet radii (1.8 x 1.45), textured
// with a painted strip of rock. The planet that owns it draws it in two
// halves around its own sphere by moving the camera's near and far planes.
//
// Construction, in this order: the blend mode Opaque; a Random from the
// seed; the colours (drawColors: 6 raw values); the ring; a permutation
// texture from a seed drawn next (1 raw value); the ring texture, GL_RGBA,
// square, of edge int(256 x Background.PlanetResolutionFactor) (a factor
// that gives an edge below 4 gives 4 with a warning, BackdropTextureEdge.h);
// the depth buffer off (left off); the texture painted by one rectangle of
// "basic2D" with "asteroidbeltsurface" ("color0", "color1", "color2",
// "permTexture"), the render target pushed and popped around it, and the
// texture's frame buffer released. Texture row t holds the ring at the
// fraction t of the way from its inner to its outer edge (the ring's texture
// coordinate v), row 0 the inner edge.
//
// Drawing: blend mode Alpha, "basic3D" with "asteroidbelt": "planetRadius",
// "planetPosition" (the belt's translation), "mWorld" = the translation,
// "mWorldViewProjection" = translation, then view, then projection,
// "lightDir", "lightColor" and "ambientColor" (both the light's colour) and
// "surfaceTexture".
//
// GL names owned: the ring's mesh and the texture, made by the constructor;
// destroy the belt while the context lives. Errors: std::runtime_error
// without a reachable Rendering. Shader build failures go to the Shader error
// handler, and drawing goes on without the program.
//
// Threads: the thread of the GL context only.
#pragma once

#include "BackgroundObject.h"

#include "Utilities/Matrix.h"

#include <array>
#include <glm/vec3.hpp>
#include <memory>

class Mesh;
class Random;
class Seed;
class Texture;
class VertexData;

class AsteroidBelt : public BackgroundObject
{
public:
    static constexpr int fullTextureEdge = 256;
    static constexpr int ringDivisions = 100;

    AsteroidBelt(float planetSize, const Seed& seed);
    ~AsteroidBelt() override;
    AsteroidBelt(const AsteroidBelt&) = delete;
    AsteroidBelt& operator=(const AsteroidBelt&) = delete;

    void render(const LightSetup& light) override;
    // The belt's translation (identity until set).
    virtual void setPosition(const glm::vec3& position);

    // color0 = (0.3, 0.2, 0.1) + getVector(0.05), color1 = 0.3 x color0,
    // color2 = color0 + getVector(-0.1, 0.1): 6 raw values.
    static std::array<glm::vec3, 3> drawColors(Random& random);
    // The double-sided ring around a planet of that radius, opaque white.
    static VertexData ringData(float planetRadius);

    const Matrix& getPosition() const { return position; }
    float getPlanetRadius() const { return planetRadius; }
    const std::array<glm::vec3, 3>& getColors() const { return colors; }
    const Texture& getSurfaceTexture() const { return *surfaceTexture; }

private:
    Matrix position;
    float planetRadius;
    std::unique_ptr<Mesh> ringMesh;
    std::unique_ptr<Texture> surfaceTexture;
    std::array<glm::vec3, 3> colors;

    void paintSurface(const Seed& permutationSeed);
};
