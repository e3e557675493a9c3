// The main menu's UI tree, drawn over the main menu state's background, in
// the interface tint of the user settings (set when it is built).
//
// The main window (100, 100) to (500, 360), without title bar, holds
// "Build Ship/Wreckage" and "Build Station" (Client::startSession with false
// and true), "Settings", "Credits" and "Exit Game" (MainMenuButtons.h), 380 x
// 40 each, 50 pixels apart from (110, 110). The five settings windows start
// hidden: the hub (SettingsWindow, (550, 100) to (850, 310)) and the game,
// graphics, sound and control windows at (550, 100), each of which shows the
// hub again when it closes. Near the bottom left, on a shade from (50, H -
// 175) to (600, H - 75) (H the screen height when drawn), the link "Report a
// Bug" (130, H - 140) to (380, H - 90), which opens the bug report page, with
// its bug icon (90, H - 140) to (120, H - 110) beside it; at the top left
// the version line "Vantrel Editor <version>" and "Press F5!" below it.
//
// The positions that depend on H follow the height when the menu is built;
// the main menu state builds a new menu on every resolution change.
//
// Errors: building or drawing needs a reachable Rendering (std::runtime_error
// otherwise). Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIWindow.h"

#include <glm/vec2.hpp>

class Client;
class ControlSettingsWindow;
class GameSettingsWindow;
class GraphicsSettingsWindow;
class LinkLabel;
class SettingsWindow;
class SoundSettingsWindow;
class UILabel;
class UIPicture;

// The main menu's window: a type of its own and nothing more.
class MainWindow final : public UIWindow
{
public:
    using UIWindow::UIWindow;
};

class MainMenu : public UIMenu
{
public:
    // The client is not owned.
    explicit MainMenu(Client* client);

    // The shade behind the link, then the menu.
    void render(UIMenu& menu) override;

    // Every settings window, the hub among them.
    void hideSettingsWindows();

    Client* getClient() const { return client; }
    MainWindow* getMainWindow() const { return mainWindow; }
    SettingsWindow* getSettingsWindow() const { return settingsWindow; }
    ControlSettingsWindow* getControlSettingsWindow() const { return controlSettingsWindow; }
    GraphicsSettingsWindow* getGraphicsSettingsWindow() const { return graphicsSettingsWindow; }
    SoundSettingsWindow* getSoundSettingsWindow() const { return soundSettingsWindow; }
    GameSettingsWindow* getGameSettingsWindow() const { return gameSettingsWindow; }
    LinkLabel* getLinkLabel() const { return linkLabel; }
    UIPicture* getBugIcon() const { return bugIcon; }
    UILabel* getVersionLabel() const { return versionLabel; }

    // The shade's corners at the screen height.
    static glm::vec2 shadeLower(float screenHeight) { return {50.0f, screenHeight - 175.0f}; }
    static glm::vec2 shadeUpper(float screenHeight) { return {600.0f, screenHeight - 75.0f}; }
    static constexpr float shadeAlpha = 0.6f;

protected:
    Client* client;
    MainWindow* mainWindow = nullptr;
    SettingsWindow* settingsWindow = nullptr;
    ControlSettingsWindow* controlSettingsWindow = nullptr;
    GraphicsSettingsWindow* graphicsSettingsWindow = nullptr;
    SoundSettingsWindow* soundSettingsWindow = nullptr;
    GameSettingsWindow* gameSettingsWindow = nullptr;

private:
    LinkLabel* linkLabel = nullptr;
    UIPicture* bugIcon = nullptr;
    UILabel* versionLabel = nullptr;

    void addMainWindow();
    void addSettingsWindows();
    // The link and its icon, placed by the screen height.
    void addBugReportLink(float screenHeight);
    void addVersionLine();
};
