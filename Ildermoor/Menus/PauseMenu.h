// The menu a running session shows over its picture when the game pauses:
// a black veil of alpha 0x99 over the whole screen, and the window (100,
// 100) to (400, 410) with "Resume", "Game Options", "Graphics", "Controls",
// "Sound" and "Leave Editor" (280 x 40 each, 50 apart from (110, 110)). The
// four middle buttons toggle their settings window (game without the name
// field, graphics, control, sound; all at (450, 100), hidden at first and
// without close action) and hide the other three. It starts hidden.
//
// Keys: while shown, Escape or a key bound to "Pause Game" going down hides
// the menu; every other key goes on to the windows.
//
// Errors: building or drawing needs a reachable Rendering (std::runtime_error
// otherwise). Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIMenu.h"

class Client;
class ClientSessionState;
class ControlSettingsWindow;
class GameSettingsWindow;
class GraphicsSettingsWindow;
class SoundSettingsWindow;
class UIWindow;

class PauseMenu : public UIMenu
{
public:
    // The state is not owned; the menu reaches its client through it.
    explicit PauseMenu(ClientSessionState* sessionState);

    bool onKeyboard(KeyboardInputEvent& event) override;
    // The veil, then the menu.
    void render(UIMenu& menu) override;

    UIWindow* getWindow() const { return window; }
    GameSettingsWindow* getGameSettingsWindow() const { return gameSettingsWindow; }
    ControlSettingsWindow* getControlSettingsWindow() const { return controlSettingsWindow; }
    SoundSettingsWindow* getSoundSettingsWindow() const { return soundSettingsWindow; }
    GraphicsSettingsWindow* getGraphicsSettingsWindow() const { return graphicsSettingsWindow; }

    static Color veilColor() { return Color(0x99, 0, 0, 0); }

protected:
    Client* client;
    ClientSessionState* sessionState;

private:
    UIWindow* window = nullptr;
    GameSettingsWindow* gameSettingsWindow = nullptr;
    ControlSettingsWindow* controlSettingsWindow = nullptr;
    SoundSettingsWindow* soundSettingsWindow = nullptr;
    GraphicsSettingsWindow* graphicsSettingsWindow = nullptr;

    void addSettingsWindows();
    void addButtons();
    // A toggle button for the window in the row that hides the others.
    void addShowButton(const char* caption, int row, UIWindow* shown);
};
