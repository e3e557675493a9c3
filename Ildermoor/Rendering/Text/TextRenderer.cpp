#include "TextRenderer.h"

#include "Font.h"
#include "FontCache.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "TextAlignment.h"
#include "TextMeasuring.h"
#include "TextMeshCache.h"

#include "Utilities/Color.h"
#include "Utilities/SaturatingTruncation.h"
#include "Utilities/StringSplitting.h"
#include "Utilities/Utf.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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

// The part of a line that can reach into the target: units [first, end),
// whose pen starts pen pixels right of the line's own start.
struct TextVisibleUnits
{
    size_t first = 0;
    size_t end = 0;
    int64_t pen = 0;
};

// Where a line's quads may lie beyond its pen and its top: bearings, the
// italic lean and the raise stay within a few line heights.
int64_t textQuadMargin(const Font& font)
{
    return 2 * int64_t(font.getLineHeight()) + int64_t(font.getSize());
}

// How far the pen moves for one unit of a line: line breaks take no room, as
// the mesh builder skips them.
int64_t textUnitAdvance(Font& font, char16_t unit)
{
    return unit == u'\n' || unit == u'\r' ? int64_t(0) : int64_t(font.getGlyph(int(unit)).advance);
}

// The units of the line at the whole-pixel position x whose quads may touch
// the target's columns 0 to width: the walk stops at the right edge, so a
// long line costs what it shows plus what lies left of the target. Line
// breaks take no room, as the mesh builder skips them.
TextVisibleUnits textVisibleUnits(Font& font, const std::u16string& line, int64_t x, float width)
{
    const int64_t margin = textQuadMargin(font);
    const auto advance = [&font](char16_t unit) { return textUnitAdvance(font, unit); };
    int64_t pen = 0;
    size_t i = 0;
    for (; i < line.size(); ++i)
    {
        const int64_t next = pen + advance(line[i]);
        if (x + next + margin >= 0)
            break;
        pen = next;
    }
    TextVisibleUnits visible{i, i, pen};
    while (i < line.size() && double(x + pen - margin) <= double(width))
        pen += advance(line[i++]);
    visible.end = i;
    return visible;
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
    FontCache::endFrame();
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
    return drawPlacedText(font, placeText(font, text, lower, upper, flags), {}, color, shader, layer);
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
    return drawPlacedText(font, placeTextAt(font, text, position), {}, color, shader, layer);
}

int TextRenderer::renderOverBlackCopies(std::span<const glm::vec2> offsets, const std::u16string& text,
                                        const glm::vec2& lower, const glm::vec2& upper, int flags, const Color& color,
                                        int layer) const
{
    Font& font = getFont();
    Shader shader("text", "text");
    return drawPlacedText(font, placeText(font, text, lower, upper, flags), offsets, color, shader, layer);
}

int TextRenderer::renderAtOverBlackCopies(std::span<const glm::vec2> offsets, const std::u16string& text, int x, int y,
                                          const Color& color, int layer) const
{
    Font& font = getFont();
    Shader shader("text", "text");
    const glm::vec2 position{float(x), float(y)};
    return drawPlacedText(font, placeTextAt(font, text, position), offsets, color, shader, layer);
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
    Font& font = getFont();
    drawPlacedLine(font, placeLine(font, line, position), {}, color, shader, layer);
}

std::vector<TextRenderer::PlacedLine> TextRenderer::placeText(Font& font, const std::u16string& text,
                                                              const glm::vec2& lower, const glm::vec2& upper,
                                                              int flags) const
{
    const std::vector<std::u16string> lines = (flags & TextAlignment::WordWrap) != 0
                                                  ? layoutText(text, upper.x - lower.x, fontName, size, bold)
                                                  : split(text, "\n");
    const glm::vec2 box = upper - lower;
    std::vector<PlacedLine> placed;
    placed.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const auto width = [&] { return ::getTextWidth(font, lines[i]); };
        placed.push_back(placeLine(font, lines[i],
                                   lower + textLineOffset(flags, box, font.getLineHeight(), i, lines.size(), width)));
    }
    return placed;
}

