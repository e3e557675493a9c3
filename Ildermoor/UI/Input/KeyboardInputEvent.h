// A key going down or up. The key is an SDL key code; state 1 is down and
// anything else up. Every auto-repeated key-down is an event of its own.
// Its text: "KeyDown: 97A" or "KeyUp: 97A" (the code, then at once the key's
// name). Threads: the main thread only.
#pragma once

#include "InputEvent.h"

#include <string>

class KeyboardInputEvent : public InputEvent
{
public:
    KeyboardInputEvent(int key, int state) : key(key), state(state) {}

    std::ostream& toString(std::ostream& stream) const override;
    bool dispatchTo(IInputEventReceiver& receiver) override;

    // SDL's name of the key, "<unknown>" when SDL has none, empty for -1 (no key).
    static std::string keyName(int key);

    int key;
    int state;
};
