// The block brush's frame driven by GameInput events: settings, scale drags,
// quarter turns, flips, snapping, Randomized Mode and Match Block, placing
// with and without mirroring, and the ghost plans for the statistics.

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Brushes/MouseVisibleVisitor.h"
#include "Ildermoor/Building/Brushes/tests/BlockBrushTesting.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Statistics/BuildingStats.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Plans/Block.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Direction.h"
#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace blockBrushTesting
{

// The newest block of the craft: the one with the highest index.
const BlockPlanItem& newestBlock(const cp::Plan& plan)
{
    // Starts from the first item, so the plan must hold at least one block. With equal indices the
    // earlier item stays. The reference is to the plan's own item, not to a copy.
    const BlockPlanItem* newest = &plan.getItems().front();
    for (const BlockPlanItem& item : plan.getItems())
        if (item.index > newest->index)
            newest = &item;
    return *newest;
}

// Follows the session's HUD to its building HUD and dereferences each step unchecked, so it is
// meant for a session whose building mode has begun, as the fixture's has.
BuildingStats& statsOf(Session& session)
{
    return *session.getHud()->getBuildingHud()->getStats();
}

// Goes through Input instead of the fixture's feed, whose keyboard events carry only a key and its
// state, no modifiers. Input is shared by the whole process, so a call with true needs a later one
// with false.
void holdCtrl(bool held)
{
    SDL_Event event{};
    event.type = held ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = SDLK_LCTRL;
    Input::getInstance()->processEvent(event);
    // The event has done its work on the held modifiers; draining the queue keeps it from turning
    // up as input somewhere later.
    while (Input::getInstance()->popEvent() != nullptr)
    {
    }
}

} // namespace blockBrushTesting

TEST(BlockBrush, StartsAsAnIronHullBlockOfOneUnitAndKeepsTheBaseSizesOfItsModes)
{
    BlockBrushOnPlate fixture;
    // A brush of its own, because the fixture has already set its brush's size and run the state's
    // update.
    BlockBrush fresh(testClient(), fixture.state);
    EXPECT_EQ(fresh.getBlockType(), 1);
    EXPECT_EQ(fresh.getMaterial().tier, 0);
    // The zero colour stands for no choice of colour; a block placed with it takes the material's.
    EXPECT_EQ(fresh.getColor(), Color(0u));
    EXPECT_EQ(fresh.getBox().position, glm::vec3(0.0f));
    EXPECT_EQ(fresh.getSize(), glm::vec3(1.0f));
    EXPECT_TRUE(fresh.isDirty());
    EXPECT_EQ(fresh.getScaleMode(), 0);
    EXPECT_FALSE(fresh.isRandomizedMode() || fresh.isMatchBlockMode() || fresh.isRotateHeld() || fresh.isAnimating());

    // The size is kept as the base when a mode goes on and comes back when it
    // goes off; setting the mode it has changes nothing.
    fresh.setSize({1.0f, 2.0f, 3.0f});
    fresh.setRandomizedMode(true);
    fresh.setSize({5.0f, 5.0f, 5.0f});
    // Were the base taken again on this repeated call, it would become 5 x 5 x 5 and the size of 1
    // x 2 x 3 would be lost.
    fresh.setRandomizedMode(true);
    EXPECT_EQ(fresh.getRandomBaseSize(), glm::vec3(1.0f, 2.0f, 3.0f));
    fresh.setRandomizedMode(false);
    EXPECT_EQ(fresh.getSize(), glm::vec3(1.0f, 2.0f, 3.0f));
    fresh.setRandomizedMode(false);
    EXPECT_EQ(fresh.getSize(), glm::vec3(1.0f, 2.0f, 3.0f));
    fresh.setMatchBlockMode(true);
    fresh.setSize({5.0f, 5.0f, 5.0f});
    fresh.setMatchBlockMode(false);
    EXPECT_EQ(fresh.getSize(), glm::vec3(1.0f, 2.0f, 3.0f));

    // The colour alone leaves the ghost clean; type, material and size mark it.
    const auto dirtiedBy = [&](auto change)
    {
        // Clearing the flag before each change lets every setter be judged alone.
        fresh.setDirty(false);
        change();
        return fresh.isDirty();
    };
    EXPECT_FALSE(dirtiedBy([&] { fresh.setColor(Color(0xff112233u)); }));
    EXPECT_TRUE(dirtiedBy([&] { fresh.setBlockType(3); }));
    EXPECT_TRUE(dirtiedBy([&] { fresh.setMaterial(Material(2)); }));
    EXPECT_TRUE(dirtiedBy([&] { fresh.setSize(glm::vec3(2.0f)); }));
}

