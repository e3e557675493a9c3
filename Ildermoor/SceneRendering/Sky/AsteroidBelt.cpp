/*
 * Paints a rock texture once, at construction, and then draws a flat ring with it on each render
 * call. The constructor draws the colours before the permutation seed, and changing that order
 * would give another belt for the same seed. paintSurface reads the stored colours and so has to
 * follow drawColors. render combines the stored translation with the view and projection current
 * at that moment.
 */
#include "AsteroidBelt.h"

#include "BackdropTextureEdge.h"
#include "LightSetup.h"

#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/PermutationTexture.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Utilities/Color.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"
#include "Utilities/Transforms.h"

#include <glm/vec2.hpp>

namespace
{

// The ring's edges in planet radii: the outer edge lies 1.8 times as far out as the inner one.
const float beltInnerRadius = 1.45f;
const float beltWidthFactor = 1.8f;

} // namespace

AsteroidBelt::AsteroidBelt(float planetSize, const Seed& seed) : planetRadius(planetSize / 2.0f)
{
    // The lookup throws before the belt creates any GL object.
    requireRendering("AsteroidBelt::AsteroidBelt").setBlendMode(Rendering::BlendMode::Opaque);
    Random random(seed);
    colors = drawColors(random);
    ringMesh = createIndexedMesh<Vertex>(ringData(planetRadius));
    paintSurface(random.createSeed());
}

AsteroidBelt::~AsteroidBelt()
{
    // The destructor is defined here because the header only declares Mesh and Texture, and
    // deleting them through unique_ptr needs the complete types.
    ringMesh.reset();
    surfaceTexture.reset();
}

std::array<glm::vec3, 3> AsteroidBelt::drawColors(Random& random)
{
    const glm::vec3 color0 = glm::vec3(0.3f, 0.2f, 0.1f) + random.getVector(0.05f);
    // Derived from color0 without a random draw, as a darker shade of the same hue.
    const glm::vec3 color1 = color0 * 0.3f;
    const glm::vec3 color2 = color0 + random.getVector(-0.1f, 0.1f);
    return {color0, color1, color2};
}

VertexData AsteroidBelt::ringData(float planetRadius)
{
    const Color white(255, 255, 255, 255);
    VertexData ring;
    // For a planet of size 100 the radius is 50, so the ring runs from 72.5 to 130.5.
    ring.createDoubleSidedRing(beltInnerRadius * planetRadius, beltWidthFactor * beltInnerRadius * planetRadius,
                               ringDivisions, white, white);
    return ring;
}

void AsteroidBelt::paintSurface(const Seed& permutationSeed)
{
    // The shader gets the address of this texture, so it has to live until the rectangle is drawn.
    const PermutationTexture permutation(permutationSeed);
    const int edge =
        backdropTextureEdge(fullTextureEdge, GraphicsTuning::instance().PlanetResolutionFactor, "asteroid belt");
    surfaceTexture = std::make_unique<Texture>(edge, edge, GL_RGBA);

    Shader shader("basic2D", "asteroidbeltsurface");
    shader.setVector("color0", colors[0]);
    shader.setVector("color1", colors[1]);
    shader.setVector("color2", colors[2]);
    shader.setTexture("permTexture", &permutation);

    Rendering& rendering = requireRendering("AsteroidBelt::AsteroidBelt");
    rendering.disableZBuffer();
    rendering.pushRenderTarget();
    rendering.setRenderTarget(surfaceTexture.get());
    QuadRenderer::renderShadedRect(glm::vec2(0.0f), surfaceTexture->getSize(), shader, 0);
    rendering.popRenderTarget();
    // The surface is painted just this once, so the frame buffer is not needed again.
    surfaceTexture->discardFrameBuffer();
}

void AsteroidBelt::setPosition(const glm::vec3& newPosition)
{
    // Built from the identity, so each call replaces the former position instead of adding to it.
    position = translate(Matrix(), newPosition);
}

void AsteroidBelt::render(const LightSetup& light)
{
    Rendering& rendering = requireRendering("AsteroidBelt::render");
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    Shader shader("basic3D", "asteroidbelt");
    shader.setFloat("planetRadius", planetRadius);
    shader.setVector("planetPosition", position.getPosition());
    shader.setMatrix("mWorldViewProjection", position * rendering.getViewMatrix() * rendering.getProjectionMatrix());
    shader.setMatrix("mWorld", position);
    shader.setVector("lightDir", light.lightDir);
    shader.setVector("lightColor", light.lightColor);
    shader.setVector("ambientColor", light.lightColor);
    shader.setTexture("surfaceTexture", surfaceTexture.get());
    // Comes after the uniforms and the texture, because binding the shader is what binds the
    // recorded textures.
    shader.bind();
    ringMesh->render();
    shader.unbind();
}
