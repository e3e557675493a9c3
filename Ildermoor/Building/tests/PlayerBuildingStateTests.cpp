// Building mode on craft of the test program's session: the entry test, the
// state's life, its window operations, picking and mirroring.

#include "Components/BoundingBox.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/LocalPositioner.h"
#include "Components/Name.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/Inventory/Inventory.h"
#include "Game/ShipInfo.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Brushes/BlockTemplateBrush.h"
#include "Ildermoor/Building/Brushes/ColorBrush.h"
#include "Ildermoor/Building/Brushes/FrameSelectionBrush.h"
#include "Ildermoor/Building/Brushes/SelectionBrush.h"
#include "Ildermoor/Building/Brushes/TurretBrush.h"
#include "Ildermoor/Building/Inventory/BuildingInventory.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Building/tests/BuildingTesting.h"
#include "Ildermoor/Building/tests/EditedCraftTesting.h"
#include "Ildermoor/Building/tests/SavedShipsTesting.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/ClientControlUnit.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Hud/HitPointInfo.h"
#include "Ildermoor/Session/Hud/SteeringIndicator.h"
#include "Ildermoor/Session/Hud/TargetDisplayer.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Ildermoor/UI/UISelection.h"
#include "Messages/BuildTurretMessage.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/Material.h"
#include "Plans/PlanHelpers.h"
#include "Utilities/Matrix.h"
#include "Utilities/Plane.h"
#include "Utilities/Ray.h"
#include "Utilities/tests/WorkingFolder.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Drives the building state through a real session on the test client and checks what it answers,
// what it selects and what it writes to disk. The usual path is to open the mode, give the craft a
// small plan, run one state update so that the new blocks can be picked, aim the state's camera
// and then pick or click at the middle of the window. Keys, mouse and render target belong to the
// whole process, so a key pressed in a test has to be released again and the order of input
// updates matters. Files are looked at after the state has been left or destroyed, because leaving
// is one of the moments at which it saves.
TEST(PlayerBuildingState, TheEntryTestNamesWhatTheCraftLacks)
{
    struct Case
    {
        const char* name;
        int removedComponent;
        int entityType;
        const char* reason;
    };
    // A removed component of 0 takes nothing away, and a null reason means that entry is allowed.
    // The ship row is the control: it goes through the same copying and type replacement as the
    // others, so a refusal further down comes from the one thing that row changes.
    const std::vector<Case> cases = {
        {"a ship", 0, 1, nullptr},
        {"no owner", int(cp::ComponentType::Owner), 1, "Your craft doesn't meet all requirements for building."},
        {"no control unit", int(cp::ComponentType::ControlUnit), 1,
         "Your craft doesn't meet all requirements for building."},
        {"a drone", 0, 2, "You can't edit your drone. Found a ship first!"},
        {"a fighter", 0, 10, "You can't edit fighters."},
    };
    SessionOnTestClient session;
    session->update(0.016f, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EntityDescriptor described;
        // Described afresh for each row, so a component removed for one row is back for the next.
        // The changes go into a separate entity and the session's own craft keeps its owner and
        // control unit.
        session->getCraft()->makeDescriptor(described);
        if (c.removedComponent != 0)
            described.removeComponent(c.removedComponent);
        described.replaceComponent(cp::EntityType(c.entityType, nullptr));
        Entity tested(nullptr);
        tested.createComponents(described);
        // A marker that no refusal uses: it must survive when entry is allowed, which shows that
        // the test writes the reason on refusal and leaves the caller's string alone otherwise.
        std::string reason = "untouched";
        const bool allowed = PlayerBuildingState::canEnterBuildingMode(*session->getPlayer(), tested, reason);
        EXPECT_EQ(allowed, c.reason == nullptr);
        EXPECT_EQ(reason, c.reason == nullptr ? "untouched" : c.reason);
    }
}

