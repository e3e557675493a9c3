/*
 * Shows infinite planes as large translucent squares, from a queue or at once. Queued planes are
 * moved to world space when they are added, so drawing needs no transform of theirs; the immediate
 * draw expects a plane that is in world space already. Both ways share the square mesh and the
 * matrix that turns it onto the plane, and both wrap the drawing in pushes and pops of the culling
 * and depth state.
 */
#include "DebugPlaneRenderer.h"

#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "LineRenderer.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/GL/WorldMatrices.h"

#include "Utilities/Matrix.h"
#include "Utilities/Transforms.h"
#include "Utilities/VectorMath.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace
{

const float planeSquareSide = 200.0f;
const float planeNormalLength = 5.0f;

// The quad of the XZ plane, whose normal is +Y, turned onto the plane and
// moved to its point.
Matrix planeWorldMatrix(const Plane& plane)
{
    // The cross product is perpendicular to the normal, as a look direction within the plane must
    // be: the normal (0, 1, 0) gives (-1.1, 0, 1). The uneven 1.1 keeps the diagonal normal (1, 1,
    // 1) usable, which gives (-0.1, 0.1, 0) instead of zero.
    const glm::vec3 look = glm::cross(glm::vec3(1.0f, 1.0f, 1.1f), plane.normal);
    return translate(MatrixLookUp(look, plane.normal), plane.point);
}

std::unique_ptr<Mesh> createPlaneSquare(const Color& color)
{
    VertexData square;
    square.createPlaneXZ(planeSquareSide, planeSquareSide);
    square.setColor(color);
    return createIndexedMesh<Vertex>(square);
}

} // namespace

void DebugPlaneRenderer::queuePlane(const Plane& plane, const Matrix& transform, const Color& color)
{
    // Normalised before the plane is made, so that d belongs to the stored
    // unit normal also when the transform scales.
    const glm::vec3 normal = normalizeOrZero(transform.transformNormal(plane.normal));
    queue.push_back(QueuedPlane{Plane(normal, transform.transformCoord(plane.point)), color});
}

void DebugPlaneRenderer::clear()
{
    queue.clear();
}

void DebugPlaneRenderer::renderAll() const
{
    Rendering& rendering = requireRendering("DebugPlaneRenderer::renderAll");
    const std::unique_ptr<Mesh> mesh = createPlaneSquare(Color(255, 255, 255));
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    // Both states are pushed before they are changed, and each push needs its pop below, or the
    // caller's state is not restored.
    rendering.pushZBufferState();
    rendering.pushGlState(GL_CULL_FACE);
    // A plane has to be visible from either side, and a single quad would vanish from behind with
    // culling on.
    rendering.glDisable(GL_CULL_FACE);
    // The squares are translucent, so they must not write depth that would hide what is drawn
    // behind them later.
    rendering.disableZWrite();

    Shader shader("basic3D", "mirror");
    shader.bind();
    for (const QueuedPlane& record : queue)
    {
        setWorldMatrices(shader, rendering, planeWorldMatrix(record.plane));
        shader.bind();
        mesh->render();
    }
    shader.unbind();

    rendering.popGlState(GL_CULL_FACE);
    rendering.popZBufferState();
}

void DebugPlaneRenderer::renderDebugPlane(const Plane& plane, const Color& color)
{
    Rendering& rendering = requireRendering("DebugPlaneRenderer::renderDebugPlane");
    const std::unique_ptr<Mesh> mesh = createPlaneSquare(color);
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    rendering.pushGlState(GL_CULL_FACE);
    rendering.pushZBufferState();
    rendering.glDisable(GL_CULL_FACE);
    rendering.disableZWrite();

    Shader shader("basic3D", "mirror");
    setWorldMatrices(shader, rendering, planeWorldMatrix(plane));
    shader.bind();
    mesh->render();
    shader.unbind();

    rendering.popGlState(GL_CULL_FACE);
    rendering.popZBufferState();
    // Drawn after the pops, so the line gets the caller's depth writes. It has length 5 only for a
    // unit normal, since the normal is not normalised here: a normal of length 2 gives a line of
    // length 10.
    LineRenderer::renderLine(plane.point, plane.point + planeNormalLength * plane.normal, color);
}
