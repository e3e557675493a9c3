// The target panel: its layout and bars, its texts, and the keys that cycle
// the target.

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Tooltip.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Hud/TargetDisplayer.h"
#include "Ildermoor/UI/Widgets/UISegmentedBar.h"
#include "Game/FactionInfo.h"
#include "TargetingTesting.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Hands out the panel that the session's HUD already holds, not a new one, so the reference must
// not be used after the session is gone.
TargetDisplayer& targetPanel(TargetingSession& world)
{
    return *world.session->getHud()->getTargetDisplayer();
}

// The value of the row with the label, or "-" when there is none.
std::string targetPanelRow(const TargetDisplayer::Description& description, const std::string& label)
{
    // Labels and values are two lists of equal order, so the place of the label is also the place
    // of its value. The "-" lets a test state that a row is absent.
    const auto found = std::find(description.labels.begin(), description.labels.end(), label);
    if (found == description.labels.end())
        return "-";
    return description.values[size_t(found - description.labels.begin())];
}

} // namespace

TEST(TargetDisplayer, SitsInTheCornerCleanAndShowsOnlyTheBarsTheTargetHas)
{
    TargetingSession world;
    TargetDisplayer& panel = targetPanel(world);
    // The places are worked out from the current resolution, as the panel hangs in the lower right
    // corner whatever the screen's size.
    const glm::vec2 screen = Rendering::getInstance()->getResolution();
    EXPECT_EQ(panel.lower, screen - glm::vec2(350.0f, 250.0f));
    EXPECT_EQ(panel.upper, screen);
    EXPECT_EQ(panel.getShieldBar()->lower, panel.lower + glm::vec2(5.0f, 224.0f));
    // The hull bar ends 5 px before the panel's right and lower edges, as the panel is 350 by 250.
    EXPECT_EQ(panel.getHullBar()->upper, panel.lower + glm::vec2(345.0f, 245.0f));
    EXPECT_EQ(panel.getHullBar()->getSegments(), 40);
    // The picture has twice the panel's size in each direction.
    EXPECT_EQ(panel.getPicture().getWidth(), 700);
    EXPECT_EQ(panel.getPicture().getHeight(), 500);
    EXPECT_FALSE(TargetDisplayer(&*world.session).isDirty());

    // No target: both bars hidden.
    panel.update();
    EXPECT_TRUE(panel.getHullBar()->hidden);
    EXPECT_TRUE(panel.getShieldBar()->hidden);

    Entity& armoured = world.add(glm::vec3(0.0f, 0.0f, 30.0f), targetingDurability | targetingShield);
    // 50 of 200 gives the hull bar 0.25, and 100 of 100 below fills the shield bar.
    armoured.get<cp::Durability>().setMaxDurability(200.0);
    armoured.get<cp::Durability>().setDurability(50.0);
    armoured.get<cp::Shield>().setMaxDurability(100.0);
    armoured.get<cp::Shield>().setDurability(100.0);
    Entity& bare = world.add(glm::vec3(0.0f, 0.0f, 30.0f), targetingShield);
    // This target has a shield whose maximum is zero and no durability at all. Both must hide
    // their bar; a share of a zero maximum would have no value.
    bare.get<cp::Shield>().setMaxDurability(0.0);

    // Selecting only changes the player. The bars follow at the next update, which reads the
    // selection.
    world.player().setSelectedObject(armoured.getIndex());
    panel.update();
    EXPECT_TRUE(panel.isDirty());
    EXPECT_FALSE(panel.getHullBar()->hidden);
    EXPECT_FLOAT_EQ(panel.getHullBar()->getValue(), 0.25f);
    EXPECT_FALSE(panel.getShieldBar()->hidden);
    EXPECT_FLOAT_EQ(panel.getShieldBar()->getValue(), 1.0f);

    world.player().setSelectedObject(bare.getIndex());
    panel.update();
    EXPECT_TRUE(panel.getHullBar()->hidden);
    EXPECT_TRUE(panel.getShieldBar()->hidden);

    // Hidden, the panel does not even look at the target.
    world.player().setSelectedObject(armoured.getIndex());
    // Both bars are still hidden from the bare target. If the hidden panel did read the new one,
    // its hull bar would appear at this update instead of after show.
    panel.hide();
    panel.update();
    EXPECT_TRUE(panel.getHullBar()->hidden);
    panel.show();
    panel.update();
    EXPECT_FALSE(panel.getHullBar()->hidden);
}