namespace playerBuildingStateTesting
{

// The request by itself changes nothing yet; the player's next update carries out the switch. By
// the time this returns the old state has been left, so callers can look for the saved file at
// once.
void leaveBuildingMode(Session& session)
{
    session.getPlayer()->requestState(PlayerState::flying);
    session.getPlayer()->update(0.016f);
}

// The first box becomes the root (parent -1) and the later ones its direct children, whether or
// not they touch it. A block's index is its place in the list, which lets the tests compare a
// picked index with the position of the box they wrote.
BlockPlan planOfBoxes(const std::vector<Box>& boxes, int blockType = 1)
{
    BlockPlan plan;
    for (std::size_t k = 0; k < boxes.size(); ++k)
        plan.addBlock(boxes[k].position, boxes[k].size, k == 0 ? -1 : 0, int(k), Color(0xffffffffu), Material(0),
                      Matrix(), blockType);
    return plan;
}

// Points the state's camera, given in the craft's plan frame, and picks at
// the middle of the window.
BlockPlanItem* pickThrough(PlayerBuildingState& state, const glm::vec3& eye, const glm::vec3& target, glm::vec3& point,
                           Direction& face)
{
    // Eye and target are turned from the plan frame into the world the craft is drawn in, so
    // callers can write plain block coordinates wherever the craft is. The two points must differ,
    // since their difference is normalized below.
    const Matrix world = drawnCraftWorld(*state.getEntity());
    glm::vec3 up = world.transformNormal(glm::vec3(0.0f, 1.0f, 0.0f));
    // A camera can't be built with an up vector along its line of sight. Looking straight down
    // gives a dot product of -1, whose size is over 0.9, so the craft's z axis serves as up;
    // looking along x gives 0 and keeps y. The limit of 0.9 lies at about 26 degrees from the
    // vertical.
    if (std::fabs(glm::dot(glm::normalize(target - eye), glm::vec3(0.0f, 1.0f, 0.0f))) > 0.9f)
        up = world.transformNormal(glm::vec3(0.0f, 0.0f, 1.0f));
    state.getCamera().lookAt(world.transformCoord(eye), world.transformCoord(target), up);
    BlockPlanItem* block = nullptr;
    // The line of sight through the middle of the window runs from the eye to the target whatever
    // the window's size, so the pick follows exactly the ray the caller described.
    state.pickBlock(0.5f * Rendering::getInstance()->getRenderTargetSize(), block, point, face);
    return block;
}

// Records the slot a brush's accept reached.
class SlotRecorder final : public Brush::Visitor
{
public:
    // Stays -1 if accept calls no overload. The plain Brush overload has a number of its own, 0,
    // so a brush that reaches the general overload instead of the one for its type is told apart
    // from the right answer.
    int slot = -1;
    void visit(Brush&) override { slot = 0; }
    void visit(TurretBrush&) override { slot = 1; }
    void visit(BlockBrush&) override { slot = 2; }
    void visit(BlockTemplateBrush&) override { slot = 3; }
    void visit(SelectionBrush&) override { slot = 4; }
    void visit(ColorBrush&) override { slot = 5; }
    void visit(FrameSelectionBrush&) override { slot = 6; }
};

} // namespace playerBuildingStateTesting

TEST(PlayerBuildingState, TheNewShipIsEditedUntilEscapeOrTheBuildModeKey)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    Hud& hud = *session->getHud();
    // The flight displays are hidden as long as the mode lasts and come back when it is left; the
    // same three are checked again at the end of the test.
    EXPECT_TRUE(hud.getTargetDisplayer()->hidden);
    EXPECT_TRUE(hud.getHitPointInfo()->hidden);
    EXPECT_TRUE(hud.getSteeringIndicator()->hidden);
    EXPECT_EQ(state.getEntity(), session->getCraft());
    EXPECT_EQ(state.nextState(), PlayerState::stay);

    // The build mode key (b) asks for flying while it is pressed.
    SessionOnTestClient::gameKey(SDLK_b, true);
    // Asking for the next state doesn't change it. The answer follows the key while it is held and
    // falls back to stay on release, because no player update runs in between to act on it.
    EXPECT_EQ(state.nextState(), PlayerState::flying);
    SessionOnTestClient::gameKey(SDLK_b, false);
    EXPECT_EQ(state.nextState(), PlayerState::stay);

    // Escape: its release is not taken, its press is and leaves for good.
    KeyboardInputEvent escapeUp(27, 0);
    // The events that must be refused come first: once the Escape press is taken the state keeps
    // asking for flying, and a later check could no longer show that the release and the x key
    // left it alone.
    EXPECT_FALSE(state.onKeyboard(escapeUp));
    KeyboardInputEvent other('x', 1);
    EXPECT_FALSE(state.onKeyboard(other));
    KeyboardInputEvent escape(27, 1);
    EXPECT_TRUE(state.onKeyboard(escape));
    // A new input frame passes before the question, so the answer must come from what the state
    // remembers of the press, unlike the build mode key, which counts only while it is down.
    GameInput::instance().update();
    EXPECT_EQ(state.nextState(), PlayerState::flying);
    session->getPlayer()->update(0.016f);
    EXPECT_EQ(session->getPlayer()->getStateKind(), PlayerState::flying);
    EXPECT_FALSE(hud.getTargetDisplayer()->hidden);
    EXPECT_FALSE(hud.getHitPointInfo()->hidden);
    EXPECT_FALSE(hud.getSteeringIndicator()->hidden);
}

