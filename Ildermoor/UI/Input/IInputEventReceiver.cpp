/*
 * Lets the event choose the handler and passes on its result.
 */
#include "IInputEventReceiver.h"

#include "InputEvent.h"

bool IInputEventReceiver::receive(InputEvent& event)
{
    return event.dispatchTo(*this);
}
