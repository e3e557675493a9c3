// The pause menu of a session state on the test program's client: its
// window and buttons, the keys that close it, its settings windows and the
// veil over the session's picture.

#include "MenusTesting.h"

#include "Ildermoor/Menus/ControlSettingsWindow.h"
#include "Ildermoor/Menus/GameSettingsWindow.h"
#include "Ildermoor/Menus/GraphicsSettingsWindow.h"
#include "Ildermoor/Menus/PauseMenu.h"
#include "Ildermoor/Menus/SoundSettingsWindow.h"
#include "Ildermoor/States/ClientSessionState.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UIShowButton.h"
#include "Ildermoor/UI/Widgets/UITextBox.h"
#include "Ildermoor/UI/Widgets/UITooltipButton.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace
{

// A session state that is not the client's current one, with its menu.
struct PauseMenuHarness
{
    // Member order matters: the state takes a pointer to the client and the menu is a reference
    // into the state, so the client is made first. At the end the state goes before the client's
    // settings are put back.
    MenusTestClient testClient;
    ClientSessionState state{&testClient.client, false, "Ann"};
    PauseMenu& menu = *state.getPauseMenu();

    // Looks through the window's direct children only. A missing caption throws with its name, so
    // the callers may use the reference without a null check.
    UIButton& button(const std::string& caption) const
    {
        for (UIElement* child : menu.getWindow()->getChildren())
            if (auto* found = dynamic_cast<UIButton*>(child); found != nullptr && found->getCaption() == caption)
                return *found;
        throw std::runtime_error("no button " + caption);
    }

    // Press and release go to the same point, the middle of the element, taken from its corners as
    // screen pixels.
    void click(const UIElement& element) const
    {
        const glm::vec2 middle = (element.lower + element.upper) * 0.5f;
        deliver(menu, mousePress(1, middle.x, middle.y));
        deliver(menu, mouseRelease(1, middle.x, middle.y));
    }

    // Hands the event straight to the menu and returns whether the menu took it; a state of 1 is a
    // key down and 0 a key up. The parameter hides the member of the same name here.
    bool key(int code, int state) const
    {
        KeyboardInputEvent event(code, state);
        return menu.receive(event);
    }
};

} // namespace

TEST(PauseMenu, StartsHiddenWithItsWindowButtonsAndHiddenSettingsWindows)
{
    PauseMenuHarness pause;
    PauseMenu& menu = pause.menu;
    EXPECT_TRUE(menu.hidden);
    // The menu itself has no extent yet, while its window already stands at its final place.
    EXPECT_EQ(menu.lower, glm::vec2(0.0f));
    EXPECT_EQ(menu.upper, glm::vec2(0.0f));
    EXPECT_EQ(menu.getWindow()->lower, glm::vec2(100.0f, 100.0f));
    EXPECT_EQ(menu.getWindow()->upper, glm::vec2(400.0f, 410.0f));

    struct Row
    {
        const char* caption;
        const char* hint;
        float top;
    };
    // The rows are 40 high and 50 apart, which leaves gaps of 10: the first begins at 100 + 10 and
    // the last ends at 360 + 40 = 400, 10 above the window's lower edge. A null hint marks the
    // rows that must be show buttons.
    const Row rows[] = {{"Resume", "Resume", 110.0f},  {"Game Options", nullptr, 160.0f},
                        {"Graphics", nullptr, 210.0f}, {"Controls", nullptr, 260.0f},
                        {"Sound", nullptr, 310.0f},    {"Leave Editor", "Leave the editor", 360.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.caption);
        const UIButton& button = pause.button(row.caption);
        EXPECT_EQ(button.lower, glm::vec2(110.0f, row.top));
        EXPECT_EQ(button.upper, glm::vec2(390.0f, row.top + 40.0f));
        if (row.hint != nullptr)
        {
            // The cast to a reference throws when the button is of another kind, so it checks the
            // type along with the hint.
            EXPECT_EQ(dynamic_cast<const UITooltipButton&>(button).getHint(), row.hint);
        }
        else
        {
            EXPECT_TRUE(dynamic_cast<const UIShowButton&>(button).toggle);
        }
    }
    // The casts give the four pointers one common type, which the braced list needs.
    for (const UIWindow* window : {static_cast<const UIWindow*>(menu.getGameSettingsWindow()),
                                   static_cast<const UIWindow*>(menu.getControlSettingsWindow()),
                                   static_cast<const UIWindow*>(menu.getSoundSettingsWindow()),
                                   static_cast<const UIWindow*>(menu.getGraphicsSettingsWindow())})
    {
        SCOPED_TRACE(window->getCaption());
        EXPECT_TRUE(window->hidden);
        // Begins 50 to the right of the pause window's edge at 400, so an open settings window
        // leaves the buttons free to click.
        EXPECT_EQ(window->lower, glm::vec2(450.0f, 100.0f));
        EXPECT_FALSE(window->onCloseCallback);
    }
    EXPECT_TRUE(menu.getGameSettingsWindow()->getNameBox()->hidden) << "no name field in a session";
}

