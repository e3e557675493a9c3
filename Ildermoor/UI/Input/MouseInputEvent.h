// A mouse button going down or up, or the motion and wheel of one frame.
//
// button: SDL button number (1 left, 2 middle, 3 right, higher for further
// buttons), -1 for motion. state: 1 down, 0 up, -1 motion. x, y: the mouse
// position (window pixels); dx, dy: relative motion (pixels); wheel: vertical
// wheel steps. Texts: "MouseDown: Left Mouse", "MouseUp: Mouse 5",
// "MouseMove: by (dx, dy, wheel)". Threads: the main thread only.
#pragma once

#include "InputEvent.h"

#include <string>

class MouseInputEvent : public InputEvent
{
public:
    MouseInputEvent(int button, int state, float x, float y, float dx = 0.0f, float dy = 0.0f, float wheel = 0.0f)
        : button(button), state(state), x(x), y(y), dx(dx), dy(dy), wheel(wheel)
    {
    }

    std::ostream& toString(std::ostream& stream) const override;
    bool dispatchTo(IInputEventReceiver& receiver) override;
    // A button and a state that are both not -1.
    bool isButtonEvent() const override;
    bool isMotionEvent() const override { return !isButtonEvent(); }

    // "Left Mouse", "Middle Mouse", "Right Mouse" for 1 to 3, empty for -1,
    // else "Mouse " and the number.
    static std::string buttonName(int button);

    int button;
    int state;
    float x;
    float y;
    float dx;
    float dy;
    float wheel;
};
