/*
 * Drives the game and control settings windows through a test menu with clicks and keys.
 * SettingsWindowHarness builds a client, a menu and one hidden window at (20, 40), so the expected
 * coordinates are offsets in the window plus that corner. Values to be displayed go into the user
 * settings before show(), because the refresh on show copies them into the widgets. The checks
 * then look at the settings in memory, the file on disk or the menu's errors. Where a written file
 * is the point, the old one is removed first, so that an earlier save cannot satisfy the check.
 */
#include "MenusTesting.h"

#include "Ildermoor/Menus/ControlSettingsWindow.h"
#include "Ildermoor/Menus/GameSettingsWindow.h"
#include "Ildermoor/Menus/KeyLayoutWindow.h"
#include "Ildermoor/UI/Widgets/UIButton.h"
#include "Ildermoor/UI/Widgets/UICheckBox.h"
#include "Ildermoor/UI/Widgets/UISlider.h"
#include "Ildermoor/UI/Widgets/UITextBox.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstdlib>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The window of the type at (20, 40) in a menu of its own, hidden as its
// creator leaves it.
template <typename Window> struct SettingsWindowHarness
{
    // Declared before the menu, so it is built first and destroyed last: the window in the menu is
    // given the client's address.
    MenusTestClient testClient;
    MenusTestMenu menu;
    Window* window = nullptr;

    // Extra arguments go to the window's constructor after the position. The game settings window
    // takes a bool there (true with the name field, false without); the control settings window
    // takes none.
    template <typename... Arguments> explicit SettingsWindowHarness(Arguments... arguments)
    {
        window = new Window(&menu, &testClient.client, glm::vec2(20.0f, 40.0f), arguments...);
        menu.addChild(window);
        window->hide();
    }

    UserSettings& settings() const { return testClient.settings(); }

    // The child button with the caption.
    UIButton& button(const std::string& caption) const
    {
        // The first button with the caption wins. A missing one throws instead of returning null,
        // so callers can use the reference directly and a changed caption fails with its name in
        // the message.
        for (UIElement* child : window->getChildren())
            if (auto* found = dynamic_cast<UIButton*>(child); found != nullptr && found->getCaption() == caption)
                return *found;
        throw std::runtime_error("no button " + caption);
    }
};

using GameSettingsHarness = SettingsWindowHarness<GameSettingsWindow>;
using ControlSettingsHarness = SettingsWindowHarness<ControlSettingsWindow>;

} // namespace

