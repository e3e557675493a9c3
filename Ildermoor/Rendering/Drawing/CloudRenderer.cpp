/*
 * Draws procedural patterns into textures on the GPU, with one permutation texture as the input
 * that the fills share. A fill checks its target, finds the Rendering, saves the state it is about
 * to change, sets up the shader and only then switches state and draws. The flat fill draws a
 * rectangle; the cube fills share one routine and differ only in the fragment shader they name. A
 * new seed replaces the permutation texture, so it shows in later fills, while textures filled
 * earlier keep their pixels.
 */
#include "CloudRenderer.h"

#include "Ildermoor/Rendering/Textures/CubeFacePainting.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/PermutationTexture.h"
#include "QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/SavedTargetAndZState.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"

#include <glm/vec2.hpp>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

// The sphere around the cube's centre: 10 horizontal and 10 vertical divisions.
const int cloudSphereDivisions = 10;

// Switches face culling on when a cube fill ends, also by an exception,
// whatever it was before the fill.
class CullingOnAtEnd
{
public:
    explicit CullingOnAtEnd(Rendering& rendering) : rendering(rendering) {}
    ~CullingOnAtEnd() { rendering.glEnable(GL_CULL_FACE); }
    CullingOnAtEnd(const CullingOnAtEnd&) = delete;
    CullingOnAtEnd& operator=(const CullingOnAtEnd&) = delete;

private:
    Rendering& rendering;
};

// A template because the flat fill passes a Texture and the cube fill a CubeTexture; the user name
// starts the message, so the exception tells which fill was called.
template <typename Target> void requireCloudTarget(const Target* target, const char* user)
{
    if (target == nullptr)
        throw std::invalid_argument(std::string(user) + ": no target texture to fill");
}

} // namespace

CloudRenderer::CloudRenderer(const Seed& seed)
    : seed(seed), permutationTexture(std::make_unique<PermutationTexture>(seed))
{
}

// Defined here, where PermutationTexture is a complete type, because unique_ptr needs that to
// delete it.
CloudRenderer::~CloudRenderer() = default;

void CloudRenderer::setSeed(const Seed& newSeed)
{
    // Stored first, because the rebuild reads the member and not the parameter.
    seed = newSeed;
    rebuildPermutationTexture();
}

void CloudRenderer::rebuildPermutationTexture()
{
    // The old texture goes only once the new one stands.
    permutationTexture = std::make_unique<PermutationTexture>(seed);
}

void CloudRenderer::render(Texture* target, float size)
{
    requireCloudTarget(target, "CloudRenderer::render");
    Rendering& rendering = requireRendering("CloudRenderer::render");
    const SavedTargetAndZState savedState(rendering);
    Shader shader("basic2D", "clouds3D");
    shader.setTexture("permTexture", permutationTexture.get());
    shader.setFloat("size", size);
    rendering.setRenderTarget(target);
    rendering.disableZTest();
    rendering.setBlendMode(Rendering::BlendMode::None);
    QuadRenderer::renderShadedRect(glm::vec2(0.0f), target->getSize(), shader, 0);
}

void CloudRenderer::renderCube(CubeTexture* target, float size, const std::string& fragmentShader)
{
    requireCloudTarget(target, "CloudRenderer::renderCube");
    Rendering& rendering = requireRendering("CloudRenderer::renderCube");
    const SavedTargetAndZState savedState(rendering);
    // Made before the shader and the mesh, so that culling comes on also when building one of them
    // throws. Locals end in reverse order, so this happens before savedState ends.
    const CullingOnAtEnd culling(rendering);
    Shader shader("basic3D", fragmentShader);
    shader.setTexture("permTexture", permutationTexture.get());
    shader.setFloat("size", size);
    // Seen from inside, the sphere shows its back faces.
    rendering.glDisable(GL_CULL_FACE);
    // From the centre each direction meets the sphere just once, so no depth test is needed to
    // choose between surfaces.
    rendering.disableZTest();
    rendering.setBlendMode(Rendering::BlendMode::None);

    VertexData sphere;
    // The radius is the reciprocal of size, so size must not be 0: size 4 gives radius 0.25.
    sphere.createSphere(1.0f / size, cloudSphereDivisions, cloudSphereDivisions);
    const std::unique_ptr<Mesh> mesh = createIndexedMesh<Vertex>(sphere);
    paintCubeFaces(rendering, target, shader, *mesh);
}

void CloudRenderer::renderCloudsCube(CubeTexture* target, float size)
{
    renderCube(target, size, "clouds3D");
}

void CloudRenderer::renderNoiseCube(CubeTexture* target, float size)
{
    renderCube(target, size, "noise3D");
}
