/*
 * Connects a quick menu button to the pause menu. The constructor writes the tooltip, and a click
 * goes from the session to its client and on to the client's current state to find the menu; a
 * missing link on that way ends the click without effect.
 */
#include "OpenPauseMenuButton.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Menus/PauseMenu.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/States/ClientSessionState.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/UITooltipLine.h"

#include <string>
#include <vector>

namespace
{

UITooltipLine pauseMenuRun(const std::string& text)
{
    UITooltipLine run;
    run.text = text;
    return run;
}

} // namespace

OpenPauseMenuButton::OpenPauseMenuButton(Session* session, int slot)
    : QuickMenuButton(slot, "data/textures/icons/gears.png"), session(session)
{
    // The key name is fixed here, so a binding changed later does not alter this button's tooltip.
    setTooltip(std::vector<UITooltipLine>{pauseMenuRun("Game Menu "), pauseMenuRun("("),
                                          pauseMenuRun(GameInput::instance().getKeyName(GameInput::PauseGame)),
                                          pauseMenuRun(")")});
}

void OpenPauseMenuButton::onPressed()
{
    Client* client = session != nullptr ? session->getClient() : nullptr;
    // The cast gives null for another kind of state and for no state at all, so one check below
    // covers both.
    auto* sessionState = client != nullptr ? dynamic_cast<ClientSessionState*>(client->getState()) : nullptr;
    if (sessionState == nullptr || sessionState->getPauseMenu() == nullptr)
        return;
    sessionState->getPauseMenu()->show();
    // The menu takes the releases of whatever is held now, as when the pause
    // key opens it.
    GameInput::instance().forgetHeldInputs();
}
