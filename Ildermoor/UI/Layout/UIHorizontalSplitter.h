// An organizer cut into a top and a bottom part at a ratio of its inner
// height, with a gap between the two; the margins shrink each part.
//
// The ratio setters work out the ratio from a pixel height: (gap / 2 + px)
// over the whole rectangle's height (not the inner one, so with padding the
// part comes out slightly different from px), the sum in double precision
// rounded to float before the division. The square forms take the
// rectangle's width as px. Units: pixels as floats, single precision;
// padding, gap and margins ints. Nothing here throws. Threads: the main
// thread only.
#pragma once

#include "UIOrganizer.h"

#include <glm/vec2.hpp>

class UIHorizontalSplitter : public UIOrganizer
{
public:
    // All paddings the padding, margins 0; ratio is the top part's share.
    UIHorizontalSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding, float ratio);
    UIHorizontalSplitter(const Rect& rect, int gap, int padding, float ratio);

    Rect top() const;
    Rect bottom() const;

    void setTopHeight(int pixels);
    void setBottomHeight(int pixels);
    void makeTopSquare();
    void makeBottomSquare();

    int gap;
    float ratio;

private:
    float shareOf(double pixels) const;
};
