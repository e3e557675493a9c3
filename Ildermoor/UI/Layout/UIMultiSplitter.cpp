/*
 * Serves row and column splitters with one set of methods: the axis chosen at construction decides
 * which side of the inner rectangle is cut, and the other side is passed through whole.
 */
#include "UIMultiSplitter.h"

#include "UIEqualParts.h"

UIMultiSplitter::UIMultiSplitter(const Rect& rect, int gap, int padding, int splits, Axis axis)
    : UIOrganizer(rect), gap(gap), splits(splits), axis(axis)
{
    setPadding(padding, padding, padding, padding);
}

UIEqualParts UIMultiSplitter::parts() const
{
    // Built anew for each call, so changes to the rectangle, paddings, gap or splits take effect
    // at once. Zero splits give one part.
    const Rect inner = getInnerRect();
    return axis == Axis::Rows ? UIEqualParts(inner.lower.y, inner.upper.y, splits + 1, gap)
                              : UIEqualParts(inner.lower.x, inner.upper.x, splits + 1, gap);
}

Rect UIMultiSplitter::partition(int index) const
{
    const Rect inner = getInnerRect();
    const glm::vec2 span = parts().span(index);
    if (axis == Axis::Rows)
        return applyMargins(boundsRect(glm::vec2(inner.lower.x, span.x), glm::vec2(inner.upper.x, span.y)));
    return applyMargins(boundsRect(glm::vec2(span.x, inner.lower.y), glm::vec2(span.y, inner.upper.y)));
}

float UIMultiSplitter::splitPosition(int index) const
{
    // Margins play no part here, and the inner rectangle's start must be added to get a window
    // position.
    return parts().splitPosition(index);
}
