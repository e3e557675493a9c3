// Finding the cell under the mouse in a selection grid, against a plain loop
// over the same cells' rectangles, for UIBench.cpp. The grid has the size of
// the building inventory's lists: 14 columns, 700 cells (50 rows) in a
// 705 x 400 pixel grid, so that about seven rows show; nothing is scrolled.
//
// gridCellAt: UISelection::cellAt at each of 64 mouse positions spread over
// the grid (cells, gaps between them, rows below the visible ones): a scan
// of the keys in key order, each cell's clipped rectangle computed, the
// first that holds the position strictly.
// rectangleLoop: the baseline, the same 64 searches over the 700 clipped
// rectangles computed once beforehand, in the same order, in one vector.
// The program prints the first's time as a multiple of the second's, meant
// to be at most 2.
#pragma once

#include "Ildermoor/UI/UISelection.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace selectionGridBench
{

constexpr int columns = 14;
constexpr int cellCount = 700;
constexpr int probeCount = 64;

struct CellRectangle
{
    glm::vec2 lower;
    glm::vec2 upper;
    glm::ivec2 cell;
};

inline std::unique_ptr<UISelection> grid;
inline std::vector<CellRectangle> rectangles;
inline std::vector<glm::vec2> probes;

inline void makeGrid()
{
    grid = std::make_unique<UISelection>(glm::vec2(100.0f, 100.0f), glm::vec2(805.0f, 500.0f), columns);
    for (int i = 0; i < cellCount; ++i)
        grid->insertItem(new UISelection::PlaceholderItem(), UISelection::noCell);
    for (const auto& [cell, item] : grid->getCells())
    {
        CellRectangle rectangle;
        rectangle.cell = cell;
        grid->getCellRect(cell.x, cell.y, rectangle.lower, rectangle.upper);
        rectangles.push_back(rectangle);
    }
    // An 8 x 8 lattice over the grid, off the cells' own raster so that
    // some probes fall between cells.
    for (int i = 0; i < probeCount; ++i)
        probes.push_back(glm::vec2(103.0f + float(i % 8) * 87.3f, 103.0f + float(i / 8) * 49.7f));
}

inline glm::ivec2 rectangleAt(const glm::vec2& position)
{
    for (const CellRectangle& rectangle : rectangles)
        if (rectangle.lower.x < position.x && position.x < rectangle.upper.x && rectangle.lower.y < position.y &&
            position.y < rectangle.upper.y)
            return rectangle.cell;
    return UISelection::noCell;
}

inline void gridCellAt(benchmark::State& state)
{
    for (auto _ : state)
        for (const glm::vec2& probe : probes)
            benchmark::DoNotOptimize(grid->cellAt(probe));
    state.SetItemsProcessed(int64_t(state.iterations()) * probeCount);
}
BENCHMARK(gridCellAt)->Unit(benchmark::kMicrosecond);

inline void rectangleLoop(benchmark::State& state)
{
    for (auto _ : state)
        for (const glm::vec2& probe : probes)
            benchmark::DoNotOptimize(rectangleAt(probe));
    state.SetItemsProcessed(int64_t(state.iterations()) * probeCount);
}
BENCHMARK(rectangleLoop)->Unit(benchmark::kMicrosecond);

} // namespace selectionGridBench
