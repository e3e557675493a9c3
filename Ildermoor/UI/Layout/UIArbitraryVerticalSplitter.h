// An organizer cut into columns at given positions (measured from the inner
// rectangle's left edge), with a gap centred on each cut: half the gap (in
// integer division) on either side. Each column spans the inner height; the
// splitter applies no margins.
//
// Errors: a column index beyond the last (positions.size()) throws
// std::out_of_range with an empty message. Units: pixels as floats; padding
// and gap ints. Threads: the main thread only.
#pragma once

#include "UIOrganizer.h"

#include <glm/vec2.hpp>
#include <vector>

class UIArbitraryVerticalSplitter : public UIOrganizer
{
public:
    // All paddings the padding, margins 0; positions in ascending order.
    UIArbitraryVerticalSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding,
                                const std::vector<float>& positions);
    UIArbitraryVerticalSplitter(const Rect& rect, int gap, int padding, const std::vector<float>& positions);

    // Column 0 to positions.size(); with no positions column 0 is the inner rectangle.
    Rect partition(unsigned index) const;

    int gap;
    std::vector<float> positions;
};
