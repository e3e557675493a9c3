/*
 * Both constructors end in UIMultiSplitter with the axis fixed to rows, so the base class cuts the
 * inner height and does all further work.
 */
#include "UIHorizontalMultiSplitter.h"

UIHorizontalMultiSplitter::UIHorizontalMultiSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap,
                                                     int padding, int splits)
    : UIHorizontalMultiSplitter(boundsRect(lower, upper), gap, padding, splits)
{
}

UIHorizontalMultiSplitter::UIHorizontalMultiSplitter(const Rect& rect, int gap, int padding, int splits)
    : UIMultiSplitter(rect, gap, padding, splits, Axis::Rows)
{
}
