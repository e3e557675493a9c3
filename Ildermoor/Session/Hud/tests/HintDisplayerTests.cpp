// The tutorial hints: the rules that pick them, the key hints that forget a
// key once held, the flags that retire hints for the run, and the box they
// are drawn in.

#include "Components/ControlUnit.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Position.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Session/Hud/HintDisplayer.h"
#include "Ildermoor/Session/Hud/tests/HudDrawingTesting.h"
#include "Ildermoor/Session/Hud/tests/HudPictureTesting.h"
#include "Ildermoor/Session/Player/PlayerState.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Plans/Resources.h"
#include "TargetingTesting.h"

#include <algorithm>
#include <cstdlib>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace
{

// A flying session in keyboard steering, with the hints' progress of a new
// run; the style and the progress are put back at the end.
class HintWorld
{
public:
    // Both saved values are taken in the initialiser list, before the body overwrites the shared
    // progress and style.
    HintWorld() : savedProgress(HintDisplayer::progress()), savedStyle(GameInput::instance().getControlStyle().type)
    {
        HintDisplayer::progress() = HintDisplayer::Progress();
        GameInput::instance().setControlStyle(GameInput::ControlStyle::KeyboardSteering);
        // A requested state is taken over in a session update, not at once, so the loop asks and
        // updates for at most three frames. It can end without reaching the flying state, which is
        // why the first test asserts it.
        for (int frame = 0; frame < 3 && world.player().getStateKind() != PlayerState::flying; ++frame)
        {
            world.player().requestState(PlayerState::flying);
            world.session->update(0.016f, false);
        }
    }
    // Progress and style outlive the session, and a hint retired in one test would otherwise be
    // missing in the next.
    ~HintWorld()
    {
        HintDisplayer::progress() = savedProgress;
        GameInput::instance().setControlStyle(savedStyle);
    }
    // A copy would put the saved values back a second time, at its own end.
    HintWorld(const HintWorld&) = delete;
    HintWorld& operator=(const HintWorld&) = delete;

    std::vector<std::string> hints() { return displayer.collectHints(); }

    // Looks for the whole entry, not for a part of it. Collecting is more than a query: it also
    // notes held keys and retires hints in the shared progress, so a call to shows() can change
    // what later calls find. The cast is needed because collectHints() is not const.
    bool shows(const std::string& hint) const
    {
        const std::vector<std::string> shown = const_cast<HintDisplayer&>(displayer).collectHints();
        return std::find(shown.begin(), shown.end(), hint) != shown.end();
    }

    // The whole amount goes into the first of the seven entries, so the sum that the rules look at
    // is exactly the total.
    void setResources(int total) { world.player().setResources(Resources({total, 0, 0, 0, 0, 0, 0})); }

    static std::string key(int action) { return GameInput::instance().getKeyName(GameInput::Action(action)); }

    TargetingSession world;
    // Declared after the world, so it is made from a finished session and destroyed before it.
    HintDisplayer displayer{&*world.session};

private:
    HintDisplayer::Progress savedProgress;
    GameInput::ControlStyle::Type savedStyle;
};

} // namespace

// A key leaves the hint once a collection has seen it held, and it stays away after the release.
TEST(HintDisplayer, TurnHintNamesTheUnheldKeysOfTheSixTurnActions)
{
    HintWorld hints;
    ASSERT_EQ(hints.world.player().getStateKind(), PlayerState::flying);
    // Joined from the current bindings, with blanks between the names, so the test holds for other
    // key settings too.
    std::string all;
    for (int action = 1; action <= 6; ++action)
        all += (action == 1 ? "" : " ") + HintWorld::key(action);
    EXPECT_EQ(hints.hints().front(), "Press " + all + " to turn your ship around.");

    // Turn Up held once leaves the hint for good.
    const int turnUp = GameInput::instance().getKeyBinding(GameInput::TurnUp).primaryKey;
    SessionOnTestClient::gameKey(turnUp, true);
    // Cuts off the first name and the blank after it: a name of one letter takes two characters.
    const std::string rest = all.substr(HintWorld::key(1).size() + 1);
    EXPECT_EQ(hints.hints().front(), "Press " + rest + " to turn your ship around.");
    SessionOnTestClient::gameKey(turnUp, false);
    EXPECT_EQ(hints.hints().front(), "Press " + rest + " to turn your ship around.");

    // Every turn key held once: the thrust hint comes first.
    for (int action = 2; action <= 6; ++action)
    {
        const int code = GameInput::instance().getKeyBinding(GameInput::Action(action)).primaryKey;
        SessionOnTestClient::gameKey(code, true);
        // Collected while the key is down, since this is the moment the held key is noticed.
        // Pressing and releasing without it would leave the key in the hint.
        hints.hints();
        SessionOnTestClient::gameKey(code, false);
    }
    // With the turn hint used up, the next rule moves to the front and names the actions 7 to 9.
    EXPECT_EQ(hints.hints().front(), "Press " + HintWorld::key(7) + " " + HintWorld::key(8) + " " + HintWorld::key(9) +
                                         " to control your ship's thrust.");
}

