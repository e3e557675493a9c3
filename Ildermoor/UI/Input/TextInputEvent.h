// Text typed in one go (one SDL text-input event), UTF-8. Typing also gives
// key events; text fields read this one. Its text: "TextInput: " and the
// text. Threads: the main thread only.
#pragma once

#include "InputEvent.h"

#include <string>
#include <utility>

class TextInputEvent : public InputEvent
{
public:
    explicit TextInputEvent(std::string text) : text(std::move(text)) {}

    std::ostream& toString(std::ostream& stream) const override;
    bool dispatchTo(IInputEventReceiver& receiver) override;

    std::string text;
};
