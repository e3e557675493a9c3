/*
 * Offers one input event to its receivers in turn, with the pause menu's hidden flag read first.
 */
#include "SessionInputRouting.h"

#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/IInputEventReceiver.h"
#include "Ildermoor/UI/Input/InputEvent.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/UIElement.h"

// A key counts as released for any state but 1, a mouse button only for 0.
bool isInputRelease(const InputEvent& event)
{
    if (const auto* key = dynamic_cast<const KeyboardInputEvent*>(&event))
        return key->state != 1;
    if (const auto* mouse = dynamic_cast<const MouseInputEvent*>(&event))
        return mouse->isButtonEvent() && mouse->state == 0;
    return false;
}

bool routeSessionInput(InputEvent& event, UIElement& pauseMenu, IInputEventReceiver& session, GameInput& gameInput)
{
    if (!pauseMenu.hidden)
        return pauseMenu.receive(event);
    const bool handled = session.receive(event);
    // Without the release clause, an action whose press got through would stay held when the
    // session handles its release.
    if (!handled || isInputRelease(event))
        gameInput.receive(event);
    // Asked after delivery, so a pause press carried by this very event already counts.
    if (gameInput.isPressed(GameInput::Action::PauseGame))
    {
        pauseMenu.show();
        // The menu takes the releases of whatever is held now.
        gameInput.forgetHeldInputs();
    }
    return handled;
}
