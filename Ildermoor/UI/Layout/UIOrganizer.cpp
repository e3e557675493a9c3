/*
 * Works out where a rectangle of a given size lies at an anchor of the padded area, and moves
 * elements there. The place methods and the rectangle methods both end in anchoredRect, so they
 * agree for the same size; the place methods may first give the element a size. Positions are
 * worked out from the current rectangle and paddings at each call, and no element is remembered,
 * so a later change of padding does not move what was placed before.
 */
#include "UIOrganizer.h"

#include "Ildermoor/UI/UIElement.h"

UIOrganizer::UIOrganizer(const glm::vec2& lower, const glm::vec2& upper) : rect(boundsRect(lower, upper))
{
}

UIOrganizer::UIOrganizer(const Rect& rect) : rect(rect)
{
}

// Static because constructors here and in the splitters call it in their initializer lists, before
// the object's members exist.
Rect UIOrganizer::boundsRect(const glm::vec2& lower, const glm::vec2& upper)
{
    Rect rect;
    rect.setBounds(lower, upper);
    return rect;
}

// The order is left, right, top, bottom, not clockwise; four ints in the wrong order would still
// compile.
void UIOrganizer::setPadding(int left, int right, int top, int bottom)
{
    paddingLeft = left;
    paddingRight = right;
    paddingTop = top;
    paddingBottom = bottom;
}

void UIOrganizer::setMargin(int left, int right, int top, int bottom)
{
    marginLeft = left;
    marginRight = right;
    marginTop = top;
    marginBottom = bottom;
}

Rect UIOrganizer::getInnerRect() const
{
    return boundsRect(rect.lower + glm::vec2(float(paddingLeft), float(paddingTop)),
                      rect.upper - glm::vec2(float(paddingRight), float(paddingBottom)));
}

// The anchors do not use margins. They count only where a derived class applies them, as
// UIMultiSplitter does to its parts.
Rect UIOrganizer::applyMargins(const Rect& cell) const
{
    return boundsRect(cell.lower + glm::vec2(float(marginLeft), float(marginTop)),
                      cell.upper - glm::vec2(float(marginRight), float(marginBottom)));
}

Rect UIOrganizer::centeredRect(const glm::vec2& size) const
{
    // Adding the padding difference moves the centre to that of the inner rectangle: from 0 to 100
    // with 20 on the left and 0 on the right it is (100 + 20) / 2 = 60, the middle of 20 to 100.
    const glm::vec2 center((rect.lower.x + rect.upper.x + float(paddingLeft - paddingRight)) * 0.5f,
                           (rect.lower.y + rect.upper.y + float(paddingTop - paddingBottom)) * 0.5f);
    // A size larger than the inner rectangle is not cut down; it sticks out equally on both sides.
    return boundsRect(center - size * 0.5f, center + size * 0.5f);
}

Rect UIOrganizer::anchoredRect(Anchor anchor, const glm::vec2& size) const
{
    const Rect inner = getInnerRect();
    const float left = inner.lower.x;
    const float top = inner.lower.y;
    const float right = inner.upper.x;
    const float bottom = inner.upper.y;
    // The edge anchors start from the centred rectangle and replace one coordinate of its centre,
    // keeping the other. The corner anchors need only the inner edges and the size.
    Rect placed = centeredRect(size);
    const glm::vec2 half = (placed.upper - placed.lower) * 0.5f;
    const glm::vec2 center = (placed.lower + placed.upper) * 0.5f;
    switch (anchor)
    {
    case Anchor::Left:
        // With the inner left edge at 20 and a width of 30, the centre goes to 35, which puts the
        // left side on the edge.
        placed.setCenter(glm::vec2(left + half.x, center.y));
        return placed;
    case Anchor::Right:
        placed.setCenter(glm::vec2(right - half.x, center.y));
        return placed;
    case Anchor::Top:
        placed.setCenter(glm::vec2(center.x, top + half.y));
        return placed;
    case Anchor::Bottom:
        placed.setCenter(glm::vec2(center.x, bottom - half.y));
        return placed;
    case Anchor::Center:
        return placed;
    case Anchor::TopLeft:
        return boundsRect(glm::vec2(left, top), glm::vec2(left + size.x, top + size.y));
    case Anchor::TopRight:
        return boundsRect(glm::vec2(right - size.x, top), glm::vec2(right, top + size.y));
    case Anchor::BottomLeft:
        return boundsRect(glm::vec2(left, bottom - size.y), glm::vec2(left + size.x, bottom));
    case Anchor::BottomRight:
        // Every enumerator returns inside the switch, so a new one without a case would end up
        // centred.
        return boundsRect(glm::vec2(right - size.x, bottom - size.y), glm::vec2(right, bottom));
    }
    return placed;
}

