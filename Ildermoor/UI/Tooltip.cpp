/*
 * Collects text lines, measures them and draws them as one box over the screen. Adding a line only
 * marks the layout stale; getSize measures when needed, and draw goes through it before placing
 * anything. Drawing runs back to front with the depth test off, so the order of the calls decides
 * what covers what: box, watermark, then the lines from top to bottom. The width and height are
 * kept between draws, while textures are looked up by path at each draw.
 */
#include "Tooltip.h"

#include "UIPalette.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/SavedZBufferState.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/Textures/Texture.h"

#include "Utilities/SaturatingTruncation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{

const char* const tooltipFontName = "Xolonium";
constexpr int tooltipLayer = 100;
// The layout: the narrowest width, the widest line below which it holds, and
// the room beside a wider line.
constexpr float tooltipMinimumWidth = 280.0f;
constexpr int tooltipWideLine = 200;
constexpr float tooltipWideLineRoom = 80.0f;
// The border around the content, and how far inside the screen a box that
// would leave it comes to rest (2 pixels beyond its border's edge).
constexpr float tooltipBorder = 10.0f;
constexpr float tooltipScreenInset = 12.0f;
// The mouse tooltip's content, from the mouse.
const glm::vec2 tooltipMouseOffset(10.0f, 35.0f);
// A line icon starts this far left of the line.
constexpr float tooltipLineIconShift = 3.0f;
// The small copy of the large icon: from 60 to 2 pixels before the content's bottom-right corner.
constexpr float tooltipCornerIconFar = 60.0f;
constexpr float tooltipCornerIconNear = 2.0f;
// Half a side as a share of the box's shorter side, so the watermark spans 90 percent of it.
constexpr double tooltipWatermarkHalfSide = 0.45;
constexpr float tooltipIconHighlight = 0.4f;

// An empty text counts as 0 without asking for a font, so a line with no texts can keep its
// default font size of 0.
int tooltipTextWidth(const std::string& text, int fontSize, bool bold)
{
    return text.empty() ? 0 : getTextWidth(tooltipFontName, text, fontSize, bold);
}

void drawTooltipText(const std::string& text, bool bold, bool italic, const Color& color, int fontSize, int flags,
                     const glm::vec2& lower, const glm::vec2& upper)
{
    if (text.empty())
        return;
    TextRenderer(tooltipFontName, fontSize, bold, italic)
        .renderOutlined(text, lower, upper, flags, color, tooltipLayer);
}

} // namespace

// Several lines added in a row cost a single layout, done by the next getSize.
void Tooltip::addLine(const TooltipLine& line)
{
    lines.push_back(line);
    layoutStale = true;
}

// The first operand is widened to 64 bits, so the whole sum is worked out in 64 bits and three
// long texts cannot overflow an int.
int64_t Tooltip::widthOf(const TooltipLine& line)
{
    return int64_t(tooltipTextWidth(line.leftText, line.fontSize, line.leftBold)) +
           tooltipTextWidth(line.centerText, line.fontSize, line.centerBold) +
           tooltipTextWidth(line.rightText, line.fontSize, line.rightBold);
}

