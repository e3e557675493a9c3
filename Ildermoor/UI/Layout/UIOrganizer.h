// A layout helper that is not an element: a rectangle with paddings (between
// the rectangle and the usable inner rectangle) and margins (applied inside
// each cell a splitter hands out), which places elements at one of nine
// anchors of its inner rectangle or tells where a rectangle of a given size
// would go there. Windows and panels build one on their rectangle, place
// their widgets and cut cells for further organizers (the splitters derive
// from it, the vertical lister stacks).
//
// Placing an element of at most 1 x 1 pixels first gives it its preferred
// size for the inner rectangle (UIElement::getPreferredSize); the element is
// then moved with setLower and setUpper, so a container takes its children
// along. The rectangle forms take the size of the rectangle given and size
// nothing. The edge anchors (left, right, top, bottom) lie flush with their
// edge and centred along it; the centre of the inner rectangle is worked out
// from the whole rectangle and the padding differences.
//
// Units: window pixels as floats, y downward (lower is the top-left corner);
// paddings and margins are ints, 0 after construction. Nothing here throws.
// Threads: the main thread only (window construction and layout).
#pragma once

#include "Utilities/Rect.h"

#include <glm/vec2.hpp>

class UIElement;

class UIOrganizer
{
public:
    UIOrganizer(const glm::vec2& lower, const glm::vec2& upper);
    explicit UIOrganizer(const Rect& rect);
    virtual ~UIOrganizer() = default;

    // Each returns the element, so that a call can go straight into
    // UIContainer::addChild.
    virtual UIElement* placeLeft(UIElement* element);
    virtual UIElement* placeRight(UIElement* element);
    virtual UIElement* placeTop(UIElement* element);
    virtual UIElement* placeBottom(UIElement* element);
    virtual UIElement* placeCenter(UIElement* element);
    virtual UIElement* placeTopLeft(UIElement* element);
    virtual UIElement* placeTopRight(UIElement* element);
    virtual UIElement* placeBottomLeft(UIElement* element);
    virtual UIElement* placeBottomRight(UIElement* element);

    Rect getLeftRect(const Rect& size) const;
    Rect getRightRect(const Rect& size) const;
    Rect getTopRect(const Rect& size) const;
    Rect getBottomRect(const Rect& size) const;
    Rect getCenterRect(const Rect& size) const;
    Rect getTopLeftRect(const Rect& size) const;
    Rect getTopRightRect(const Rect& size) const;
    Rect getBottomLeftRect(const Rect& size) const;
    Rect getBottomRightRect(const Rect& size) const;

    void setPadding(int left, int right, int top, int bottom);
    void setMargin(int left, int right, int top, int bottom);
    // The rectangle less the paddings.
    Rect getInnerRect() const;
    // The cell less the margins.
    Rect applyMargins(const Rect& cell) const;

    Rect rect;
    int marginLeft = 0;
    int marginRight = 0;
    int marginTop = 0;
    int marginBottom = 0;
    int paddingLeft = 0;
    int paddingRight = 0;
    int paddingTop = 0;
    int paddingBottom = 0;

protected:
    enum class Anchor
    {
        Left,
        Right,
        Top,
        Bottom,
        Center,
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight,
    };

    // The rectangle from lower to upper.
    static Rect boundsRect(const glm::vec2& lower, const glm::vec2& upper);
    // Where a rectangle of the size goes at the anchor.
    Rect anchoredRect(Anchor anchor, const glm::vec2& size) const;

    // Sized if need be, then moved to the anchor.
    UIElement* placeAt(UIElement* element, Anchor anchor);

private:
    // An element of at most 1 x 1 pixels takes its preferred size for the cell.
    static void sizeIfUnsized(UIElement& element, const Rect& cell);
    // setLower, then setUpper.
    static void moveTo(UIElement& element, const Rect& target);
    // The rectangle of the size centred on the inner rectangle.
    Rect centeredRect(const glm::vec2& size) const;
};
