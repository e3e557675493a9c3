/*
 * Builds the pause menu of a running session: a column of buttons and, beside it, four settings
 * windows that share one place. The settings windows are made before the buttons, because each
 * show button needs the pointer of the window it opens and of those it hides. The constructor ends
 * with hide, so the menu stays invisible until it is shown from outside. While visible, it takes
 * the closing keys itself and leaves other keyboard events to UIMenu.
 */
#include "PauseMenu.h"

#include "ControlSettingsWindow.h"
#include "GameSettingsWindow.h"
#include "GraphicsSettingsWindow.h"
#include "PauseMenuButtons.h"
#include "SoundSettingsWindow.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/States/ClientSessionState.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/UIWindow.h"
#include "Ildermoor/UI/Widgets/UIShowButton.h"

#include <SDL2/SDL_keycode.h>

namespace
{

constexpr float pauseWindowHeight = 310.0f;

// The window's buttons: 280 x 40 from (10, 10) of the window, 50 apart.
glm::vec2 pauseButtonLower(int row)
{
    return {10.0f, 10.0f + 50.0f * float(row)};
}

glm::vec2 pauseButtonUpper(int row)
{
    return pauseButtonLower(row) + glm::vec2(280.0f, 40.0f);
}

} // namespace

// The session state is used already in the initializer list to get the client, so it must not be
// null.
PauseMenu::PauseMenu(ClientSessionState* sessionState) : client(sessionState->getClient()), sessionState(sessionState)
{
    // The menu's own rectangle stays at the origin, so children keep their
    // screen coordinates.
    window = new UIWindow(this, glm::vec2(100.0f, 100.0f), glm::vec2(400.0f, 360.0f));
    addChild(window);
    addSettingsWindows();
    addButtons();
    // The rectangle above is 260 pixels high, which fits five rows; the sixth ends at y = 300, so
    // the window grows to 310 and keeps a margin of 10.
    window->setHeight(pauseWindowHeight);
    hide();
}

void PauseMenu::addSettingsWindows()
{
    // The windows start 50 pixels to the right of the button window, which ends at x = 400.
    const glm::vec2 position(450.0f, 100.0f);
    gameSettingsWindow = new GameSettingsWindow(this, client, position, false);
    controlSettingsWindow = new ControlSettingsWindow(this, client, position);
    soundSettingsWindow = new SoundSettingsWindow(this, client, position);
    graphicsSettingsWindow = new GraphicsSettingsWindow(this, client, position);
    for (UIWindow* settings :
         {static_cast<UIWindow*>(gameSettingsWindow), static_cast<UIWindow*>(controlSettingsWindow),
          static_cast<UIWindow*>(soundSettingsWindow), static_cast<UIWindow*>(graphicsSettingsWindow)})
    {
        addChild(settings);
        settings->hide();
    }
}

void PauseMenu::addButtons()
{
    window->addChild(new ResumeGameButton(this, pauseButtonLower(0), pauseButtonUpper(0)));
    addShowButton("Game Options", 1, gameSettingsWindow);
    addShowButton("Graphics", 2, graphicsSettingsWindow);
    addShowButton("Controls", 3, controlSettingsWindow);
    addShowButton("Sound", 4, soundSettingsWindow);
    window->addChild(new EndGameButton(this, sessionState, pauseButtonLower(5), pauseButtonUpper(5)));
}

void PauseMenu::addShowButton(const char* caption, int row, UIWindow* shown)
{
    auto* button = new UIShowButton(shown, caption, pauseButtonLower(row), pauseButtonUpper(row));
    button->toggle = true;
    // The settings windows overlap completely, so each button hides the other three. The one for
    // "Sound" hides the game, graphics and control windows.
    for (UIWindow* other : {static_cast<UIWindow*>(gameSettingsWindow), static_cast<UIWindow*>(graphicsSettingsWindow),
                            static_cast<UIWindow*>(controlSettingsWindow), static_cast<UIWindow*>(soundSettingsWindow)})
        if (other != shown)
            button->addHiddenElement(other);
    window->addChild(button);
}

bool PauseMenu::onKeyboard(KeyboardInputEvent& event)
{
    // Device 0 is the keyboard. Escape is tested apart from the binding, so it closes the menu
    // even when PauseGame is bound to another key.
    const bool closingKey =
        event.key == SDLK_ESCAPE || GameInput::instance().isBoundTo(GameInput::Action::PauseGame, event.key, 0);
    // With the menu hidden the key falls through to UIMenu::onKeyboard; this method closes the
    // menu but does not open it.
    if (!hidden && event.state == 1 && closingKey)
    {
        hide();
        return true;
    }
    return UIMenu::onKeyboard(event);
}

void PauseMenu::render(UIMenu& menu)
{
    // The veil takes the current resolution at each drawing and not the menu's own rectangle, so
    // it covers the whole screen after a change of resolution too.
    const glm::vec2 screen = requireRendering("PauseMenu::render").getResolution();
    fillRect(glm::vec2(0.0f), screen, veilColor(), 0);
    UIMenu::render(menu);
}