TEST(PlayerBuildingState, LeavingSavesOnlyANamedCraftOfThePlayersOwn)
{
    // Declared before the session and therefore destroyed after it, so the folder still stands
    // while the session and its building state are torn down.
    const savedShipsTesting::ShipsFolderForTest folder;
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    Entity& craft = *session->getCraft();
    craft.get<cp::Name>().setName("Ship");
    // A precondition: the name must be free, so that the file expected below is called Ship.xml
    // and not by some other name made unique.
    ASSERT_EQ(session->getPlayer()->makeUniqueShipName("Ship", ShipInfo()), "Ship");
    const cp::PlanMesh& mesh = craft.get<cp::PlanMesh>();
    EXPECT_TRUE(mesh.isAmbientOcclusionEnabled());
    // Read while the mode is still open, because the saved file, its root name and the plan the
    // player records are compared with it after the state has been left.
    const uint64_t hash = state.getPlanHash();
    EXPECT_EQ(hash, gut::getPlanHash(craft.get<cp::Plan>().getBlockPlan()));

    playerBuildingStateTesting::leaveBuildingMode(*session);
    // Saved under the craft's name, marked with the plan's hash.
    EXPECT_EQ(savedShipsTesting::fileNamesIn(folder.ships()), std::vector<std::string>{"Ship.xml"});
    // The unsigned 64-bit hash is written as a signed number, so one with its top bit set shows a
    // minus sign: 0xFFFFFFFFFFFFFFFB gives auto_-5. Without the cast the expected name would
    // differ for such hashes.
    EXPECT_EQ(savedShipsTesting::rootNameOf(folder / "Ship.xml"), "auto_" + std::to_string(int64_t(hash)));
    BlockPlan saved;
    saved.load(folder / "Ship.xml");
    EXPECT_EQ(gut::getPlanHash(saved), hash);
    // The player also holds the plan in memory under the ship's name, and it must be the same plan
    // as the one in the file.
    const std::shared_ptr<BlockPlan> recorded = session->getPlayer()->getShipPlan("Ship");
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(gut::getPlanHash(*recorded), hash);
    EXPECT_FALSE(mesh.isAmbientOcclusionEnabled());

    // Another faction's craft: nothing saved, its ambient occlusion kept.
    session->getPlayer()->requestState(PlayerState::building);
    session->getPlayer()->update(0.016f);
    ASSERT_EQ(session->getPlayer()->getStateKind(), PlayerState::building);
    // The owner changes after the mode was entered, since a craft's ownership has to be judged
    // when the state is left. A check made on entry alone would still save this craft.
    craft.get<cp::Owner>().setFactionIndex(9);
    // The file from the first departure has to go, or the empty folder expected below couldn't
    // show that the second departure wrote nothing.
    boost::filesystem::remove(folder / "Ship.xml");
    playerBuildingStateTesting::leaveBuildingMode(*session);
    EXPECT_TRUE(savedShipsTesting::fileNamesIn(folder.ships()).empty());
    EXPECT_TRUE(mesh.isAmbientOcclusionEnabled());
}

TEST(PlayerBuildingState, AVanishedCraftEndsTheModeUnsavedAndAutosavesFollowFrameTime)
{
    const savedShipsTesting::ShipsFolderForTest folder;
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    const auto saves = [&] { return savedShipsTesting::fileNamesIn(folder.ships()); };
    // Entering the mode has already run a few frames, so the timer needn't start at zero. Taking
    // its value off the second step brings the sum to 300 seconds: with 0.016 on the timer, 0.016
    // + 150 + 149.984 = 300. Exactly 300 saves nothing yet; the next 0.01 goes past it, writes the
    // file and sets the timer back to zero.
    const float before = state.getAutosaveTimer();
    state.update(150.0f);
    state.update(150.0f - before);
    EXPECT_TRUE(saves().empty());
    state.update(0.01f);
    EXPECT_EQ(saves(), std::vector<std::string>{"autosave.xml"});
    EXPECT_EQ(state.getAutosaveTimer(), 0.0f);
    boost::filesystem::remove(folder / "autosave.xml");

    {
        // No entity has this index. A step of 400 seconds is well past the autosave limit, yet the
        // timer stays at zero, nothing is written and the state asks to leave.
        PlayerBuildingState vanished(*session->getPlayer(), state.getCamera(), 987654);
        vanished.update(400.0f);
        EXPECT_EQ(vanished.getAutosaveTimer(), 0.0f);
        EXPECT_EQ(vanished.nextState(), PlayerState::flying);
    }
    // Checked after the block has closed, so it covers the state's destruction as well as its
    // update.
    EXPECT_TRUE(saves().empty());

    // The craft leaves the scene between two frames (a cleared scene): the
    // states leaving then save nothing and touch no freed entity.
    {
        PlayerBuildingState editing(*session->getPlayer(), state.getCamera(), session->getCraft()->getIndex());
        // The craft goes while two states still refer to it: the one in this block, destroyed at
        // the closing brace, and the session's own, which is left when the session ends. Both have
        // to cope with an index that no longer leads to an entity.
        session->getScene()->deleteEntityNow(session->getCraft());
    }
    EXPECT_TRUE(saves().empty());
}

