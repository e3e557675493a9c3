// The strip of the craft's problems: which problems a craft has, the warning
// and the pings of new ones, the places of the icons and their colours.

#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/Name.h"
#include "Components/Plan.h"
#include "Components/Thrusters.h"
#include "Game/ShipInfo.h"
#include "Ildermoor/Session/Hud/ShipProblems.h"
#include "Ildermoor/Session/Hud/tests/HudDrawingTesting.h"
#include "Ildermoor/Session/Hud/tests/TargetingTesting.h"
#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// n unit blocks in a row along x.
BlockPlan shipProblemsPlanOf(int blocks)
{
    // The first block gets -1 where each later one gets 0, the number of the first, so the blocks
    // hang on block 0 side by side and not one on the next.
    BlockPlan plan;
    for (int i = 0; i < blocks; ++i)
        plan.addBlock(glm::vec3(float(i), 0.0f, 0.0f), glm::vec3(1.0f), i == 0 ? -1 : 0, i, Color(255, 255, 255),
                      Material(0), Matrix(), 1);
    return plan;
}

// Keeps the order of the problems and drops icon and colour, so a comparison of the result checks
// wording and sequence only.
std::vector<std::string> shipProblemTexts(const std::vector<ShipProblem>& problems)
{
    std::vector<std::string> texts;
    for (const ShipProblem& problem : problems)
        texts.push_back(problem.text);
    return texts;
}

// Counts by the file's stem, without folder and extension. The sound manager is one shared
// instance that may already hold warnings, so a test takes the count beforehand and compares the
// difference.
size_t shipProblemsWarningsPlayed()
{
    size_t count = 0;
    for (const auto& sound : SoundManager::instance()->getSounds())
        count += sound->getPath().stem() == "warning" ? 1 : 0;
    return count;
}

// Compared with ==, so the line breaks must match as well as the words.
const std::string shipProblemsBlockWarning =
    "Your craft has a lot of blocks!\nVantrel has to run on weak systems as well,\nso if you're designing a ship for "
    "the game,\ndon't use too many blocks.";
// One text for two slow axes: a line for each, yaw before roll, with a line break between and none
// at the end.
const std::string shipProblemsRotation = "Your yaw rotation speed is bad.\nYour roll rotation speed is bad.";

} // namespace

// The limit itself is still allowed and one block more is not: 3500 and 3501 for type 1, 10000 and
// 10001 for type 3. Type 2 gets no warning even at 10001.
TEST(ShipProblems, WarnsOfTooManyBlocksByTheCraftsType)
{
    TargetingSession world;
    struct Case
    {
        const char* name;
        int type;
        int blocks;
        bool warned;
    };
    const Case cases[] = {
        {"ship at the limit", 1, 3500, false},      {"ship above", 1, 3501, true},
        {"station above a ship's", 3, 3501, false}, {"station at its limit", 3, 10000, false},
        {"station above", 3, 10001, true},          {"drone", 2, 10001, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The component flags are 0, so the craft has no energy store or thrusters that could add
        // problems of their own to the list.
        Entity& craft = world.add(glm::vec3(0.0f, 0.0f, 50.0f), 0, 0, c.type);
        craft.get<cp::Plan>().setPlan(shipProblemsPlanOf(c.blocks));
        const std::vector<ShipProblem> problems = ShipProblems::findProblems(craft, &world.player());
        // Compares the whole list: a warned craft must have this one problem and no other, with
        // its exact text, icon and colour.
        EXPECT_EQ(problems,
                  (c.warned ? std::vector<ShipProblem>{{shipProblemsBlockWarning, "data/textures/icons/cubestack.png",
                                                        Color(1.0f, 0.0f, 0.0f)}}
                            : std::vector<ShipProblem>{}));
    }
}

TEST(ShipProblems, ReportsDamageAgainstTheSavedPlanOfTheCraftsName)
{
    TargetingSession world;
    Entity& craft = world.add(glm::vec3(0.0f, 0.0f, 50.0f), 0, 0, 1);
    // The returned name is kept and used for both the saved plan and the craft, as the player may
    // have altered the wish to make it unique.
    const std::string name = world.player().makeUniqueShipName("Damaged", ShipInfo());
    world.player().setShipPlan(name, shipProblemsPlanOf(100));
    // Without the saved plan there would be nothing to measure the craft against, and the cases
    // below would mean nothing.
    ASSERT_NE(world.player().getShipPlan(name), nullptr);

    const std::string severe = "Your ship is severely damaged!\nRepair it in the building mode or at a repair dock.";
    const std::string damaged = "Your ship is damaged!\nRepair it in the building mode or at a repair dock.";
    struct Case
    {
        int blocks;
        std::string text;
        Color color;
    };
    // Measured against the 100 saved blocks: 0.74 is severe, 0.75 is already the milder problem,
    // 0.99 still counts as damage and the full 100 gives none. The blocks are all of one size, so
    // a share by count and one by volume agree.
    const Case cases[] = {
        {74, severe, Color(1.0f, 0.0f, 0.0f)},
        {75, damaged, Color(0.8f, 0.6f, 0.0f)},
        {99, damaged, Color(0.8f, 0.6f, 0.0f)},
        {100, "", Color()},
    };
    craft.addComponent(cp::Name());
    craft.get<cp::Name>().setName(name);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.blocks);
        craft.get<cp::Plan>().setPlan(shipProblemsPlanOf(c.blocks));
        const std::vector<ShipProblem> problems = ShipProblems::findProblems(craft, &world.player());
        // An empty text in the table stands for no problem; the colour of that row is not looked
        // at.
        if (c.text.empty())
        {
            EXPECT_TRUE(problems.empty());
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0], (ShipProblem{c.text, "data/textures/icons/edge-crack.png", c.color}));
    }

    // No saved plan under the name, no name, no player: no damage.
    craft.get<cp::Plan>().setPlan(shipProblemsPlanOf(10));
    // Ten of 100 blocks would be severe damage, so an empty list here comes from the missing
    // player, and in the next check from the missing plan, not from a whole craft.
    EXPECT_TRUE(ShipProblems::findProblems(craft, nullptr).empty());
    craft.get<cp::Name>().setName("Unsaved");
    EXPECT_TRUE(ShipProblems::findProblems(craft, &world.player()).empty());
    Entity& nameless = world.add(glm::vec3(0.0f, 0.0f, 80.0f), 0, 0, 1);
    EXPECT_TRUE(ShipProblems::findProblems(nameless, &world.player()).empty());
}

