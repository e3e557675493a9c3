#include "DragAndDropEvent.h"

#include "IInputEventReceiver.h"
#include "UIInputEventReceiver.h"

bool DragAndDropEvent::dispatchTo(IInputEventReceiver& receiver)
{
    auto* dropTarget = dynamic_cast<UIInputEventReceiver*>(&receiver);
    return dropTarget != nullptr && dropTarget->onDragAndDrop(*this);
}
