#include "TextRenderer.h"

#include "Font.h"
#include "FontCache.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "TextAlignment.h"
#include "TextMeasuring.h"
#include "TextMeshCache.h"
#include "Ildermoor/Rendering/Textures/Texture.h"

#include "Utilities/Color.h"
#include "Utilities/StringSplitting.h"
#include "Utilities/Utf.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace
{

const Color textRendererWhite(255, 255, 255);
const Color textRendererBlack(0, 0, 0);

// Where the black copies of an outline and of a drop shadow go.
constexpr std::array<glm::vec2, 8> textOutlineOffsets = {{
    {1.0f, 1.0f},
    {1.0f, 0.0f},
    {1.0f, -1.0f},
    {-1.0f, 1.0f},
    {-1.0f, 0.0f},
    {-1.0f, -1.0f},
    {0.0f, 1.0f},
    {0.0f, -1.0f},
}};
constexpr std::array<glm::vec2, 1> textShadowOffsets = {{{-1.0f, 1.0f}}};

// Columns of the debug queue.
constexpr int textQueueColumnWidth = 500;
// The size of a positioned entry's box in the debug queue's second form.
constexpr float textQueueEntryBox = 1000.0f;

// The offset of line index of count from the box's lower corner (see the
// header for the rules); the width is asked for only where it counts.
template <typename Width>
glm::vec2 textLineOffset(int flags, const glm::vec2& box, int lineHeight, size_t index, size_t count, Width width)
{
    const auto isSet = [flags](int flag) { return (flags & flag) != 0; };
    const bool vertical = isSet(TextAlignment::Top) || isSet(TextAlignment::Bottom);
    const bool horizontal = isSet(TextAlignment::Left) || isSet(TextAlignment::Right);
    const float lh = float(lineHeight);
    const float i = float(index);
    const float n = float(count);

    glm::vec2 offset(0.0f, i * lh);
    if (isSet(TextAlignment::Center) && (vertical || !horizontal))
        offset.x = (box.x - float(width())) / 2.0f;
    else if (isSet(TextAlignment::Right))
        offset.x = box.x - float(width());

    if (isSet(TextAlignment::Bottom))
        offset.y = box.y - (n - i) * lh;
    else if (!isSet(TextAlignment::Top) && isSet(TextAlignment::Center))
        offset.y = (box.y - n * lh) / 2.0f + i * lh;
    return offset;
}

} // namespace

TextRenderer::TextRenderer() = default;

TextRenderer::TextRenderer(const std::string& fontName, int size, bool bold, bool italic)
    : fontName(fontName), size(size), bold(bold), italic(italic)
{
}

TextRenderer::~TextRenderer() = default;

Mesh& TextRenderer::getTextMesh(const std::u16string& line, const std::string& fontName, int size, const Color& color,
                                bool bold, bool italic, int layer)
{
    return TextMeshCache::getMesh(*FontCache::getFont(fontName, size, bold),
                                  TextMeshCache::Request{line, fontName, size, color, bold, italic, layer});
}

Mesh& TextRenderer::getTextMesh(const std::string& line, const std::string& fontName, int size, const Color& color,
                                bool bold, bool italic, int layer)
{
    return getTextMesh(toUtf16(line), fontName, size, color, bold, italic, layer);
}

void TextRenderer::ageMeshCache()
{
    TextMeshCache::age();
}

void TextRenderer::clearMeshCache()
{
    TextMeshCache::clear();
    FontCache::clear();
}

Font& TextRenderer::getFont() const
{
    return *FontCache::getFont(fontName, size, bold);
}

int TextRenderer::getTextWidth(const std::u16string& text) const
{
    return ::getTextWidth(getFont(), text);
}

int TextRenderer::getTextWidth(const std::string& text) const
{
    return getTextWidth(toUtf16(text));
}

glm::vec2 TextRenderer::measureText(const std::u16string& text, float maxWidth) const
{
    Font& font = getFont();
    const std::vector<std::u16string> lines = layoutText(text, maxWidth, fontName, size, bold);
    int widest = 0;
    for (const std::u16string& line : lines)
        widest = std::max(widest, ::getTextWidth(font, line));
    return glm::vec2(float(widest), float(font.getLineHeight() * int(lines.size())));
}

