// An organizer that stacks elements in rows from top to bottom: its
// rectangle is the area still free, and every placement with advance moves
// the rectangle's top edge below the element just placed, by the element's
// height and the bottom margin (the gap between rows). The top padding is
// measured from that running top, so it comes above every row.
//
// Three placements of its own put an element into the current row at the
// left, in the middle or at the right, advancing or not: a caption without
// advance and its control with advance share one row. They answer to two
// sets of names (placeLeftInRow / placeTopLeftAndAdvance,
// placeCenteredInRow / placeTopCenter, placeRightInRow /
// placeTopRightAndAdvance). The nine inherited placements keep only the
// horizontal part of their anchor and always advance: placeBottomRight
// goes right-aligned into the next row. The rectangle forms
// (nextTopLeftRect and the others) hand out the same rectangles for a size.
//
// An element of at most 1 x 1 pixels first takes its preferred size for the
// inner rectangle below the running top. Nothing checks that a row still
// fits: rows go on below the rectangle's bottom. Nothing here throws.
// Threads: the main thread only.
#pragma once

#include "UIOrganizer.h"

#include <glm/vec2.hpp>

class UIVerticalLister : public UIOrganizer
{
public:
    // All four margins are the gap, all four paddings the padding.
    UIVerticalLister(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding);
    UIVerticalLister(const Rect& rect, int gap, int padding);

    // Left, top left and bottom left to placeTopLeft; right, top right and
    // bottom right to placeTopRight; top, bottom and centre to the middle
    // of the row; each through the virtual operation it names, with advance.
    UIElement* placeLeft(UIElement* element) override;
    UIElement* placeRight(UIElement* element) override;
    UIElement* placeTop(UIElement* element) override;
    UIElement* placeBottom(UIElement* element) override;
    UIElement* placeCenter(UIElement* element) override;
    UIElement* placeTopLeft(UIElement* element) override;
    UIElement* placeTopRight(UIElement* element) override;
    UIElement* placeBottomLeft(UIElement* element) override;
    UIElement* placeBottomRight(UIElement* element) override;

    virtual UIElement* placeCenteredInRow(UIElement* element, bool advance);
    virtual UIElement* placeLeftInRow(UIElement* element, bool advance);
    virtual UIElement* placeRightInRow(UIElement* element, bool advance);

    UIElement* placeTopCenter(UIElement* element, bool advance) { return placeCenteredInRow(element, advance); }
    UIElement* placeTopLeftAndAdvance(UIElement* element, bool advance) { return placeLeftInRow(element, advance); }
    UIElement* placeTopRightAndAdvance(UIElement* element, bool advance) { return placeRightInRow(element, advance); }

    // Where an element of the size would go, advancing by size.y and the gap when asked.
    Rect nextTopLeftRect(const glm::vec2& size, bool advance);
    Rect nextTopRightRect(const glm::vec2& size, bool advance);
    Rect nextTopCenterRect(const glm::vec2& size, bool advance);
    // The full inner width, height high; always advances by height and the gap.
    Rect nextRow(float height);

private:
    UIElement* placeInRow(UIElement* element, Anchor anchor, bool advance);
    Rect nextRect(Anchor anchor, const glm::vec2& size, bool advance);
    void advanceBy(float height);
};
