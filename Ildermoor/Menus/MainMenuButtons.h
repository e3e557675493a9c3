// The main window's buttons with actions of their own: "Settings" opens the
// settings hub (every settings window hidden first), "Credits" asks the main
// menu state for the credits, "Exit Game" ends the game.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UITooltipButton.h"

#include <glm/vec2.hpp>

class Client;
class MainMenu;

class SettingsButton final : public UITooltipButton
{
public:
    // Neither client nor menu is owned.
    SettingsButton(Client* client, MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper);
    void onPressed() override;

private:
    Client* client;
    MainMenu* mainMenu;
};

class CreditsButton final : public UITooltipButton
{
public:
    CreditsButton(Client* client, MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper);
    // Only while the main menu state is the client's current state.
    void onPressed() override;

private:
    Client* client;
    MainMenu* mainMenu;
};

class ExitButton final : public UITooltipButton
{
public:
    ExitButton(Client* client, MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper);
    // Client::requestExit.
    void onPressed() override;

private:
    Client* client;
};