TEST(TargetDisplayer, DescribesTheTargetsTypeNameOwnerDistanceAndSpeed)
{
    TargetingSession world;
    TargetDisplayer& panel = targetPanel(world);
    const int own = world.player().getIndex();
    FactionInfo known;
    known.setIndex(20);
    known.setName("Traders");
    // Makes the name of faction 20 known to the session, which the panel needs to show it; faction
    // 77 further down is never added.
    world.session->addFactionInfo(known);
    world.player().setRelation(20, -25000);

    // 1234 units of gap between the craft's unit block and this one.
    Entity& far = world.add(glm::vec3(1235.0f, 0.0f, 0.0f), targetingBounds | targetingOwner | targetingVelocity, 20,
                            0);
    far.addComponent(cp::Name());
    // One unit is ten metres: 12.34 units a second are 123.4 m/s, shown without the fraction. The
    // distance follows the same scale, as 1234 units make 12340 m or 12.34 km.
    far.get<cp::Velocity>().addVelocity(glm::dvec3(12.34, 0.0, 0.0));
    // The name component is there but was never filled, and type 0 has no real type name, so both
    // placeholder texts show.
    TargetDisplayer::Description description = panel.describeTarget(far);
    EXPECT_EQ(description.typeName, "None");
    EXPECT_EQ(description.name, "<unknown name>");
    EXPECT_EQ(description.factionName, "Traders");
    EXPECT_EQ(description.labels.front(), "index: ");
    EXPECT_EQ(description.values.front(), std::to_string(far.getIndex()));
    EXPECT_EQ(targetPanelRow(description, "Relations"), "Enemies (-25000)");
    EXPECT_EQ(targetPanelRow(description, "Volume"), "1");
    EXPECT_EQ(targetPanelRow(description, "Blocks"), "1");
    EXPECT_EQ(targetPanelRow(description, "Distance"), "12.34 km");
    EXPECT_EQ(targetPanelRow(description, "Velocity"), "123 m/s");
    // "None" is no type to show: the name heads the panel.
    EXPECT_EQ(TargetDisplayer::headerLines(description).first, "");
    EXPECT_EQ(TargetDisplayer::headerLines(description).second, "<unknown name>\nTraders");

    // The player's own object, created without bounds and standing still: it gets no row for
    // relations, distance or velocity.
    Entity& mine = world.add(glm::vec3(0.0f, 0.0f, 5.0f), targetingOwner | targetingVelocity, own);
    mine.addComponent(cp::Title());
    mine.get<cp::Title>().setTitle("Outpost");
    Entity& stray = world.add(glm::vec3(0.0f, 0.0f, 5.0f), targetingOwner, 77, 3);
    description = panel.describeTarget(mine);
    EXPECT_EQ(targetPanelRow(description, "Relations"), "-");
    EXPECT_EQ(targetPanelRow(description, "Velocity"), "-");
    EXPECT_EQ(targetPanelRow(description, "Distance"), "-");
    // A title takes the heading, and the type name moves down to the first line of the second
    // text.
    EXPECT_EQ(TargetDisplayer::headerLines(description).first, "Outpost");
    // Only the first line is compared; the name and the faction follow it.
    EXPECT_EQ(TargetDisplayer::headerLines(description).second.substr(0, 5), "Ship\n");
    description = panel.describeTarget(stray);
    // An owner the session has no information on is called unknown and has the relation 0. Without
    // a title the type name is the heading.
    EXPECT_EQ(description.factionName, "unknown");
    EXPECT_EQ(targetPanelRow(description, "Relations"), "Neutral, friendly (0)");
    EXPECT_EQ(TargetDisplayer::headerLines(description).first, "Station");
}

