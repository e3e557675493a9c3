/*
 * Cuts the inner rectangle into columns at fixed offsets, working each column out afresh from the
 * current rectangle, paddings, gap and positions.
 */
#include "UIArbitraryVerticalSplitter.h"

#include <cstddef>
#include <stdexcept>

UIArbitraryVerticalSplitter::UIArbitraryVerticalSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap,
                                                         int padding, const std::vector<float>& positions)
    : UIArbitraryVerticalSplitter(boundsRect(lower, upper), gap, padding, positions)
{
}

UIArbitraryVerticalSplitter::UIArbitraryVerticalSplitter(const Rect& rect, int gap, int padding,
                                                         const std::vector<float>& positions)
    : UIOrganizer(rect), gap(gap), positions(positions)
{
    setPadding(padding, padding, padding, padding);
}

Rect UIArbitraryVerticalSplitter::partition(unsigned index) const
{
    const size_t cuts = positions.size();
    // An index equal to the number of cuts is valid: it is the last column, which keeps the inner
    // right edge.
    if (index > cuts)
        throw std::out_of_range("");
    const Rect inner = getInnerRect();
    const float left = inner.lower.x;
    const float half = float(gap / 2);
    // With left 10, positions 100 and 200 and gap 10, column 1 runs from 115 to 205. A gap of 5
    // gives a half of 2, so columns then lie 4 apart.
    const float from = index == 0 ? left : left + positions[index - 1] + half;
    float to = inner.upper.x;
    if (index == 0 && cuts > 0)
        to = left + (positions[0] - half);
    else if (index < cuts)
        to = left + positions[index] - half;
    return boundsRect(glm::vec2(from, inner.lower.y), glm::vec2(to, inner.upper.y));
}
