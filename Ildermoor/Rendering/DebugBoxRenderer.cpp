/*
 * Collects boxes with their transform, colour and flag until the queue is cleared.
 */
#include "DebugBoxRenderer.h"

void DebugBoxRenderer::queueBox(const Box& box, const Matrix& transform, const Color& color, bool flag)
{
    queue.push_back(QueuedBox{box, transform, color, flag});
}

void DebugBoxRenderer::renderAll()
{
}

void DebugBoxRenderer::clear()
{
    queue.clear();
}
