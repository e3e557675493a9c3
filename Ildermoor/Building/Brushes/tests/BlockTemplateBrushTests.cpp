// The template brush over the test session's plate (4 x 2 x 4, its top at
// y = 1), seen from above: attaching, scale drags, quarter turns, the ghost
// plans for the statistics, placing with mirroring, the ghost's geometry and
// the ghost drawn and read back.

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Building/Brushes/BlockTemplateBrush.h"
#include "Ildermoor/Building/Brushes/MouseVisibleVisitor.h"
#include "Ildermoor/Building/Brushes/tests/BuildingPictures.h"
#include "Ildermoor/Building/Brushes/tests/PlacingBrushTesting.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Direction.h"
#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Transforms.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace blockTemplateBrushTesting
{

// Closer than the block brush's tests ask by default.
void expectNear(const glm::vec3& actual, const glm::vec3& wanted, float tolerance = 1e-4f)
{
    blockBrushTesting::expectNear(actual, wanted, tolerance);
}

Brush& templateBrushOf(PlayerBuildingState& state)
{
    return state.getTemplateBrush();
}

// The template brush holding the pair, the camera high above the plate's
// middle looking down.
class TemplateBrushOnPlate : public PlacingBrushOnPlate
{
public:
    TemplateBrushOnPlate() : PlacingBrushOnPlate(templateBrushOf)
    {
        brush().setPlan(templatePair());
        aim({0.3f, 8.0f, 0.3f}, {0.3f, 0.0f, 0.3f});
        frame({});
    }

    BlockTemplateBrush& brush() const { return state().getTemplateBrush(); }
    glm::vec3 blockPosition(int index) const { return brush().getPlan()->getBlock(index)->block.box.position; }
    glm::vec3 templateSize() const { return brush().getPlan()->boundingBox.size; }
    bool cursorShown() const
    {
        MouseVisibleVisitor cursor;
        brush().accept(cursor);
        return cursor.visible;
    }
};

} // namespace blockTemplateBrushTesting

using blockTemplateBrushTesting::TemplateBrushOnPlate;

