// The HUD's quick buttons: their places, tooltips and clicks, and their
// icons read back in the tints of enabled and disabled buttons.

#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/BugReport.h"
#include "Ildermoor/Session/Hud/OpenBuildingModeButton.h"
#include "Ildermoor/Session/Hud/OpenPauseMenuButton.h"
#include "Ildermoor/Session/Hud/ReportBugButton.h"
#include "Ildermoor/Session/Hud/TutorialButton.h"
#include "Ildermoor/Session/Hud/tests/HudDrawingTesting.h"
#include "Ildermoor/Session/Hud/tests/HudPictureTesting.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/PlayerState.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/UIEnvironment.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/tests/UITesting.h"
#include "Utilities/Rect.h"
#include "Utilities/tests/RecordingOpener.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The tooltip's runs as "text|r,g,b" each.
std::vector<std::string> quickButtonRuns(const UIElement& button)
{
    std::vector<std::string> runs;
    // A bold or italic run gets "|styled" at its end, so expected strings without it also check
    // that the run is plain. An empty white run reads as "|255,255,255".
    for (const UITooltipLine& line : button.getTooltipLines())
        runs.push_back(line.text + "|" + std::to_string(line.color.r) + "," + std::to_string(line.color.g) + "," +
                       std::to_string(line.color.b) + (line.bold || line.italic ? "|styled" : ""));
    return runs;
}

// Sends only a press of button 1 at the centre, without a release, and returns whether the button
// took it. A button at (1855, 15)-(1905, 65) is pressed at (1880, 40).
bool pressQuickButton(UIElement& button)
{
    const glm::vec2 centre = (button.lower + button.upper) * 0.5f;
    return deliver(button, mousePress(1, centre.x, centre.y));
}

} // namespace

