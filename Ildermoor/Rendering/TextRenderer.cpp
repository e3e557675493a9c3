/*
 * Lines collect in call order, and drawing leaves them queued until clearQueue.
 */
#include "TextRenderer.h"

void TextRenderer::queueText(const std::u16string& text, int x, int y)
{
    // Empty or repeated lines get entries too.
    queue.push_back(QueuedText{text, x, y});
}

void TextRenderer::renderQueue(int, int, int)
{
}

void TextRenderer::clearQueue()
{
    queue.clear();
}

void TextRenderer::ageMeshCache()
{
}

void TextRenderer::clearMeshCache()
{
}
