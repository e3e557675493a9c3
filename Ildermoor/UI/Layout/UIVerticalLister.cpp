/*
 * Stacks elements downward by using the base class's top anchors on a rectangle whose top edge
 * moves. The inherited placements narrow down to left, centre or right, pass through placeInRow
 * and then advanceBy; the rectangle forms advance in the same way without an element. The order of
 * calls is therefore the order of the rows, and the original top edge is not kept.
 */
#include "UIVerticalLister.h"

#include "Ildermoor/UI/UIElement.h"

UIVerticalLister::UIVerticalLister(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding)
    : UIVerticalLister(boundsRect(lower, upper), gap, padding)
{
}

UIVerticalLister::UIVerticalLister(const Rect& rect, int gap, int padding) : UIOrganizer(rect)
{
    // Rows use only the bottom margin, as the gap, so a later setMargin changes the spacing of the
    // rows that follow.
    setMargin(gap, gap, gap, gap);
    setPadding(padding, padding, padding, padding);
}

UIElement* UIVerticalLister::placeLeft(UIElement* element)
{
    return placeTopLeft(element);
}

UIElement* UIVerticalLister::placeRight(UIElement* element)
{
    return placeTopRight(element);
}

UIElement* UIVerticalLister::placeTop(UIElement* element)
{
    return placeCenteredInRow(element, true);
}

UIElement* UIVerticalLister::placeBottom(UIElement* element)
{
    // The element goes into the current row, not to the bottom of the free area.
    return placeTop(element);
}

UIElement* UIVerticalLister::placeCenter(UIElement* element)
{
    return placeTop(element);
}

UIElement* UIVerticalLister::placeTopLeft(UIElement* element)
{
    return placeLeftInRow(element, true);
}

UIElement* UIVerticalLister::placeTopRight(UIElement* element)
{
    return placeRightInRow(element, true);
}

UIElement* UIVerticalLister::placeBottomLeft(UIElement* element)
{
    return placeTopLeft(element);
}

UIElement* UIVerticalLister::placeBottomRight(UIElement* element)
{
    return placeTopRight(element);
}

UIElement* UIVerticalLister::placeCenteredInRow(UIElement* element, bool advance)
{
    // The top anchor centres the element across the inner width and lays it against the inner top
    // edge, which is the current row.
    return placeInRow(element, Anchor::Top, advance);
}

UIElement* UIVerticalLister::placeLeftInRow(UIElement* element, bool advance)
{
    return placeInRow(element, Anchor::TopLeft, advance);
}

UIElement* UIVerticalLister::placeRightInRow(UIElement* element, bool advance)
{
    return placeInRow(element, Anchor::TopRight, advance);
}

UIElement* UIVerticalLister::placeInRow(UIElement* element, Anchor anchor, bool advance)
{
    placeAt(element, anchor);
    if (advance)
        advanceBy(element->upper.y - element->lower.y);
    return element;
}

Rect UIVerticalLister::nextRect(Anchor anchor, const glm::vec2& size, bool advance)
{
    // Taken before advancing; afterwards the result would lie one row too low.
    const Rect next = anchoredRect(anchor, size);
    if (advance)
        advanceBy(size.y);
    return next;
}

Rect UIVerticalLister::nextTopLeftRect(const glm::vec2& size, bool advance)
{
    return nextRect(Anchor::TopLeft, size, advance);
}

Rect UIVerticalLister::nextTopRightRect(const glm::vec2& size, bool advance)
{
    return nextRect(Anchor::TopRight, size, advance);
}

Rect UIVerticalLister::nextTopCenterRect(const glm::vec2& size, bool advance)
{
    return nextRect(Anchor::Top, size, advance);
}

Rect UIVerticalLister::nextRow(float height)
{
    const Rect inner = getInnerRect();
    const Rect row = boundsRect(inner.lower, glm::vec2(inner.upper.x, inner.lower.y + height));
    // The inner rectangle was read before this step, so the row returned is the one now used up.
    advanceBy(height);
    return row;
}

void UIVerticalLister::advanceBy(float height)
{
    // With top 10, padding 5 and gap 4, an element 20 high covers 15 to 35. The top moves to 34,
    // and the padding puts the next element at 39, 4 below the last. The padding does not add up
    // from row to row.
    rect.lower.y = rect.lower.y + height + float(marginBottom);
}
