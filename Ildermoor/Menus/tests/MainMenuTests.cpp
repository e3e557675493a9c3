// The main menu's tree on the test program's client: its geometry at a
// screen height of 768, the settings hub and its windows, the bug-report
// link, and the picture over a white backdrop.

#include "MenusTesting.h"

#include "Ildermoor/Menus/ControlSettingsWindow.h"
#include "Ildermoor/Menus/ControlStyleComboBox.h"
#include "Ildermoor/Menus/GUIColorSelection.h"
#include "Ildermoor/Menus/GameSettingsWindow.h"
#include "Ildermoor/Menus/GraphicsSettingsWindow.h"
#include "Ildermoor/Menus/KeyLayoutButton.h"
#include "Ildermoor/Menus/KeyLayoutWindow.h"
#include "Ildermoor/Menus/LinkLabel.h"
#include "Ildermoor/Menus/MainMenu.h"
#include "Ildermoor/Menus/SettingsWindow.h"
#include "Ildermoor/Menus/SoundSettingsSliders.h"
#include "Ildermoor/Menus/SoundSettingsWindow.h"
#include "Ildermoor/Session/BugReport.h"
#include "Ildermoor/UI/UIScrollFrame.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UICheckBox.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Ildermoor/UI/Widgets/UIPicture.h"
#include "Ildermoor/UI/Widgets/UITextBox.h"
#include "Ildermoor/UI/Widgets/UITooltipButton.h"
#include "Utilities/tests/ManualTimeSource.h"
#include "Utilities/tests/RecordingOpener.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// A click is a press and a release of button 1 at one point, sent straight to the menu without a
// mouse move first, so a test that needs hovering has to deliver the move itself.
void mainMenuClick(UIMenu& menu, const glm::vec2& at)
{
    deliver(menu, mousePress(1, at.x, at.y));
    deliver(menu, mouseRelease(1, at.x, at.y));
}

// The child button of the container with the caption.
UIButton& mainMenuButton(const UIContainer& container, const std::string& caption)
{
    // Only direct children are searched, so a button inside a nested container is not found. Of
    // two buttons with the same caption the first in child order is returned.
    for (UIElement* child : container.getChildren())
        if (auto* button = dynamic_cast<UIButton*>(child); button != nullptr && button->getCaption() == caption)
            return *button;
    // The function returns a reference and has no null to hand back, so a missing button ends the
    // test with an exception that names the caption.
    throw std::runtime_error("no button " + caption);
}

// The corners are compared exactly, without a tolerance, which works because the expected
// coordinates are whole numbers that a float holds precisely. A mismatch is reported at the lines
// in here, so callers in a loop add a SCOPED_TRACE to tell which element it was.
void expectRect(const UIElement& element, glm::vec2 lower, glm::vec2 upper)
{
    EXPECT_EQ(element.lower, lower);
    EXPECT_EQ(element.upper, upper);
}

} // namespace

