// The craft preview: its texture and statistics child, turning and zooming
// with the mouse, the automatic turning, and the ship that setObject builds,
// renders and clears.
#include "MenuTesting.h"
#include "UITesting.h"

#include "Components/ComponentType.h"
#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Ildermoor/UI/UIBlockObjectDisplayer.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UISandboxScene.h"
#include "Ildermoor/UI/UIShipStatsDisplayer.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/tests/ManualTimeSource.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// Hull, an engine and a generator in a row.
BlockPlan previewPlan()
{
    BlockPlan plan;
    const int types[] = {1, 3, 52};
    // Blocks of size 2 placed 2 apart, at x = 0, 2 and 4, touch without overlapping.
    for (int k = 0; k < 3; ++k)
        plan.addBlock(glm::vec3(2.0f * float(k), 0, 0), glm::vec3(2.0f), k == 0 ? -1 : 0, k,
                      Color(255, 200, 200, 200), Material(0), Matrix(), types[k]);
    return plan;
}

// Counts texels whose alpha is not 0. Alpha is the last of the four RGBA bytes, so the walk starts
// at byte 3 and goes in steps of 4. Colour is ignored: a black but opaque texel counts, a
// transparent one does not.
std::size_t visibleTexels(const Texture& texture)
{
    const std::vector<uint8_t> texels = readTexels(texture, GL_RGBA, 4);
    std::size_t count = 0;
    for (std::size_t at = 3; at < texels.size(); at += 4)
        count += texels[at] != 0 ? 1 : 0;
    return count;
}

class UIBlockObjectDisplayerTest : public testing::Test
{
protected:
    // Declared before the displayer, so it is constructed first and destroyed last. Tests move
    // time with advance and never wait.
    ManualTimeSource clock;
    UIBlockObjectDisplayer displayer{glm::vec2(100, 50), glm::vec2(300.7f, 170.2f), true};
};

TEST_F(UIBlockObjectDisplayerTest, TextureIsTwiceTheSizeAndTheStatisticsSitTenPixelsInside)
{
    // The element is 200.7 x 120.2. The fraction is dropped before doubling, giving 2 * 200 = 400
    // and 2 * 120 = 240; doubling first would give 401 for the width.
    EXPECT_EQ(displayer.getTexture()->getWidth(), 400);
    EXPECT_EQ(displayer.getTexture()->getHeight(), 240);
    const UIShipStatsDisplayer& stats = *displayer.getStatsDisplayer();
    EXPECT_EQ(stats.lower, glm::vec2(110, 60));
    EXPECT_EQ(stats.upper, glm::vec2(290.7f, 160.2f));
    EXPECT_FALSE(stats.hidden);

    displayer.setLower(glm::vec2(0, 0));
    displayer.setUpper(glm::vec2(50, 60));
    // The statistics follow both setters through the reference taken above: 0 + 10 at the lower
    // corner, 50 - 10 and 60 - 10 at the upper one.
    EXPECT_EQ(stats.lower, glm::vec2(10, 10));
    EXPECT_EQ(stats.upper, glm::vec2(40, 50));
    EXPECT_EQ(displayer.getTexture()->getWidth(), 400) << "made once";

    displayer.setStatsVisible(false);
    EXPECT_TRUE(stats.hidden);
    UIBlockObjectDisplayer hiddenStats(glm::vec2(0), glm::vec2(20), false);
    EXPECT_TRUE(hiddenStats.getStatsDisplayer()->hidden);
}

TEST_F(UIBlockObjectDisplayerTest, WheelZoomsOnlyOverTheElement)
{
    EXPECT_TRUE(deliver(displayer, mouseMove(150, 100, 0, 0, 1.0f)));
    EXPECT_FLOAT_EQ(displayer.zoom, 1.05f);
    deliver(displayer, mouseMove(150, 100, 0, 0, -1.0f));
    // Wheel steps multiply the zoom, so one step up and one down end at 1.05 * 0.95 = 0.9975 and
    // not back at 1.
    EXPECT_FLOAT_EQ(displayer.zoom, 1.05f * 0.95f);
    // (20, 10) lies outside the element, which starts at (100, 50), so the event is not taken and
    // the zoom stays.
    EXPECT_FALSE(deliver(displayer, mouseMove(20, 10, 0, 0, 1.0f)));
    EXPECT_FLOAT_EQ(displayer.zoom, 1.05f * 0.95f);

    displayer.zoomable = false;
    deliver(displayer, mouseMove(150, 100, 0, 0, 1.0f));
    EXPECT_FLOAT_EQ(displayer.zoom, 1.05f * 0.95f);
}

