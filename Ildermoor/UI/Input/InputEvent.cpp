/*
 * Does nothing with the result unless a derived event overrides it.
 */
#include "InputEvent.h"

void InputEvent::afterDispatch(bool)
{
}
