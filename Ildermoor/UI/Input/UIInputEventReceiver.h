// The side of a receiver that can take items dropped on it. A receiver that
// implements it beside IInputEventReceiver gets drag-and-drop events; others
// answer them with false. Threads: the main thread only.
#pragma once

class DragAndDropEvent;

class UIInputEventReceiver
{
public:
    virtual bool onDragAndDrop(DragAndDropEvent& event) = 0;

protected:
    ~UIInputEventReceiver() = default;
};
