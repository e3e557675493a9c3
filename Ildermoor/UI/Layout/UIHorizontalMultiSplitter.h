// An organizer cut into splits + 1 equal rows (UIMultiSplitter).
// Threads: the main thread only.
#pragma once

#include "UIMultiSplitter.h"

#include <glm/vec2.hpp>

class UIHorizontalMultiSplitter : public UIMultiSplitter
{
public:
    // All paddings the padding, margins 0.
    UIHorizontalMultiSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding, int splits);
    UIHorizontalMultiSplitter(const Rect& rect, int gap, int padding, int splits);
};
