// An organizer cut into splits + 1 equal columns (UIMultiSplitter).
// Threads: the main thread only.
#pragma once

#include "UIMultiSplitter.h"

#include <glm/vec2.hpp>

class UIVerticalMultiSplitter : public UIMultiSplitter
{
public:
    // All paddings the padding, margins 0.
    UIVerticalMultiSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding, int splits);
    UIVerticalMultiSplitter(const Rect& rect, int gap, int padding, int splits);
};
