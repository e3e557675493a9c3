/*
 * Writes a mouse event out as text and hands the event to the receiver's mouse handler, whose
 * answer goes back to the caller.
 */
#include "MouseInputEvent.h"

#include "IInputEventReceiver.h"
#include "Utilities/ValueText.h"

#include <glm/vec3.hpp>
#include <ostream>

std::ostream& MouseInputEvent::toString(std::ostream& stream) const
{
    stream << "Mouse";
    if (state == -1)
        stream << "Move: by " << glm::vec3(dx, dy, wheel);
    else if (state == 0)
        stream << "Up: " << buttonName(button);
    else if (state == 1)
        stream << "Down: " << buttonName(button);
    return stream;
}

bool MouseInputEvent::dispatchTo(IInputEventReceiver& receiver)
{
    return receiver.onMouse(*this);
}

bool MouseInputEvent::isButtonEvent() const
{
    // Button 1 with state -1 gives false and so counts as motion, because isMotionEvent is the
    // negation of this. toString goes by state alone.
    return button != -1 && state != -1;
}

std::string MouseInputEvent::buttonName(int button)
{
    switch (button)
    {
    case -1:
        return "";
    case 1:
        return "Left Mouse";
    case 2:
        return "Middle Mouse";
    case 3:
        return "Right Mouse";
    default:
        return "Mouse " + std::to_string(button);
    }
}
