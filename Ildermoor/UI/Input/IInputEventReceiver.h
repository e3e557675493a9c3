// Whatever takes input events: UI elements, client states, the session, the
// game-action layer. receive is the entry point; the event calls back the
// handler of its own kind. Every handler returns true when it consumed the
// event.
//
// Receivers are never deleted through this interface, so it has no virtual
// destructor. Threads: the main thread only.
#pragma once

class InputEvent;
class KeyboardInputEvent;
class MouseInputEvent;
class TextInputEvent;

class IInputEventReceiver
{
public:
    // The event's dispatchTo with this receiver; an implementation may filter
    // or route first.
    virtual bool receive(InputEvent& event);
    virtual bool onKeyboard(KeyboardInputEvent& event) = 0;
    virtual bool onMouse(MouseInputEvent& event) = 0;
    virtual bool onText(TextInputEvent& event) = 0;

protected:
    ~IInputEventReceiver() = default;
};