glm::vec2 TextRenderer::measureText(const std::string& text, float maxWidth) const
{
    return measureText(toUtf16(text), maxWidth);
}

void TextRenderer::bindAtlas(Font& font, Shader& shader)
{
    shader.setTexture("diffuseTexture", font.getTexture().get());
    shader.bind();
}

int TextRenderer::render(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                         const Color& color, Shader& shader, int layer) const
{
    Font& font = getFont();
    const int lineHeight = font.getLineHeight();
    const std::vector<std::u16string> lines = (flags & TextAlignment::WordWrap) != 0
                                                  ? layoutText(text, upper.x - lower.x, fontName, size, bold)
                                                  : split(text, "\n");
    bindAtlas(font, shader);
    const glm::vec2 box = upper - lower;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const auto width = [&] { return ::getTextWidth(font, lines[i]); };
        const glm::vec2 position = lower + textLineOffset(flags, box, lineHeight, i, lines.size(), width);
        renderLine(font, lines[i], position, color, shader, layer);
    }
    shader.unbind();
    return lineHeight * int(lines.size());
}

int TextRenderer::render(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                         const Color& color, int layer) const
{
    Shader shader("text", "text");
    return render(text, lower, upper, flags, color, shader, layer);
}

int TextRenderer::render(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                         const Color& color, int layer) const
{
    return render(toUtf16(text), lower, upper, flags, color, layer);
}

int TextRenderer::renderText(const std::u16string& text, int x, int y, int layer) const
{
    return renderText(text, x, y, textRendererWhite, layer);
}

int TextRenderer::renderText(const std::string& text, int x, int y, int layer) const
{
    return renderText(toUtf16(text), x, y, textRendererWhite, layer);
}

int TextRenderer::renderText(const std::string& text, int x, int y, const Color& color, int layer) const
{
    return renderText(toUtf16(text), x, y, color, layer);
}

int TextRenderer::renderText(const std::u16string& text, int x, int y, const Color& color, int layer) const
{
    return render(text, glm::vec2(float(x), float(y)), glm::vec2(0.0f), TextAlignment::Top | TextAlignment::Left, color,
                  layer);
}

int TextRenderer::renderAt(const std::u16string& text, const glm::vec2& position, const glm::vec2&, const Color& color,
                           Shader& shader, int layer) const
{
    Font& font = getFont();
    const int lineHeight = font.getLineHeight();
    const std::vector<std::u16string> lines = split(text, "\n");
    bindAtlas(font, shader);
    for (size_t i = 0; i < lines.size(); ++i)
        renderLine(font, lines[i], position + glm::vec2(0.0f, float(i) * float(lineHeight)), color, shader, layer);
    shader.unbind();
    return lineHeight * int(lines.size());
}

int TextRenderer::renderOverBlackCopies(std::span<const glm::vec2> offsets, const std::u16string& text,
                                        const glm::vec2& lower, const glm::vec2& upper, int flags, const Color& color,
                                        int layer) const
{
    Shader shader("text", "text");
    for (const glm::vec2& offset : offsets)
        render(text, lower + offset, upper + offset, flags, textRendererBlack, shader, layer);
    return render(text, lower, upper, flags, color, shader, layer);
}

int TextRenderer::renderAtOverBlackCopies(std::span<const glm::vec2> offsets, const std::u16string& text, int x, int y,
                                          const Color& color, int layer) const
{
    Shader shader("text", "text");
    const glm::vec2 position{float(x), float(y)};
    for (const glm::vec2& offset : offsets)
        renderAt(text, position + offset, glm::vec2(0.0f), textRendererBlack, shader, layer);
    return renderAt(text, position, glm::vec2(0.0f), color, shader, layer);
}

int TextRenderer::renderOutlined(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                                 const Color& color, int layer) const
{
    return renderOverBlackCopies(textOutlineOffsets, text, lower, upper, flags, color, layer);
}

int TextRenderer::renderOutlined(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                                 const Color& color, int layer) const
{
    return renderOverBlackCopies(textOutlineOffsets, toUtf16(text), lower, upper, flags, color, layer);
}

