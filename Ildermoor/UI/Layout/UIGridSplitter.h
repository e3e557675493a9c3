// An organizer cut into a grid of equal cells, columns x rows, with a gap
// between neighbours on both axes (UIEqualParts along its inner rectangle).
// Cells are numbered row by row; the grid applies no margins.
//
// Callers keep columns >= 1, rows >= 1 and indices within the grid (others
// are not checked). Units: pixels as floats; padding and gap ints. Nothing
// here throws. Threads: the main thread only.
#pragma once

#include "UIOrganizer.h"

#include <glm/vec2.hpp>

class UIGridSplitter : public UIOrganizer
{
public:
    // All paddings the padding, margins 0.
    UIGridSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding, int columns, int rows);
    UIGridSplitter(const Rect& rect, int gap, int padding, int columns, int rows);

    // The cell in row index / columns, column index % columns.
    Rect partition(int index) const;

    int gap;
    int columns;
    int rows;
};
