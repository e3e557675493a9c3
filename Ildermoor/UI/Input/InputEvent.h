// An input event of the client: a key, a mouse button or motion, typed text
// or a dropped item. Events are made with std::make_shared and live until the
// last holder lets go; each reaches its receiver by double dispatch: the
// receiver's receive asks the event to call the receiver's handler of the
// event's own kind.
//
// Positions are window pixels, origin at the top left, y downward. Nothing
// here throws. Threads: the main thread only.
#pragma once

#include <iosfwd>

class IInputEventReceiver;

class InputEvent
{
public:
    virtual ~InputEvent() = default;

    // A one-line description for diagnostics; returns the stream.
    virtual std::ostream& toString(std::ostream& stream) const = 0;
    // Calls the receiver's handler for this kind of event and returns its result.
    virtual bool dispatchTo(IInputEventReceiver& receiver) = 0;
    // Called once after delivery with its result (true: someone handled it).
    virtual void afterDispatch(bool handled);
    virtual bool isButtonEvent() const { return false; }
    virtual bool isMotionEvent() const { return false; }
};