TEST(BlockTemplateBrush, AttachesByTheRootAndReleasingAltTakesTheBlockUnderTheMouse)
{
    TemplateBrushOnPlate fixture;
    BlockTemplateBrush fresh(testClient(), fixture.state());
    EXPECT_EQ(fresh.getMaterial(), Material(0));
    EXPECT_EQ(fresh.getAttachIndex(), 0);
    EXPECT_EQ(fresh.getScaleMode(), -1);
    EXPECT_EQ(fresh.getAnimationDuration(), 0.2f);
    EXPECT_EQ(fresh.getAnimationStart(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(fresh.getAnimationEnd(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(fresh.getPlan(), nullptr);

    BlockTemplateBrush& brush = fixture.brush();
    EXPECT_EQ(brush.getAttachIndex(), 3);
    EXPECT_EQ(fixture.blockPosition(3), glm::vec3(0.0f));
    EXPECT_EQ(fixture.blockPosition(5), glm::vec3(1.0f, 0.0f, 0.0f));
    // The plate's top middle, half the attach block above it.
    EXPECT_EQ(brush.getPosition(), glm::vec3(0.0f, 1.5f, 0.0f));

    // Alt freezes the ghost; pointing at the child and letting go of Alt
    // makes the child the attach block.
    fixture.frame({{SDLK_LALT, true}});
    EXPECT_TRUE(brush.isPositionLocked());
    const glm::vec2 child = fixture.onScreen({1.0f, 2.0f, 0.0f});
    fixture.frame({}, {child});
    EXPECT_EQ(brush.pickTemplateBlock(), 5);
    // The candidate is drawn once more in orange.
    Rendering& rendering = *Rendering::getInstance();
    rendering.setCamera(fixture.state().getCamera());
    const glm::vec2 screen = rendering.getRenderTargetSize();
    const BuildingPicture candidate = drawBuildingPicture(int(screen.x), int(screen.y), [&] { brush.render(); },
                                                          "template-attach-candidate");
    const Color& atChild = candidate.at(int(child.x), int(child.y) + 3);
    EXPECT_TRUE(atChild.r > 2 * atChild.b && atChild.g > 2 * atChild.b) << int(atChild.r) << " " << int(atChild.g)
                                                                        << " " << int(atChild.b);
    const glm::vec2 root = fixture.onScreen({0.0f, 2.0f, 0.0f});
    const Color& atRoot = candidate.at(int(root.x), int(root.y));
    EXPECT_TRUE(atRoot.r == atRoot.g && atRoot.g == atRoot.b) << "the root stays grey";
    fixture.frame({{SDLK_LALT, false}});
    EXPECT_FALSE(brush.isPositionLocked());
    EXPECT_EQ(brush.getAttachIndex(), 5);
    EXPECT_EQ(fixture.blockPosition(5), glm::vec3(0.0f));
    EXPECT_EQ(fixture.blockPosition(3), glm::vec3(-1.0f, 0.0f, 0.0f));

    // Placed, the child now stands on the plate's middle.
    fixture.pointAt(BlockBrushOnPlate::middle());
    fixture.frame({});
    const std::size_t before = fixture.plan().getItems().size();
    fixture.click(SDL_BUTTON_LEFT);
    ASSERT_EQ(fixture.plan().getItems().size(), before + 2);
    const std::vector<BlockPlanItem>& items = fixture.plan().getItems();
    int onThePlate = 0;
    for (const BlockPlanItem& item : items)
    {
        if (item.block.box.position == glm::vec3(0.0f, 1.5f, 0.0f))
            ++onThePlate;
        if (item.block.box.position == glm::vec3(-1.0f, 1.5f, 0.0f))
            ++onThePlate;
    }
    EXPECT_EQ(onThePlate, 2);
}

// With the mouse's horizontal offset n px, a drag adds G = n / H x 2 x d,
// d the distance from the camera to the ghost.
TEST(BlockTemplateBrush, ScaleDragsGoByWholeStepsAndAFurtherScaleKeyRestartsFromTheScaledTemplate)
{
    TemplateBrushOnPlate fixture;
    BlockTemplateBrush& brush = fixture.brush();
    fixture.state().setScaleStep(0.5f);
    const float height = Rendering::getInstance()->getRenderTargetSize().y;
    const float distance = glm::distance(fixture.state().getCamera().getPosition(),
                                         fixture.craftWorld().transformCoord(brush.getPosition()));
    const float pixels = 0.74f * height / (2.0f * distance);
    const glm::vec2 start = BlockBrushOnPlate::middle();
    const int scaleX = BlockBrushOnPlate::keyOf(GameInput::ScaleBlockX);
    const int scaleY = BlockBrushOnPlate::keyOf(GameInput::ScaleBlockY);

    ASSERT_EQ(fixture.templateSize(), glm::vec3(2.0f, 1.0f, 1.0f));
    fixture.frame({{scaleX, true}});
    EXPECT_EQ(brush.getScaleMode(), BlockTemplateBrush::ScaleX);
    EXPECT_FALSE(fixture.cursorShown());
    const glm::vec2 dragged = start + glm::vec2(pixels, 0.0f);
    fixture.frame({}, {dragged});
    // (2 + 0.74) / 0.5 = 5.48 steps: 2.5
    blockTemplateBrushTesting::expectNear(fixture.templateSize(), {2.5f, 1.0f, 1.0f});
    blockTemplateBrushTesting::expectNear(fixture.blockPosition(5), {1.25f, 0.0f, 0.0f});

    // Y while X is held: a Y drag from the template as X left it.
    fixture.frame({{scaleY, true}});
    EXPECT_EQ(brush.getScaleMode(), BlockTemplateBrush::ScaleY);
    blockTemplateBrushTesting::expectNear(brush.getScaleStartPlan()->boundingBox.size, {2.5f, 1.0f, 1.0f});
    EXPECT_EQ(brush.getScaleStartMouse(), dragged);
    fixture.frame({}, {dragged - glm::vec2(0.0f, pixels)});
    blockTemplateBrushTesting::expectNear(fixture.templateSize(), {2.5f, 1.5f, 1.0f});

    fixture.frame({{scaleY, false}});
    EXPECT_EQ(brush.getScaleMode(), -1);
    EXPECT_TRUE(fixture.cursorShown());
    // The window's pointer stands on whole pixels.
    EXPECT_LE(glm::distance(Input::getInstance()->getMousePosition(), dragged), 0.5f) << "the cursor is put back";
    fixture.frame({{scaleX, false}});

    // No axis falls below one step, however far the drag goes.
    fixture.frame({{scaleX, true}}, {start});
    fixture.frame({}, {start - glm::vec2(50.0f * pixels, 0.0f)});
    blockTemplateBrushTesting::expectNear(fixture.templateSize(), {0.5f, 1.5f, 1.0f});
    fixture.frame({{scaleX, false}});
}

TEST(BlockTemplateBrush, AQuarterTurnTurnsAboutTheAttachBlockAndTheAnimationStartsFromTheOldPose)
{
    TemplateBrushOnPlate fixture;
    BlockTemplateBrush& brush = fixture.brush();
    brush.rotate(Direction(DirectionType::PositiveY), 1);
    const glm::vec3 turned = fixture.blockPosition(5);
    blockTemplateBrushTesting::expectNear(glm::abs(turned), {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(fixture.blockPosition(3), glm::vec3(0.0f));
    EXPECT_TRUE(brush.isAnimating());
    // The animation's first pose puts the turned block back where it was.
    blockTemplateBrushTesting::expectNear(toMatrix(brush.getAnimationStart()).transformCoord(turned),
                                          {1.0f, 0.0f, 0.0f});
    brush.updateScale(0.15f);
    EXPECT_TRUE(brush.isAnimating());
    brush.updateScale(0.06f);
    EXPECT_FALSE(brush.isAnimating()) << "0.2 s after the turn";
}

// Seen from above, the ring about y is a circle round the ghost; the mouse
// stands on it.
TEST(BlockTemplateBrush, InRotateModeClicksOnARingTurnTheTemplateAndPlaceNothing)
{
    TemplateBrushOnPlate fixture;
    BlockTemplateBrush& brush = fixture.brush();
    Rendering& rendering = *Rendering::getInstance();
    rendering.setCamera(fixture.state().getCamera());
    const float radius = 0.5f * glm::length(fixture.templateSize());
    const glm::vec3 onRing = brush.getPosition() + radius * glm::vec3(std::cos(0.8f), 0.0f, std::sin(0.8f));
    const int rotate = BlockBrushOnPlate::keyOf(GameInput::RotateBlocks);
    const std::size_t blocks = fixture.plan().getItems().size();
    const int undoSteps = fixture.state().getPendingUndoSteps();

    fixture.frame({{rotate, true}}, {fixture.onScreen(onRing)});
    ASSERT_TRUE(brush.isRotateHeld());
    fixture.click(SDL_BUTTON_RIGHT);
    blockTemplateBrushTesting::expectNear(fixture.blockPosition(5), {0.0f, 0.0f, -1.0f});
    fixture.click(SDL_BUTTON_LEFT);
    blockTemplateBrushTesting::expectNear(fixture.blockPosition(5), {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(fixture.plan().getItems().size(), blocks);
    EXPECT_EQ(fixture.state().getPendingUndoSteps(), undoSteps);
    fixture.frame({{rotate, false}});
    EXPECT_FALSE(brush.isRotateHeld());
}

// The statistics keep the plan object they were given until the ghost moves
// by more than 0.01.
TEST(BlockTemplateBrush, TheStatisticsFollowMovesButNotTurnsOrMirrorsInPlace)
{
    TemplateBrushOnPlate fixture;
    BlockTemplateBrush& brush = fixture.brush();
    fixture.state().setSnapMode(PlayerBuildingState::NoSnap);
    fixture.frame({});
    const std::vector<std::shared_ptr<BlockPlan>> first = fixture.stats().getGhostPlans();
    ASSERT_EQ(first.size(), 1u);
    blockTemplateBrushTesting::expectNear(first[0]->getBlock(3)->block.box.position, brush.getPosition());

    brush.rotate(Direction(DirectionType::PositiveY), 1);
    fixture.frame({{'x', true}});
    fixture.frame({{'x', false}});
    ASSERT_EQ(fixture.stats().getGhostPlans().size(), 1u);
    EXPECT_EQ(fixture.stats().getGhostPlans()[0], first[0]);

    // Moved, with mirroring on: the template and its mirror image.
    fixture.state().setMirrorAxis(1);
    fixture.state().setMirrorPlanePosition(glm::vec3(0.0f));
    const glm::vec2 elsewhere = BlockBrushOnPlate::middle() + glm::vec2(30.0f, 0.0f);
    fixture.frame({}, {elsewhere});
    const std::vector<std::shared_ptr<BlockPlan>> moved = fixture.stats().getGhostPlans();
    ASSERT_EQ(moved.size(), 2u);
    const glm::vec3 placed = moved[0]->getBlock(3)->block.box.position;
    blockTemplateBrushTesting::expectNear(placed, brush.getPosition());
    blockTemplateBrushTesting::expectNear(moved[1]->getBlock(3)->block.box.position, {-placed.x, placed.y, placed.z});

    // Off the craft the ghosts go at once; back at the same place they return.
    fixture.frame({}, {glm::vec2(2.0f, 2.0f)});
    EXPECT_TRUE(fixture.stats().getGhostPlans().empty());
    fixture.frame({}, {elsewhere});
    EXPECT_EQ(fixture.stats().getGhostPlans().size(), 2u);
}

// The plate is its own mirror twin across x = 0; moved to x = 3 it has none.
TEST(BlockTemplateBrush, WithMirroringATwinGetsASecondCopyAndUndoStepAndTheCostDoubles)
{
    TemplateBrushOnPlate fixture;
    BlockTemplateBrush& brush = fixture.brush();
    fixture.state().setSnapMode(PlayerBuildingState::NoSnap);
    fixture.state().setMirrorPlanePosition(glm::vec3(0.0f));
    int singleMoney = 0;
    Resources singleCost;
    brush.getPrice(singleMoney, singleCost);
    fixture.state().setMirrorAxis(1);
    int money = 0;
    Resources cost;
    brush.getPrice(money, cost);
    EXPECT_EQ(money, 2 * singleMoney);
    EXPECT_EQ(cost[Material(0)], 2 * singleCost[Material(0)]);

    struct Case
    {
        const char* name;
        glm::vec3 plateCentre;
        std::size_t blocksAdded;
        std::size_t undoSteps;
    };
    const Case cases[] = {
        {"twin", glm::vec3(0.0f), 4, 2},
        {"no twin", glm::vec3(3.0f, 0.0f, 0.0f), 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fixture.plan().setPlan(BlockBrushOnPlate::plate(c.plateCentre, {4.0f, 2.0f, 4.0f}));
        fixture.state().update(BlockBrushOnPlate::frameSeconds);
        fixture.aim(c.plateCentre + glm::vec3(1.2f, 8.0f, 0.3f), c.plateCentre + glm::vec3(1.2f, 0.0f, 0.3f));
        fixture.frame({});
        const std::size_t undoSteps = fixture.state().getUndoStack().size();
        fixture.click(SDL_BUTTON_LEFT);
        EXPECT_EQ(fixture.plan().getItems().size(), 1 + c.blocksAdded);
        EXPECT_EQ(fixture.state().getUndoStack().size(), undoSteps + c.undoSteps);
    }
}

TEST(BlockTemplateBrush, TheGhostIsTheTemplateFadedWithABulbBesideEveryLight)
{
    BlockPlan plan = PlacingBrushOnPlate::templatePair();
    // A light of size 2: its bulb (0.6 x 2 + 1) above its centre.
    plan.addBlock({10.0f, 3.0f, 0.0f}, glm::vec3(2.0f), 3, 7, Color(0xff808080u), Material(0), Matrix(),
                  BlockTemplateBrush::lightBlockType);
    VertexData solid;
    std::vector<uint32_t> outline;
    BlockTemplateBrush::buildGhostGeometry(plan, solid, outline);

    std::size_t faded = 0;
    std::size_t bulb = 0;
    for (const FullVertex& vertex : solid.vertices)
    {
        if (vertex.color == Color(0.7f, 1.0f, 0.7f))
        {
            ++bulb;
            EXPECT_NEAR(glm::distance(vertex.position, glm::vec3(10.0f, 5.2f, 0.0f)), 0.1f, 1e-4f);
        }
        else
            faded += vertex.color.a == 102 ? 1 : 0; // 255 x 0.4
    }
    EXPECT_GT(bulb, 0u);
    EXPECT_EQ(faded + bulb, solid.vertices.size());

    // The outline names the faces' own vertices: each cube's six faces keep
    // their four edges.
    ASSERT_EQ(outline.size() % 2, 0u);
    std::size_t cubeEdges = 0;
    for (std::size_t end = 0; end < outline.size(); end += 2)
    {
        ASSERT_LT(outline[end + 1], solid.vertices.size());
        const FullVertex& a = solid.vertices[outline[end]];
        const FullVertex& b = solid.vertices[outline[end + 1]];
        cubeEdges += a.color.a == 102 && b.color.a == 102 && a.normal == b.normal ? 1 : 0;
    }
    EXPECT_EQ(cubeEdges, 3u * 6u * 4u);
}

// The outline shares the faces' vertices but not their colour: it is drawn
// white over the faded grey faces.
TEST(BlockTemplateBrush, TheGhostsOutlineIsDrawnWhiteOverItsFadedFaces)
{
    TemplateBrushOnPlate fixture;
    BlockTemplateBrush& brush = fixture.brush();
    Rendering& rendering = *Rendering::getInstance();
    const glm::vec2 screen = rendering.getRenderTargetSize();
    fixture.aim({-1.0f, 7.0f, 4.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    rendering.setCamera(fixture.state().getCamera());
    fixture.frame({});

    const BuildingPicture ghost = drawBuildingPicture(
        int(screen.x), int(screen.y), [&] { brush.render(); }, "template-ghost-outline");

    const auto white = [](const Color& c) { return c.r >= 230 && c.g >= 230 && c.b >= 230; };
    const auto grey = [](const Color& c) { return c.r > 30 && c.r < 200 && c.r == c.g && c.g == c.b; };
    // About 940 pixels of outline around some 9,900 of faces.
    EXPECT_GT(ghost.count(white), 700);
    EXPECT_GT(ghost.count(grey), 8000);
}

// The ghost on the plate's middle, once where it fits and once where a tower
// stands in its way, drawn as the frame's 3D pass draws it.
TEST(BlockTemplateBrush, TheGhostIsTintedRedExactlyWhereThePlacementCheckRefusesIt)
{
    TemplateBrushOnPlate fixture;
    BlockTemplateBrush& brush = fixture.brush();
    Rendering& rendering = *Rendering::getInstance();
    const glm::vec2 screen = rendering.getRenderTargetSize();
    const auto drawn = [&](const char* name)
    {
        fixture.aim({-1.0f, 7.0f, 4.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        rendering.setCamera(fixture.state().getCamera());
        fixture.frame({});
        return drawBuildingPicture(
            int(screen.x), int(screen.y), [&] { brush.render(); }, name);
    };
    const auto reddish = [](const Color& c) { return c.r > 40 && c.r > 2 * c.g && c.r > 2 * c.b; };
    const auto lit = [](const Color& c) { return c.r + c.g + c.b > 60; };

    const BuildingPicture fitting = drawn("template-ghost");
    EXPECT_EQ(brush.getPosition(), glm::vec3(0.0f, 1.5f, 0.0f));
    EXPECT_GT(fitting.count(lit), 2000);
    EXPECT_EQ(fitting.count(reddish), 0);

    BlockPlan towered = BlockBrushOnPlate::plate(glm::vec3(0.0f), {4.0f, 2.0f, 4.0f});
    towered.addBlock({0.7f, 2.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, 0, 1, Color(0xff808080u), Material(0), Matrix(), 1);
    fixture.plan().setPlan(towered);
    fixture.state().update(BlockBrushOnPlate::frameSeconds);
    const BuildingPicture refused = drawn("template-ghost-refused");
    EXPECT_GT(refused.count(reddish), 2000);
}

// Where a flight left the craft (turned, moved, its centre of rotation away
// from its origin), the ghost stands on the bar's top the mouse points at,
// and is drawn there on the drawn craft.
TEST(BlockTemplateBrush, AfterAFlightTheGhostStandsAgainstTheDrawnCraft)
{
    PlacingBrushOnPlate fixture(blockTemplateBrushTesting::templateBrushOf, unequalBlocksPlan(), true);
    BlockTemplateBrush& brush = fixture.state().getTemplateBrush();
    brush.setPlan(PlacingBrushOnPlate::templatePair());
    fixture.aim({3.0f, 10.0f, 0.2f}, {3.0f, 0.0f, 0.2f});
    fixture.frame({});
    blockTemplateBrushTesting::expectNear(brush.getPosition(), {2.5f, 1.0f, 0.0f});

    Rendering& rendering = *Rendering::getInstance();
    rendering.setCamera(fixture.state().getCamera());
    const glm::vec2 screen = rendering.getRenderTargetSize();
    const BuildingPicture ghost = drawBuildingPicture(
        int(screen.x), int(screen.y), [&] { brush.render(); }, "template-ghost-after-flight");
    const auto lit = [](const Color& c) { return c.r + c.g + c.b > 60; };
    // The tops of the attach block and of its neighbour, a unit along x.
    for (const glm::vec3& top : {glm::vec3(2.5f, 1.5f, 0.0f), glm::vec3(3.5f, 1.5f, 0.0f)})
    {
        const glm::vec2 at = fixture.onScreen(top);
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        ASSERT_TRUE(at.x >= 0.0f && at.y >= 0.0f && at.x < screen.x && at.y < screen.y);
        EXPECT_TRUE(lit(ghost.at(int(at.x), int(at.y))));
    }
}
