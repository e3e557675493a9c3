/*
 * Cuts the inner rectangle in two at a stored ratio. The setters only change that ratio; top and
 * bottom turn it into rectangles when called, from the rectangle, paddings, margins and gap of
 * that moment.
 */
#include "UIHorizontalSplitter.h"

UIHorizontalSplitter::UIHorizontalSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding,
                                           float ratio)
    : UIHorizontalSplitter(boundsRect(lower, upper), gap, padding, ratio)
{
}

UIHorizontalSplitter::UIHorizontalSplitter(const Rect& rect, int gap, int padding, float ratio)
    : UIOrganizer(rect), gap(gap), ratio(ratio)
{
    setPadding(padding, padding, padding, padding);
}

Rect UIHorizontalSplitter::top() const
{
    const Rect inner = getInnerRect();
    const float height = inner.upper.y - inner.lower.y;
    // Each part gives up half the gap. With an inner height of 200 from 0, ratio 0.25, gap 10 and
    // no margins, the top part ends at 45 and the bottom part starts at 55.
    return boundsRect(glm::vec2(rect.lower.x + float(paddingLeft + marginLeft), inner.lower.y + float(marginTop)),
                      glm::vec2(inner.upper.x - float(marginRight),
                                (inner.lower.y - float(marginBottom)) + (height * ratio - float(gap) * 0.5f)));
}

Rect UIHorizontalSplitter::bottom() const
{
    const Rect inner = getInnerRect();
    const float height = inner.upper.y - inner.lower.y;
    return boundsRect(glm::vec2(rect.lower.x + float(paddingLeft + marginLeft),
                                inner.lower.y + height * ratio + float(gap) * 0.5f + float(marginTop)),
                      glm::vec2(inner.upper.x - float(marginRight), inner.upper.y - float(marginBottom)));
}

float UIHorizontalSplitter::shareOf(double pixels) const
{
    // Half the gap is added because top takes it off again: 95 pixels with gap 10 in a height of
    // 400 give 100 / 400 = 0.25, and without padding or margins the top part is 95 high.
    return float(double(gap) * 0.5 + pixels) / (rect.upper.y - rect.lower.y);
}

void UIHorizontalSplitter::setTopHeight(int pixels)
{
    // The pixel height itself is not kept, so after a change of rectangle or gap this has to be
    // called again.
    ratio = shareOf(double(pixels));
}

void UIHorizontalSplitter::setBottomHeight(int pixels)
{
    ratio = 1.0f - shareOf(double(pixels));
}

void UIHorizontalSplitter::makeTopSquare()
{
    ratio = shareOf(double(rect.upper.x - rect.lower.x));
}

void UIHorizontalSplitter::makeBottomSquare()
{
    ratio = 1.0f - shareOf(double(rect.upper.x - rect.lower.x));
}