TEST(MainMenu, PlacesEverythingByTheScreenHeight)
{
    MenusTestClient testClient;
    // This stands before the menu because the menu is handed no size of its own: the height has to
    // be in force when the constructor places the elements.
    const MenusScreenSize screen(glm::vec2(1024.0f, 768.0f));
    MainMenu menu(&testClient.client);
    // The height of 260 follows from the five rows below: a margin of 10, five buttons of 40, four
    // gaps of 10 and a margin of 10 again. Another row would move the lower edge by 50.
    expectRect(menu, {100.0f, 100.0f}, {500.0f, 360.0f});
    MainWindow& window = *menu.getMainWindow();
    expectRect(window, {100.0f, 100.0f}, {500.0f, 360.0f});
    EXPECT_FALSE(window.hasTitleBar());

    struct Row
    {
        const char* caption;
        // Null stands for a button without a hint, which must then be a plain UIButton and not a
        // UITooltipButton.
        const char* hint;
        float top;
    };
    const Row rows[] = {{"Build Ship/Wreckage", nullptr, 110.0f},
                        {"Build Station", nullptr, 160.0f},
                        {"Settings", "Edit the game's settings", 210.0f},
                        {"Credits", "Show the credits", 260.0f},
                        {"Exit Game", "Exit the game", 310.0f}};
    // The rows are looked up by caption, which would not notice an extra child, so the count is
    // checked separately.
    ASSERT_EQ(window.getChildren().size(), 5u);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.caption);
        const UIButton& button = mainMenuButton(window, row.caption);
        expectRect(button, {110.0f, row.top}, {490.0f, row.top + 40.0f});
        const auto* withHint = dynamic_cast<const UITooltipButton*>(&button);
        // This compares both ways: a hint needs the tooltip class, and a row without one must not
        // have it.
        EXPECT_EQ(withHint != nullptr, row.hint != nullptr);
        if (withHint != nullptr)
        {
            EXPECT_EQ(withHint->getHint(), row.hint);
        }
    }

    const LinkLabel& link = *menu.getLinkLabel();
    // The link and its icon hang from the bottom of the screen: their top is 768 - 140 = 628. The
    // icon ends at x = 120, 10 pixels before the link begins.
    expectRect(link, {130.0f, 628.0f}, {380.0f, 678.0f});
    EXPECT_EQ(link.getText(), "Report a Bug");
    EXPECT_EQ(link.getFontSize(), 22);
    EXPECT_EQ(link.getAlignment(), 4);
    // rfind with a start position of 0 can match only at the very beginning, so this is a prefix
    // test. It covers the first 20 characters of the built address; the path further on is checked
    // by the next expectation.
    EXPECT_EQ(link.getUrl().rfind(buildBugReportUrl().substr(0, 20), 0), 0u) << link.getUrl();
    EXPECT_NE(link.getUrl().find("/bugtracker/report.php?&"), std::string::npos);
    const UIPicture& icon = *menu.getBugIcon();
    expectRect(icon, {90.0f, 628.0f}, {120.0f, 658.0f});
    EXPECT_EQ(icon.getPath(), "data/textures/icons/earwig.png");
    EXPECT_TRUE(icon.isHighlighted());
    // The shade is computed from the screen height alone, from 768 - 175 = 593 to 768 - 75 = 693,
    // and so encloses both the link and the icon.
    EXPECT_EQ(MainMenu::shadeLower(768.0f), glm::vec2(50.0f, 593.0f));
    EXPECT_EQ(MainMenu::shadeUpper(768.0f), glm::vec2(600.0f, 693.0f));

    const UILabel& version = *menu.getVersionLabel();
    expectRect(version, {5.0f, 5.0f}, {400.0f, 30.0f});
    EXPECT_EQ(version.getText(), "Vantrel Editor Beta 0.8.6 r4847\nPress F5!");
    EXPECT_EQ(version.getFontSize(), 15);

    // The hub and its buttons; every settings window hidden at (550, 100).
    SettingsWindow& hub = *menu.getSettingsWindow();
    // The hub starts 50 pixels to the right of the main window's edge at 500. Its height of 210 is
    // four rows of 50 and one more margin of 10.
    expectRect(hub, {550.0f, 100.0f}, {850.0f, 310.0f});
    EXPECT_FALSE(hub.hasTitleBar());
    const char* hubCaptions[] = {"Game", "Video", "Sound", "Controls"};
    const char* hubHints[] = {"Show Game Settings", "Show Video Settings", "Show Sound Settings",
                              "Show Control Settings"};
    // The loop below indexes the children by row, so a wrong count has to stop the test before it
    // reads past the end.
    ASSERT_EQ(hub.getChildren().size(), 4u);
    for (int row = 0; row < 4; ++row)
    {
        SCOPED_TRACE(hubCaptions[row]);
        // Taking the children by index also pins their order. The cast to a reference throws if a
        // child is of another class, which fails the test.
        const auto& button = dynamic_cast<const UITooltipButton&>(*hub.getChildren()[size_t(row)]);
        EXPECT_EQ(button.getCaption(), hubCaptions[row]);
        EXPECT_EQ(button.getHint(), hubHints[row]);
        // The last row, 3, runs from 110 + 150 = 260 to 300 and leaves the margin of 10 above the
        // hub's edge at 310.
        expectRect(button, {560.0f, 110.0f + 50.0f * float(row)}, {840.0f, 150.0f + 50.0f * float(row)});
    }
    // The casts give the braced list one element type; pointers to different window classes would
    // leave the loop nothing to deduce.
    for (const UIWindow* settings :
         {static_cast<const UIWindow*>(&hub), static_cast<const UIWindow*>(menu.getGameSettingsWindow()),
          static_cast<const UIWindow*>(menu.getGraphicsSettingsWindow()),
          static_cast<const UIWindow*>(menu.getSoundSettingsWindow()),
          static_cast<const UIWindow*>(menu.getControlSettingsWindow())})
    {
        SCOPED_TRACE(settings->getCaption());
        EXPECT_TRUE(settings->hidden);
        EXPECT_EQ(settings->lower, glm::vec2(550.0f, 100.0f));
        // The settings windows belong to the menu and not to the hub, which is itself hidden while
        // one of them is shown.
        EXPECT_EQ(menu.getParentOf(settings), &menu);
    }
    EXPECT_FALSE(menu.getGameSettingsWindow()->getNameBox()->hidden) << "the main menu's has the name field";

    const SoundSettingsWindow& sound = *menu.getSoundSettingsWindow();
    for (const UIElement* slider :
         {static_cast<const UIElement*>(sound.getMasterSlider()), static_cast<const UIElement*>(sound.getMusicSlider()),
          static_cast<const UIElement*>(sound.getEffectSlider()),
          static_cast<const UIElement*>(sound.getSilenceSlider())})
    {
        EXPECT_EQ(slider->lower.x, 680.0f);
        EXPECT_EQ(slider->upper.x, 840.0f);
    }
}