TEST(PlayerBuildingState, EnterTakesTheToolsWindowAndWindowOperationsSetTheActiveBrush)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    const BuildingInventory& inventory = *session->getHud()->getBuildingHud()->getInventory();
    EXPECT_EQ(state.getGridSize(), 0.5f);
    EXPECT_EQ(state.getScaleStep(), 0.5f);
    EXPECT_EQ(state.getSnapMode(), PlayerBuildingState::LocalGrid);
    EXPECT_EQ(state.getMirrorAxis(), 0);
    EXPECT_TRUE(state.isSafeMode());
    EXPECT_EQ(state.getColor().toInt(), 0u);
    // The block brush starts with the size of the craft's root block rather than a fixed one, so
    // the expected value is read from the plan.
    EXPECT_EQ(state.getBlockBrush().getSize(), session->getCraft()->get<cp::Plan>().getBlock(0)->block.box.size);
    EXPECT_EQ(state.getTemplateBrush().getMaterial(), Material(0));
    // The session lists all 49 turret stacks in the building inventory.
    int turretEntries = 0;
    // A cell of the list can be empty, so the items are counted and not the cells.
    for (const auto& [cell, item] : inventory.getTurretList()->getCells())
        turretEntries += item != nullptr ? 1 : 0;
    EXPECT_EQ(turretEntries, 49);

    struct Case
    {
        const char* name;
        // The select operations share one signature, so a member pointer can pair each of them
        // with the brush it must make active and with the slot SlotRecorder gives that brush.
        void (PlayerBuildingState::*select)();
        Brush* brush;
        int slot;
    };
    const std::vector<Case> cases = {
        {"turret", &PlayerBuildingState::selectTurretBrush, &state.getTurretBrush(), 1},
        {"block", &PlayerBuildingState::selectBlockBrush, &state.getBlockBrush(), 2},
        {"template", &PlayerBuildingState::selectTemplateBrush, &state.getTemplateBrush(), 3},
        {"selection", &PlayerBuildingState::selectSelectionBrush, &state.getSelectionBrush(), 4},
        {"colour", &PlayerBuildingState::selectColorBrush, &state.getColorBrush(), 5},
        {"frame", &PlayerBuildingState::selectFrameSelectionBrush, &state.getFrameSelectionBrush(), 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        (state.*c.select)();
        EXPECT_EQ(state.getActiveBrush(), c.brush);
        playerBuildingStateTesting::SlotRecorder recorder;
        c.brush->accept(recorder);
        EXPECT_EQ(recorder.slot, c.slot);
    }

    // Only the block handler is set. The six brushes are sent through the same visitor, and the
    // five without a handler must pass by quietly, which leaves exactly one visit.
    int blockVisits = 0;
    Brush::LambdaVisitor onlyBlocks;
    onlyBlocks.block = [&](BlockBrush&) { ++blockVisits; };
    for (const Case& c : cases)
        c.brush->accept(onlyBlocks);
    EXPECT_EQ(blockVisits, 1);

    // One call has to reach two readers, the state's own colour and the colour brush's paint. The
    // block type goes on to the block brush and marks it dirty.
    state.setColor(Color(0xff102030u));
    state.setBlockType(100);
    EXPECT_EQ(state.getColorBrush().getPaintColor().toInt(), 0xff102030u);
    EXPECT_EQ(state.getColor().toInt(), 0xff102030u);
    EXPECT_EQ(state.getBlockBrush().getBlockType(), 100);
    EXPECT_TRUE(state.getBlockBrush().isDirty());

    // Requests add up, but a request alone is no undo step: with two pending and no edit made
    // there is still nothing to undo or redo.
    state.requestUndoStep();
    state.requestUndoStep();
    EXPECT_EQ(state.getPendingUndoSteps(), 2);
    EXPECT_FALSE(state.canUndo());
    EXPECT_FALSE(state.canRedo());
}

TEST(PlayerBuildingState, PicksTheBlockWhoseShapeTheRayMeetsFirst)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    cp::Plan& plan = session->getCraft()->get<cp::Plan>();
    // Two blocks of one box, and a cube further along x.
    plan.setPlan(playerBuildingStateTesting::planOfBoxes({Box({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f)),
                                                          Box({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f)),
                                                          Box({6.0f, 0.0f, 0.0f}, glm::vec3(2.0f))}));
    // The update lets the state take in the plan just set; a pick relies on it having run since
    // the blocks changed.
    state.update(0.016f);

    glm::vec3 point;
    Direction face;
    // The first two boxes span -1 to 1 on each axis, so the ray along +x enters both at x = -1,
    // through face 0, the -x side. The expected point is in the plan frame, like the eye and
    // target given.
    BlockPlanItem* hit =
        playerBuildingStateTesting::pickThrough(state, {-10.0f, 0.2f, 0.1f}, {0.0f, 0.2f, 0.1f}, point, face);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->index, 0) << "of equally near hits the first met stays";
    EXPECT_EQ(face.value, 0);
    EXPECT_NEAR(point.x, -1.0f, 1e-3f);

    // The third box spans x from 5 to 7, so a ray straight down at x = 6.1 meets it alone, through
    // its top, face 3.
    hit = playerBuildingStateTesting::pickThrough(state, {6.1f, 10.0f, 0.1f}, {6.1f, 0.0f, 0.1f}, point, face);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->index, 2);
    EXPECT_EQ(face.value, 3);

    // A miss leaves the start values.
    hit = playerBuildingStateTesting::pickThrough(state, {0.0f, 10.0f, 0.0f}, {0.0f, 20.0f, 0.0f}, point, face);
    EXPECT_EQ(hit, nullptr);
    // Point and face still hold the previous hit here, a point near (6.1, 1, 0.1) and face 3, so
    // the zeros show that a miss overwrites the caller's values instead of leaving them stale.
    EXPECT_EQ(point, glm::vec3(0.0f));
    EXPECT_EQ(face.value, 0);

    // A plan of as many blocks, one of them elsewhere, is picked at once.
    plan.setPlan(playerBuildingStateTesting::planOfBoxes({Box({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f)),
                                                          Box({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f)),
                                                          Box({0.0f, 0.0f, 9.0f}, glm::vec3(2.0f))}));
    // The block count is 3 before and after, so a state that noticed only a changed count would
    // keep the old third box at x = 6 and miss the new one, which spans z from 8 to 10.
    state.update(0.016f);
    hit = playerBuildingStateTesting::pickThrough(state, {0.1f, 10.0f, 9.1f}, {0.1f, 0.0f, 9.1f}, point, face);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->index, 2);
}

