/*
 * Moves planes by their transform when they are queued and keeps the results until cleared.
 */
#include "DebugPlaneRenderer.h"

#include "Utilities/Matrix.h"

#include <glm/geometric.hpp>

void DebugPlaneRenderer::queuePlane(const Plane& plane, const Matrix& transform, const Color& color)
{
    // Normalised again because a scaling transform can change the length.
    const glm::vec3 normal = glm::normalize(transform.transformNormal(plane.normal));
    queue.push_back(QueuedPlane{Plane(normal, transform.transformCoord(plane.point)), color});
}

void DebugPlaneRenderer::renderAll()
{
}

void DebugPlaneRenderer::clear()
{
    queue.clear();
}
