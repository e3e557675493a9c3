// The noise passes of the sky box, which modulate the star field it has painted.
#include "SkyBoxRenderer.h"

#include "Ildermoor/Rendering/Textures/CubeFacePainting.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/PermutationTexture.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <memory>
#include <utility>

namespace
{

// The sphere through which the noise programs see every direction once.
const float starNoiseSphereRadius = 1.0f;
const int starNoiseSphereDivisions = 10;

} // namespace

void SkyBoxRenderer::darkenStarField(CubeTexture& target, Random& random)
{
    paintStarNoise(target, random, "darkenstarfield", mainColor);
}

void SkyBoxRenderer::addStarNoise(CubeTexture& target, Random& random)
{
    paintStarNoise(target, random, "starnoise", shiftedColor);
}

void SkyBoxRenderer::paintStarNoise(CubeTexture& target, Random& random, const std::string& fragmentName,
                                    const Color& color)
{
    Rendering& rendering = requireRendering("SkyBoxRenderer::paintStarNoise");
    rendering.setBlendMode(Rendering::BlendMode::None);
    CubeTexture painted(target.getSize(), GL_RGBA);
    painted.clear(Color(0, 0, 0));
    const PermutationTexture permutation(random.createSeed());

    Shader shader("basic3D", fragmentName);
    shader.setTexture("permTexture", &permutation);
    shader.setTexture("starTexture", &target);
    VertexData sphere;
    sphere.createSphere(starNoiseSphereRadius, starNoiseSphereDivisions, starNoiseSphereDivisions);
    sphere.setColor(color);
    const std::unique_ptr<Mesh> mesh = createIndexedMesh<Vertex>(sphere);

    rendering.pushRenderTarget();
    // Seen from inside, the sphere shows its back faces.
    rendering.glDisable(GL_CULL_FACE);
    paintCubeFaces(rendering, &painted, shader, *mesh);
    rendering.glEnable(GL_CULL_FACE);
    rendering.popRenderTarget();
    // The exchange: the target holds the new picture, painted the old one,
    // which goes with it.
    target = std::move(painted);
}