TEST_F(UIBlockObjectDisplayerTest, DraggingTurnsTheModelWithPitchHeldInItsRange)
{
    deliver(displayer, mousePress(3, 150, 100));
    ASSERT_TRUE(displayer.isDragging());
    EXPECT_TRUE(deliver(displayer, mouseMove(160, 120, 10, 20)));
    // A drag turns by 0.01 radians per pixel, against the mouse's direction: 10 pixels right give
    // -0.1 yaw, 20 down give -0.2 pitch.
    EXPECT_FLOAT_EQ(displayer.getYaw(), -0.1f);
    EXPECT_FLOAT_EQ(displayer.getPitch(), -0.2f);
    const glm::vec3 direction = displayer.getDirection();
    // The direction is a unit vector made from the two angles; the cosine of the pitch shortens
    // its horizontal part as the model tilts.
    EXPECT_FLOAT_EQ(direction.x, std::sin(-0.1f) * std::cos(-0.2f));
    EXPECT_FLOAT_EQ(direction.y, std::sin(-0.2f));
    EXPECT_FLOAT_EQ(direction.z, std::cos(-0.1f) * std::cos(-0.2f));

    // Unlimited, these moves would add 10 radians and then take away 50, so the pitch has to stop
    // at the limit on either side.
    deliver(displayer, mouseMove(160, 100, 0, -1000));
    EXPECT_FLOAT_EQ(displayer.getPitch(), UIBlockObjectDisplayer::pitchLimit);
    deliver(displayer, mouseMove(160, 100, 0, 5000));
    EXPECT_FLOAT_EQ(displayer.getPitch(), -UIBlockObjectDisplayer::pitchLimit);

    deliver(displayer, mouseRelease(3, 160, 100));
    EXPECT_FALSE(displayer.isDragging());
    // The same 10 pixels that turned the model during the drag change nothing once the button is
    // up.
    deliver(displayer, mouseMove(170, 100, 10, 0));
    EXPECT_FLOAT_EQ(displayer.getYaw(), -0.1f);

    displayer.setPitch(2.0f);
    EXPECT_EQ(displayer.getPitch(), 2.0f);
}

TEST_F(UIBlockObjectDisplayerTest, NothingReactsWhenNotInteractive)
{
    displayer.interactive = false;
    deliver(displayer, mousePress(1, 150, 100));
    // One event carries both a drag of 10 pixels each way and a wheel step, so yaw, pitch and zoom
    // are covered together.
    EXPECT_FALSE(deliver(displayer, mouseMove(160, 110, 10, 10, 1.0f)));
    EXPECT_EQ(displayer.getYaw(), 0.0f);
    EXPECT_EQ(displayer.getPitch(), 0.0f);
    EXPECT_EQ(displayer.zoom, 1.0f);
}

// The speed factor grows from 0 at 5 seconds of rest to 1 at 6 seconds, and each update adds speed
// * factor * time step to the yaw. With speed 2, the step to 5.5 s adds 2 * 0.5 * 1 = 1 and the
// step to 6.5 s adds 2 * 1 * 1 = 2, which makes 3.
TEST_F(UIBlockObjectDisplayerTest, TurnsByItselfFromFiveSecondsAndAtFullSpeedFromSix)
{
    displayer.rotationSpeed = 2.0f;
    struct Step
    {
        double advance;
        float yaw;
    };
    const Step steps[] = {
        {0.0, 0.0f},     // the first update has no time step
        {4.5, 0.0f},     // idle 4.5 s
        {1.0, 1.0f},     // idle 5.5 s: half speed over 1 s
        {1.0, 3.0f},     // idle 6.5 s: full speed
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.advance);
        clock.advance(step.advance);
        displayer.update();
        EXPECT_NEAR(displayer.getYaw(), step.yaw, 1e-5f);
    }
    EXPECT_NEAR(displayer.getDirection().x, std::sin(3.0f), 1e-5f);

    // A drag is an interaction: five more seconds of rest.
    deliver(displayer, mousePress(1, 150, 100));
    // Moves vertically only, so the drag restarts the rest time but leaves the yaw at 3 for the
    // check below.
    deliver(displayer, mouseMove(150, 100, 0, 1));
    clock.advance(4.0);
    displayer.update();
    EXPECT_NEAR(displayer.getYaw(), 3.0f, 1e-5f);
}