int TextRenderer::renderOutlined(const std::u16string& text, int x, int y, const Color& color, int layer) const
{
    return renderAtOverBlackCopies(textOutlineOffsets, text, x, y, color, layer);
}

int TextRenderer::renderOutlined(const std::string& text, int x, int y, const Color& color, int layer) const
{
    return renderAtOverBlackCopies(textOutlineOffsets, toUtf16(text), x, y, color, layer);
}

int TextRenderer::renderShadowed(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                                 const Color& color, int layer) const
{
    return renderOverBlackCopies(textShadowOffsets, text, lower, upper, flags, color, layer);
}

int TextRenderer::renderShadowed(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                                 const Color& color, int layer) const
{
    return renderOverBlackCopies(textShadowOffsets, toUtf16(text), lower, upper, flags, color, layer);
}

int TextRenderer::renderShadowed(const std::u16string& text, int x, int y, const Color& color, int layer) const
{
    return renderAtOverBlackCopies(textShadowOffsets, text, x, y, color, layer);
}

int TextRenderer::renderShadowed(const std::string& text, int x, int y, const Color& color, int layer) const
{
    return renderAtOverBlackCopies(textShadowOffsets, toUtf16(text), x, y, color, layer);
}

void TextRenderer::renderLine(const std::u16string& line, const glm::vec2& position, const Color& color, Shader& shader,
                              int layer) const
{
    renderLine(getFont(), line, position, color, shader, layer);
}

void TextRenderer::renderLine(Font& font, const std::u16string& line, const glm::vec2& position, const Color& color,
                              Shader& shader, int layer) const
{
    Rendering& rendering = requireRendering("TextRenderer::renderLine");
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    const Mesh& mesh =
        TextMeshCache::getMesh(font, TextMeshCache::Request{line, fontName, size, color, bold, italic, layer});
    // Glyphs that measuring or building loaded are not on the GPU yet: this
    // line would show them blank, or after a growth of the atlas show the
    // old pixels.
    if (font.isDirty())
        bindAtlas(font, shader);
    const glm::vec2 target = rendering.getRenderTargetSize();
    shader.setVector("textPosition",
                     glm::vec2(2.0f * float(int(position.x)) / target.x, -2.0f * float(int(position.y)) / target.y));
    mesh.render();
}

void TextRenderer::queueText(const std::u16string& text, int x, int y)
{
    queue.push_back(QueuedText{text, x, y});
}

void TextRenderer::clearQueue()
{
    queue.clear();
}

void TextRenderer::renderQueue(int x, int y, int layer) const
{
    const double targetHeight = double(requireRendering("TextRenderer::renderQueue").getRenderTargetSize().y);
    int column = 0;
    int linesInColumn = 0;
    std::u16string buffer;
    const auto drawColumn = [&] { renderText(buffer, x + column * textQueueColumnWidth, y, layer); };
    for (const QueuedText& entry : queue)
    {
        if (entry.x != 0 || entry.y != 0)
        {
            renderText(entry.text, entry.x, entry.y, layer);
            continue;
        }
        const std::vector<std::u16string> lines = split(entry.text, "\n");
        const int count = int(lines.size());
        if (double(y) + double((linesInColumn + count) * size) * 1.2 > targetHeight)
        {
            drawColumn();
            buffer.clear();
            ++column;
            linesInColumn = 0;
        }
        linesInColumn += count;
        for (const std::u16string& line : lines)
            buffer += line + u'\n';
    }
    drawColumn();
}

void TextRenderer::renderQueue(const glm::vec2& lower, const glm::vec2& upper, int flags, const Color& color,
                               int layer) const
{
    std::u16string flowing;
    for (const QueuedText& entry : queue)
    {
        if (entry.x != 0 || entry.y != 0)
        {
            const glm::vec2 position{float(entry.x), float(entry.y)};
            render(entry.text, position, position + glm::vec2(textQueueEntryBox), flags, color, layer);
        }
        else
        {
            if (!flowing.empty())
                flowing += u'\n';
            flowing += entry.text;
        }
    }
    render(flowing, lower, upper, flags, color, layer);
}
