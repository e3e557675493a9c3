// The two helpers with which the planet kinds paint their cube maps.
#include "Planet.h"

#include "Ildermoor/Rendering/Textures/CubeFacePainting.h"
#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/NormalMappedVertex.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Utilities/Color.h"
#include "Utilities/Transforms.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace
{

// The sphere that the painting shaders see from inside: its radius and divisions.
const float paintingSphereRadius = 3.0f;
const int paintingSphereDivisions = 30;
const float planetCloudSphereRadius = 1.0f;
const int planetCloudSphereDivisions = 50;

// Both helpers call this before requireRendering and before their first push, so a null target
// throws while the push stacks are still balanced. The name in user tells the reader of the
// message which helper was called.
void requirePaintingTarget(const CubeTexture* target, const char* user)
{
    if (target == nullptr)
        throw std::invalid_argument(std::string(user) + ": no target cube to paint");
}

} // namespace

// The target must not also be one of the three sources: OpenGL leaves the result undefined when a
// shader samples the texture it is drawing into. The sources and displacement overwrite what the
// caller set on the shader under the same names, so a pass sets only its other uniforms
// beforehand.
void Planet::renderToCubeMap(CubeTexture* texCube0, CubeTexture* texCube1, CubeTexture* texCube2, float displacement,
                             CubeTexture* target, Shader& shader)
{
    requirePaintingTarget(target, "Planet::renderToCubeMap");
    Rendering& rendering = requireRendering("Planet::renderToCubeMap");
    rendering.pushRenderTarget();
    shader.setTexture("texCube0", texCube0);
    shader.setTexture("texCube1", texCube1);
    shader.setTexture("texCube2", texCube2);
    // Negating all three angles does not in general give the inverse rotation, because the order
    // of the turns stays the same. A displacement of 3.5 gives angles of 3.5 here and -3.5 below;
    // with 0, as the night lights pass it, the two matrices are equal.
    shader.setMatrix("mDisplace1", rotateYawPitchRoll(Matrix(), displacement, displacement, displacement));
    shader.setMatrix("mDisplace2", rotateYawPitchRoll(Matrix(), -displacement, -displacement, -displacement));

    VertexData sphere;
    sphere.createSphere(paintingSphereRadius, paintingSphereDivisions, paintingSphereDivisions);
    const std::unique_ptr<Mesh> mesh = createIndexedMesh<NormalMappedVertex>(sphere);
    // Seen from inside, the sphere shows its back faces.
    rendering.glDisable(GL_CULL_FACE);
    rendering.disableZTest();
    paintCubeFaces(rendering, target, shader, *mesh);
    rendering.glEnable(GL_CULL_FACE);
    rendering.enableZTest();
    rendering.popRenderTarget();
}

void Planet::renderClouds(CubeTexture* target)
{
    requirePaintingTarget(target, "Planet::renderClouds");
    Rendering& rendering = requireRendering("Planet::renderClouds");
    rendering.pushRenderTarget();
    // Saved first, unlike in renderToCubeMap, so that the matching pop gives culling back on or
    // off as the caller had it. Each push here needs its pop at the end, or later drawing would
    // inherit this state.
    rendering.pushGlState(GL_CULL_FACE);
    rendering.glDisable(GL_CULL_FACE);

    VertexData sphere;
    sphere.createSphere(planetCloudSphereRadius, planetCloudSphereDivisions, planetCloudSphereDivisions);
    const std::unique_ptr<Mesh> mesh = createIndexedMesh<Vertex>(sphere);
    target->clear(Color(0, 0, 0, 0));
    Shader shader("basic3D", "planetclouds");
    shader.setTexture("diffuseTexture", rendering.getTexture("data/textures/clouds.jpg"));
    paintCubeFaces(rendering, target, shader, *mesh);

    rendering.popGlState(GL_CULL_FACE);
    rendering.popRenderTarget();
}