TEST(PlayerBuildingState, ARayThroughAWedgesEmptyCornerMissesIt)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    cp::Plan& plan = session->getCraft()->get<cp::Plan>();
    const Box cube({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
    plan.setPlan(playerBuildingStateTesting::planOfBoxes({cube}, 100));
    // Read back from the plan because the block type decides the shape: the box handed in was a
    // plain cube. The same wedge then serves as the reference for the shape test.
    const Box wedge = plan.getBlock(0)->block.box;
    ASSERT_EQ(wedge.type, Box::Wedge);
    state.update(0.016f);

    // Rays along each axis through points near the corners of the box's
    // cross-section: the wedge leaves some of them out, a cube none.
    int misses = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        for (const float u : {-0.9f, 0.9f})
        {
            for (const float v : {-0.9f, 0.9f})
            {
                // The remainders turn the axes in a circle: for axis 1, u goes to z and v to x.
                // Three axes with four corners each give 12 rays, each 0.1 inside the edges of a
                // box that spans -1 to 1, so a cube would be hit by every one.
                glm::vec3 eye(0.0f);
                eye[axis] = -10.0f;
                eye[(axis + 1) % 3] = u;
                eye[(axis + 2) % 3] = v;
                glm::vec3 target = eye;
                target[axis] = 0.0f;
                // The shape test runs in the plan frame with an identity transform and gives the
                // expected answer for the same ray. The pick through camera and window must agree
                // with it both for hits and for misses.
                const bool shapeHit = rayIntersectsShape(wedge, Matrix(), Ray(eye, target - eye), 0.0f, 100.0f);
                glm::vec3 point;
                Direction face;
                const BlockPlanItem* hit = playerBuildingStateTesting::pickThrough(state, eye, target, point, face);
                EXPECT_EQ(hit != nullptr, shapeHit);
                misses += hit == nullptr ? 1 : 0;
            }
        }
    }
    // Guards the comparison itself: if no ray had missed, a pick that treated the wedge as its
    // whole box would have passed too.
    EXPECT_GT(misses, 0);
}

TEST(PlayerBuildingState, MirrorsAcrossThePlaneOfItsAxis)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    cp::Plan& plan = session->getCraft()->get<cp::Plan>();
    // Blocks 0 and 1 are exact mirror images across x = 0. Blocks 2 and 3 nearly are: block 3 is
    // 0.005 off in position and 0.02 larger, which separates the strict search for a partner from
    // the looser search by box.
    plan.setPlan(playerBuildingStateTesting::planOfBoxes(
        {Box({-2.0f, 0.0f, 0.0f}, glm::vec3(1.0f)), Box({2.0f, 0.0f, 0.0f}, glm::vec3(1.0f)),
         Box({-2.0f, 3.0f, 0.0f}, glm::vec3(1.0f)), Box({2.005f, 3.0f, 0.0f}, glm::vec3(1.02f))}));
    state.update(0.016f);
    state.setMirrorPlanePosition(glm::vec3(0.0f, 1.0f, 0.0f));

    // Without an axis nothing moves and a block is its own partner.
    EXPECT_EQ(state.mirrorPosition({1.0f, 2.0f, 3.0f}), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(state.getMirroredBlockIndex(1), 1);
    EXPECT_EQ(state.getMirrorPlane().normal, glm::vec3(0.0f));

    // Axis 2 mirrors along y, here across y = 1: a point at y = 3 goes to 2 * 1 - 3 = -1 while x
    // and z stay. Of the six directions just the two along y swap.
    state.setMirrorAxis(2);
    EXPECT_EQ(state.mirrorPosition({1.0f, 3.0f, 3.0f}), glm::vec3(1.0f, -1.0f, 3.0f));
    for (const int unchanged : {0, 1, 4, 5})
        EXPECT_EQ(state.mirrorDirection(Direction(unchanged)).value, unchanged);
    EXPECT_EQ(state.mirrorDirection(Direction(2)).value, 3);
    EXPECT_EQ(state.getMirrorPlane().normal, glm::vec3(0.0f, 1.0f, 0.0f));

    state.setMirrorAxis(1);
    state.setMirrorPlanePosition(glm::vec3(0.0f));
    EXPECT_EQ(state.getMirroredBlockIndex(0), 1);
    EXPECT_EQ(state.getMirroredBlockIndex(2), -1) << "a size 0.02 larger is no partner";
    EXPECT_EQ(state.getMirroredBlockIndex(77), -1);
    // Block 2's box mirrored lies at (2, 3, 0), where block 3 is found although it was no exact
    // partner above. The taller box of the next check spans y from -0.5 to 3.5 and so covers block
    // 1 and nearly all of block 3; block 1 is the expected answer. The last box lands at x = 20,
    // where there is nothing.
    EXPECT_EQ(state.getBlockAtMirroredBox(Box({-2.0f, 3.0f, 0.0f}, glm::vec3(1.0f))), 3);
    EXPECT_EQ(state.getBlockAtMirroredBox(Box({-2.0f, 1.5f, 0.0f}, glm::vec3(1.0f, 4.0f, 1.0f))), 1);
    EXPECT_EQ(state.getBlockAtMirroredBox(Box({-20.0f, 0.0f, 0.0f}, glm::vec3(1.0f))), -1);
}

