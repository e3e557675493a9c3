/*
 * Carries a drop to a receiver and, if nobody takes it, back to its grid.
 */
#include "DragAndDropEvent.h"

#include "IInputEventReceiver.h"
#include "Ildermoor/UI/UISelection.h"
#include "UIInputEventReceiver.h"

DragAndDropEvent::DragAndDropEvent(UISelection* source, int sourceCellX, int sourceCellY, float x, float y)
    : sourceCellX(sourceCellX), sourceCellY(sourceCellY), x(x), y(y),
      source(source != nullptr ? source->getHandle() : nullptr)
{
}

bool DragAndDropEvent::dispatchTo(IInputEventReceiver& receiver)
{
    // Casts across to another interface of the same object; a receiver without it simply declines.
    auto* dropTarget = dynamic_cast<UIInputEventReceiver*>(&receiver);
    return dropTarget != nullptr && dropTarget->onDragAndDrop(*this);
}

void DragAndDropEvent::afterDispatch(bool handled)
{
    // Looked up only now, since the grid may have gone during delivery.
    UISelection* grid = getSource();
    if (!handled && grid != nullptr)
        grid->returnDraggedItem(*this);
}

UISelection* DragAndDropEvent::getSource() const
{
    // Either level can be null: the handle for an event made without a grid, or the pointer it
    // holds.
    return source != nullptr ? *source : nullptr;
}
