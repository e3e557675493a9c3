/*
 * Builds the main menu's tree in the constructor and afterwards switches windows by showing and
 * hiding them. Four settings windows share one place on screen, and closing one of them shows the
 * settings hub again. Children are added in two ways: addChild takes positions relative to the
 * menu's corner, appendChild takes screen positions, so the menu's rectangle has to be set before
 * anything is added. The shade is drawn in render, ahead of the tree.
 */
#include "MainMenu.h"

#include "ControlSettingsWindow.h"
#include "GameSettingsWindow.h"
#include "GraphicsSettingsWindow.h"
#include "LinkLabel.h"
#include "MainMenuButtons.h"
#include "SettingsWindow.h"
#include "SoundSettingsWindow.h"

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Session/BugReport.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Ildermoor/UI/Widgets/UIPicture.h"

#include <sstream>

namespace
{

const glm::vec2 mainMenuLower(100.0f, 100.0f);
const glm::vec2 mainMenuUpper(500.0f, 360.0f);
// The settings windows' corner on screen.
const glm::vec2 mainMenuSettingsPosition(550.0f, 100.0f);

float mainMenuScreenHeight(const char* user)
{
    return requireRendering(user).getResolution().y;
}

// The main window's buttons: 380 x 40 from (10, 10) of the window, 50 apart.
glm::vec2 mainButtonLower(int row)
{
    // Row 4, the last one used, spans y 210 to 250 and leaves 10 pixels below it in the window's
    // height of 260.
    return {10.0f, 10.0f + 50.0f * float(row)};
}

glm::vec2 mainButtonUpper(int row)
{
    return mainButtonLower(row) + glm::vec2(380.0f, 40.0f);
}

} // namespace

MainMenu::MainMenu(Client* client) : client(client)
{
    // The tint is set before any child exists, so a widget that reads the base colour while being
    // built already gets the user's choice.
    ui::setBaseColor(client->getSettings()->uiColor);
    lower = mainMenuLower;
    upper = mainMenuUpper;
    addMainWindow();
    addSettingsWindows();
    addBugReportLink(mainMenuScreenHeight("MainMenu::MainMenu"));
    addVersionLine();
}

void MainMenu::addMainWindow()
{
    mainWindow = new MainWindow(this, mainMenuLower, mainMenuUpper);
    appendChild(mainWindow);

    auto* buildShip = new UIButton("Build Ship/Wreckage", mainButtonLower(0), mainButtonUpper(0));
    // The argument chooses what is built: false for a ship or wreckage, true, in the next button,
    // for a station.
    buildShip->setCallback([this](UIButton*) { this->client->startSession(false); });
    auto* buildStation = new UIButton("Build Station", mainButtonLower(1), mainButtonUpper(1));
    buildStation->setCallback([this](UIButton*) { this->client->startSession(true); });
    mainWindow->addChild(buildShip);
    mainWindow->addChild(buildStation);
    mainWindow->addChild(new SettingsButton(client, this, mainButtonLower(2), mainButtonUpper(2)));
    mainWindow->addChild(new CreditsButton(client, this, mainButtonLower(3), mainButtonUpper(3)));
    mainWindow->addChild(new ExitButton(client, this, mainButtonLower(4), mainButtonUpper(4)));
}

void MainMenu::addSettingsWindows()
{
    const glm::vec2 position = mainMenuSettingsPosition;
    settingsWindow = new SettingsWindow(this, client, position, glm::vec2(850.0f, 310.0f));
    appendChild(settingsWindow);
    settingsWindow->hide();

    // Given relative to the menu's corner, (100, 100): on screen it sits
    // where the others do.
    controlSettingsWindow = new ControlSettingsWindow(this, client, position - mainMenuLower);
    addChild(controlSettingsWindow);
    graphicsSettingsWindow = new GraphicsSettingsWindow(this, client, position);
    appendChild(graphicsSettingsWindow);
    soundSettingsWindow = new SoundSettingsWindow(this, client, position);
    appendChild(soundSettingsWindow);
    gameSettingsWindow = new GameSettingsWindow(this, client, position, true);
    appendChild(gameSettingsWindow);

    // The lambda keeps only the menu's pointer and reads settingsWindow when it runs, so the menu
    // must outlive the windows' callbacks.
    const auto showHub = [this](UIWindow&) { settingsWindow->show(); };
    // The casts give the braced list a single element type; pointers to four different classes
    // could not form one.
    for (UIWindow* window :
         {static_cast<UIWindow*>(controlSettingsWindow), static_cast<UIWindow*>(graphicsSettingsWindow),
          static_cast<UIWindow*>(soundSettingsWindow), static_cast<UIWindow*>(gameSettingsWindow)})
    {
        // The callback is attached after this first hide, so hiding the window during construction
        // cannot bring up the hub.
        window->hide();
        window->onCloseCallback = showHub;
    }
}

// Places the link and its icon by the screen height passed in by the constructor, measured from
// the bottom edge. For a height of 1080 the label spans y 840 to 890 within the menu, which is 940
// to 990 on screen.
void MainMenu::addBugReportLink(float screenHeight)
{
    // Given relative to the menu's corner, (100, 100).
    linkLabel = new LinkLabel("Report a Bug", 4, 22, glm::vec2(30.0f, screenHeight - 240.0f),
                              glm::vec2(280.0f, screenHeight - 190.0f), buildBugReportUrl());
    addChild(linkLabel);

    bugIcon = new UIPicture("data/textures/icons/earwig.png", glm::vec2(-20.0f, screenHeight - 240.0f),
                            glm::vec2(10.0f, screenHeight - 210.0f));
    bugIcon->setHighlighted(true);
    // A negative x is still on screen here, since the menu's corner adds 100: -10 becomes 90.
    bugIcon->setPosition(glm::vec2(-10.0f, screenHeight - 240.0f));
    addChild(bugIcon);
}

void MainMenu::addVersionLine()
{
    std::ostringstream text;
    text << "Vantrel Editor " << client->getVersion() << "\nPress F5!";
    versionLabel = new UILabel(text.str(), 15, glm::vec2(5.0f, 5.0f), glm::vec2(400.0f, 30.0f));
    appendChild(versionLabel);
}

void MainMenu::render(UIMenu& menu)
{
    // The height is read again for each drawing, so the shade follows a change of resolution.
    const float screenHeight = mainMenuScreenHeight("MainMenu::render");
    drawShadow(shadeLower(screenHeight), shadeUpper(screenHeight), layer, shadeAlpha);
    UIMenu::render(menu);
}

// The hub is hidden along with the other four, so a caller that wants a window open has to show it
// after this call, as SettingsButton does.
void MainMenu::hideSettingsWindows()
{
    settingsWindow->hide();
    graphicsSettingsWindow->hide();
    soundSettingsWindow->hide();
    gameSettingsWindow->hide();
    controlSettingsWindow->hide();
}
