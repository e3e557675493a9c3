/*
 * Builds one square mesh and, at each render, places it one unit from the origin on the side the
 * light comes from, adding its colour to the picture already there. Direction and colour are read
 * from the light setup at each draw, so a changed light needs no rebuild.
 */
#include "Sun.h"

#include "LightSetup.h"

#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Utilities/VectorMath.h"

Sun::Sun(float size) : size(size)
{
    requireRendering("Sun::Sun").setBlendMode(Rendering::BlendMode::Opaque);
    VertexData quad;
    quad.createQuad(size, size);
    quadMesh = createIndexedMesh<Vertex>(quad);
}

Sun::~Sun() = default;

Matrix Sun::placement(const glm::vec3& lightDir)
{
    const glm::vec3 n = normalizeOrZero(lightDir);
    Matrix placed;
    placed.setLook(n);
    // With lightDir (0, 0, 2), n is (0, 0, 1), right (1, 0, 0), up (0, 1, 0) and the position (0,
    // 0, -1).
    placed.setRight(normalizeOrZero(glm::vec3(n.z, 0.0f, -n.x)));
    placed.setUp(normalizeOrZero(glm::vec3(-n.x * n.y, n.x * n.x + n.z * n.z, -n.z * n.y)));
    placed.setPosition(-n);
    return placed;
}

void Sun::render(const LightSetup& light)
{
    Rendering& rendering = requireRendering("Sun::render");
    rendering.setBlendMode(Rendering::BlendMode::Additive);
    Shader shader("basic3D", "sun");
    shader.setVector("suncolor", 3.0f * normalizeOrZero(light.lightColor));
    const Matrix world = placement(light.lightDir);
    shader.setMatrix("mWorld", world);
    shader.setMatrix("mWorldViewProjection", world * rendering.getViewMatrix() * rendering.getProjectionMatrix());
    shader.bind();
    quadMesh->render();
    shader.unbind();
}