TEST(MainMenu, TakesTheInterfaceTintOfTheSettings)
{
    MenusTestClient testClient;
    // The colour has to be set before the menu is constructed, since nothing after the
    // construction asks for the tint to be applied.
    testClient.settings().uiColor = Color(10, 20, 30);
    MainMenu menu(&testClient.client);
    EXPECT_EQ(ui::getBaseColor(), Color(10, 20, 30));
}

// No screen size is set here: every click point is derived from an element's own rectangle, so the
// test does not depend on where the windows lie.
TEST(MainMenu, SettingsOpensTheHubWhoseButtonsSwapItForAWindowThatBringsItBack)
{
    MenusTestClient testClient;
    MainMenu menu(&testClient.client);
    SettingsWindow& hub = *menu.getSettingsWindow();
    SoundSettingsWindow& sound = *menu.getSoundSettingsWindow();

    struct Target
    {
        const char* caption;
        UIWindow* window;
    };
    const Target targets[] = {{"Game", menu.getGameSettingsWindow()},
                              {"Video", menu.getGraphicsSettingsWindow()},
                              {"Sound", &sound},
                              {"Controls", menu.getControlSettingsWindow()}};
    for (const Target& target : targets)
    {
        SCOPED_TRACE(target.caption);
        mainMenuClick(menu, middleOf(mainMenuButton(*menu.getMainWindow(), "Settings")));
        EXPECT_FALSE(hub.hidden);
        mainMenuClick(menu, middleOf(mainMenuButton(hub, target.caption)));
        EXPECT_TRUE(hub.hidden);
        EXPECT_FALSE(target.window->hidden);
        target.window->close();
        EXPECT_FALSE(hub.hidden) << "closing brings the hub back";
        EXPECT_TRUE(target.window->hidden);
        // The hub is hidden again so that the next pass starts without it, and finding it shown
        // there proves that the click on "Settings" did it.
        hub.hide();
    }

    // "Settings" hides whatever settings window is open before showing the hub.
    sound.show();
    // The sound window was shown directly, without passing through the hub, so this click meets an
    // open settings window and a hidden hub.
    mainMenuClick(menu, middleOf(mainMenuButton(*menu.getMainWindow(), "Settings")));
    EXPECT_TRUE(sound.hidden);
    EXPECT_FALSE(hub.hidden);

    // The sound window closes by its box, by Escape and by "Close".
    const std::vector<std::pair<const char*, std::function<void()>>> closings = {
        {"close box", [&] { mainMenuClick(menu, glm::vec2(sound.upper.x - 15.0f, sound.lower.y - 15.0f)); }},
        {"Escape",
         [&]
         {
             deliver(menu, KeyboardInputEvent(SDLK_ESCAPE, 1));
             deliver(menu, KeyboardInputEvent(SDLK_ESCAPE, 0));
         }},
        {"Close", [&] { mainMenuClick(menu, middleOf(*sound.getCloseButton())); }},
    };
    // Each way of closing must bring the hub back, and the next pass relies on that to click
    // "Sound" without going through "Settings". The hub is already open for the first pass.
    for (const auto& [name, closeSound] : closings)
    {
        SCOPED_TRACE(name);
        mainMenuClick(menu, middleOf(mainMenuButton(hub, "Sound")));
        // A window that never opened would count as closed further down, so the pass stops here if
        // it is still hidden.
        ASSERT_FALSE(sound.hidden);
        closeSound();
        EXPECT_TRUE(sound.hidden);
        EXPECT_FALSE(hub.hidden);
    }
    // The hub itself has no close box and ignores Escape.
    EXPECT_FALSE(hub.isCloseable());
    deliver(menu, KeyboardInputEvent(SDLK_ESCAPE, 1));
    EXPECT_FALSE(hub.hidden);
    // Unlike closing a settings window, this hides the hub too and does not bring it back.
    menu.hideSettingsWindows();
    EXPECT_TRUE(hub.hidden);
}