// Type 2 stands for the drone here. The test walks one run through poor and rich, in and out of
// the drone, and each step depends on the progress the earlier ones left.
TEST(HintDisplayer, ResourcesAboveSevenHundredFiftyRetireTheMiningAndFoundShipHints)
{
    HintWorld hints;
    const std::string enterDrone = "Enter your drone and collect some resources.";
    const std::string mine = "Use your ship's mining lasers to gather resources from asteroids.";
    const std::string found = "Click on the flag on the top right to found a new ship.";
    Entity& craft = hints.world.craft();
    ASSERT_TRUE(craft.get<cp::EntityType>().isNot(2));
    // Exactly 750 is not yet above the limit, so the hint for the poor is still given.
    hints.setResources(750);
    EXPECT_TRUE(hints.shows(enterDrone));

    // A drone with 800: the found-ship hint, the mining hint retired.
    craft.get<cp::EntityType>().setEntityType(2);
    hints.setResources(800);
    EXPECT_TRUE(hints.shows(found));
    EXPECT_TRUE(HintDisplayer::progress().miningDone);
    // Poor again and still in the drone, where the mining hint would come back if its retirement
    // were not remembered.
    hints.setResources(10);
    EXPECT_FALSE(hints.shows(mine));

    // Leaving the drone while rich retires the found-ship hint for good.
    craft.get<cp::EntityType>().setEntityType(1);
    hints.setResources(800);
    // Called for its effect alone: this collection sees a rich player outside the drone and notes
    // it in the progress.
    hints.hints();
    craft.get<cp::EntityType>().setEntityType(2);
    EXPECT_FALSE(hints.shows(found));
}

// The limit is tried from both sides, at 50 and at 50.5, and afterwards the selection moves on to
// a station.
TEST(HintDisplayer, EnterShipHintTurnsAtFiftyAndAStationGivesOneTwoLineEntry)
{
    HintWorld hints;
    TargetingSession& world = hints.world;
    world.craft().get<cp::Position>().jumpTo(glm::vec3(0.0f));
    Entity& ship =
        world.add(glm::vec3(200.0f, 0.0f, 0.0f), targetingBounds | targetingOwner, world.player().getIndex(), 1);
    ship.addComponent(cp::ControlUnit());
    world.player().setSelectedObject(ship.getIndex());
    ASSERT_EQ(world.player().getSelectedObject(), ship.getIndex());
    // The gap between the bounds of the two, not between their positions; the hint's rule is
    // tested against this measure.
    const auto distance = [&]
    { return world.craft().get<cp::Intersection>().getDistance(ship.get<cp::Intersection>()); };
    // Placed so that the gap is exactly 50, then 50.5.
    const float offset = 200.0f - distance();
    ship.get<cp::Position>().jumpTo(glm::vec3(50.0f + offset, 0.0f, 0.0f));
    // Compared exactly, because a gap rounded to a hair above 50 would fall on the other side of
    // the limit.
    ASSERT_EQ(distance(), 50.0f);
    EXPECT_TRUE(hints.shows("Press " + HintWorld::key(82) + " to enter your selected ship."));
    ship.get<cp::Position>().jumpTo(glm::vec3(50.5f + offset, 0.0f, 0.0f));
    ASSERT_EQ(distance(), 50.5f);
    EXPECT_TRUE(hints.shows("Fly near your selected ship to enter it."));

    // A station: one entry over two lines.
    Entity& station = world.add(glm::vec3(0.0f, 0.0f, 800.0f), targetingBounds, 0, 3);
    world.player().setSelectedObject(station.getIndex());
    EXPECT_TRUE(hints.shows("Fly near a station dock to dock to the station.\n"
                            "You can see the docks when you're close to the station."));
    // Selecting retired the select hint; far away, the boost hint shows.
    EXPECT_TRUE(HintDisplayer::progress().selectDone);
    EXPECT_TRUE(hints.shows("Hold " + HintWorld::key(80) + " to boost."));
}