// Above and below the middle of the craft's bounds as the scene draws it,
// 20 units beyond their top (bottom) face, also where a flight left it.
TEST(PlayerBuildingState, KeypadOneAndTwoShowTheCraftFromAboveAndBelow)
{
    for (const bool afterFlight : {false, true})
    {
        SCOPED_TRACE(afterFlight ? "after a flight" : "the new ship");
        EditedCraft edited(unequalBlocksPlan(), afterFlight);
        PlayerBuildingState& state = edited.state;
        const Matrix world = edited.craftWorld();
        const glm::vec2 screen = Rendering::getInstance()->getRenderTargetSize();
        const Box& bounds = state.getEntity()->get<cp::BoundingBox>();
        const glm::vec3 extent = bounds.size;
        const glm::vec3 middle = world.transformCoord(bounds.position);
        // For this plan the blocks reach from y = -1 to y = 3, so the height is 4 and the camera
        // stands 0.5 * 4 + 20 = 22 from the middle of the bounds.
        const float standOff = 0.5f * extent.y + 20.0f;

        SessionOnTestClient::gameKey(SDLK_KP_1, true);
        state.update(0.016f);
        // A reference to the state's own camera, so the checks after the later updates see its new
        // values without fetching it again.
        const GameCamera& camera = state.getCamera();
        EXPECT_TRUE(camera.isOrthographic());
        EXPECT_LT(glm::distance(camera.getPosition(), middle + standOff * world.getUp()), 1e-3f);
        EXPECT_LT(glm::distance(camera.getTarget(), middle), 1e-3f);
        EXPECT_LT(glm::distance(camera.getUp(), world.getRight()), 1e-5f);
        // The longer horizontal side has to fit the window's height. Here the blocks span 5 along
        // x and 4 along z, so the half side is 2.5. The aspect check that follows makes both terms
        // of the maximum equal, and together they fix the top and the right of the view.
        const float halfSide = 0.5f * std::max(extent.x, extent.z);
        EXPECT_NEAR(std::max(camera.getOrthoTop(), camera.getOrthoRight() * screen.y / screen.x), halfSide, 1e-4f);
        EXPECT_NEAR(camera.getOrthoRight() / camera.getOrthoTop(), screen.x / screen.y, 1e-4f);

        // The first key is still down, so the view from below must win while both are held. Both
        // are then released, and the camera has to return to perspective.
        SessionOnTestClient::gameKey(SDLK_KP_2, true);
        state.update(0.016f);
        EXPECT_LT(glm::distance(camera.getPosition(), middle - standOff * world.getUp()), 1e-3f);

        SessionOnTestClient::gameKey(SDLK_KP_1, false);
        SessionOnTestClient::gameKey(SDLK_KP_2, false);
        state.update(0.016f);
        EXPECT_FALSE(camera.isOrthographic());
    }
}

