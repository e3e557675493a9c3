// An item dragged out of a selection grid and let go: the grid it came from
// (not owned), the item's cell there and the mouse position of the drop
// (window pixels, as the source last saw it). Only receivers with the
// UIInputEventReceiver side can take it; it writes no text.
// Threads: the main thread only.
#pragma once

#include "InputEvent.h"

class UISelection;

class DragAndDropEvent : public InputEvent
{
public:
    DragAndDropEvent(UISelection* source, int sourceCellX, int sourceCellY, float x, float y)
        : source(source), sourceCellX(sourceCellX), sourceCellY(sourceCellY), x(x), y(y)
    {
    }

    std::ostream& toString(std::ostream& stream) const override { return stream; }
    // The receiver's onDragAndDrop when it has that side, else false.
    bool dispatchTo(IInputEventReceiver& receiver) override;

    UISelection* source;
    int sourceCellX;
    int sourceCellY;
    float x;
    float y;
};