TEST(GameSettingsWindow, SaveRefusesANameWithTheReasonAndStoresAValidOneBeforeClosing)
{
    GameSettingsHarness game(true);
    game.settings().playerName = "Before";
    game.window->show();
    EXPECT_EQ(game.window->getCaption(), "Game Settings");
    EXPECT_EQ(game.window->upper - game.window->lower, glm::vec2(600.0f, 300.0f));
    EXPECT_EQ(game.window->getNameBox()->getText(), "Before");
    // The window's corner (20, 40) plus (145, 10); the box is 150 x 30.
    EXPECT_EQ(game.window->getNameBox()->lower, glm::vec2(165.0f, 50.0f));
    EXPECT_EQ(game.window->getNameBox()->upper, glm::vec2(315.0f, 80.0f));
    EXPECT_EQ(game.button("Save").lower, glm::vec2(30.0f, 300.0f));
    EXPECT_EQ(game.button("Save").upper, glm::vec2(167.5f, 330.0f));
    // The window's right edge is 620. A button as wide as "Save" (137.5) that starts here ends at
    // 610, 10 inside the edge, just as "Save" starts 10 inside the left one.
    EXPECT_EQ(game.button("Close").lower, glm::vec2(472.5f, 300.0f));

    struct Case
    {
        const char* name;
        const char* error;
    };
    // Some names break several rules, which pins down the one that is reported. " 12" has a blank
    // and no letter, and the invalid character is named; "123" neither begins with a letter nor
    // contains one, and the missing letter is named. "1abc" does contain a letter, so only there
    // is the first character the reason.
    const Case cases[] = {
        {"ab", "Invalid name, name must have at least 3 characters!"},
        {"1abc", "Invalid name, name must begin with a letter!"},
        {"ab cd", "Invalid name, name contains invalid characters!"},
        {" 12", "Invalid name, name contains invalid characters!"},
        {"123", "Invalid name, name must contain at least one letter!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game.window->getNameBox()->setText(c.name);
        game.menu.clickOn(game.button("Save"));
        // Stops the test before back() is called on an empty list. The errors pile up over the
        // cases, so the last one belongs to this click.
        ASSERT_FALSE(game.menu.errors.empty());
        EXPECT_EQ(game.menu.errors.back(), c.error);
        EXPECT_FALSE(game.window->hidden);
        // The refused name must not reach the settings, and the window stays open for the next
        // case.
        EXPECT_EQ(game.settings().playerName, "Before");
    }

    // With the old file gone, the name found below can only come from this save.
    boost::filesystem::remove(MenusTestClient::settingsFile());
    game.window->getNameBox()->setText("Pilot_7");
    game.menu.clickOn(game.button("Save"));
    EXPECT_EQ(game.settings().playerName, "Pilot_7");
    EXPECT_NE(MenusTestClient::fileText(MenusTestClient::settingsFile()).find("playerName=Pilot_7"), std::string::npos);
    EXPECT_TRUE(game.window->hidden);

    // "Close" stores nothing.
    game.window->show();
    game.window->getNameBox()->setText("Other");
    game.menu.clickOn(game.button("Close"));
    EXPECT_TRUE(game.window->hidden);
    EXPECT_EQ(game.settings().playerName, "Pilot_7");
}

TEST(GameSettingsWindow, WithoutTheNameFieldSaveChecksAndStoresTheNameTheSettingsHold)
{
    GameSettingsHarness withName(true);
    // With the name field the switches start at y 90; without it they start at y 60, as checked
    // below.
    EXPECT_EQ(withName.window->getSpaceInLoadingScreenBox()->lower, glm::vec2(30.0f, 90.0f)) << "below the name";

    GameSettingsHarness pause(false);
    GameSettingsWindow& window = *pause.window;
    EXPECT_TRUE(window.getNameBox()->hidden);
    // The switches at the top of the padded column, 20 high, 10 apart.
    const UICheckBox* switches[] = {window.getSpaceInLoadingScreenBox(), window.getShowHintsBox(),
                                    window.getShowBuildingHintsBox(), window.getShowDriverWarningBox()};
    // Row 3, for example, spans y 60 + 90 = 150 to 170.
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(switches[row]->lower, glm::vec2(40.0f, 60.0f + 30.0f * float(row)));
        EXPECT_EQ(switches[row]->upper, glm::vec2(305.0f, 80.0f + 30.0f * float(row)));
    }
    EXPECT_EQ(switches[0]->getCaption(), "Space in Loading Screen");
    EXPECT_EQ(switches[3]->getCaption(), "Show Driver Warning");

    // The name is changed again after show() to tell two sources apart: Save takes the text that
    // show() put into the hidden name box, not the value the settings hold at the click. That is
    // why "Commander" comes back.
    pause.settings().playerName = "Commander";
    window.show();
    pause.settings().playerName = "Changed meanwhile";
    pause.menu.clickOn(pause.button("Save"));
    EXPECT_EQ(pause.settings().playerName, "Commander") << "the name the refresh filled in";
    EXPECT_TRUE(window.hidden);

    // An account name with a blank is refused there too; only "Close" closes.
    pause.settings().playerName = "my name";
    window.show();
    pause.menu.clickOn(pause.button("Save"));
    // Comparing the whole list also proves that the successful Save above reported no error.
    EXPECT_EQ(pause.menu.errors, std::vector<std::string>{"Invalid name, name contains invalid characters!"});
    EXPECT_FALSE(window.hidden);
    pause.menu.clickOn(pause.button("Close"));
    EXPECT_TRUE(window.hidden);
}

