/*
 * Shows spheres either from a queue or at once. The queued draw shares one unit sphere among all
 * records and gives each its radius, centre and colour through uniforms. The immediate draw builds
 * the radius and colour into the vertices and uses the world matrix only to move them to the
 * centre.
 */
#include "DebugSphereRenderer.h"

#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/GL/WorldMatrices.h"

#include "Utilities/Matrix.h"
#include "Utilities/Transforms.h"

#include <glm/vec3.hpp>
#include <memory>

namespace
{

const int sphereDivisions = 30;

} // namespace

void DebugSphereRenderer::queueSphere(const Sphere& sphere, const Color& color)
{
    // No transform is taken, so the sphere must be in world space already.
    queue.push_back(QueuedSphere{sphere, color});
}

void DebugSphereRenderer::clear()
{
    queue.clear();
}

void DebugSphereRenderer::renderAll() const
{
    const Rendering& rendering = requireRendering("DebugSphereRenderer::renderAll");
    VertexData unitSphere;
    unitSphere.createSphere(1.0f, sphereDivisions, sphereDivisions);
    const std::unique_ptr<Mesh> mesh = createIndexedMesh<Vertex>(unitSphere);

    Shader shader("colored3D", "basic3D");
    shader.bind();
    for (const QueuedSphere& record : queue)
    {
        const float radius = record.sphere.radius;
        // Scaling comes before moving, or the centre would be scaled too: with radius 3 and centre
        // (10, 0, 0) the vertex (1, 0, 0) goes to (13, 0, 0).
        const Matrix world = translate(scale(Matrix(), glm::vec3(radius)), record.sphere.center);
        setWorldMatrices(shader, rendering, world);
        shader.setVector("in_color", record.color.toVec4());
        mesh->render();
    }
    shader.unbind();
}

void DebugSphereRenderer::renderDebugSphere(const Sphere& sphere, const Color& color)
{
    const Rendering& rendering = requireRendering("DebugSphereRenderer::renderDebugSphere");
    VertexData data;
    data.createSphere(sphere.radius, sphereDivisions, sphereDivisions);
    data.setColor(color);
    const std::unique_ptr<Mesh> mesh = createIndexedMesh<Vertex>(data);

    Shader shader("basic3D", "monocolor");
    // Only a translation, because the vertices have the radius already; scaling here as well would
    // apply it twice.
    setWorldMatrices(shader, rendering, translate(Matrix(), sphere.center));
    shader.bind();
    mesh->render();
    shader.unbind();
}
