// UIMenu's text operations and their core, layoutText: glyph quads of the
// current font, placed in whole pixels, merged per font atlas and layer.

#include "UIMenu.h"

#include "UIPalette.h"

#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/FontCache.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"

#include "Utilities/StringSplitting.h"
#include "Utilities/Utf.h"

#include <array>
#include <cstddef>
#include <memory>

namespace
{

// The point forms pass a box without size; aligned to its top left, the text starts exactly at the
// point.
constexpr int pointTextFlags = TextAlignment::Top | TextAlignment::Left;

// One copy, a pixel to the left and a pixel down, as y grows downwards here.
constexpr std::array<glm::vec2, 1> menuTextShadowOffsets = {{{-1.0f, 1.0f}}};
// The eight neighbouring pixels, so that the copies together surround each glyph.
constexpr std::array<glm::vec2, 8> menuTextOutlineOffsets = {{
    {1.0f, 1.0f},
    {0.0f, 1.0f},
    {-1.0f, 1.0f},
    {1.0f, 0.0f},
    {-1.0f, 0.0f},
    {1.0f, -1.0f},
    {0.0f, -1.0f},
    {-1.0f, -1.0f},
}};
// The box form moves its copies in another order.
constexpr std::array<glm::vec2, 8> menuWrappedTextOutlineOffsets = {{
    {1.0f, 1.0f},
    {0.0f, 1.0f},
    {-1.0f, 1.0f},
    {1.0f, -1.0f},
    {0.0f, -1.0f},
    {-1.0f, -1.0f},
    {1.0f, 0.0f},
    {-1.0f, 0.0f},
}};

glm::vec2 textPoint(int x, int y)
{
    return glm::vec2(float(x), float(y));
}

} // namespace

// Only stores the choice. layoutText reads it at each call, so text already laid out keeps its
// font and later text takes the new one.
void UIMenu::setFont(const std::string& name, int size, bool bold, bool italic)
{
    fontName = name;
    fontSize = size;
    fontBold = bold;
    fontItalic = italic;
}

int UIMenu::drawText(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                     const Color& color, int layer)
{
    return drawText(toUtf16(text), lower, upper, flags, color, layer);
}

int UIMenu::drawText(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                     const Color& color, int layer)
{
    return layoutText(text, lower, upper, flags, color, batchOf(layer).textData, layer);
}

int UIMenu::drawText(const std::string& text, int x, int y, const Color& color, int layer)
{
    return drawText(toUtf16(text), x, y, color, layer);
}

int UIMenu::drawText(const std::u16string& text, int x, int y, const Color& color, int layer)
{
    // Without WordWrap in the flags the zero width of this box does not matter: lines break at
    // newlines alone.
    return drawText(text, textPoint(x, y), textPoint(x, y), pointTextFlags, color, layer);
}

int UIMenu::drawTextWithShadow(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                               const Color& color, int layer)
{
    return drawOverShadowCopies(toUtf16(text), menuTextShadowOffsets, lower, upper, flags, color, layer);
}

int UIMenu::drawTextWithShadow(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                               const Color& color, int layer)
{
    return drawOverShadowCopies(text, menuTextShadowOffsets, lower, upper, flags, color, layer);
}

int UIMenu::drawTextWithShadow(const std::string& text, int x, int y, const Color& color, int layer)
{
    return drawTextWithShadow(toUtf16(text), x, y, color, layer);
}

int UIMenu::drawTextWithShadow(const std::u16string& text, int x, int y, const Color& color, int layer)
{
    return drawOverShadowCopies(text, menuTextShadowOffsets, textPoint(x, y), textPoint(x, y), pointTextFlags, color,
                                layer);
}

int UIMenu::drawTextAt(const std::string& text, int x, int y, const Color& color, int layer)
{
    // Costs nine layouts per call, eight copies and the text itself, against two for
    // drawTextWithShadow.
    return drawOverShadowCopies(toUtf16(text), menuTextOutlineOffsets, textPoint(x, y), textPoint(x, y), pointTextFlags,
                                color, layer);
}

int UIMenu::drawWrappedText(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                            const Color& color, int layer)
{
    // Lines are broken at the box's width only if the flags hold WordWrap; otherwise they end just
    // at newlines.
    return drawOverShadowCopies(toUtf16(text), menuWrappedTextOutlineOffsets, lower, upper, flags, color, layer);
}