// The ghost stands 2.4 units behind the camera, which looks away from the
// craft: nothing is hovered, and with the window's height H a mouse offset of
// n pixels drags by n / H x 2 x 2.4 = 0.01 n units when H is 480.
TEST(BlockBrush, ScaleDragsRoundToTheScaleStepAndNeedBothMouseOffsets)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    const float height = Rendering::getInstance()->getRenderTargetSize().y;
    // The drag per pixel comes out the same for any window height H: n / H x 2 x 0.005 H = 0.01 n.
    // The offsets in the cases therefore read as hundredths of a unit.
    const float distance = 0.005f * height;
    fixture.state.setScaleStep(0.5f);
    // The ghost first settles on the plate's top: each case looks on outward
    // from it, over no block, which a ghost still at the craft's centre
    // gives no direction for.
    fixture.look(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f));

    // One drag: the key's action, the mouse's way from the start in pixels, and the size expected
    // from a 1 x 1 x 1 ghost.
    struct Case
    {
        const char* name;
        GameInput::Action action;
        glm::vec2 offset;
        glm::vec3 size;
    };
    // The single pixel on the other axis only satisfies the need for both offsets. With a step of
    // 0.5, 1.26 rounds to 1.5 and 1.24 to 1; a drag of -90 pixels would leave 0.1, which is held
    // at one step. Window y runs downward, so growing y takes a negative offset.
    const std::vector<Case> cases = {
        {"x by 0.26 rounds up", GameInput::ScaleBlockX, {26.0f, 1.0f}, {1.5f, 1.0f, 1.0f}},
        {"x by 0.24 rounds down", GameInput::ScaleBlockX, {24.0f, 1.0f}, {1.0f, 1.0f, 1.0f}},
        {"never below one step", GameInput::ScaleBlockX, {-90.0f, 1.0f}, {0.5f, 1.0f, 1.0f}},
        {"no vertical offset: no change", GameInput::ScaleBlockX, {60.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
        {"no horizontal offset: no change", GameInput::ScaleBlockY, {0.0f, -60.0f}, {1.0f, 1.0f, 1.0f}},
        {"y grows upward on screen", GameInput::ScaleBlockY, {1.0f, -26.0f}, {1.0f, 1.5f, 1.0f}},
        {"z follows the horizontal offset", GameInput::ScaleBlockZ, {26.0f, 1.0f}, {1.0f, 1.0f, 1.5f}},
        {"all axes by one length", GameInput::ScaleBlock2, {26.0f, 1.0f}, {1.5f, 1.5f, 1.5f}},
        // 1 x (0.2 x 1.5 + 1) = 1.3 -> 1.5
        {"all axes by one factor", GameInput::ScaleBlock1, {150.0f, 1.0f}, {1.5f, 1.5f, 1.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts from the same size; the drag before it has left its own result.
        brush.setSize(glm::vec3(1.0f));
        // Out from the craft's middle through the ghost, looking on outward.
        const glm::vec3 ghost = brush.getBox().position;
        // Needs a ghost away from the origin, since a zero vector has no direction to normalize.
        // That is what the look at the plate before the loop provides.
        const glm::vec3 outward = glm::normalize(ghost);
        // An up vector parallel to the view would leave the camera without a defined roll. The
        // ghost on the plate's top gives an outward of (0, 1, 0), so z is taken.
        const glm::vec3 up = std::fabs(outward.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
        fixture.look(ghost + distance * outward, ghost + (distance + 10.0f) * outward, up);
        // Read after look, which runs a brush update itself.
        const glm::vec3 position = brush.getBox().position;
        const glm::vec2 start(300.0f, 200.0f);
        const int key = BlockBrushOnPlate::keyOf(c.action);

        // The mouse event is fed before the key, so the drag begins at start and the next frame's
        // offset is measured from there.
        fixture.frame({{key, true}}, {start});
        fixture.frame({}, {start + c.offset});
        blockBrushTesting::expectNear(brush.getSize(), c.size);
        MouseVisibleVisitor cursor;
        brush.accept(cursor);
        EXPECT_FALSE(cursor.visible) << "the cursor is hidden during a drag";
        EXPECT_EQ(brush.getBox().position, position) << "a drag over no block keeps the ghost where it was";

        fixture.frame({{key, false}});
        EXPECT_EQ(brush.getScaleMode(), 0);
        // Look had put the window's mouse in the middle, so it stands at start only because the
        // end of the drag put it there.
        EXPECT_EQ(Input::getInstance()->getMousePosition(), start) << "the cursor is put back";
        blockBrushTesting::expectNear(brush.getSize(), c.size);
    }
    MouseVisibleVisitor cursor;
    brush.accept(cursor);
    EXPECT_TRUE(cursor.visible);
}

TEST(BlockBrush, TheLastScaleKeyOfAFrameWinsAndNoneTakesOverADrag)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    const int scaleX = BlockBrushOnPlate::keyOf(GameInput::ScaleBlockX);
    const int scaleY = BlockBrushOnPlate::keyOf(GameInput::ScaleBlockY);
    const int scaleZ = BlockBrushOnPlate::keyOf(GameInput::ScaleBlockZ);

    // Events are handled in the order given, so Y is the later of the two keys.
    fixture.frame({{scaleX, true}, {scaleY, true}});
    EXPECT_EQ(brush.getScaleMode(), BlockBrush::ScaleY);
    fixture.frame({{scaleZ, true}});
    EXPECT_EQ(brush.getScaleMode(), BlockBrush::ScaleY) << "Z pressed during the drag";
    // X and Z are still held from before; letting them go must not end a drag that belongs to Y.
    fixture.frame({{scaleX, false}, {scaleZ, false}});
    EXPECT_EQ(brush.getScaleMode(), BlockBrush::ScaleY) << "only the drag's own key ends it";
    fixture.frame({{scaleY, false}});
    EXPECT_EQ(brush.getScaleMode(), 0);
}

TEST(BlockBrush, AQuarterTurnSwapsTheSizeAndAnimatesFromTheOldPose)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    // Looks past the craft into empty space, so that no hovered block moves the ghost and its
    // position can be compared exactly.
    fixture.look({0.0f, 10.0f, 20.0f}, {0.0f, 10.0f, 30.0f}, {0.0f, 1.0f, 0.0f});
    brush.setSize({1.0f, 2.0f, 3.0f});
    const glm::vec3 position = brush.getBox().position;

    // Box::rotate turns by the short quarter turn: sizes come out within 1e-5.
    brush.rotate(Direction(DirectionType::PositiveY), 1);
    blockBrushTesting::expectNear(brush.getSize(), {3.0f, 2.0f, 1.0f}, 1e-5f);
    EXPECT_EQ(brush.getBox().position, position);
    EXPECT_TRUE(brush.isDirty());
    // The block's look (z) turns to x.
    blockBrushTesting::expectNear(brush.getOrientation().getLook(), {1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(brush.isAnimating());
    // The box from before the turn is kept, since the animation begins at the old pose while the
    // size is already the new one.
    EXPECT_EQ(brush.getAnimationStartBox().size, glm::vec3(1.0f, 2.0f, 3.0f));
    // A turn by an angle about y is the quaternion with y = sin(angle / 2) and w = cos(angle / 2).
    const glm::quat end = brush.getAnimationEnd();
    EXPECT_NEAR(end.y, std::sin(0.5f * BlockBrush::quarterTurn), 1e-6f);
    EXPECT_NEAR(end.w, std::cos(0.5f * BlockBrush::quarterTurn), 1e-6f);

    brush.updateGhostBox(0.15f);
    EXPECT_TRUE(brush.isAnimating());
    // A second turn restarts the animation from the pose it turns away from.
    brush.rotate(Direction(DirectionType::PositiveY), 1);
    EXPECT_EQ(brush.getAnimationElapsed(), 0.0f);
    blockBrushTesting::expectNear(brush.getAnimationStartBox().size, {3.0f, 2.0f, 1.0f}, 1e-5f);
    // Counted from the first turn this would be 0.3 s and past the end; the animation still runs
    // because the second turn set the time back to zero.
    brush.updateGhostBox(0.15f);
    EXPECT_TRUE(brush.isAnimating());
    // 0.15 + 0.06 = 0.21 s since the second turn, just over the duration of 0.2 s.
    brush.updateGhostBox(0.06f);
    EXPECT_FALSE(brush.isAnimating()) << "0.2 s after the turn";
}

// Seen from above, the ring about y is a circle and the other two are lines
// through its middle; the mouse stands on the circle between them.
TEST(BlockBrush, InRotateModeClicksTurnAboutTheRingAndPlaceNothing)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    fixture.look({0.3f, 5.0f, 0.3f}, {0.3f, 0.0f, 0.3f});
    Rendering& rendering = *Rendering::getInstance();
    const GameCamera& camera = fixture.state.getCamera();
    // The mouse position below is projected with this camera, so the rendering has to use the same
    // one when the ring is picked.
    rendering.setCamera(camera);
    const Box box = brush.getBox();
    // Half the box's diagonal, about 0.866 for a unit cube.
    const float radius = 0.5f * glm::length(box.size);
    // An angle of 0.8 is close to a quarter of pi, halfway between the x and z axes. The other two
    // rings appear as lines along those axes, so this point is as far from both as the circle
    // allows.
    const glm::vec3 onRing = box.position + radius * glm::vec3(std::cos(0.8f), 0.0f, std::sin(0.8f));
    const glm::vec2 mouse(camera.project(fixture.craftWorld().transformCoord(onRing), rendering.getRenderTargetSize()));
    const int rotate = BlockBrushOnPlate::keyOf(GameInput::RotateBlocks);
    // Taken before the clicks, to show afterwards that they neither placed a block nor left an
    // undo step.
    const std::size_t blocks = fixture.plan().getItems().size();
    const std::size_t undoSteps = fixture.state.getUndoStack().size();

    fixture.frame({{rotate, true}}, {mouse});
    // Confirms that the mouse is on the ring about y before the clicks; otherwise a wrong turn and
    // a wrong ring would look alike.
    ASSERT_EQ(brush.pickRotationRing(box), 2);
    // The right button turns the look from z to x, and the left button then turns it back. Each is
    // released before the next press, so that each click is one of its own.
    fixture.frame({}, {mouse}, SDL_BUTTON_RIGHT);
    blockBrushTesting::expectNear(brush.getOrientation().getLook(), {1.0f, 0.0f, 0.0f});
    fixture.frame({}, {mouse}, SDL_BUTTON_RIGHT, false);
    fixture.frame({}, {mouse}, SDL_BUTTON_LEFT);
    blockBrushTesting::expectNear(brush.getOrientation().getLook(), {0.0f, 0.0f, 1.0f});
    fixture.frame({}, {mouse}, SDL_BUTTON_LEFT, false);
    EXPECT_EQ(brush.getBox().position, box.position) << "the ghost stays in rotate mode";
    fixture.frame({{rotate, false}});
    EXPECT_FALSE(brush.isRotateHeld());

    EXPECT_EQ(fixture.plan().getItems().size(), blocks);
    EXPECT_EQ(fixture.state.getUndoStack().size(), undoSteps);
    EXPECT_EQ(fixture.state.getPendingUndoSteps(), 0);
    // The rendering outlasts this fixture, so it is handed the state's camera again at the end.
    rendering.setCamera(fixture.state.getCamera());
}

TEST(BlockBrush, TheRawKeysFlipOnlyWithoutModifiers)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    // A corner: no mirror image of it is the same solid. Nothing is hovered,
    // so the statistics do not take the changed ghost.
    fixture.look({0.0f, 10.0f, 20.0f}, {0.0f, 10.0f, 30.0f}, {0.0f, 1.0f, 0.0f});
    brush.setBlockType(101);
    brush.setDirty(false);

    // With Ctrl held the key must do nothing: both the orientation and the dirty flag have to stay
    // as they were.
    blockBrushTesting::holdCtrl(true);
    fixture.frame({{'x', true}});
    fixture.frame({{'x', false}});
    blockBrushTesting::holdCtrl(false);
    EXPECT_EQ(brush.getOrientation(), Matrix());
    EXPECT_FALSE(brush.isDirty());

    struct Case
    {
        int key;
        Direction axis;
    };
    // Directions 1, 3 and 5 stand for the x, y and z axes, one flip across each.
    for (const Case& c : {Case{'x', Direction(1)}, Case{'y', Direction(3)}, Case{'z', Direction(5)}})
    {
        SCOPED_TRACE(char(c.key));
        // Back to the unturned corner, so that the flips do not add up. The flag is cleared after
        // this, leaving the flip as the only thing that can set it.
        brush.setOrientation(Matrix());
        brush.setDirty(false);
        fixture.frame({{c.key, true}});
        fixture.frame({{c.key, false}});
        // The expected orientation is worked out on a separate corner of the same type, through
        // the box's own mirroring.
        Block::Block corner(101);
        corner.setOrientation(Matrix());
        EXPECT_EQ(brush.getOrientation(), Box::getMirroredOrientation(corner.box, c.axis));
        // Guards the comparison above: if the mirrored orientation were the identity, a key that
        // did nothing would pass it.
        EXPECT_NE(brush.getOrientation(), Matrix());
        EXPECT_TRUE(brush.isDirty());
    }
}

// The plate's centre lies at (0.2, 0, 0.2), so the grid through it differs
// from the global one; the mouse points at (0.3, 1, 0.8) on its top face.
TEST(BlockBrush, TheGhostSnapsByTheSnapModeAndStandsHalfItsSizeOutOfTheFace)
{
    BlockBrushOnPlate fixture(glm::vec3(0.2f, 0.0f, 0.2f));
    BlockBrush& brush = fixture.brush();
    fixture.state.setGridSize(0.5f);
    // A height of 2 puts the centre 1 above the plate's top at y = 1, hence y = 2 in every case.
    brush.setSize({1.0f, 2.0f, 1.0f});

    struct Case
    {
        const char* name;
        int snapMode;
        bool matchBlock;
        glm::vec3 position;
        glm::vec3 size;
    };
    // From the mouse at x = 0.3, z = 0.8, the global half-unit grid gives 0.5 and 1. The grid
    // through the centre has lines at 0.2, 0.7 and so on, which gives 0.2 and 0.7. Match Block
    // takes the plate's 4 x 4 across the face and keeps the brush's own height.
    const std::vector<Case> cases = {
        {"no snap: the hit point", 0, false, {0.3f, 2.0f, 0.8f}, {1.0f, 2.0f, 1.0f}},
        {"global grid", 1, false, {0.5f, 2.0f, 1.0f}, {1.0f, 2.0f, 1.0f}},
        {"the grid through the block's centre", 2, false, {0.2f, 2.0f, 0.7f}, {1.0f, 2.0f, 1.0f}},
        {"the block's middle", 3, false, {0.2f, 2.0f, 0.2f}, {1.0f, 2.0f, 1.0f}},
        {"Match Block: its size across the face, in its middle", 0, true, {0.2f, 2.0f, 0.2f}, {4.0f, 2.0f, 4.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both modes are set before look, whose frame already places the ghost by them.
        fixture.state.setSnapMode(c.snapMode);
        brush.setMatchBlockMode(c.matchBlock);
        fixture.look({0.3f, 10.0f, 0.8f}, {0.3f, 0.0f, 0.8f});
        fixture.frame({});
        blockBrushTesting::expectNear(brush.getBox().position, c.position);
        blockBrushTesting::expectNear(brush.getSize(), c.size);
        // Brings back the base size of 1 x 2 x 1, from which the next case starts.
        brush.setMatchBlockMode(false);
    }

    // On the plate's -x side the ghost stands out along -x.
    fixture.state.setSnapMode(3);
    // The plate is 4 wide around x = 0.2, so this face lies at -1.8, and half the ghost's width of
    // 1 puts its centre at -2.3. The other two coordinates are the middle of the face.
    fixture.look({-10.0f, 0.5f, 0.7f}, {0.0f, 0.5f, 0.7f}, {0.0f, 1.0f, 0.0f});
    fixture.frame({});
    blockBrushTesting::expectNear(brush.getBox().position, {-1.8f - 0.5f, 0.0f, 0.2f});
}

TEST(BlockBrush, RandomizedModeDrawsANewSizeEveryFrameAroundItsBase)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    // Three different extents show that the range is taken per axis: 0.75 to 1.25 in x, 1.5 to 2.5
    // in y, 3 to 5 in z.
    const glm::vec3 base(1.0f, 2.0f, 4.0f);
    brush.setSize(base);
    brush.setRandomizedMode(true);
    std::set<float> widths;
    for (int frame = 0; frame < 20; ++frame)
    {
        fixture.frame({});
        const glm::vec3 size = brush.getSize();
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_GE(size[axis], 0.75f * base[axis]);
            EXPECT_LE(size[axis], 1.25f * base[axis]);
        }
        // Collects the distinct widths. A size drawn once and kept would leave one entry; more
        // than 15 out of 20 still allows a few repeats.
        widths.insert(size.x);
    }
    EXPECT_GT(widths.size(), 15u);
    brush.setRandomizedMode(false);
    EXPECT_EQ(brush.getSize(), base);
}

TEST(BlockBrush, TheGhostPlansGoToTheStatisticsWhenTheGhostChanged)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    BuildingStats& stats = blockBrushTesting::statsOf(*fixture.session);
    // Block middle, so the ghost stands at (0, 1.5, 0) although the mouse points at (0.3, 0.3).
    fixture.state.setSnapMode(3);
    brush.setBlockType(5);
    brush.setMaterial(Material(2));

    fixture.look({0.3f, 10.0f, 0.3f}, {0.3f, 0.0f, 0.3f});
    fixture.frame({});
    // The count has to hold before the first plan is reached into, so a failure ends the test
    // here.
    ASSERT_EQ(stats.getGhostPlans().size(), 1u);
    const BlockPlanItem& ghost = *stats.getGhostPlans()[0]->getRoot();
    EXPECT_EQ(ghost.block.box.position, glm::vec3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(ghost.block.box.size, glm::vec3(1.0f));
    EXPECT_EQ(ghost.block.blockIndex, 5);
    EXPECT_EQ(ghost.block.material.tier, 2);
    EXPECT_EQ(ghost.block.color, Color(0xffffffffu));
    // Handing the ghost over clears the flag, and that is what keeps the next frame from building
    // the plans again.
    EXPECT_FALSE(brush.isDirty());

    // An unchanged ghost is not handed over again.
    const std::shared_ptr<BlockPlan> handedOver = stats.getGhostPlans()[0];
    fixture.frame({});
    ASSERT_EQ(stats.getGhostPlans().size(), 1u);
    EXPECT_EQ(stats.getGhostPlans()[0], handedOver);

    // With mirroring a second plan stands across the plane.
    fixture.state.setMirrorAxis(1);
    fixture.state.setMirrorPlanePosition({-1.0f, 0.0f, 0.0f});
    // Asks for a new hand-over explicitly, so that this part does not depend on whether a mirror
    // setting marks the ghost.
    brush.setDirty(true);
    fixture.frame({});
    ASSERT_EQ(stats.getGhostPlans().size(), 2u);
    // Mirrored in the plane at x = -1, the ghost's x = 0 becomes 2 x (-1) - 0 = -2.
    EXPECT_EQ(stats.getGhostPlans()[1]->getRoot()->block.box.position, glm::vec3(-2.0f, 1.5f, 0.0f));

    // A frame without a hovered block drops them.
    fixture.look({0.3f, 10.0f, 20.0f}, {0.3f, 0.0f, 20.0f});
    fixture.frame({});
    EXPECT_TRUE(stats.getGhostPlans().empty());
    EXPECT_TRUE(stats.areGhostsEmpty());
}

TEST(BlockBrush, ALeftClickPlacesTheGhostOnTheHoveredBlock)
{
    struct Case
    {
        const char* name;
        Color color;
        Color placed;
    };
    // The two colours differ only in alpha. Black with full alpha is a choice to be kept, while
    // zero in all four channels means that none was made.
    const std::vector<Case> cases = {
        {"no colour: the material's", Color(0u), Material(0).getBlockColor()},
        {"opaque black stays", Color(0xff000000u), Color(0xff000000u)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new craft for each case, so the count of two blocks below is the plate and this one
        // placement.
        BlockBrushOnPlate fixture;
        BlockBrush& brush = fixture.brush();
        brush.setColor(c.color);
        fixture.state.setSnapMode(2);
        fixture.state.setGridSize(0.5f);
        int sessionUndoSteps = 0;
        // The listener refers to the local counter, which is destroyed before the fixture; it is
        // therefore taken off again at the end of the loop body.
        fixture.session->setUndoStepListener([&] { ++sessionUndoSteps; });
        const std::size_t undoSteps = fixture.state.getUndoStack().size();

        // From (1.1, 0.1) the half-unit grid through the plate's centre gives x = 1, z = 0.
        fixture.look({1.1f, 10.0f, 0.1f}, {1.1f, 0.0f, 0.1f});
        fixture.frame({});
        fixture.frame({}, {}, SDL_BUTTON_LEFT);
        fixture.frame({}, {}, SDL_BUTTON_LEFT, false);
        ASSERT_EQ(fixture.plan().getItems().size(), 2u);
        const BlockPlanItem& placed = blockBrushTesting::newestBlock(fixture.plan());
        EXPECT_EQ(placed.block.box.position, glm::vec3(1.0f, 1.5f, 0.0f));
        EXPECT_EQ(placed.block.box.size, glm::vec3(1.0f));
        EXPECT_EQ(placed.block.color, c.placed);
        // The hovered block becomes the parent, here the plate with index 0.
        EXPECT_EQ(placed.parent->index, 0);
        EXPECT_EQ(fixture.state.getUndoStack().size(), undoSteps + 1);
        EXPECT_EQ(fixture.state.getPendingUndoSteps(), 0) << "the placement consumed its request";
        EXPECT_EQ(sessionUndoSteps, 1);
        fixture.session->setUndoStepListener({});
    }
}

TEST(BlockBrush, WithMirroringASecondBlockNeedsAMirroredParent)
{
    BlockBrushOnPlate fixture;
    BlockBrush& brush = fixture.brush();
    fixture.state.setSnapMode(2);
    fixture.state.setGridSize(0.5f);
    fixture.state.setMirrorAxis(1);
    fixture.state.setMirrorPlanePosition(glm::vec3(0.0f));
    int money = 0;
    Resources cost;
    // The price is asked for first without mirroring, as the measure for the doubled one.
    fixture.state.setMirrorAxis(0);
    brush.getPrice(money, cost);
    fixture.state.setMirrorAxis(1);
    int doubledMoney = 0;
    Resources doubledCost;
    brush.getPrice(doubledMoney, doubledCost);
    EXPECT_EQ(doubledMoney, 2 * money);
    EXPECT_EQ(doubledCost, cost * 2.0);
    // Zero doubled is still zero, so without a real price the comparison above would say nothing.
    EXPECT_GT(money, 0);

    // Clicks straight down on a plan point from 9 units above it. The frame in between updates the
    // ghost for the new view before the button goes down.
    const auto clickAt = [&](const glm::vec3& target)
    {
        fixture.look(target + glm::vec3(0.0f, 9.0f, 0.0f), target);
        fixture.frame({});
        fixture.frame({}, {}, SDL_BUTTON_LEFT);
        fixture.frame({}, {}, SDL_BUTTON_LEFT, false);
    };
    const std::size_t undoSteps = fixture.state.getUndoStack().size();
    clickAt({1.1f, 1.0f, 0.1f});
    // Plate, block and mirror image. The image is added second, so it has the highest index, and
    // each of the two blocks records its own undo step.
    ASSERT_EQ(fixture.plan().getItems().size(), 3u);
    EXPECT_EQ(fixture.state.getUndoStack().size(), undoSteps + 2);
    const BlockPlanItem& mirrored = blockBrushTesting::newestBlock(fixture.plan());
    EXPECT_EQ(mirrored.block.box.position, glm::vec3(-1.0f, 1.5f, 0.0f));
    EXPECT_EQ(mirrored.parent->index, 0);

    // Across the plane at x = 10 there is nothing to hold the mirror image.
    fixture.state.setMirrorPlanePosition({10.0f, 0.0f, 0.0f});
    clickAt({0.1f, 1.0f, 1.1f});
    EXPECT_EQ(fixture.plan().getItems().size(), 4u);
    EXPECT_EQ(fixture.state.getUndoStack().size(), undoSteps + 3);

    // Over nothing nothing is placed.
    clickAt({0.1f, 1.0f, 30.0f});
    EXPECT_EQ(fixture.plan().getItems().size(), 4u);
    EXPECT_EQ(fixture.state.getUndoStack().size(), undoSteps + 3);
}

// Where a flight left the craft (turned, moved, its centre of rotation away
// from its origin), a click where a face of a block is drawn places the new
// block against that face, below that block.
TEST(BlockBrush, AfterAFlightAClickOnADrawnFacePlacesTheBlockAgainstIt)
{
    // A click on one drawn face, all in plan coordinates: the view that aims at it, the index of
    // the block it belongs to, and where the new block's centre must come to rest.
    struct Case
    {
        const char* name;
        glm::vec3 eye;
        glm::vec3 at;
        glm::vec3 up;
        int parent;
        glm::vec3 placed;
    };
    // Each centre is the aimed face plus half the unit ghost: the bar ends at x = 4, so 4.5; the
    // post's top is at 3, so 3.5; the stub ends at z = -3, so -3.5. The views aim slightly off the
    // faces' middles, which the snapping has to even out.
    const std::vector<Case> cases = {
        {"the bar's top", {3.2f, 10.0f, 0.2f}, {3.2f, 0.0f, 0.2f}, {0.0f, 0.0f, -1.0f}, 1, {2.5f, 1.0f, 0.0f}},
        {"the bar's end", {12.0f, 0.1f, 0.2f}, {4.0f, 0.1f, 0.2f}, {0.0f, 1.0f, 0.0f}, 1, {4.5f, 0.0f, 0.0f}},
        {"the post's top", {0.1f, 12.0f, 0.2f}, {0.1f, 3.0f, 0.2f}, {0.0f, 0.0f, -1.0f}, 2, {0.0f, 3.5f, 0.0f}},
        {"the stub's end", {0.2f, 0.1f, -12.0f}, {0.2f, 0.1f, -3.0f}, {0.0f, 1.0f, 0.0f}, 3, {0.0f, 0.0f, -3.5f}},
    };
    // One craft serves all the cases and grows by a block in each, so the count is compared with
    // the one from just before the click.
    BlockBrushOnPlate fixture(unequalBlocksPlan(), true);
    fixture.state.setSnapMode(PlayerBuildingState::BlockMiddle);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::size_t before = fixture.plan().getItems().size();
        fixture.look(c.eye, c.at, c.up);
        fixture.frame({});
        fixture.frame({}, {}, SDL_BUTTON_LEFT);
        fixture.frame({}, {}, SDL_BUTTON_LEFT, false);
        ASSERT_EQ(fixture.plan().getItems().size(), before + 1);
        const BlockPlanItem& placed = blockBrushTesting::newestBlock(fixture.plan());
        // The view and the mouse ray pass through the turned and moved craft's transform, so the
        // position is compared with a tolerance.
        blockBrushTesting::expectNear(placed.block.box.position, c.placed);
        // A block without a parent ends the test here instead of being dereferenced in the next
        // check.
        ASSERT_NE(placed.parent, nullptr);
        EXPECT_EQ(placed.parent->index, c.parent);
    }
}
