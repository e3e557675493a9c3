/*
 * Forwards to the shared multi-splitter with the column axis fixed; the corner form first packs
 * its two points into a Rect.
 */
#include "UIVerticalMultiSplitter.h"

UIVerticalMultiSplitter::UIVerticalMultiSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding,
                                                 int splits)
    : UIVerticalMultiSplitter(boundsRect(lower, upper), gap, padding, splits)
{
}

UIVerticalMultiSplitter::UIVerticalMultiSplitter(const Rect& rect, int gap, int padding, int splits)
    : UIMultiSplitter(rect, gap, padding, splits, Axis::Columns)
{
}