TEST(TargetDisplayer, InsertsTheTooltipRowsAtTheirNumbersAndARowPastTheEndLast)
{
    TargetingSession world;
    Entity& target = world.add(glm::vec3(0.0f, 0.0f, 5.0f), targetingOwner, world.player().getIndex());
    // index, Volume, Blocks: three rows before the tooltip's.
    auto& tooltip = static_cast<cp::Tooltip&>(*target.addComponent(cp::Tooltip()));
    // The rows go in by rising number, each into the list as it then stands. Cargo at 0 gives
    // Cargo, index, Volume, Blocks; Crew at 2 then lands before Volume. Number 50 is past the five
    // rows, so that row goes to the end.
    tooltip.lines[0] = {"Cargo", "12"};
    tooltip.lines[2] = {"Crew", "3"};
    tooltip.lines[50] = {"Far", "x"};
    const TargetDisplayer::Description description = targetPanel(world).describeTarget(target);
    const std::vector<std::string> labels = {"Cargo", "index: ", "Crew", "Volume", "Blocks", "Far"};
    EXPECT_EQ(description.labels, labels);
    EXPECT_EQ(description.values.back(), "x");
    EXPECT_EQ(description.labelColumn(), "Cargo\nindex: \nCrew\nVolume\nBlocks\nFar");
    // The second value is the target's index, which depends on what was created before, so only
    // the first line is compared.
    EXPECT_EQ(description.valueColumn().substr(0, 3), "12\n");
}

TEST(TargetDisplayer, CyclesTargetsAlliesAndTheNearestEnemyByIndex)
{
    // The counter is shared by the whole process. It is kept here because the test sets it to
    // fixed numbers.
    const int savedCounter = ClientScene::nextEntityIndex();
    {
        // The craft takes index 4; plan entities 7 (an ally) and 9 (an enemy) join it.
        ClientScene::nextEntityIndex() = 4;
        TargetingSession world;
        // The expected indices below all rest on this one.
        ASSERT_EQ(world.craft().getIndex(), 4);
        // Relations of 5000 and -30000 make faction 30 an ally and faction 31 an enemy.
        world.player().setRelation(30, 5000);
        world.player().setRelation(31, -30000);
        ClientScene::nextEntityIndex() = 7;
        world.add(glm::vec3(0.0f, 0.0f, 50.0f), targetingOwner | targetingEnergy, 30);
        ClientScene::nextEntityIndex() = 9;
        world.add(glm::vec3(0.0f, 0.0f, 80.0f), targetingOwner | targetingEnergy, 31);
        TargetDisplayer& panel = targetPanel(world);

        struct Case
        {
            const char* name;
            // A pointer to the method lets one table drive both kinds of cycling.
            void (TargetDisplayer::*select)(bool);
            int selected;
            bool backward;
            int expected;
        };
        // The ring is 4, 7, 9 and wraps at both ends: forward from 9 gives 4, backward from 4
        // gives 9. With nothing selected the results match a start at the last index going
        // backward and at the first going forward, so both land on 7; among the allies 4 and 7 the
        // same start gives 4 and 7.
        const Case cases[] = {
            {"next, none, backward", &TargetDisplayer::selectNextTarget, -1, true, 7},
            {"next, none, forward", &TargetDisplayer::selectNextTarget, -1, false, 7},
            {"next, 9, backward", &TargetDisplayer::selectNextTarget, 9, true, 7},
            {"next, 9, forward", &TargetDisplayer::selectNextTarget, 9, false, 4},
            {"next, 4, backward", &TargetDisplayer::selectNextTarget, 4, true, 9},
            // Allies 4 and 7: the enemy counts as no selection.
            {"ally, none, backward", &TargetDisplayer::selectNextAlly, -1, true, 4},
            {"ally, none, forward", &TargetDisplayer::selectNextAlly, -1, false, 7},
            {"ally, enemy, backward", &TargetDisplayer::selectNextAlly, 9, true, 4},
            {"ally, enemy, forward", &TargetDisplayer::selectNextAlly, 9, false, 7},
            {"ally, 7, forward", &TargetDisplayer::selectNextAlly, 7, false, 4},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            // Set anew for each case, so no case depends on the one before.
            world.player().setSelectedObject(c.selected);
            (panel.*c.select)(c.backward);
            EXPECT_EQ(world.player().getSelectedObject(), c.expected);
        }

        world.player().setSelectedObject(-1);
        panel.selectNearestEnemy();
        EXPECT_EQ(world.player().getSelectedObject(), 9);
        // With the relation at 0 there is no enemy left, and the call clears the selection instead
        // of keeping 9.
        world.player().setRelation(31, 0);
        panel.selectNearestEnemy();
        EXPECT_EQ(world.player().getSelectedObject(), -1);
    }
    // Runs after the session's scope has ended. The counter never goes back below 10, so the
    // indices up to 9 used here are not handed out again, while a higher saved value is restored.
    ClientScene::nextEntityIndex() = std::max(savedCounter, 10);
}