TEST(MainMenu, TheLinkOpensItsPageOnlyForAPressInsideAndLightsUpWhileHovered)
{
    MenusTestClient testClient;
    MainMenu menu(&testClient.client);
    LinkLabel& link = *menu.getLinkLabel();
    const glm::vec2 inside = middleOf(link);
    // The point is 5 pixels beyond the right edge at the same height as the inside one, so only x
    // decides between them.
    const glm::vec2 outside(link.upper.x + 5.0f, inside.y);
    EXPECT_EQ(link.getColor(), Color(0.0f, 0.5f, 1.0f));

    {
        const RecordingOpener opener;
        deliver(menu, mouseMove(outside.x, outside.y));
        EXPECT_EQ(link.getColor(), Color(0.0f, 0.5f, 1.0f)) << "blue until the mouse first enters";
        deliver(menu, mousePress(1, outside.x, outside.y));
        // A press near the link but outside: the link hears it and does nothing.
        MouseInputEvent nearPress(1, 1, outside.x, outside.y);
        // The event goes to the link itself, past the menu's own dispatch, so that the link's
        // check of the position is what gets tested.
        EXPECT_FALSE(link.receive(nearPress));
        EXPECT_FALSE(opener.ran());
    }
    {
        const RecordingOpener opener;
        deliver(menu, mouseMove(inside.x, inside.y));
        EXPECT_EQ(link.getColor(), Color(1.0f, 1.0f, 1.0f));
        EXPECT_TRUE(deliver(menu, mousePress(1, inside.x, inside.y)));
        // The record is awaited before the release is delivered, so the press alone must open the
        // page.
        EXPECT_EQ(opener.waitForRecord(), "1\n" + link.getUrl() + "\n");
        deliver(menu, mouseRelease(1, inside.x, inside.y));
    }
    deliver(menu, mouseMove(outside.x, outside.y));
    EXPECT_EQ(link.getColor(), Color(0.0f, 0.5f, 1.0f));
    deliver(menu, mouseMove(inside.x, inside.y));
    EXPECT_EQ(link.getColor(), Color(1.0f, 1.0f, 1.0f));
}

TEST(MainMenu, DrawsItsCaptionsAndTheShadeOverTheBackdrop)
{
    MenusTestClient testClient;
    MainMenu menu(&testClient.client);
    const MenusCanvas canvas(menu, Color(255, 255, 255), {15, 20, 22, 25});
    // The picture is written only when the variable is set; an ordinary run leaves no file behind.
    if (const char* folder = std::getenv("VANTREL_PICTURE_FOLDER"))
        canvas.savePng(std::string(folder) + "/main-menu.png");
    const int h = canvas.height;

    const int bright = canvas.countBright({110, 110}, {490, 150});
    EXPECT_GT(bright, 100) << "the caption of \"Build Ship/Wreckage\" on its dark window";
    // The limit is half of the button's area without a border of one pixel: 40 - 2 = 38 rows of
    // 380 - 2 = 378 pixels, halved to 7182. Together with the lower bound this asks for some
    // bright text on a mostly dark ground.
    EXPECT_LT(bright, 38 * 378 / 2) << "but the window itself is dark";
    // The shade at 60 % black, 255 x 0.4, where the main window's own
    // shadow does not reach at this height.
    EXPECT_TRUE(menusColorNear(canvas.at(560, h - 100), Color(102, 102, 102), 4));
    // The shade begins at h - 175, so this point lies 75 pixels above it, and x = 560 is to the
    // right of the main window. The backdrop must be untouched there, hence the exact comparison.
    EXPECT_EQ(canvas.at(560, h - 250), Color(255, 255, 255)) << "clear of every element";

    // The link's underline: two rows in the link's blue, 24 and 25 pixels
    // below the label's top, from its left edge.
    const int underline = h - 140 + 22 + 2;
    const LinkLabel& link = *menu.getLinkLabel();
    for (int row : {underline, underline + 1})
        EXPECT_TRUE(menusColorNear(canvas.at(int(link.lower.x) + 3, row), Color(0, 128, 255), 40))
            << canvas.at(int(link.lower.x) + 3, row);
    EXPECT_FALSE(menusColorNear(canvas.at(int(link.lower.x) + 3, underline + 3), Color(0, 128, 255), 40));
}

