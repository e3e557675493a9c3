// The four buttons of the main menu's settings hub: each hides the hub and
// shows one of the main menu's settings windows, whose close action brings
// the hub back.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UITooltipButton.h"

#include <glm/vec2.hpp>
#include <string>

class MainMenu;
class UIWindow;

class ShowSettingsButton : public UITooltipButton
{
public:
    // The menu is not owned.
    ShowSettingsButton(MainMenu* mainMenu, const std::string& caption, const std::string& hint, const glm::vec2& lower,
                       const glm::vec2& upper);

    // Hides the hub, then shows the window.
    void onPressed() override;

protected:
    MainMenu* mainMenu;

    // The window the button shows.
    virtual UIWindow* shownWindow() const = 0;
};

// "Game": the game settings window.
class ShowGameSettingsButton final : public ShowSettingsButton
{
public:
    ShowGameSettingsButton(MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper);

protected:
    UIWindow* shownWindow() const override;
};

// "Video": the graphics settings window.
class ShowGraphicsSettingsButton final : public ShowSettingsButton
{
public:
    ShowGraphicsSettingsButton(MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper);

protected:
    UIWindow* shownWindow() const override;
};

// "Sound": the sound settings window.
class ShowSoundSettingsButton final : public ShowSettingsButton
{
public:
    ShowSoundSettingsButton(MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper);

protected:
    UIWindow* shownWindow() const override;
};

// "Controls": the control settings window.
class ShowControlSettingsButton final : public ShowSettingsButton
{
public:
    ShowControlSettingsButton(MainMenu* mainMenu, const glm::vec2& lower, const glm::vec2& upper);

protected:
    UIWindow* shownWindow() const override;
};