std::vector<TextRenderer::PlacedLine> TextRenderer::placeTextAt(Font& font, const std::u16string& text,
                                                                const glm::vec2& position) const
{
    const std::vector<std::u16string> lines = split(text, "\n");
    std::vector<PlacedLine> placed;
    placed.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        placed.push_back(placeLine(font, lines[i], position + glm::vec2(0.0f, float(i) * float(font.getLineHeight()))));
    return placed;
}

// Only the part of the line that can reach into the target is kept, drawn as
// a mesh of its own where its first unit's pen lies: a line of a million
// characters costs what a screenful costs, and a line wholly above or below
// the target nothing at all. The margin leaves room for copies one pixel off.
TextRenderer::PlacedLine TextRenderer::placeLine(Font& font, const std::u16string& line, const glm::vec2& position)
{
    const glm::vec2 target = requireRendering("TextRenderer::renderLine").getRenderTargetSize();
    PlacedLine placed;
    placed.position = position;
    const int64_t y = saturatingTruncation<int>(double(position.y));
    const int64_t margin = textQuadMargin(font);
    if (y + margin < 0 || double(y - margin) > double(target.y))
    {
        placed.hidden = true;
        return placed;
    }
    const TextVisibleUnits visible =
        textVisibleUnits(font, line, saturatingTruncation<int>(double(position.x)), target.x);
    placed.hidden = visible.first == visible.end && !line.empty();
    placed.shown =
        visible.end - visible.first == line.size() ? line : line.substr(visible.first, visible.end - visible.first);
    placed.pen = visible.pen;
    return placed;
}

// The lines once in black at each offset, then in the colour unmoved, with
// the atlas bound once.
int TextRenderer::drawPlacedText(Font& font, const std::vector<PlacedLine>& lines,
                                 std::span<const glm::vec2> blackOffsets, const Color& color, Shader& shader,
                                 int layer) const
{
    bindAtlas(font, shader);
    for (const glm::vec2& offset : blackOffsets)
        for (const PlacedLine& line : lines)
            drawPlacedLine(font, line, offset, textRendererBlack, shader, layer);
    for (const PlacedLine& line : lines)
        drawPlacedLine(font, line, glm::vec2(0.0f), color, shader, layer);
    shader.unbind();
    return font.getLineHeight() * int(lines.size());
}

// Positions are cut to whole pixels, those beyond the int range (a script's
// 1e30) held at its ends. A line whose glyphs the atlas cannot hold all at
// once (many large ones) is drawn in runs that it can, each as a mesh of its
// own where its first unit's pen lies, the atlas uploaded before each.
void TextRenderer::drawPlacedLine(Font& font, const PlacedLine& line, const glm::vec2& offset, const Color& color,
                                  Shader& shader, int layer) const
{
    Rendering& rendering = requireRendering("TextRenderer::renderLine");
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    if (line.hidden)
        return;
    const std::u16string& shown = line.shown;
    size_t first = 0;
    int64_t pen = line.pen;
    do
    {
        const size_t end = font.holdGlyphs(shown, first);
        const bool whole = first == 0 && end == shown.size();
        std::u16string part;
        if (!whole)
            part = shown.substr(first, end - first);
        const std::u16string& run = whole ? shown : part;
        const Mesh& mesh =
            TextMeshCache::getMesh(font, TextMeshCache::Request{run, fontName, size, color, bold, italic, layer});
        // Glyphs that measuring or building loaded are not on the GPU yet:
        // this run would show them blank, or after a growth of the atlas show
        // the old pixels.
        if (font.isDirty())
            bindAtlas(font, shader);
        const glm::vec2 target = rendering.getRenderTargetSize();
        const int x = saturatingTruncation<int>(double(saturatingTruncation<int>(double(line.position.x + offset.x))) +
                                                double(pen));
        const int y = saturatingTruncation<int>(double(line.position.y + offset.y));
        shader.setVector("textPosition", glm::vec2(2.0f * float(x) / target.x, -2.0f * float(y) / target.y));
        mesh.render();
        for (size_t i = first; i < end; ++i)
            pen += textUnitAdvance(font, shown[i]);
        first = std::max(end, first + 1);
    } while (first < shown.size());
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