namespace
{

// The key layout's button of the action's slot.
KeyLayoutButton& keyLayoutSlot(const KeyLayoutWindow& layout, GameInput::Action action, bool primary)
{
    // An action has a primary and a secondary slot, so the action alone does not identify a
    // button.
    for (KeyLayoutButton* button : layout.getKeyButtons())
        if (button->getAction() == action && button->isPrimary() == primary)
            return *button;
    throw std::runtime_error("no key button of action " + std::to_string(int(action)));
}

// Opens the box, moves onto the row for a frame (the row under the mouse is
// found in the update) and clicks it.
void chooseRow(MenusPlayer& player, const UIComboBox& box, int row)
{
    // The box has to be closed at the call, because this click is meant to open it.
    player.clickOn(box);
    // The list hangs below the box, and the half aims at the middle of a row: with rows 20 high,
    // row 1 is hit 30 pixels below the box. The sum takes the list as unscrolled.
    const glm::vec2 inRow(box.lower.x + 10.0f, box.upper.y + float(box.getRowHeight()) * (float(row) + 0.5f));
    player.moveTo(inRow);
    player.frames();
    player.click(inRow);
}

// Settings, then the hub's button.
void openSettingsWindow(MainMenu& menu, MenusPlayer& player, const std::string& caption)
{
    // This click also hides any settings window still open and shows the hub, which the second
    // click then needs.
    player.clickOn(*findShownButton(*menu.getMainWindow(), "Settings"));
    player.clickOn(*findShownButton(*menu.getSettingsWindow(), caption));
}

// The game, video (with the interface's colour picker) and sound windows
// used as a player uses them, each closed again; the picker accepted or left open.
void useTheOtherSettingsWindows(MainMenu& menu, MenusPlayer& player, bool pickerLeftOpen)
{
    openSettingsWindow(menu, player, "Game");
    GameSettingsWindow& game = *menu.getGameSettingsWindow();
    player.clickOn(*game.getNameBox());
    // An ASSERT can stand only in a function returning void, and a failure leaves this helper, not
    // the test that called it.
    ASSERT_TRUE(game.getNameBox()->isFocused());
    for (SDL_Keycode key : {SDLK_a, SDLK_n, SDLK_n})
        player.tap(key);
    // This Escape is meant for the focused name field. The game window has to stay open, since its
    // hints box and its "Close" are clicked next.
    player.tap(SDLK_ESCAPE);
    player.clickOn(*game.getShowHintsBox());
    player.clickOn(*findShownButton(game, "Close"));

    openSettingsWindow(menu, player, "Video");
    GraphicsSettingsWindow& video = *menu.getGraphicsSettingsWindow();
    player.clickOn(*findShownButton(video, "UI Color"));
    GUIColorSelection& picker = *video.getColorSelection();
    ASSERT_FALSE(picker.hidden);
    player.click(picker.getDiscCenter() + glm::vec2(50.0f, 20.0f));
    // A point of zero is the disc's centre, so any other value shows that the click 50 across and
    // 20 down reached the disc.
    ASSERT_NE(picker.getPoint(), glm::vec2(0.0f));
    player.clickOn(*shownElementsOf<UITextBox>(picker).front());
    player.tap(SDLK_9);
    player.tap(SDLK_RETURN);
    if (!pickerLeftOpen)
        player.clickOn(*findShownButton(picker, "Accept"));
    player.clickOn(*findShownButton(video, "Close"));
    // Closing the video window must not take the picker with it: unless it was accepted, it stays
    // open over the steps that follow.
    ASSERT_EQ(picker.hidden, !pickerLeftOpen);

    openSettingsWindow(menu, player, "Sound");
    SoundSettingsWindow& sound = *menu.getSoundSettingsWindow();
    const UIElement& master = *sound.getMasterSlider();
    player.moveTo(glm::vec2(master.lower.x + 5.0f, middleOf(master).y));
    // The button stays down over the frames and the move, which makes this a drag from near the
    // left end to the middle. It is released before "Close" is clicked, so that click starts with
    // no button held.
    player.press(1);
    player.frames();
    player.moveTo(middleOf(master));
    player.frames();
    player.release(1);
    player.clickOn(*sound.getCloseButton());
}

} // namespace

