/*
 * Computes the two side-by-side parts on demand from the inner rectangle, the ratio, the gap and
 * the margins. No part is stored, so a change to any of these shows at the next left() or right().
 * The width setters only rewrite the ratio, through shareOf.
 */
#include "UIVerticalSplitter.h"

UIVerticalSplitter::UIVerticalSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding,
                                       float ratio)
    : UIVerticalSplitter(boundsRect(lower, upper), gap, padding, ratio)
{
}

UIVerticalSplitter::UIVerticalSplitter(const Rect& rect, int gap, int padding, float ratio)
    : UIOrganizer(rect), gap(gap), ratio(ratio)
{
    setPadding(padding, padding, padding, padding);
}

// Half the gap comes off each side of the dividing line: an inner width of 200 from x = 0, ratio
// 0.5, gap 10 and no margins gives 0 to 95 here and 105 to 200 in right().
Rect UIVerticalSplitter::left() const
{
    const Rect inner = getInnerRect();
    const float width = inner.upper.x - inner.lower.x;
    return boundsRect(glm::vec2(inner.lower.x + float(marginLeft), inner.lower.y + float(marginTop)),
                      glm::vec2((inner.lower.x - float(marginRight)) + (width * ratio - float(gap) * 0.5f),
                                inner.upper.y - float(marginBottom)));
}

Rect UIVerticalSplitter::right() const
{
    const Rect inner = getInnerRect();
    const float width = inner.upper.x - inner.lower.x;
    return boundsRect(glm::vec2(inner.lower.x + width * ratio + (float(gap) * 0.5f + float(marginLeft)),
                                inner.lower.y + float(marginTop)),
                      glm::vec2(inner.upper.x - float(marginRight), inner.upper.y - float(marginBottom)));
}

// With gap 10 and a rectangle 200 wide, 95 pixels give (5 + 95) / 200 = 0.5.
float UIVerticalSplitter::shareOf(double pixels) const
{
    return float(double(gap) * 0.5 + pixels) / (rect.upper.x - rect.lower.x);
}

void UIVerticalSplitter::setLeftWidth(int pixels)
{
    ratio = shareOf(double(pixels));
}

void UIVerticalSplitter::setRightWidth(int pixels)
{
    ratio = 1.0f - shareOf(double(pixels));
}

void UIVerticalSplitter::makeLeftSquare()
{
    ratio = shareOf(double(rect.upper.y - rect.lower.y));
}

void UIVerticalSplitter::makeRightSquare()
{
    ratio = 1.0f - shareOf(double(rect.upper.y - rect.lower.y));
}
