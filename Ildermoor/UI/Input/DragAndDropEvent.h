// An item dragged out of a selection grid and let go: the grid it came from,
// the item's cell there and the mouse position of the drop (window pixels,
// as the source last saw it). Only receivers with the UIInputEventReceiver
// side can take it; it writes no text.
//
// The event may wait in the input queue while its source grid is deleted:
// it reaches the grid through the grid's handle, so getSource is null from
// then on, and the event then hands nothing back after delivery.
// Threads: the main thread only.
#pragma once

#include "InputEvent.h"

#include <memory>

class UISelection;

class DragAndDropEvent : public InputEvent
{
public:
    // The source may be null (no grid).
    DragAndDropEvent(UISelection* source, int sourceCellX, int sourceCellY, float x, float y);

    std::ostream& toString(std::ostream& stream) const override { return stream; }
    // The receiver's onDragAndDrop when it has that side, else false.
    bool dispatchTo(IInputEventReceiver& receiver) override;
    // Not handled: the source grid, while it lives, takes the item back.
    void afterDispatch(bool handled) override;

    // The source grid while it lives, else null.
    UISelection* getSource() const;

    int sourceCellX;
    int sourceCellY;
    float x;
    float y;

private:
    std::shared_ptr<UISelection* const> source;
};
