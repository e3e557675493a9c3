/*
 * Describes a key event as text and hands it to the receiver's keyboard handler.
 */
#include "KeyboardInputEvent.h"

#include "IInputEventReceiver.h"

#include <SDL2/SDL_keyboard.h>
#include <ostream>

std::ostream& KeyboardInputEvent::toString(std::ostream& stream) const
{
    return stream << "Key" << (state == 1 ? "Down" : "Up") << ": " << key << keyName(key);
}

bool KeyboardInputEvent::dispatchTo(IInputEventReceiver& receiver)
{
    return receiver.onKeyboard(*this);
}

std::string KeyboardInputEvent::keyName(int key)
{
    if (key == -1)
        return "";
    // SDL returns an empty string, not null, for a key without a name.
    const std::string name = SDL_GetKeyName(SDL_Keycode(key));
    return name.empty() ? "<unknown>" : name;
}