TEST(GameSettingsWindow, TheCameraSlidersEditTheSetOfTheCurrentStyleAndEverySwitchSaves)
{
    GameSettingsHarness game(true);
    UserSettings& s = game.settings();
    // The 1st and 3rd sets get different numbers, so a slider that reads the wrong set shows up in
    // its text.
    s.cameraAbsoluteDisplacementUp1st = 0.25f;
    s.cameraRelativeDisplacementUp1st = 0.5f;
    s.cameraAbsoluteDisplacementRight1st = -1.0f;
    s.cameraRelativeDisplacementRight1st = 1.5f;
    s.cameraAbsoluteDisplacementUp3rd = 3.0f;
    s.cameraRelativeDisplacementUp3rd = -2.0f;
    s.cameraAbsoluteDisplacementRight3rd = 0.0f;
    s.cameraRelativeDisplacementRight3rd = 0.0f;
    GameSettingsWindow& window = *game.window;
    struct Shown
    {
        const char* style;
        GameInput::ControlStyle::Type type;
        std::vector<std::string> texts; // absolute up, relative up, absolute right, relative right
    };
    // The absolute sliders show ten times the setting (0.25 as 2.5, -1 as -10, 3 as 30), the
    // relative ones the setting itself.
    const Shown shown[] = {
        {"mouse: the 1st set", GameInput::ControlStyle::MouseSteering, {"2.5  ", "0.5  ", "-10  ", "1.5  "}},
        {"keyboard: the 3rd set", GameInput::ControlStyle::KeyboardSteering, {"30  ", "-2  ", "0  ", "0  "}},
    };
    for (const Shown& c : shown)
    {
        SCOPED_TRACE(c.style);
        // The style must be set before show(), whose refresh picks the set by it. It lives in the
        // shared GameInput instance and stays on keyboard after the loop, which the slider change
        // further down relies on.
        GameInput::instance().setControlStyle(c.type);
        window.show();
        // Each text ends in the blanks before an empty unit and suffix.
        EXPECT_EQ((std::vector<std::string>{window.getAbsoluteUpSlider()->getValueText(),
                                            window.getRelativeUpSlider()->getValueText(),
                                            window.getAbsoluteRightSlider()->getValueText(),
                                            window.getRelativeRightSlider()->getValueText()}),
                  c.texts);
        // Hidden again so that the next style gets a show of its own with a new refresh.
        window.hide();
    }

    // Top to bottom: relative up, absolute up, relative right, absolute right,
    // 25, 40 and 25 pixels apart; all 100 segments from -2.5 or -100.
    const UISlider* order[] = {window.getRelativeUpSlider(), window.getAbsoluteUpSlider(),
                               window.getRelativeRightSlider(), window.getAbsoluteRightSlider()};
    const float tops[] = {50.0f, 95.0f, 155.0f, 200.0f};
    const float ranges[] = {2.5f, 100.0f, 2.5f, 100.0f};
    for (int i = 0; i < 4; ++i)
    {
        // The right edge 610 is 10 inside the window's edge at 620.
        EXPECT_EQ(order[i]->lower, glm::vec2(325.0f, tops[i]));
        EXPECT_EQ(order[i]->upper, glm::vec2(610.0f, tops[i] + 20.0f));
        EXPECT_EQ(order[i]->getMin(), -ranges[i]);
        EXPECT_EQ(order[i]->getMax(), ranges[i]);
        EXPECT_EQ(order[i]->getSegments(), 100);
    }

    // In the keyboard style a change lands in the 3rd set, a tenth of the
    // absolute slider's value, and rewrites the file.
    boost::filesystem::remove(MenusTestClient::settingsFile());
    // One segment is 200 / 100 = 2 wide, so 50 lies exactly on a step (-100 + 75 * 2). A tenth of
    // it, 5, is stored.
    window.getAbsoluteRightSlider()->setValue(50.0f);
    EXPECT_FLOAT_EQ(s.cameraAbsoluteDisplacementRight3rd, 5.0f);
    // The 1st set keeps its value from the top of the test.
    EXPECT_EQ(s.cameraAbsoluteDisplacementRight1st, -1.0f);
    EXPECT_NE(MenusTestClient::fileText(MenusTestClient::settingsFile()).find("cameraAbsoluteDisplacementRight3rd=5"),
              std::string::npos);

    // The loop over the styles left the window hidden; showing it makes the boxes clickable and
    // fills them from the settings.
    window.show();
    // Each box is paired with a pointer to the setting it edits, so one body can check both.
    for (auto [box, setting] : {std::pair{window.getShowHintsBox(), &UserSettings::showHints},
                                std::pair{window.getShowDriverWarningBox(), &UserSettings::showDriverWarning}})
    {
        SCOPED_TRACE(box->getCaption());
        const bool before = s.*setting;
        EXPECT_EQ(box->isChecked(), before) << "filled by the refresh";
        // Removed for each box in turn, so that the file must come from this very click.
        boost::filesystem::remove(MenusTestClient::settingsFile());
        game.menu.clickOn(*box);
        EXPECT_EQ(s.*setting, !before);
        EXPECT_TRUE(boost::filesystem::exists(MenusTestClient::settingsFile()));
    }
}

