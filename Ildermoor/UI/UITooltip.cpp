/*
 * Lays out styled text and draws it in a box. addLine does the groundwork by cutting text so that
 * a line feed can stand only at a piece's end; getSize and drawPieces rely on that and walk the
 * pieces by the same rules, so a change to one walk belongs in the other too. drawAt measures,
 * shifts the box, then draws box and pieces. No size is cached, so a new font size or line counts
 * from the next call.
 */
#include "UITooltip.h"

#include "UIPalette.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/SavedZBufferState.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace
{

const char* const uiTooltipFontName = "Xolonium";
constexpr float uiTooltipFirstRowHeight = 15.0f;
constexpr float uiTooltipMargin = 5.0f;
// A box that would leave the screen comes to rest about this far inside it.
constexpr float uiTooltipScreenInset = 2.0f;
constexpr int uiTooltipMouseGap = 25;

bool endsWithLineFeed(const std::string& text)
{
    return !text.empty() && text.back() == '\n';
}

// Moves the box back inside the screen along one axis by the whole pixels of
// its overhang plus the inset; a box inside is left alone.
void keepUITooltipInside(float& lower, float& upper, float screen)
{
    // A box ending at 810 on a screen of 800 moves by 12 and ends at 798. One longer than the
    // screen is pushed past the opposite edge, since only this side is checked.
    if (upper <= screen)
        return;
    const float shift = float(int(upper - screen + uiTooltipScreenInset));
    lower -= shift;
    upper -= shift;
}

} // namespace

void UITooltip::addLine(const UITooltipLine& line)
{
    size_t start = 0;
    while (start < line.text.size())
    {
        const size_t lineFeed = line.text.find('\n', start);
        // The line feed stays with its piece, as the mark that ends the row: "a\nb" gives "a\n"
        // and "b". A lone "\n" makes a blank row, and an empty text adds no piece.
        const size_t end = lineFeed == std::string::npos ? line.text.size() : lineFeed + 1;
        UITooltipLine piece = line;
        piece.text = line.text.substr(start, end - start);
        lines.push_back(std::move(piece));
        start = end;
    }
}

void UITooltip::addLines(const std::vector<UITooltipLine>& added)
{
    for (const UITooltipLine& line : added)
        addLine(line);
}

void UITooltip::clear()
{
    lines.clear();
}

float UITooltip::rowStep() const
{
    // At the default size of 13 this is 15.95 pixels.
    return float(fontSize) * 1.15f + 1.0f;
}

int UITooltip::widthOf(const UITooltipLine& piece) const
{
    return getTextWidth(uiTooltipFontName, piece.text, fontSize, piece.bold);
}

glm::vec2 UITooltip::getSize() const
{
    int width = 0;
    float height = uiTooltipFirstRowHeight;
    int x = 0;
    for (const UITooltipLine& piece : lines)
    {
        x += widthOf(piece);
        // Taken after every piece, so the widest row counts even when it is the last and has no
        // line feed.
        width = std::max(width, x);
        // Pieces hold at most one line feed, at their end.
        if (endsWithLineFeed(piece.text))
        {
            height += rowStep();
            x = 0;
        }
    }
    return glm::vec2(float(width), height);
}

glm::vec2 UITooltip::getOuterSize() const
{
    return getSize() + glm::vec2(2.0f * uiTooltipMargin);
}

void UITooltip::draw(int x, int y, bool alignRight, int layer) const
{
    if (!lines.empty())
        drawPieces(x, y, alignRight, layer);
}

void UITooltip::drawPieces(int left, int top, bool alignRight, int layer) const
{
    // Measured over all pieces, so each one gets a text box as large as the whole tooltip; with
    // alignRight the box is set left by that full width.
    const glm::vec2 size = getSize();
    const int flags = TextAlignment::Top | (alignRight ? TextAlignment::Right : TextAlignment::Left);
    int rowTop = top;
    int x = left;
    for (const UITooltipLine& piece : lines)
    {
        const float boxLeft = alignRight ? float(x) - size.x : float(x);
        const glm::vec2 boxLower(boxLeft, float(rowTop));
        TextRenderer(uiTooltipFontName, fontSize, piece.bold, piece.italic)
            .renderOutlined(piece.text, boxLower, boxLower + size, flags, piece.color, layer);
        x += widthOf(piece);
        if (endsWithLineFeed(piece.text))
        {
            // Cut to whole pixels at each row: from 0 at size 13 the rows start at 0, 15 and 30.
            rowTop = int(float(rowTop) + rowStep());
            x = left;
        }
    }
}

void UITooltip::drawAt(float x, float y) const
{
    Rendering& rendering = requireRendering("UITooltip::drawAt");
    glm::vec2 lower(x, y);
    glm::vec2 upper = lower + getOuterSize();
    const glm::vec2& screen = rendering.getResolution();
    keepUITooltipInside(lower.x, upper.x, screen.x);
    keepUITooltipInside(lower.y, upper.y, screen.y);

    // Must come before the depth test is switched off, so that it holds the state as it was found.
    const SavedZBufferState depthState(rendering);
    rendering.disableZBuffer();
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    // Box, frame and text share one layer with no depth test, so the order of these calls alone
    // puts the text on top.
    QuadRenderer::renderRect(lower, upper, ui::backdropColor(), boxLayer);
    QuadRenderer::renderFrame(lower, upper, ui::borderColor(), boxLayer);
    drawPieces(int(lower.x + uiTooltipMargin), int(lower.y + uiTooltipMargin), false, boxLayer);
}

void UITooltip::drawAtMouse(int x, int y) const
{
    // Near the bottom edge drawAt moves the box up again, and it may then cover the mouse.
    const glm::vec2 position = positionBelowMouse(x, y);
    drawAt(position.x, position.y);
}

glm::vec2 UITooltip::positionBelowMouse(int x, int y)
{
    return glm::vec2(float(x), float(y + uiTooltipMouseGap));
}
