/*
 * Writes typed text to a stream and passes the event to onText, returning its answer.
 */
#include "TextInputEvent.h"

#include "IInputEventReceiver.h"

#include <ostream>

std::ostream& TextInputEvent::toString(std::ostream& stream) const
{
    return stream << "TextInput: " << text;
}

bool TextInputEvent::dispatchTo(IInputEventReceiver& receiver)
{
    return receiver.onText(*this);
}
