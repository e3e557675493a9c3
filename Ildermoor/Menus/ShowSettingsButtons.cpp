/*
 * Swaps the settings hub for one settings window on a press. The base class holds that sequence,
 * and the subclasses only supply a caption, a hint and the window to show. They ask the main menu
 * for the window on each press and keep no pointer to it, so the buttons can be built before the
 * windows exist.
 */
#include "ShowSettingsButtons.h"

#include "ControlSettingsWindow.h"
#include "GameSettingsWindow.h"
#include "GraphicsSettingsWindow.h"
#include "MainMenu.h"
#include "SettingsWindow.h"
#include "SoundSettingsWindow.h"

ShowSettingsButton::ShowSettingsButton(MainMenu* mainMenu, const std::string& caption, const std::string& hint,
                                       const glm::vec2& lower, const glm::vec2& upper)
    : UITooltipButton(mainMenu, caption, hint, lower, upper), mainMenu(mainMenu)
{
}

void ShowSettingsButton::onPressed()
{
    // Neither result is checked for null: the hub and the chosen window must both exist by the
    // first press.
    mainMenu->getSettingsWindow()->hide();
    shownWindow()->show();
}

ShowGameSettingsButton::ShowGameSettingsButton(MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper)
    : ShowSettingsButton(mainMenu, "Game", "Show Game Settings", lower, upper)
{
}

UIWindow* ShowGameSettingsButton::shownWindow() const
{
    return mainMenu->getGameSettingsWindow();
}

// The caption and hint say "Video", but the window behind them is the one the code calls graphics.
ShowGraphicsSettingsButton::ShowGraphicsSettingsButton(MainMenu* mainMenu, const glm::vec2& lower,
                                                       const glm::vec2& upper)
    : ShowSettingsButton(mainMenu, "Video", "Show Video Settings", lower, upper)
{
}

UIWindow* ShowGraphicsSettingsButton::shownWindow() const
{
    return mainMenu->getGraphicsSettingsWindow();
}

ShowSoundSettingsButton::ShowSoundSettingsButton(MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper)
    : ShowSettingsButton(mainMenu, "Sound", "Show Sound Settings", lower, upper)
{
}

UIWindow* ShowSoundSettingsButton::shownWindow() const
{
    return mainMenu->getSoundSettingsWindow();
}

ShowControlSettingsButton::ShowControlSettingsButton(MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper)
    : ShowSettingsButton(mainMenu, "Controls", "Show Control Settings", lower, upper)
{
}

UIWindow* ShowControlSettingsButton::shownWindow() const
{
    return mainMenu->getControlSettingsWindow();
}