int UIMenu::drawOverShadowCopies(const std::u16string& text, std::span<const glm::vec2> offsets, const glm::vec2& lower,
                                 const glm::vec2& upper, int flags, const Color& color, int layer)
{
    TextData& textData = batchOf(layer).textData;
    // The copies go in before the text, because all of them share one depth and the order is what
    // places the text on top. Both corners of the box move together, so its width stays and
    // wrapped copies break where the text does.
    for (const glm::vec2& offset : offsets)
        layoutText(text, lower + offset, upper + offset, flags, ui::textShadowColor(), textData, layer);
    // The height returned is that of the text alone; the pixel or so that the copies reach beyond
    // it is not counted.
    return layoutText(text, lower, upper, flags, color, textData, layer);
}

// Returns the height taken, not the width. A font's entry in usedFonts is made at its first use
// and left unchanged by later calls, so it keeps the generation seen then, and it holds a share of
// the font beyond this call.
int UIMenu::layoutText(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                       const Color& color, TextData& textData, int layer)
{
    // Italic is not part of the lookup; it is applied later, when createText builds the glyphs.
    const std::shared_ptr<Font> shared = FontCache::shareFont(fontName, fontSize, fontBold);
    Font& font = *shared;
    const float lineHeight = float(font.getLineHeight());
    // An empty text draws nothing but still counts as one line high, so callers stacking texts by
    // the result keep the gap.
    if (text.empty())
        return int(lineHeight);
    // Quads laid out from here on point into the atlas of this generation.
    usedFonts.try_emplace(&font, UsedFont{FontDescription{fontName, fontSize, fontBold}, shared, font.getGeneration()});

    const std::vector<std::u16string> lines =
        (flags & TextAlignment::WordWrap) != 0
            ? TextRenderer::layoutText(text, upper.x - lower.x, fontName, fontSize, fontBold)
            : split(text, "\n");
    // The reference is to the slot in textData itself, so the object created below for a new atlas
    // is stored there, and later texts of the same atlas are appended to it.
    std::shared_ptr<VertexData>& glyphs = textData[font.getTexture().get()];
    if (glyphs == nullptr)
        glyphs = std::make_shared<VertexData>();

    // The target's size is needed to turn pixels into clip space units further down.
    const glm::vec2 target = requireRendering("UIMenu::layoutText").getRenderTargetSize();
    const float depth = QuadRenderer::layerDepth(layer);
    const float count = float(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const float index = float(i);
        const glm::vec2 lineLower = lower;
        // The width is measured line by line, so centred or right-aligned lines are each placed by
        // their own length.
        const glm::vec2 lineUpper(lower.x + float(getTextWidth(font, lines[i])), lower.y + lineHeight);
        // The line's box: from its own line down, or with Bottom up to the
        // lines below it.
        const bool fromBottom = (flags & TextAlignment::Bottom) != 0;
        const glm::vec2 boxLower = fromBottom ? lower : glm::vec2(lower.x, lower.y + index * lineHeight);
        // For three lines of height 20 and upper.y at 200 the boxes end at 160, 180 and 200, so
        // the last line rests on the bottom edge.
        const glm::vec2 boxUpper =
            fromBottom ? glm::vec2(upper.x, upper.y - (count - 1.0f - index) * lineHeight) : upper;
        const glm::vec2 origin = lower + alignText(boxLower, boxUpper, lineLower, lineUpper, flags);

        VertexData line;
        line.createText(lines[i], font, fontSize, fontItalic);
        // Coloured while still separate, since the shared glyph data may already hold text in
        // other colours.
        line.setColor(color);
        // Clip space is two units wide and high with y pointing up, hence the factor 2 and the
        // minus. On an 800 by 600 target an origin of (100.7, 50.2) is cut to (100, 50) and moves
        // the line by 0.25 and about -0.167. Cutting to whole pixels keeps the glyphs on the pixel
        // grid.
        line.translate(2.0f * float(int(origin.x)) / target.x, -2.0f * float(int(origin.y)) / target.y, depth);
        glyphs->append(line);
    }
    // Three lines of height 18 give 54, whatever the height of the box.
    return int(lineHeight * count);
}
