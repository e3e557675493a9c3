// An organizer cut into a left and a right part at a ratio of its inner
// width, with a gap between the two; the margins shrink each part.
//
// The ratio setters work out the ratio from a pixel width: (gap / 2 + px)
// over the whole rectangle's width (not the inner one), the sum in double
// precision rounded to float before the division. The square forms take the
// rectangle's height as px. Units: pixels as floats, single precision;
// padding, gap and margins ints. Nothing here throws. Threads: the main
// thread only.
#pragma once

#include "UIOrganizer.h"

#include <glm/vec2.hpp>

class UIVerticalSplitter : public UIOrganizer
{
public:
    // All paddings the padding, margins 0; ratio is the left part's share.
    UIVerticalSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding, float ratio);
    UIVerticalSplitter(const Rect& rect, int gap, int padding, float ratio);

    Rect left() const;
    Rect right() const;

    void setLeftWidth(int pixels);
    void setRightWidth(int pixels);
    void makeLeftSquare();
    void makeRightSquare();

    int gap;
    float ratio;

private:
    float shareOf(double pixels) const;
};