TEST(MainMenu, AnswersAfterRebindingScrollingAndChoosingTheControlStyleTwice)
{
    struct Case
    {
        const char* name;
        bool otherWindowsUsed;
        // This is read only when otherWindowsUsed is set; on its own it changes nothing.
        bool pickerLeftOpen;
    };
    const Case cases[] = {
        {"a fresh menu", false, false},
        {"after the game, video and sound windows", true, false},
        {"with the colour picker left open", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MenusTestClient testClient;
        const MenusScreenSize screen(glm::vec2(1280.0f, 1024.0f));
        ManualTimeSource clock;
        MainMenu menu(&testClient.client);
        // GameInput is one shared instance that outlives the menu of each case, so the starting
        // style is set every time. Starting from mouse steering makes both later choices, keyboard
        // and then mouse, real changes.
        GameInput::instance().setControlStyle(GameInput::ControlStyle::MouseSteering);
        MenusPlayer player(menu, clock);
        player.frames();
        if (c.otherWindowsUsed)
            useTheOtherSettingsWindows(menu, player, c.pickerLeftOpen);

        openSettingsWindow(menu, player, "Controls");
        player.clickOn(*findShownButton(*menu.getControlSettingsWindow(), "Key Bindings"));
        KeyLayoutWindow& layout = *menu.getControlSettingsWindow()->getKeyLayoutWindow();
        ASSERT_FALSE(layout.hidden);
        // The second key of "Up" to R, "Down" to W and back to Q.
        player.clickOn(keyLayoutSlot(layout, GameInput::TurnUp, false));
        player.tap(SDLK_r);
        // The same slot is bound twice, so the second key must replace the first: W is gone at the
        // end and Q is expected.
        for (SDL_Keycode key : {SDLK_w, SDLK_q})
        {
            player.clickOn(keyLayoutSlot(layout, GameInput::TurnDown, true));
            player.tap(key);
        }
        EXPECT_EQ(GameInput::instance().getKeyBinding(GameInput::TurnUp).secondaryKey, SDLK_r);
        EXPECT_EQ(GameInput::instance().getKeyBinding(GameInput::TurnDown).primaryKey, SDLK_q);

        // The list to its bottom by the wheel, a notch a frame.
        UIScrollFrame& rows = *layout.getRowFrame();
        player.moveTo(middleOf(rows));
        // The bound of 100 notches ends the loop even if the list does not move, and the check
        // after it then fails instead of the test hanging.
        for (int notch = 0; notch < 100 && rows.getScrollPosition() < rows.getMaxScroll(); ++notch)
        {
            player.wheel(-1.0f);
            player.frames();
        }
        EXPECT_EQ(rows.getScrollPosition(), rows.getMaxScroll());

        chooseRow(player, *layout.getStyleBox(), 0);
        EXPECT_EQ(GameInput::instance().getControlStyle().type, GameInput::ControlStyle::KeyboardSteering);
        chooseRow(player, *layout.getStyleBox(), 1);
        EXPECT_EQ(GameInput::instance().getControlStyle().type, GameInput::ControlStyle::MouseSteering);
        EXPECT_EQ(menu.getPriorityElement(), nullptr);

        // The menu answers: the box opens and closes, the wheel scrolls,
        // Escape closes the key layout and then the control settings, and
        // the main window's buttons light up.
        player.clickOn(*layout.getStyleBox());
        EXPECT_TRUE(layout.getStyleBox()->isOpen());
        // The click closes the list and also leaves the mouse over the rows, where the wheel event
        // below needs it.
        player.click(middleOf(rows));
        EXPECT_FALSE(layout.getStyleBox()->isOpen());
        const int top = rows.getScrollPosition();
        player.wheel(-1.0f);
        player.frames();
        // The list was at its very end before the style was chosen, so it can move further down
        // only if the choices left it short of its end.
        EXPECT_GT(rows.getScrollPosition(), top);
        player.tap(SDLK_ESCAPE);
        EXPECT_TRUE(layout.hidden);
        EXPECT_FALSE(menu.getControlSettingsWindow()->hidden);
        player.tap(SDLK_ESCAPE);
        EXPECT_TRUE(menu.getControlSettingsWindow()->hidden);
        const UIButton& credits = *findShownButton(*menu.getMainWindow(), "Credits");
        player.moveTo(middleOf(credits));
        // The hover is read only after a frame has passed, since the move alone need not have
        // updated it.
        player.frames();
        EXPECT_TRUE(credits.isHovered());
    }
}