TEST(ShipProblems, JoinsSlowAxesIntoOneProblemAndReportsOnlyAnEmptyStore)
{
    TargetingSession world;
    Entity& craft = world.add(glm::vec3(0.0f, 0.0f, 50.0f), targetingEnergy, 0, 1);
    craft.addComponent(cp::Thrusters());
    auto& thrusters = craft.get<cp::Thrusters>();
    // The limit is 0.02 and is itself good enough: yaw lies just below it and roll at zero, so
    // both are named, while pitch sits exactly on it and is left out.
    thrusters.yaw = 0.019;
    thrusters.pitch = 0.02;
    thrusters.roll = 0.0;
    auto& energy = craft.get<cp::EnergySystem>();
    energy.setStorableEnergy(10.0);

    // Nearly empty is not empty: with a millionth left of a capacity of 10, only the rotation is
    // reported.
    energy.setEnergy(0.000001);
    EXPECT_EQ(shipProblemTexts(ShipProblems::findProblems(craft, nullptr)),
              std::vector<std::string>{shipProblemsRotation});

    energy.setEnergy(0.0);
    const std::vector<ShipProblem> problems = ShipProblems::findProblems(craft, nullptr);
    // A problem about the thrusters' energy may stand between the two, so only the first and the
    // last place are fixed here.
    ASSERT_GE(problems.size(), 2u);
    EXPECT_EQ(problems[0], (ShipProblem{"Your ship is using up more energy that it can produce!",
                                        "data/textures/icons/electric.png", Color(0.8f, 0.6f, 0.0f)}));
    EXPECT_EQ(problems.back(),
              (ShipProblem{shipProblemsRotation, "data/textures/icons/thrusters.png", Color(1.0f, 0.0f, 0.0f)}));
    // The thrusters ask for energy only with thruster blocks: none here.
    if (thrusters.getRequiredEnergy() == 0.0)
    {
        EXPECT_EQ(problems.size(), 2u);
    }
}