// Each of the two switches has to silence its own group and leave the other alone. The settings
// belong to the shared test client, so each value is saved and put back.
TEST(HintDisplayer, SettingsSwitchFlyingAndBuildingHintsApart)
{
    HintWorld hints;
    UserSettings& settings = *testClient().getSettings();
    const bool savedFlying = settings.showHints;
    settings.showHints = false;
    EXPECT_TRUE(hints.hints().empty());
    settings.showHints = savedFlying;
    // With the saved value back the hints return, so the empty list above came from the switch and
    // not from a lack of hints.
    EXPECT_FALSE(hints.hints().empty());

    // As with flying, the request takes effect in the next session update.
    hints.world.player().requestState(PlayerState::building);
    hints.world.session->update(0.016f, false);
    ASSERT_EQ(hints.world.player().getStateKind(), PlayerState::building);
    // The flying switch is off while building, and the building hints must come all the same. The
    // full list is compared, so an extra entry or another order fails too.
    settings.showHints = false;
    EXPECT_EQ(hints.hints(), (std::vector<std::string>{"Press F1 to show the building hotkeys.",
                                                       "Use " + HintWorld::key(41) +
                                                           " to select a block or turret. Hold CTRL to select "
                                                           "multiple blocks."}));
    settings.showHints = savedFlying;
    const bool savedBuilding = settings.showBuildingHints;
    settings.showBuildingHints = false;
    EXPECT_TRUE(hints.hints().empty());
    settings.showBuildingHints = savedBuilding;
}

// The expected box is worked out from the text's size and compared with single pixels of the drawn
// picture.
TEST(HintDisplayer, DrawsATranslucentBoxWithASoftBorderInTheLowerMiddle)
{
    constexpr int width = 1920;
    constexpr int height = 1080;
    HintWorld hints;
    // Made before the displayer, so that the box is laid out for 1920 x 1080.
    const HudTestScreen screen{glm::vec2(width, height)};
    HudTestMenu menu;
    HintDisplayer& displayer = menu.hold(new HintDisplayer(&*hints.world.session));
    displayer.update();
    ASSERT_FALSE(displayer.getHints().empty());
    // The entries are joined with a blank line between them, as the box draws them; the measured
    // size depends on it.
    std::string text;
    for (const std::string& hint : displayer.getHints())
        text += (text.empty() ? "" : "\n\n") + hint;
    // An unlimited width keeps the lines from wrapping. Font and size have to match those of the
    // displayer, or the corners computed below would be off.
    const glm::vec2 size = TextRenderer("Arial", 15, false, false).measureText(text, std::numeric_limits<float>::max());
    const std::vector<Color> picture = drawnHudPicture(
        width, height, Color(0xffffffffu), [&] { menu.drawFrame(); }, "j08-hints");
    const auto level = [&](float x, float y) { return picture[size_t(int(y)) * width + size_t(int(x))]; };
    const auto near = [](const Color& c, int value, int tolerance)
    {
        return std::abs(c.r - value) <= tolerance && std::abs(c.g - value) <= tolerance &&
               std::abs(c.b - value) <= tolerance;
    };
    // The box is centred at half the width and 0.85 of the height: 1080 * 0.85 = 918. Its border
    // is 0.04 of the height, 43.2 pixels.
    const glm::vec2 lower = glm::vec2(960.0f, 918.0f) - size * 0.5f;
    const glm::vec2 upper = glm::vec2(960.0f, 918.0f) + size * 0.5f;
    const float border = 0.04f * float(height);
    // The widest line may reach the box's sides, so the lower corners are
    // taken in the blank line before the last hint (one line each here).
    const float line = TextRenderer("Arial", 15, false, false).measureText("A", 1000.0f).y;
    // The last line fills the height of one line above the lower edge and the blank line the one
    // above that, so its middle lies 1.5 lines up.
    const float blank = upper.y - 1.5f * line;
    // The samples lie two or three pixels inside the box, away from its edges. On white, 153 is
    // 0.6 of 255, what black at an opacity of 0.4 leaves.
    for (const glm::vec2& corner : {glm::vec2(lower.x + 2, lower.y + 2), glm::vec2(upper.x - 3, lower.y + 2),
                                    glm::vec2(lower.x + 2, blank), glm::vec2(upper.x - 3, blank)})
        EXPECT_TRUE(near(level(corner.x, corner.y), 153, 3))
            << corner.x << ", " << corner.y << ": " << level(corner.x, corner.y);
    const float middle = (lower.y + upper.y) * 0.5f;
    // Half way out the border has faded to half the box's opacity: 255 * 0.8 = 204.
    EXPECT_TRUE(near(level(lower.x - border * 0.5f, middle), 204, 4)) << level(lower.x - border * 0.5f, middle);
    EXPECT_TRUE(near(level(upper.x + border * 0.5f, middle), 204, 4)) << level(upper.x + border * 0.5f, middle);
    // Two pixels beyond the border the white must be untouched, hence no tolerance.
    EXPECT_TRUE(near(level(lower.x - border - 2, middle), 255, 0));
    EXPECT_TRUE(near(level(960.0f, upper.y + border + 2), 255, 0));
    // Above the box's top edge: the band.
    EXPECT_TRUE(near(level(960.0f, lower.y - border * 0.5f), 204, 4)) << level(960.0f, lower.y - border * 0.5f);
}