TEST(GameSettingsWindow, ASaveThatCannotWriteTheFileIsLoggedOnceAndTheGameGoesOn)
{
    GameSettingsHarness game(true);
    game.window->show();
    const bool before = game.settings().showHints;
    {
        // Blocked only after show(), and the capture starts later still, so the output holds just
        // the saves made by the two clicks.
        const UnwritableMenusFile blocked(MenusTestClient::settingsFile());
        testing::internal::CaptureStdout();
        game.menu.clickOn(*game.window->getShowHintsBox());
        // A valid name, because a refused one would never get as far as writing the file.
        game.window->getNameBox()->setText("Stored");
        game.menu.clickOn(game.button("Save"));
        const std::string logged = testing::internal::GetCapturedStdout();
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(logged.rfind("Could not save the settings: ", 0), 0u) << logged;
        // Two saves, one from the switch and one from "Save", make two line ends.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 2) << "one line per save: " << logged;
    }
    EXPECT_EQ(game.settings().showHints, !before) << "kept in memory";
    EXPECT_EQ(game.settings().playerName, "Stored");
    EXPECT_TRUE(game.window->hidden) << "the window closed as after any save";
}

TEST(ControlSettingsWindow, TheSensitivitySavesAndKeyBindingsSwapsWithTheKeyLayoutWindow)
{
    ControlSettingsHarness control;
    ControlSettingsWindow& window = *control.window;
    KeyLayoutWindow& keyLayout = *window.getKeyLayoutWindow();
    EXPECT_EQ(window.getCaption(), "Control Settings");
    EXPECT_EQ(window.upper - window.lower, glm::vec2(300.0f, 200.0f));
    EXPECT_TRUE(keyLayout.hidden);
    EXPECT_EQ(keyLayout.lower, glm::vec2(20.0f, 40.0f)) << "at the same position";
    // The key layout must stay visible while the control settings are hidden, so it cannot be
    // their child.
    EXPECT_NE(control.menu.getParentOf(&keyLayout), &window) << "in the menu, not the window";

    UISlider& slider = *window.getMouseSensitivitySlider();
    EXPECT_EQ(slider.lower, glm::vec2(30.0f, 50.0f));
    EXPECT_EQ(slider.upper, glm::vec2(310.0f, 70.0f));
    EXPECT_EQ(slider.getMin(), 0.05f);
    EXPECT_EQ(slider.getMax(), 5.0f);
    // The step's count: 100 segments, drawn without ticks.
    EXPECT_EQ(std::abs(slider.getSegments()), 100);
    // Set before show(), which copies it into the slider.
    control.settings().mouseSensitivity = 2.5f;
    window.show();
    EXPECT_FLOAT_EQ(slider.getValue(), 2.5f);
    boost::filesystem::remove(MenusTestClient::settingsFile());
    slider.setFraction(0.2f);
    // The minimum plus a fifth of the range 5 - 0.05 = 4.95, which gives 1.04.
    EXPECT_FLOAT_EQ(control.settings().mouseSensitivity, 0.05f + 4.95f * 0.2f);
    EXPECT_NE(MenusTestClient::fileText(MenusTestClient::settingsFile()).find("mouseSensitivity="), std::string::npos);

    control.menu.clickOn(control.button("Key Bindings"));
    EXPECT_TRUE(window.hidden);
    EXPECT_FALSE(keyLayout.hidden);
    EXPECT_FALSE(keyLayout.getKeyButtons().empty());
    // Escape reaches the key layout here, since the control settings are hidden.
    control.menu.key(SDLK_ESCAPE);
    EXPECT_TRUE(keyLayout.hidden);
    EXPECT_FALSE(window.hidden) << "closing the key layout shows the control settings again";

    // Showing the control settings hides the key layout, which writes the controls file.
    keyLayout.show();
    // Removed after the key layout opened, so the file checked at the end was written by its
    // hiding.
    boost::filesystem::remove(MenusTestClient::controlsFile());
    // The control settings have been visible since the Escape above; hiding them first makes the
    // next show() a real change.
    window.hide();
    window.show();
    EXPECT_TRUE(keyLayout.hidden);
    EXPECT_TRUE(boost::filesystem::exists(MenusTestClient::controlsFile()));
}
