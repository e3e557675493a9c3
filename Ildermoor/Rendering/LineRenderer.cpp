/*
 * Collects coloured 3D line segments in a list that grows until clear empties it.
 */
#include "LineRenderer.h"

void LineRenderer::queueLine(const glm::vec3& from, const glm::vec3& to, const Color& color)
{
    queue.push_back(QueuedLine{from, to, color});
}

void LineRenderer::renderAll()
{
}

void LineRenderer::clear()
{
    queue.clear();
}
