// Orders the cells of one selection grid, as a rule by handing the grid a
// new arrangement of its items (UISelection::setItems). The grid runs it
// after every insertion; the windows that use grids derive their sorters
// from it. Not owned by the grid. Threads: the main thread only.
#pragma once

class UISelection;

class UISelectionSorter
{
public:
    virtual ~UISelectionSorter() = default;
    virtual void sort() = 0;

    // Set by UISelection::setSorter.
    UISelection* selection = nullptr;
};