TEST_F(UIBlockObjectDisplayerTest, SetObjectBuildsACrewedShipWithoutTheLeftOutComponents)
{
    EXPECT_EQ(displayer.getEntity(), nullptr);
    displayer.setObject(previewPlan());
    Entity* ship = displayer.getEntity();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->getIndex(), 1);
    EXPECT_EQ(ship->get<cp::Plan>().getItems().size(), 3u);
    for (const cp::ComponentType left : {cp::ComponentType::ScriptCallback, cp::ComponentType::Intersection,
                                         cp::ComponentType::UINotifier, cp::ComponentType::PlacementSounds})
        EXPECT_EQ(ship->getComponents().count(int(left)), 0u) << int(left);
    EXPECT_EQ(ship->getComponents().count(int(cp::ComponentType::PlanMesh)), 1u);
    const cp::Crew& crew = ship->get<cp::Crew>();
    EXPECT_TRUE(crew == crew.getRequiredCrew());
    // Without this, the comparison above would also hold for a ship that needs no crew and has
    // none.
    EXPECT_GT(crew.getSize(), 0u);

    UIShipStatsDisplayer& stats = *displayer.getStatsDisplayer();
    EXPECT_EQ(stats.entityType, 1);
    EXPECT_EQ(stats.statistics.value(CraftStat::Blocks), 3.0);

    // Holding the first scene keeps it alive, so the new one cannot be given the same address and
    // the comparison below means something.
    const std::shared_ptr<UISandboxScene> first = displayer.getScene();
    displayer.setObject(previewPlan());
    EXPECT_NE(displayer.getScene(), first);
    // A new scene holds just the new ship; the earlier one is not carried over.
    EXPECT_EQ(displayer.getScene()->getEntities().size(), 1u);
}

TEST_F(UIBlockObjectDisplayerTest, SetObjectWaitsFiveSecondsAgain)
{
    displayer.update();
    // Ten seconds are well past the five-second wait, so the yaw stays 0 below only if setObject
    // starts the wait again. The 4 seconds after it are too short by themselves.
    clock.advance(10.0);
    displayer.setObject(previewPlan());
    displayer.update();
    clock.advance(4.0);
    displayer.update();
    EXPECT_EQ(displayer.getYaw(), 0.0f);
}

TEST_F(UIBlockObjectDisplayerTest, OverlayRendersTheShipUntilCleared)
{
    displayer.renderOverlay();
    EXPECT_EQ(visibleTexels(*displayer.getTexture()), 0u) << "nothing before setObject";

    displayer.setObject(previewPlan());
    // renderOverlay raises a zoom of 0 to 0.01 and writes it back to the field, so the smallest
    // zoom is applied when rendering and not when the field is set.
    displayer.zoom = 0.0f;
    displayer.renderOverlay();
    EXPECT_FLOAT_EQ(displayer.zoom, 0.01f);
    displayer.zoom = 1.0f;
    displayer.renderOverlay();
    EXPECT_GT(visibleTexels(*displayer.getTexture()), 0u);

    displayer.clear();
    EXPECT_EQ(displayer.getEntity(), nullptr);
    EXPECT_EQ(displayer.getChildren().size(), 1u) << "the statistics stay";
    // Wipes the ship drawn earlier; otherwise its texels would still be counted and would hide
    // whether renderOverlay draws anything after clear.
    displayer.getTexture()->clear(Color(0u));
    displayer.renderOverlay();
    EXPECT_EQ(visibleTexels(*displayer.getTexture()), 0u);
}

// The texture holds the picture's bottom row first; the menu gets it with
// the texture's top (v = 1) at the element's top, so it stands upright.
TEST_F(UIBlockObjectDisplayerTest, PictureIsShownUprightOnlyWithAShip)
{
    UIMenu menu;
    auto* shown = new UIBlockObjectDisplayer(glm::vec2(10, 10), glm::vec2(50, 40), false);
    menu.addChild(shown);
    const Texture* texture = shown->getTexture().get();
    menu.draw(menu);
    // Pictures are grouped by texture within a batch. Without a ship there may be no batch at all,
    // or one that has no entry for this texture.
    EXPECT_TRUE(menu.getBatches().empty() || menu.getBatches().begin()->second.pictures.count(texture) == 0);

    shown->setObject(previewPlan());
    menu.draw(menu);
    ASSERT_FALSE(menu.getBatches().empty());
    const std::vector<Vertex2D>& quad = menu.getBatches().begin()->second.pictures.at(texture);
    // Two triangles of three corners each. The element's top is at y = 10 and must carry v = 1;
    // the corners at y = 40 carry v = 0.
    ASSERT_EQ(quad.size(), 6u);
    for (const Vertex2D& corner : quad)
        EXPECT_EQ(corner.texcoord.y, corner.position.y == 10.0f ? 1.0f : 0.0f) << corner.position.y;
}

} // namespace