namespace quickMenuButtonSuite
{

// The suite's fixture, named as the suite so that the tests keep their
// names. The tests that make buttons of their own and only read the session
// share one; the test that switches modes makes its own.
class QuickMenuButton : public SessionSharingSuite
{
};

// The buttons are built while the wide screen is set and checked after it is gone, which shows
// that their places are worked out once, at construction.
TEST_F(QuickMenuButton, SlottedButtonsSitTopRightAndKeepTheirPlace)
{
    SessionOnTestClient& session = sharedSession();
    std::vector<std::unique_ptr<UIElement>> buttons;
    {
        const HudTestScreen wide(glm::vec2(1920.0f, 1080.0f));
        buttons.emplace_back(new OpenPauseMenuButton(&*session, 1));
        buttons.emplace_back(new OpenBuildingModeButton(&*session, 2));
        buttons.emplace_back(new TutorialButton(&*session, 3));
        // The bug button gets its place from this rectangle, while the other three work theirs out
        // from a slot number.
        Rect bug;
        bug.setBounds(glm::vec2(10.0f), glm::vec2(50.0f));
        buttons.emplace_back(new ReportBugButton(bug));
    }
    // The screen is back to the client's size: the buttons stay.
    for (auto& button : buttons)
        button->update();
    // The slots run leftwards in steps of 50 from a right edge at 1920 - 15 = 1905, so slot n
    // starts at 1905 - 50 * n: 1855, 1805 and 1755.
    const std::vector<std::pair<glm::vec2, glm::vec2>> places = {
        {{1855.0f, 15.0f}, {1905.0f, 65.0f}},
        {{1805.0f, 15.0f}, {1855.0f, 65.0f}},
        {{1755.0f, 15.0f}, {1805.0f, 65.0f}},
        {{10.0f, 10.0f}, {50.0f, 50.0f}},
    };
    for (size_t i = 0; i < places.size(); ++i)
    {
        EXPECT_EQ(buttons[i]->lower, places[i].first) << i;
        EXPECT_EQ(buttons[i]->upper, places[i].second) << i;
    }
    const std::string white = "|255,255,255";
    // The key name is asked for and not written out, so the test holds under any key binding.
    const std::string pauseKey = GameInput::instance().getKeyName(GameInput::PauseGame);
    EXPECT_EQ(quickButtonRuns(*buttons[0]),
              (std::vector<std::string>{"Game Menu " + white, "(" + white, pauseKey + white, ")" + white}));
    // The help button's only run has no text, which leaves just the colour part.
    EXPECT_EQ(quickButtonRuns(*buttons[2]), std::vector<std::string>{white});
    EXPECT_EQ(quickButtonRuns(*buttons[3]), std::vector<std::string>{"Report a Bug" + white});

    // The help button takes no click; the pause button outside the session
    // state does nothing.
    RecordingUIEnvironment environment;
    const ScopedUIEnvironment installed(environment);
    EXPECT_FALSE(static_cast<TutorialButton&>(*buttons[2]).isEnabled());
    EXPECT_FALSE(pressQuickButton(*buttons[2]));
    // True means only that the press was taken, not that a menu opened; the disabled help button
    // above lets its press through.
    EXPECT_TRUE(pressQuickButton(*buttons[0]));
}

// Switches the player between flying and building, so it works on a session of its own and leaves
// the shared one as it was. A request takes effect in session->update, hence an update before each
// check of the state.
TEST_F(QuickMenuButton, BuildingModeButtonFollowsCanBuildAndSwitchesModes)
{
    SessionOnTestClient session;
    RecordingUIEnvironment environment;
    const ScopedUIEnvironment installed(environment);
    ClientPlayer& player = *session->getPlayer();
    session->update(0.016f, false);
    // Asks again each frame, for at most three frames, so a state that cannot be reached ends in
    // the assertion below and not in an endless loop.
    for (int frame = 0; frame < 3 && player.getStateKind() != PlayerState::flying; ++frame)
    {
        player.requestState(PlayerState::flying);
        session->update(0.016f, false);
    }
    ASSERT_EQ(player.getStateKind(), PlayerState::flying);
    OpenBuildingModeButton button(&*session, 2);
    const std::string white = "|255,255,255";
    const std::string key = GameInput::instance().getKeyName(GameInput::BuildMode);

    // A drone may not be edited.
    session->getCraft()->get<cp::EntityType>().setEntityType(2);
    // The button picks up the changed entity type here; its enabled state and tooltip are checked
    // only after this call.
    button.update();
    EXPECT_FALSE(button.isEnabled());
    // When editing is barred, the closing bracket carries a line break and a yellow run with the
    // reason follows. For the editable craft below both are absent.
    EXPECT_EQ(quickButtonRuns(button),
              (std::vector<std::string>{"Building Mode " + white, "(" + white, key + white, ")\n" + white,
                                        "You can't edit your drone. Found a ship first!|255,255,0"}));
    EXPECT_FALSE(pressQuickButton(button));
    // Runs a frame before the check, because a request made by the refused press would only show
    // after an update.
    session->update(0.016f, false);
    EXPECT_EQ(player.getStateKind(), PlayerState::flying);

    session->getCraft()->get<cp::EntityType>().setEntityType(1);
    button.update();
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(quickButtonRuns(button),
              (std::vector<std::string>{"Building Mode " + white, "(" + white, key + white, ")" + white}));
    EXPECT_TRUE(pressQuickButton(button));
    session->update(0.016f, false);
    EXPECT_EQ(player.getStateKind(), PlayerState::building);
    // The same button leads back: pressed while building, it asks for flying again.
    EXPECT_TRUE(pressQuickButton(button));
    session->update(0.016f, false);
    EXPECT_EQ(player.getStateKind(), PlayerState::flying);
}

TEST_F(QuickMenuButton, BugButtonHandsTheReportAddressToTheOpener)
{
    testClient();
    RecordingUIEnvironment environment;
    const ScopedUIEnvironment installed(environment);
    // Has to exist before the press, so that it is in place when the button passes on the address.
    const RecordingOpener opener;
    Rect rect;
    rect.setBounds(glm::vec2(10.0f), glm::vec2(50.0f));
    ReportBugButton button(rect);
    // An assertion, because without a taken press there would be no record to wait for.
    ASSERT_TRUE(pressQuickButton(button));
    EXPECT_EQ(opener.waitForRecord(), "1\n" + buildBugReportUrl() + "\n");
}

TEST_F(QuickMenuButton, IconsReadInTheEnabledAndDisabledTintsAndTheHelpTooltipShows)
{
    constexpr int width = 1920;
    constexpr int height = 1080;
    SessionOnTestClient& session = sharedSession();
    RecordingUIEnvironment environment;
    const ScopedUIEnvironment installed(environment);
    const HudTestScreen screen{glm::vec2(float(width), float(height))};
    // The button colour untinted by the user's base colour: (0.753, 0.753, 0.753).
    const Color savedBase = ui::getBaseColor();
    ui::setBaseColor(Color(0xffffffffu));
    HudTestMenu menu;
    TutorialButton& help = menu.hold(new TutorialButton(&*session, 3));
    OpenPauseMenuButton& pause = menu.hold(new OpenPauseMenuButton(&*session, 1));
    // The mouse over the disabled help button: never highlighted, but its tooltip shows.
    const glm::vec2 mouse(1770.0f, 30.0f);
    deliver(menu.menu, mouseMove(mouse.x, mouse.y, 1.0f, 0.0f));
    menu.menu.update();
    EXPECT_FALSE(help.isHighlighted());
    const std::vector<Color> picture = drawnHudPicture(
        width, height, Color(0xffffffffu), [&] { menu.drawFrame(); }, "j08-quick-buttons");
    // Takes the lowest value of all three channels over the button's area. On a white ground, edge
    // pixels blended with the background are lighter than the icon itself, so they do not change
    // the result.
    const auto darkest = [&](const UIElement& button)
    {
        int value = 255;
        for (int y = int(button.lower.y); y < int(button.upper.y); ++y)
            for (int x = int(button.lower.x); x < int(button.upper.x); ++x)
            {
                const Color& c = picture[size_t(y) * width + size_t(x)];
                value = std::min({value, int(c.r), int(c.g), int(c.b)});
            }
        return value;
    };
    // Put back only after the picture is drawn, since the tints measured below depend on the white
    // base colour.
    ui::setBaseColor(savedBase);
    EXPECT_NEAR(darkest(pause), 230, 4);
    // The tooltip box covers the help button's lower part, so only its top rows count.
    int helpValue = 255;
    // Reads rows 15 to 49. The tooltip begins at 30 + 25 = 55, and its black would otherwise bring
    // the minimum down to about 0.
    for (int y = int(help.lower.y); y < int(mouse.y + 20.0f); ++y)
        for (int x = int(help.lower.x); x < int(help.upper.x); ++x)
        {
            const Color& c = picture[size_t(y) * width + size_t(x)];
            helpValue = std::min({helpValue, int(c.r), int(c.g), int(c.b)});
        }
    EXPECT_NEAR(helpValue, 158, 4);
    // The tooltip's black box 25 px below the mouse.
    const Color& box = picture[size_t(mouse.y + 28.0f) * width + size_t(mouse.x + 2.0f)];
    EXPECT_LT(int(box.r) + box.g + box.b, 30) << box;
}

} // namespace quickMenuButtonSuite
