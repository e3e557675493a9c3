/*
 * Finds a grid cell by splitting its index into a column and a row, and cutting each axis of the
 * inner rectangle on its own.
 */
#include "UIGridSplitter.h"

#include "UIEqualParts.h"

UIGridSplitter::UIGridSplitter(const glm::vec2& lower, const glm::vec2& upper, int gap, int padding, int columns,
                               int rows)
    : UIGridSplitter(boundsRect(lower, upper), gap, padding, columns, rows)
{
}

UIGridSplitter::UIGridSplitter(const Rect& rect, int gap, int padding, int columns, int rows)
    : UIOrganizer(rect), gap(gap), columns(columns), rows(rows)
{
    setPadding(padding, padding, padding, padding);
}

Rect UIGridSplitter::partition(int index) const
{
    const Rect inner = getInnerRect();
    // With 3 columns, index 4 is column 1 of row 1. Each span holds a start in x and an end in y,
    // hence the regrouping into corners below.
    const glm::vec2 across = UIEqualParts(inner.lower.x, inner.upper.x, columns, gap).span(index % columns);
    const glm::vec2 down = UIEqualParts(inner.lower.y, inner.upper.y, rows, gap).span(index / columns);
    return boundsRect(glm::vec2(across.x, down.x), glm::vec2(across.y, down.y));
}