void UIOrganizer::sizeIfUnsized(UIElement& element, const Rect& cell)
{
    const glm::vec2 size = element.getSize();
    // Both sides must be at most 1: a line of 200 x 1 keeps its size, while exactly 1 x 1 still
    // counts as unsized.
    if (size.x <= 1.0f && size.y <= 1.0f)
        element.setSize(element.getPreferredSize(cell));
}

void UIOrganizer::moveTo(UIElement& element, const Rect& target)
{
    element.setLower(target.lower);
    element.setUpper(target.upper);
}

// The shared path of the nine place methods. The element must not be null, and the same pointer is
// returned.
UIElement* UIOrganizer::placeAt(UIElement* element, Anchor anchor)
{
    // Sizing comes first because the anchor position depends on the size, which is read again on
    // the next line. The other way round, an unsized element would be placed as a rectangle of 1 x
    // 1 or less.
    sizeIfUnsized(*element, getInnerRect());
    moveTo(*element, anchoredRect(anchor, element->getSize()));
    return element;
}

// This and the eight methods after it are virtual and differ only in the anchor. UIVerticalLister
// overrides them to place by rows.
UIElement* UIOrganizer::placeLeft(UIElement* element)
{
    return placeAt(element, Anchor::Left);
}

UIElement* UIOrganizer::placeRight(UIElement* element)
{
    return placeAt(element, Anchor::Right);
}

UIElement* UIOrganizer::placeTop(UIElement* element)
{
    return placeAt(element, Anchor::Top);
}

UIElement* UIOrganizer::placeBottom(UIElement* element)
{
    return placeAt(element, Anchor::Bottom);
}

UIElement* UIOrganizer::placeCenter(UIElement* element)
{
    return placeAt(element, Anchor::Center);
}

UIElement* UIOrganizer::placeTopLeft(UIElement* element)
{
    return placeAt(element, Anchor::TopLeft);
}

UIElement* UIOrganizer::placeTopRight(UIElement* element)
{
    return placeAt(element, Anchor::TopRight);
}

UIElement* UIOrganizer::placeBottomLeft(UIElement* element)
{
    return placeAt(element, Anchor::BottomLeft);
}

UIElement* UIOrganizer::placeBottomRight(UIElement* element)
{
    return placeAt(element, Anchor::BottomRight);
}

// Only the extent of the argument counts here and in the methods below, not its position: a
// rectangle from (5, 5) to (25, 15) asks for 20 x 10. These methods are not virtual and leave the
// organizer unchanged, so on a lister they do not advance.
Rect UIOrganizer::getLeftRect(const Rect& size) const
{
    return anchoredRect(Anchor::Left, size.upper - size.lower);
}

Rect UIOrganizer::getRightRect(const Rect& size) const
{
    return anchoredRect(Anchor::Right, size.upper - size.lower);
}

Rect UIOrganizer::getTopRect(const Rect& size) const
{
    return anchoredRect(Anchor::Top, size.upper - size.lower);
}

Rect UIOrganizer::getBottomRect(const Rect& size) const
{
    return anchoredRect(Anchor::Bottom, size.upper - size.lower);
}

Rect UIOrganizer::getCenterRect(const Rect& size) const
{
    return anchoredRect(Anchor::Center, size.upper - size.lower);
}

Rect UIOrganizer::getTopLeftRect(const Rect& size) const
{
    return anchoredRect(Anchor::TopLeft, size.upper - size.lower);
}

Rect UIOrganizer::getTopRightRect(const Rect& size) const
{
    return anchoredRect(Anchor::TopRight, size.upper - size.lower);
}

Rect UIOrganizer::getBottomLeftRect(const Rect& size) const
{
    return anchoredRect(Anchor::BottomLeft, size.upper - size.lower);
}

Rect UIOrganizer::getBottomRightRect(const Rect& size) const
{
    return anchoredRect(Anchor::BottomRight, size.upper - size.lower);
}
