#include "TextRenderer.h"

#include <utility>

TextRenderer::TextRenderer() : TextRenderer("Xolonium", 13)
{
}

TextRenderer::TextRenderer(std::string fontName, int fontSize) : fontName(std::move(fontName)), fontSize(fontSize)
{
}

void TextRenderer::queueText(const std::u16string& text, int x, int y)
{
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