TEST(PauseMenu, EscapeOrThePauseKeyHidesItOnKeyDownOnlyAndResumeHidesIt)
{
    PauseMenuHarness pause;
    const ScopedGameInputInstance gameInput;
    // Bound here so that the second case does not hang on whatever key is the default.
    GameInput::instance().setPrimaryKey(GameInput::Action::PauseGame, SDLK_p, 0);

    struct Case
    {
        const char* name;
        int key;
    };
    // Both keys run the same steps. Each round needs a hidden menu at its start, and the round
    // before leaves it so.
    for (const Case& test : {Case{"Escape", SDLK_ESCAPE}, Case{"the pause key", SDLK_p}})
    {
        SCOPED_TRACE(test.name);
        EXPECT_FALSE(pause.key(test.key, 1)) << "a hidden menu takes nothing";
        pause.menu.show();
        // The key up is tried before the key down, because afterwards the menu is hidden and could
        // no longer show that a key up leaves it open.
        EXPECT_FALSE(pause.key(test.key, 0));
        EXPECT_FALSE(pause.menu.hidden) << "a key up leaves it";
        EXPECT_TRUE(pause.key(test.key, 1));
        EXPECT_TRUE(pause.menu.hidden);
    }
    pause.menu.show();
    EXPECT_FALSE(pause.key(SDLK_q, 1)) << "other keys are not the menu's";
    EXPECT_FALSE(pause.menu.hidden);
    pause.click(pause.button("Resume"));
    EXPECT_TRUE(pause.menu.hidden);
}

TEST(PauseMenu, ItsShowButtonsToggleOneSettingsWindowAtATimeAndLeaveEditorLeaves)
{
    PauseMenuHarness pause;
    PauseMenu& menu = pause.menu;
    menu.show();
    // The windows and the captions are matched by index, so both arrays must keep the same order.
    UIWindow* windows[] = {menu.getGameSettingsWindow(), menu.getGraphicsSettingsWindow(),
                           menu.getControlSettingsWindow(), menu.getSoundSettingsWindow()};
    const char* captions[] = {"Game Options", "Graphics", "Controls", "Sound"};
    for (int opened = 0; opened < 4; ++opened)
    {
        SCOPED_TRACE(captions[opened]);
        // No window is closed by hand between the rounds: at the second one, the click on
        // "Graphics" must also hide the game settings opened by the first.
        pause.click(pause.button(captions[opened]));
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(windows[other]->hidden, other != opened) << captions[other];
    }
    // Pressing the button of the open window closes it.
    pause.click(pause.button("Sound"));
    EXPECT_TRUE(menu.getSoundSettingsWindow()->hidden);
    // Closing one only hides it.
    pause.click(pause.button("Graphics"));
    // Called directly instead of through the window's button; the pause menu behind it has to stay
    // open, also for the click on "Leave Editor" below.
    menu.getGraphicsSettingsWindow()->close();
    EXPECT_TRUE(menu.getGraphicsSettingsWindow()->hidden);
    EXPECT_FALSE(menu.hidden);

    // Read before the click as well, so that the change from 1 to 2 is shown to come from the
    // button.
    EXPECT_EQ(pause.state.nextState(), 1);
    pause.click(pause.button("Leave Editor"));
    EXPECT_TRUE(pause.state.isLeaveRequested());
    EXPECT_EQ(pause.state.nextState(), 2);
}

TEST(PauseMenu, DrawsItsVeilOverTheWholeScreenAndItsWindowOnTop)
{
    PauseMenuHarness pause;
    pause.menu.show();
    // The menu must be shown before this line, as the constructor draws it at once. On a white
    // ground the veil's strength can be read directly from the grey that is left.
    const MenusCanvas canvas(pause.menu, Color(255, 255, 255), {20, 25});
    if (const char* folder = std::getenv("VANTREL_PICTURE_FOLDER"))
        canvas.savePng(std::string(folder) + "/pause-menu.png");
    // 255 x (1 - 0x99 / 255) outside the window, top right and bottom left.
    for (const glm::ivec2 at : {glm::ivec2(550, 50), glm::ivec2(5, 5), glm::ivec2(620, 420)})
        EXPECT_TRUE(menusColorNear(canvas.at(at.x, at.y), Color(102, 102, 102), 4)) << at.x << ", " << at.y;
    // Pixels count only above 200, and white under the veil is about 102. Enough bright ones
    // inside the button therefore prove that the window is drawn over the veil, not beneath it.
    EXPECT_GT(canvas.countBright({110, 110}, {390, 150}), 50) << "the caption of \"Resume\"";
}