// Where a flight left the craft (turned, moved, its centre of rotation away
// from its origin), the point of the window where a block's top is drawn
// picks that block and that face.
TEST(PlayerBuildingState, AfterAFlightTheWindowPointOfADrawnBlockPicksIt)
{
    EditedCraft edited(unequalBlocksPlan(), true);
    const cp::Position& position = edited.state.getEntity()->get<cp::Position>();
    // Preconditions: if the centre of rotation lay at the origin, or the craft had hardly moved, a
    // pick through the wrong transform could still find the right block.
    ASSERT_GT(glm::length(position.getCurrent().getCenterOfRotation()), 0.1f);
    ASSERT_GT(glm::distance(edited.craftWorld().getPosition(), glm::vec3(0.0f)), 50.0f);
    // The view is straight down, so the default up vector of look, the plan's -z axis, is at right
    // angles to it.
    edited.look({1.0f, 20.0f, -0.5f}, {1.0f, 0.0f, -0.5f});

    struct Case
    {
        int block;
        glm::vec3 top;
    };
    // The points are chosen so that no other block hides them from the camera. The root's lies at
    // (0.7, 0.7) in x and z, outside the post on its top, which reaches just 0.5 from the middle;
    // the bar spans x from 1 to 4 and the stub z from -3 to -1.
    const Case cases[] = {
        {0, {0.7f, 1.0f, 0.7f}}, {1, {3.0f, 0.5f, 0.2f}}, {2, {0.2f, 3.0f, 0.1f}}, {3, {0.2f, 0.5f, -2.5f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        BlockPlanItem* block = nullptr;
        glm::vec3 point;
        Direction face;
        // A round trip: the plan point is projected to a pixel and the pick goes back from that
        // pixel into the plan, so both directions must use the same craft transform and camera.
        edited.state.pickBlock(edited.onScreen(c.top), block, point, face);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->index, c.block);
        EXPECT_EQ(face.value, 3);
        EXPECT_LT(glm::distance(point, c.top), 0.01f);
    }
}

namespace playerBuildingStateTesting
{

// One frame in which the Select button goes down with the mouse at the
// middle of the window, Ctrl held or not, handled by the state.
void clickSelectInTheMiddle(PlayerBuildingState& state, bool ctrl)
{
    Input& keyboard = *Input::getInstance();
    const glm::vec2 middle = 0.5f * Rendering::getInstance()->getRenderTargetSize();
    // Input learns the window's size in its update.
    keyboard.update();
    keyboard.setMousePosition(middle);
    SDL_Event ctrlEvent{};
    // Without Ctrl a key release is sent, which also ends a Ctrl that an earlier call left held.
    ctrlEvent.type = ctrl ? SDL_KEYDOWN : SDL_KEYUP;
    ctrlEvent.key.keysym.sym = SDLK_LCTRL;
    keyboard.processEvent(ctrlEvent);
    // Takes the key event back out of the window's queue, so that it isn't left for a later reader
    // of events.
    while (keyboard.popEvent() != nullptr)
    {
    }
    GameInput& input = GameInput::instance();
    // Opens a new input frame before the press, and the state handles its input before the next
    // one begins. With an update between press and handling, the button would no longer count as
    // going down in this frame.
    input.update();
    MouseInputEvent down(SDL_BUTTON_MIDDLE, 1, middle.x, middle.y);
    input.receive(down);
    state.handleInput();
    // The release gets a frame of its own, so the next call finds the button up and its press is a
    // fresh one.
    input.update();
    MouseInputEvent up(SDL_BUTTON_MIDDLE, 0, middle.x, middle.y);
    input.receive(up);
    input.update();
}

} // namespace playerBuildingStateTesting

TEST(PlayerBuildingState, SelectTakesTheBlockUnderTheMouseAndCtrlTogglesIt)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    session->getCraft()->get<cp::Plan>().setPlan(playerBuildingStateTesting::planOfBoxes(
        {Box({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f)), Box({0.0f, 0.0f, 6.0f}, glm::vec3(2.0f))}));
    state.update(0.016f);
    // Looks down from 10 units above the target, slightly beside its centre, and returns the block
    // found there. The asserts before the clicks use it to make sure that the aim is right before
    // the selection is judged.
    const auto aimAt = [&](const glm::vec3& target)
    {
        glm::vec3 point;
        Direction face;
        return playerBuildingStateTesting::pickThrough(state, target + glm::vec3(0.1f, 10.0f, 0.1f),
                                                       target + glm::vec3(0.1f, 0.0f, 0.1f), point, face);
    };
    const auto click = [&](bool ctrl)
    {
        playerBuildingStateTesting::clickSelectInTheMiddle(state, ctrl);
        // The selection is an ordered set, so the copy lists indices in rising order and not in
        // the order of the clicks.
        return std::vector<int>(state.getSelection().begin(), state.getSelection().end());
    };

    ASSERT_NE(aimAt({0.0f, 0.0f, 6.0f}), nullptr);
    EXPECT_EQ(click(false), std::vector<int>({1}));
    ASSERT_NE(aimAt({0.0f, 0.0f, 0.0f}), nullptr);
    EXPECT_EQ(click(false), std::vector<int>({0})) << "without Ctrl the block replaces the selection";
    ASSERT_NE(aimAt({0.0f, 0.0f, 6.0f}), nullptr);
    EXPECT_EQ(click(true), std::vector<int>({0, 1}));
    EXPECT_EQ(click(true), std::vector<int>({0})) << "Ctrl on a selected block takes it out";
    ASSERT_EQ(aimAt({0.0f, 0.0f, 20.0f}), nullptr);
    EXPECT_EQ(click(true), std::vector<int>({0})) << "Ctrl over nothing keeps the selection";
    EXPECT_EQ(click(false), std::vector<int>()) << "over nothing the selection is cleared";
    EXPECT_EQ(state.getSelectedTurret(), -1);
}