TEST(ShipProblems, NewProblemsWarnAndPingOnceAndTheIconsStandCentredInARow)
{
    TargetingSession world;
    ManualTimeSource clock;
    HudTestScreen screen;
    ShipProblems strip(&*world.session);
    EXPECT_EQ(strip.lower, glm::vec2(387.0f, 100.0f));
    EXPECT_EQ(strip.upper, glm::vec2(637.0f, 130.0f));

    Entity& craft = world.add(glm::vec3(0.0f, 0.0f, 50.0f), targetingEnergy, 0, 1);
    craft.addComponent(cp::Thrusters());
    craft.get<cp::Thrusters>().pitch = 1.0;
    craft.get<cp::EnergySystem>().setEnergy(0.0);
    // The strip finds its craft through the player, so this must come before refresh.
    world.player().setCraft(craft.getIndex());

    // Out of the ten-second pulse's second, so that only new problems ping.
    const size_t warningsBefore = shipProblemsWarningsPlayed();
    // The first call meets an empty list, so time gone by until now is not added to the age of the
    // pings that refresh creates.
    strip.updatePings();
    strip.refresh();
    strip.pulse(11.0);
    ASSERT_EQ(strip.getProblems().size(), 2u);
    // One warning for each new problem, even when two arrive in the same refresh.
    EXPECT_EQ(shipProblemsWarningsPlayed() - warningsBefore, 2u);
    ASSERT_EQ(strip.getPings().size(), 2u);
    // Two icons: 32 + 10 + 32 px wide about the centre x 512.
    EXPECT_EQ(strip.getIconRect(0).lower, glm::vec2(475.0f, 100.0f));
    // The row is 74 wide, so it starts at 512 - 37 = 475; the second icon follows at 475 + 32 + 10
    // = 517.
    EXPECT_EQ(strip.getIconRect(1).lower, glm::vec2(517.0f, 100.0f));
    EXPECT_EQ(strip.getIconRect(1).upper, glm::vec2(549.0f, 132.0f));
    // A ping sits on the middle of its icon, 517 + 16 and 100 + 16, and takes the colour of its
    // problem.
    EXPECT_EQ(strip.getPings()[1].position, glm::vec2(533.0f, 116.0f));
    EXPECT_EQ(strip.getPings()[1].color, Color(1.0f, 0.0f, 0.0f));

    // Unchanged: no sound, no ping; the pings age on the timer's clock.
    strip.setDirty(false);
    clock.advance(0.3);
    strip.updatePings();
    strip.refresh();
    EXPECT_EQ(shipProblemsWarningsPlayed() - warningsBefore, 2u);
    EXPECT_FALSE(strip.isDirty());
    ASSERT_EQ(strip.getPings().size(), 2u);
    EXPECT_NEAR(strip.getPings()[0].age, 0.3f, 1e-6f);
    // The age is now 0.4, past the life of a ping, which was still running at 0.3.
    clock.advance(0.1);
    strip.updatePings();
    EXPECT_TRUE(strip.getPings().empty());

    // The pulse pings every icon, but not while pings run.
    strip.pulse(20.9);
    EXPECT_EQ(strip.getPings().size(), 2u);
    // Still within the same pulse second: were running pings ignored, there would be four.
    strip.pulse(20.95);
    EXPECT_EQ(strip.getPings().size(), 2u);

    // A problem that goes and comes back is new again; one icon sits centred.
    craft.get<cp::EnergySystem>().setEnergy(1.0);
    strip.refresh();
    EXPECT_TRUE(strip.isDirty());
    // Only the rotation problem is left, so the icon starts half its width before the centre: 512
    // - 16.
    EXPECT_EQ(strip.getIconRect(0).lower, glm::vec2(496.0f, 100.0f));
    craft.get<cp::EnergySystem>().setEnergy(0.0);
    strip.refresh();
    // Only the energy problem has returned. The rotation problem stayed throughout and does not
    // sound again, hence three and not four.
    EXPECT_EQ(shipProblemsWarningsPlayed() - warningsBefore, 3u);

    // Without a craft the strip is empty.
    world.player().setCraft(-1);
    strip.refresh();
    EXPECT_TRUE(strip.getProblems().empty());
}

TEST(ShipProblems, ARedProblemIconReadsRedderThanAnOrangeOne)
{
    TargetingSession world;
    HudTestScreen screen;
    HudTestMenu menu;
    ShipProblems& strip = menu.hold(new ShipProblems(&*world.session));
    Entity& craft = world.add(glm::vec3(0.0f, 0.0f, 50.0f), targetingEnergy, 0, 1);
    craft.addComponent(cp::Thrusters());
    craft.get<cp::EnergySystem>().setEnergy(0.0);
    world.player().setCraft(craft.getIndex());
    ManualTimeSource clock;
    strip.updatePings();
    strip.refresh();
    // The icons alone, once the pings of the new problems are over.
    clock.advance(1.0);
    strip.updatePings();
    // The checks from here on make sure that the picture holds plain icons, the orange one at
    // index 0 and the red one at index 1.
    ASSERT_TRUE(strip.getPings().empty());
    ASSERT_EQ(strip.getProblems().size(), 2u);
    ASSERT_EQ(strip.getProblems()[0].color, Color(0.8f, 0.6f, 0.0f));
    ASSERT_EQ(strip.getProblems()[1].color, Color(1.0f, 0.0f, 0.0f));

    const HudPicture picture = drawHudPicture([&] { menu.drawFrame(); }, "j15-ship-problems");
    // The mean share of red above green over the lit pixels of an icon,
    // whatever their coverage.
    const auto redness = [&](const Rect& rect) {
        // Dividing by the red value cancels the coverage: (200, 120) and the half-covered (100,
        // 60) both give 0.4.
        double sum = 0.0;
        int lit = 0;
        for (int y = int(rect.lower.y); y < int(rect.upper.y); ++y)
            for (int x = int(rect.lower.x); x < int(rect.upper.x); ++x)
            {
                const Color& c = picture.at(x, y);
                // Skips the dark background and pixels too faint for a steady ratio.
                if (c.r + c.g + c.b < 60)
                    continue;
                sum += double(c.r - c.g) / double(std::max<int>(c.r, 1));
                ++lit;
            }
        return lit == 0 ? 0.0 : sum / lit;
    };
    const double orange = redness(strip.getIconRect(0));
    const double red = redness(strip.getIconRect(1));
    // Lifted towards white: red (1, 0.6, 0.6) against (0.92, 0.84, 0.6).
    EXPECT_GT(red, 0.3);
    // The expected shares are (1 - 0.6) / 1 = 0.4 for red and (0.92 - 0.84) / 0.92, about 0.09,
    // for orange, so both bounds leave room for rounding.
    EXPECT_LT(orange, 0.15);
}
