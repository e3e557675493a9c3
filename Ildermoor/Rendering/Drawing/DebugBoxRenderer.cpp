/*
 * Shows boxes either from a queue or at once, and the two ways place a box differently. The queued
 * draw builds one unit box for the whole queue and puts size, position and colour into the
 * uniforms of each record. The immediate draw builds size, position and colour into the vertices,
 * which leaves only the caller's transform for the world matrix.
 */
#include "DebugBoxRenderer.h"

#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/LineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/GL/WorldMatrices.h"

#include "Utilities/Transforms.h"

#include <memory>

void DebugBoxRenderer::queueBox(const Box& box, const Matrix& transform, const Color& color, bool wire)
{
    queue.push_back(QueuedBox{box, transform, color, wire});
}

void DebugBoxRenderer::clear()
{
    // Drawing leaves the queue as it is, so without this call the next renderAll draws the same
    // boxes again.
    queue.clear();
}

void DebugBoxRenderer::renderAll() const
{
    Rendering& rendering = requireRendering("DebugBoxRenderer::renderAll");
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    VertexData unitBox;
    unitBox.createWireBox(1.0f, 1.0f, 1.0f);
    unitBox.setColor(Color(255, 255, 255));
    const std::unique_ptr<Mesh> mesh = createLineMesh(unitBox);

    Shader shader("colored3D", "monocolor");
    shader.bind();
    for (const QueuedBox& record : queue)
    {
        // The leftmost factor acts first: with size (2, 1, 1) and position (5, 0, 0) the corner x
        // = 0.5 becomes 1, then 6, and only then does the record's transform apply.
        const Matrix world = translate(scale(Matrix(), record.box.size), record.box.position) * record.transform;
        setWorldMatrices(shader, rendering, world);
        shader.setVector("in_color", record.color.toVec4());
        mesh->render();
    }
    shader.unbind();
}

void DebugBoxRenderer::renderDebugBox(const Box& box, const Matrix& transform, const Color& color, bool wire)
{
    const Rendering& rendering = requireRendering("DebugBoxRenderer::renderDebugBox");
    VertexData data;
    if (wire)
        data.createWireBox(box.size.x, box.size.y, box.size.z);
    else
        data.createCube(box.size.x, box.size.y, box.size.z, 1.0f);
    data.setColor(color);
    // Moves the vertices themselves, so it has to come before the mesh is made from them.
    data.translate(box.position);
    const std::unique_ptr<Mesh> mesh = wire ? createLineMesh(data) : createIndexedMesh<Vertex>(data);

    Shader shader("basic3D", "monocolor");
    setWorldMatrices(shader, rendering, transform);
    shader.bind();
    mesh->render();
    shader.unbind();
}
