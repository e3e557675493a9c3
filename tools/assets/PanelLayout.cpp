/*
 * Walks the grid in row order and grows a random rectangle from each cell that is still free,
 * which leaves no cell uncovered. Each panel is written at once into two per-pixel tables, so the
 * lookups only wrap their coordinates and read.
 */
#include "PanelLayout.h"

#include "Wrap.h"

#include "Utilities/Random.h"

#include <algorithm>
#include <stdexcept>

PanelLayout::PanelLayout(int size, int cells, int maxSpan, Random& random)
    : size(size), owner(size_t(size) * size_t(size), -1), distance(size_t(size) * size_t(size), 0)
{
    // Testing cells first keeps the remainder from dividing by zero. A size of 256 passes with 8
    // cells and throws with 10.
    if (cells <= 0 || size % cells != 0)
        throw std::invalid_argument("the panel grid must divide the texture size");
    const int cell = size / cells;
    std::vector<bool> taken(size_t(cells) * size_t(cells), false);
    // The bounds come before the index: a cx equal to cells would otherwise read the first cell of
    // the next row.
    auto isFree = [&](int cx, int cy) { return cx < cells && cy < cells && !taken[size_t(cy * cells + cx)]; };

    for (int cy = 0; cy < cells; ++cy)
        for (int cx = 0; cx < cells; ++cx)
        {
            if (!isFree(cx, cy))
                continue;
            // Both spans are drawn before either shrinks, so the number of draws does not depend
            // on the room left.
            int spanX = random.getInt(1, maxSpan);
            int spanY = random.getInt(1, maxSpan);
            // Shrink to the free cells to the right, then to the rows below them.
            int freeX = 1;
            while (freeX < spanX && isFree(cx + freeX, cy))
                ++freeX;
            spanX = freeX;
            int freeY = 1;
            while (freeY < spanY)
            {
                // One taken cell rules out the whole row, since the panel must stay a rectangle.
                bool rowFree = true;
                for (int dx = 0; dx < spanX; ++dx)
                    rowFree = rowFree && isFree(cx + dx, cy + freeY);
                if (!rowFree)
                    break;
                ++freeY;
            }
            spanY = freeY;
            for (int dy = 0; dy < spanY; ++dy)
                for (int dx = 0; dx < spanX; ++dx)
                    taken[size_t((cy + dy) * cells + cx + dx)] = true;
            const Panel panel{cx * cell, cy * cell, spanX * cell, spanY * cell};
            all.push_back(panel);
            fill(panel, int(all.size()) - 1);
        }
}

void PanelLayout::fill(const Panel& panel, int index)
{
    for (int y = panel.y; y < panel.y + panel.height; ++y)
        for (int x = panel.x; x < panel.x + panel.width; ++x)
        {
            const size_t at = size_t(y) * size_t(size) + size_t(x);
            owner[at] = index;
            // With panel.x = 8 and a width of 8, x = 10 is 2 from the left rim and 8 + 8 - 1 - 10
            // = 5 from the right.
            distance[at] =
                std::min({x - panel.x, panel.x + panel.width - 1 - x, y - panel.y, panel.y + panel.height - 1 - y});
        }
}

int PanelLayout::panelAt(int x, int y) const
{
    return owner[size_t(wrapIndex(y, size)) * size_t(size) + size_t(wrapIndex(x, size))];
}

int PanelLayout::edgeDistance(int x, int y) const
{
    return distance[size_t(wrapIndex(y, size)) * size_t(size) + size_t(wrapIndex(x, size))];
}
