/*
 * Passes presses of three main menu buttons on to the menu or the client, through plain pointers
 * that must stay valid as long as the buttons can be pressed.
 */
#include "MainMenuButtons.h"

#include "MainMenu.h"
#include "SettingsWindow.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/States/ClientMainMenuState.h"

SettingsButton::SettingsButton(Client* client, MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper)
    : UITooltipButton(mainMenu, "Settings", "Edit the game's settings", lower, upper), client(client),
      mainMenu(mainMenu)
{
}

void SettingsButton::onPressed()
{
    // The order matters: hideSettingsWindows hides the hub too, so calling it second would close
    // the hub just shown.
    mainMenu->hideSettingsWindows();
    mainMenu->getSettingsWindow()->show();
}

CreditsButton::CreditsButton(Client* client, MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper)
    : UITooltipButton(mainMenu, "Credits", "Show the credits", lower, upper), client(client), mainMenu(mainMenu)
{
}

void CreditsButton::onPressed()
{
    // The cast yields null for another state or for none at all, and the press then does nothing.
    if (auto* state = dynamic_cast<ClientMainMenuState*>(client->getState()))
        state->showCredits();
}

ExitButton::ExitButton(Client* client, MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper)
    : UITooltipButton(mainMenu, "Exit Game", "Exit the game", lower, upper), client(client)
{
}

void ExitButton::onPressed()
{
    client->requestExit();
}