TEST(PlayerBuildingState, SelectOverTurretsTakesTheFirstListedOneAndDropsTheBlocks)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    Entity& craft = *session->getCraft();
    Inventory& inventory = *session->getPlayer()->getInventory();
    uint32_t turretPosition = 0;
    // The size is tested before the slot is read, so the search ends at the end of the inventory;
    // the assert below then reports that no turret was found.
    while (turretPosition < inventory.size() && !inventory.get<TurretTemplate>(turretPosition))
        ++turretPosition;
    ASSERT_LT(turretPosition, inventory.size());
    const Material material = inventory.get<TurretTemplate>(turretPosition)->getWeapons().getMaterial();
    // A 10 x 2 x 10 plate whose top lies at y = 1, a turret on it at z = -3,
    // then one at z = 3.
    BlockPlan plate;
    plate.addBlock(glm::vec3(0.0f), glm::vec3(10.0f, 2.0f, 10.0f), -1, 0, Color(0xff808080u), material, Matrix(), 1);
    craft.get<cp::Plan>().setPlan(plate);
    for (const float z : {-3.0f, 3.0f})
    {
        BuildTurretMessage request(session->getScene()->getSector(), craft.getIndex(), glm::vec3(0.0f, 1.0f, z), 3, 0,
                                   int(turretPosition));
        session->buildTurret(request);
    }
    const std::vector<cp::Turret*>& turrets = craft.get<cp::Turrets>().getTurrets();
    // Both turrets must stand, and the one at z = -3 must be listed first, or the test couldn't
    // tell the first listed turret from the nearest one.
    ASSERT_EQ(turrets.size(), 2u);
    const Entity& first = *turrets[0]->getEntity();
    ASSERT_EQ(first.get<cp::LocalPositioner>().getLocalTransform().getPosition().z, -3.0f);
    state.update(0.016f);

    glm::vec3 point;
    Direction face;
    // Aims at the plate at x = -3.1, beside the turrets, so that a block is selected first and
    // there is something for the turret to displace.
    ASSERT_NE(playerBuildingStateTesting::pickThrough(state, {-3.1f, 10.0f, 0.1f}, {-3.1f, 0.0f, 0.1f}, point, face),
              nullptr);
    playerBuildingStateTesting::clickSelectInTheMiddle(state, false);
    ASSERT_EQ(state.getSelection(), std::set<int>({0}));

    // Along the row from z = 20 the second turret is the nearer one.
    const float middleHeight = 1.0f + 0.5f * first.get<cp::Turret>().size;
    // Called just to aim the camera, so the block it returns is ignored. The mouse already stands
    // in the middle of the window from the click before.
    playerBuildingStateTesting::pickThrough(state, {0.1f, middleHeight, 20.0f}, {0.1f, middleHeight, 0.0f}, point,
                                            face);
    EXPECT_EQ(state.pickTurret(), first.getIndex());
    playerBuildingStateTesting::clickSelectInTheMiddle(state, true);
    EXPECT_EQ(state.getSelectedTurret(), first.getIndex());
    EXPECT_TRUE(state.getSelection().empty()) << "a turret takes the place of the selected blocks, also with Ctrl";

    // Above the row no turret is met.
    playerBuildingStateTesting::pickThrough(state, {0.1f, middleHeight + 5.0f, 20.0f},
                                            {0.1f, middleHeight + 5.0f, 0.0f}, point, face);
    EXPECT_EQ(state.pickTurret(), -1);
}

TEST(PlayerBuildingState, AHitOnAnEdgeNamesTheEarlierOfItsFaces)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    session->getCraft()->get<cp::Plan>().setPlan(
        playerBuildingStateTesting::planOfBoxes({Box({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f))}));
    state.update(0.016f);

    // Rays at 45 degrees onto the middle of an edge of the cube, so both of
    // its faces are equally near the point hit; faces go -x, x, -y, y, -z, z.
    struct Case
    {
        const char* name;
        // The middle of the edge, which for this cube of half size 1 has two coordinates of size 1
        // and one of 0. The eye stands at eight times that point, so the line of sight comes in
        // along the diagonal between the two faces.
        glm::vec3 edge;
        int face;
    };
    // The expected face is the lower of the two numbers: y and -z are faces 3 and 4, so 3 is
    // named, and x and z are 1 and 5, so 1 is.
    const std::vector<Case> cases = {
        {"-x and -y", {-1.0f, -1.0f, 0.0f}, 0}, {"x and -y", {1.0f, -1.0f, 0.0f}, 1},
        {"-y and z", {0.0f, -1.0f, 1.0f}, 2},   {"y and -z", {0.0f, 1.0f, -1.0f}, 3},
        {"x and z", {1.0f, 0.0f, 1.0f}, 1},     {"-x and -z", {-1.0f, 0.0f, -1.0f}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        glm::vec3 point;
        Direction face;
        const BlockPlanItem* hit = playerBuildingStateTesting::pickThrough(state, 8.0f * c.edge, c.edge, point, face);
        ASSERT_NE(hit, nullptr);
        // Confirms first that the ray met the edge itself; a hit further off would lie on one face
        // and say nothing about the tie.
        EXPECT_LT(glm::distance(point, c.edge), 1e-3f);
        EXPECT_EQ(face.value, c.face) << point.x << " " << point.y << " " << point.z;
    }
}

TEST(PlayerBuildingState, WithoutAReadableArrowPlanThereAreNoArrowsAndOnlyABrokenOneIsLogged)
{
    SessionOnTestClient session;
    PlayerBuildingState& state = enterBuildingMode(*session);
    // A precondition: the plan is found in the usual working folder, so the empty meshes below are
    // due to what each case puts in its place.
    ASSERT_FALSE(state.getArrowMesh()->isEmpty(0));

    struct Case
    {
        const char* name;
        const char* arrowPlan;
        std::size_t logLines;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, 0},
        {"malformed", "<plan><item parent=", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WorkingFolder folder;
        if (c.arrowPlan != nullptr)
            folder.write("data/plans/arrow.xml", c.arrowPlan);
        // Captured around the construction alone, so the count of line breaks holds just what
        // building the state prints: none for a missing file, one for a malformed one.
        testing::internal::CaptureStdout();
        // The index leads to no entity; the arrows are loaded without a craft, and this state has
        // none to save when it goes.
        const PlayerBuildingState arrowless(*session->getPlayer(), state.getCamera(), 987654);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(arrowless.getArrowMesh()->isEmpty(0));
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), std::ptrdiff_t(c.logLines)) << log;
        if (c.logLines != 0)
        {
            EXPECT_NE(log.find("data/plans/arrow.xml"), std::string::npos) << log;
        }
    }
}