// Scripts set line heights to any int: the sum is kept within the int range,
// as a tooltip taller than that shows nothing more.
void Tooltip::updateSize()
{
    int64_t widest = 0;
    int64_t sum = 0;
    for (const TooltipLine& line : lines)
    {
        widest = std::max(widest, widthOf(line));
        // Clamping after each addition keeps the running sum within the int range, so the next
        // 64-bit addition cannot overflow either. Heights of 2147483647 and 10 stay at 2147483647.
        sum = std::clamp<int64_t>(sum + line.height, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    // The two cases meet at the limit: a widest line of 199 or of 200 gives 280, and one of 250
    // gives 330.
    width = widest < tooltipWideLine ? tooltipMinimumWidth : float(widest) + tooltipWideLineRoom;
    height = float(sum);
    layoutStale = false;
}

glm::vec2 Tooltip::getSize()
{
    if (layoutStale)
        updateSize();
    return glm::vec2(width, height);
}

glm::vec2 Tooltip::mouseTooltipPosition(const glm::vec2& mouse)
{
    return mouse + tooltipMouseOffset;
}

void Tooltip::drawMouseTooltip(const glm::vec2& mouse)
{
    draw(mouseTooltipPosition(mouse));
}

// Each axis is handled alone, and both corners move by the same amount, so the box keeps its size.
// On a screen 1920 wide, an upper x of 1915 has its border at 1925; the overlap is 1915 - 1920 +
// 12 = 7, which puts the content's edge at 1908 and the border's at 1918.
void Tooltip::keepOnScreen(glm::vec2& lower, glm::vec2& upper, const glm::vec2& screen)
{
    for (int axis = 0; axis < 2; ++axis)
    {
        // A border that just touches the screen's edge still fits and is not moved.
        if (upper[axis] + tooltipBorder <= screen[axis])
            continue;
        // A box far off screen moves by as much as an int holds, and stays off.
        const int overlap = saturatingTruncation<int>(double(upper[axis] - screen[axis] + tooltipScreenInset));
        lower[axis] -= float(overlap);
        upper[axis] -= float(overlap);
    }
}

void Tooltip::draw(const glm::vec2& position)
{
    Rendering& rendering = requireRendering("Tooltip::draw");
    // Must be taken before the z-buffer is switched off; its destructor puts the state back on
    // every way out of this function, an exception included.
    const SavedZBufferState depthState(rendering);
    rendering.disableZBuffer();
    rendering.setBlendMode(Rendering::BlendMode::Alpha);

    const glm::vec2 size = getSize();
    glm::vec2 lower = position;
    glm::vec2 upper = position + size;
    keepOnScreen(lower, upper, rendering.getResolution());

    drawBox(lower, upper);
    if (const BaseTexture* texture = iconTexture(rendering, icon))
        drawWatermark(lower, upper, texture);
    // The offset of the next line from the content's top, advanced by each line's own height
    // whether or not the line has anything to draw.
    float sum = 0.0f;
    for (const TooltipLine& line : lines)
    {
        const float lineHeight = float(line.height);
        drawLine(rendering, line, glm::vec2(lower.x, lower.y + sum), glm::vec2(upper.x, lower.y + sum + lineHeight));
        sum += lineHeight;
    }
}

const BaseTexture* Tooltip::iconTexture(Rendering& rendering, const std::string& path)
{
    return path.empty() ? nullptr : rendering.getScriptTexture(path);
}

// The frame comes second so that it lies over the filled rectangle, which has the same corners and
// layer.
void Tooltip::drawBox(const glm::vec2& lower, const glm::vec2& upper)
{
    const glm::vec2 border(tooltipBorder);
    QuadRenderer::renderRect(lower - border, upper + border, ui::backdropColor(), tooltipLayer);
    QuadRenderer::renderFrame(lower - border, upper + border, ui::borderColor(), tooltipLayer);
}

// For content of 280 by 100, half is 45 and the centred picture is 90 by 90. The corner copy is 58
// by 58 whatever the size of the box, as both its corners are measured from the content's end.
void Tooltip::drawWatermark(const glm::vec2& lower, const glm::vec2& upper, const BaseTexture* texture)
{
    const glm::vec2 size = upper - lower;
    const float half = float(double(std::min(size.x, size.y)) * tooltipWatermarkHalfSide);
    const glm::vec2 center((lower.x + upper.x) * 0.5f, (lower.y + upper.y) * 0.5f);
    QuadRenderer::renderSymbol(center - glm::vec2(half), center + glm::vec2(half), texture, Color(0.05f, 0.05f, 0.05f),
                               0.0f, true, tooltipLayer);
    QuadRenderer::renderSymbol(upper - glm::vec2(tooltipCornerIconFar), upper - glm::vec2(tooltipCornerIconNear),
                               texture, Color(0.3f, 0.3f, 0.3f), tooltipIconHighlight, true, tooltipLayer);
}

// The three texts share one rectangle and are kept apart only by their alignment flags. With a
// height of 20 and the cursor at x = 100, the icon covers 97 to 117 and the texts' rectangle
// starts at 120, so the centred text is centred in the room right of the icon.
void Tooltip::drawLine(Rendering& rendering, const TooltipLine& line, const glm::vec2& cursor, const glm::vec2& boxEnd)
{
    glm::vec2 textLower = cursor;
    if (!line.icon.empty())
    {
        // The texts keep their place beside a refused icon.
        const float side = float(line.height);
        const glm::vec2 iconLower(cursor.x - tooltipLineIconShift, cursor.y);
        if (const BaseTexture* texture = iconTexture(rendering, line.icon))
            QuadRenderer::renderSymbol(iconLower, iconLower + glm::vec2(side), texture, line.iconColor,
                                       tooltipIconHighlight, true, tooltipLayer);
        textLower.x += side;
    }
    drawTooltipText(line.leftText, line.leftBold, line.leftItalic, line.leftColor, line.fontSize,
                    TextAlignment::Top | TextAlignment::Left, textLower, boxEnd);
    drawTooltipText(line.centerText, line.centerBold, line.centerItalic, line.centerColor, line.fontSize,
                    TextAlignment::Top | TextAlignment::Center, textLower, boxEnd);
    drawTooltipText(line.rightText, line.rightBold, line.rightItalic, line.rightColor, line.fontSize,
                    TextAlignment::Top | TextAlignment::Right, textLower, boxEnd);
}
