/*
 * Collects spheres with their colour, just as given, until the queue is cleared.
 */
#include "DebugSphereRenderer.h"

void DebugSphereRenderer::queueSphere(const Sphere& sphere, const Color& color)
{
    queue.push_back(QueuedSphere{sphere, color});
}

void DebugSphereRenderer::renderAll()
{
}

void DebugSphereRenderer::clear()
{
    queue.clear();
}
