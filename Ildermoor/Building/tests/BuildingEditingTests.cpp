// Building mode's editing operations on a craft of the test program's
// session: undo and redo through the Session's handlers, delete with its Safe
// Mode rules and mirror partners, select all, focus, copy and paste.

#include "Components/Entity.h"
#include "Components/LocalPositioner.h"
#include "Components/Plan.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/Inventory/Inventory.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Brushes/BlockTemplateBrush.h"
#include "Ildermoor/Building/Brushes/ColorBrush.h"
#include "Ildermoor/Building/BuildingClipboard.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Building/tests/EditedCraftTesting.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Messages/BuildTurretMessage.h"
#include "Messages/RemoveBlockMessage.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace buildingEditingTesting
{

// Gathers the indices into a set, so that tests compare which blocks are left whatever their order
// in the plan. A repeated index would show only once.
std::set<int> blockIndices(const cp::Plan& plan)
{
    std::set<int> indices;
    for (const BlockPlanItem& item : plan.getItems())
        indices.insert(item.index);
    return indices;
}

// The texts of the HUD's notifications, oldest first.
std::vector<std::string> hudTexts(const SessionOnTestClient& session)
{
    std::vector<std::string> texts;
    for (const HudNotice& notice : session.notifications())
        texts.push_back(notice.text);
    return texts;
}

// A turret from the player's inventory on top (face 3) of the block.
int mountTurret(EditedCraft& craft, int blockIndex, const glm::vec3& position)
{
    Inventory& inventory = *craft.session->getPlayer()->getInventory();
    uint32_t turretPosition = 0;
    // Slots that hold anything but a turret template are skipped. The size check comes first, so
    // get() is not asked for a position past the end.
    while (turretPosition < inventory.size() && !inventory.get<TurretTemplate>(turretPosition))
        ++turretPosition;
    if (turretPosition >= inventory.size())
        return -1;
    // The request names the turret by its inventory position, not by the template found there.
    BuildTurretMessage request(craft.session->getScene()->getSector(), craft.state.getEntityIndex(), position, 3,
                               blockIndex, int(turretPosition));
    craft.session->buildTurret(request);
    // The last turret on the craft is taken for the new one. If a request is refused while earlier
    // turrets exist, this returns an earlier turret's index, so a test that mounts several must
    // check that the indices differ.
    const std::vector<cp::Turret*>& turrets = craft.session->getCraft()->get<cp::Turrets>().getTurrets();
    return turrets.empty() ? -1 : turrets.back()->getEntity()->getIndex();
}

// The material of the inventory's first turret, which its block must share.
int firstTurretTier(EditedCraft& craft)
{
    Inventory& inventory = *craft.session->getPlayer()->getInventory();
    // Searches in the same order as mountTurret(), so the tier belongs to the very turret that
    // function will mount. Without any turret template the result is 0.
    for (uint32_t position = 0; position < inventory.size(); ++position)
        if (const auto turret = inventory.get<TurretTemplate>(position))
            return turret->getWeapons().getMaterial().tier;
    return 0;
}

} // namespace buildingEditingTesting

// Follows the sizes of both stacks through placing, undoing and redoing. A change adds the plan as
// it was before to the undo stack, a restore moves one plan across, and a new change after an undo
// drops what could have been redone.
TEST(BuildingUndo, SnapshotsFollowTheRequestsThatReachAChange)
{
    EditedCraft craft(EditedCraft::planOf({{glm::vec3(0.0f)}}));
    PlayerBuildingState& state = craft.state;
    // The reference is taken once and read after each restore, so the test relies on undo and redo
    // changing the craft's plan in place.
    const cp::Plan& plan = craft.craftPlan();

    // Undo and redo on empty stacks do nothing.
    state.undo();
    state.redo();
    EXPECT_EQ(plan.getItems().size(), 1u);
    EXPECT_FALSE(state.canUndo());
    EXPECT_FALSE(state.canRedo());

    // Place, undo, redo: each restore moves the current plan onto the other
    // stack and takes no snapshot of its own.
    craft.place(glm::vec3(1.0f, 0.0f, 0.0f), 0);
    ASSERT_EQ(plan.getItems().size(), 2u);
    EXPECT_EQ(state.getUndoStack().size(), 1u);
    EXPECT_EQ(state.getUndoStack().back()->getItems().size(), 1u) << "the snapshot is the plan before the change";
    EXPECT_TRUE(state.canUndo());
    EXPECT_FALSE(state.canRedo());
    state.undo();
    // From two blocks back to one: the undo stack goes from 1 to 0 and the redo stack from 0 to 1,
    // and the redo below reverses both.
    EXPECT_EQ(plan.getItems().size(), 1u);
    EXPECT_EQ(state.getUndoStack().size(), 0u);
    EXPECT_EQ(state.getRedoStack().size(), 1u);
    EXPECT_FALSE(state.canUndo());
    EXPECT_TRUE(state.canRedo());
    state.redo();
    EXPECT_EQ(plan.getItems().size(), 2u);
    // The restored block must come back under its old index 1, since children and selections refer
    // to blocks by index.
    EXPECT_NE(plan.getBlock(1), nullptr);
    EXPECT_EQ(state.getUndoStack().size(), 1u);
    EXPECT_EQ(state.getRedoStack().size(), 0u);

    // Undo, then a new placement: the redo stack is emptied.
    state.undo();
    craft.place(glm::vec3(0.0f, 1.0f, 0.0f), 0);
    EXPECT_EQ(plan.getItems().size(), 2u);
    // The undo left this stack empty, so the one entry is the snapshot of the new placement.
    EXPECT_EQ(state.getUndoStack().size(), 1u);
    EXPECT_TRUE(state.getRedoStack().empty());
    EXPECT_EQ(state.getPendingUndoSteps(), 0);
}

// Shows that asking for a snapshot and taking it are separate steps. A request raises a pending
// count, and only a change that goes through uses one up and stores the plan.
TEST(BuildingUndo, ARefusedRequestLeavesItsCountForTheNextChangeWhichTakesOneSnapshot)
{
    EditedCraft craft(EditedCraft::planOf({{glm::vec3(0.0f)}}));
    PlayerBuildingState& state = craft.state;

    // No block 7 to attach to: "Parent not found.".
    craft.place(glm::vec3(1.0f, 0.0f, 0.0f), 7);
    EXPECT_EQ(craft.craftPlan().getItems().size(), 1u);
    EXPECT_EQ(state.getPendingUndoSteps(), 1);
    EXPECT_TRUE(state.getUndoStack().empty());

    craft.place(glm::vec3(1.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(craft.craftPlan().getItems().size(), 2u);
    EXPECT_EQ(state.getUndoStack().size(), 1u);
    // One count was left by the refused request and one came with this placement. The change used
    // one, so 2 - 1 = 1 remains, and only one snapshot was stored.
    EXPECT_EQ(state.getPendingUndoSteps(), 1);

    // A change nobody asked a snapshot for still takes one while a count is
    // pending, and none after that.
    RemoveBlockMessage removal(craft.session->getScene()->getSector(), state.getEntityIndex(), {1});
    craft.session->removeBlocks(removal);
    EXPECT_EQ(state.getUndoStack().size(), 2u);
    // The removal used up the last count, so this call finds nothing pending and the stack stays
    // at 2.
    craft.state.pushUndoStep();
    EXPECT_EQ(state.getUndoStack().size(), 2u);
}

// Builds a small craft with a turret and turns Safe Mode on, so that each test starts from the
// same four blocks. The member craft has to exist first, because the tier comes from its session's
// inventory.
class BuildingDelete : public testing::Test
{
protected:
    // Root 0; block 1 on top of it carries a turret; block 2 beside it has
    // a child 3. The blocks are of the material of the inventory's first
    // turret, which a turret's block must share.
    BuildingDelete() : craft(EditedCraft::planOf({{glm::vec3(0.0f)}}))
    {
        // The craft starts with a single block only so that there is an inventory to read. The
        // real plan, made of the right material, replaces it next.
        const int tier = buildingEditingTesting::firstTurretTier(craft);
        craft.craftPlan().setPlan(
            EditedCraft::planOf({{glm::vec3(0.0f), glm::vec3(2.0f), -1, tier},
                                 {glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(6.0f, 2.0f, 6.0f), 0, tier},
                                 {glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(2.0f), 0, tier},
                                 {glm::vec3(4.0f, 0.0f, 0.0f), glm::vec3(2.0f), 2, tier}}));
        // Block 1 is 2 high with its centre at y 2, so it reaches from 1 to 3 and its top face
        // lies at y 3.
        turret = buildingEditingTesting::mountTurret(craft, 1, glm::vec3(0.0f, 3.0f, 0.0f));
        // Runs a frame after the plan was replaced, so that the building state catches up with the
        // new blocks before a test selects any.
        craft.state.update(EditedCraft::frameSeconds);
        craft.state.setSafeMode(true);
    }

    // Replaces the selection. selectBlock() adds to what is there, so without the clearing the
    // case {1, 2} would still hold the root from the case before it.
    void select(const std::set<int>& indices)
    {
        craft.state.clearSelection();
        for (const int index : indices)
            craft.state.selectBlock(index);
    }

    std::size_t turretCount() const { return craft.session->getCraft()->get<cp::Turrets>().getTurrets().size(); }

    EditedCraft craft;
    // Stays -1 when mounting fails. A constructor cannot use ASSERT, so the test that needs the
    // turret checks this value itself.
    int turret = -1;
};

// Runs three refused deletions on the same craft. That works because a refusal must leave the
// blocks, the selection and the turret as they were, which is checked after each case.
TEST_F(BuildingDelete, SafeModeRefusesTheRootMoreThanTheSelectionAndTurretBlocks)
{
    ASSERT_NE(turret, -1) << "the turret could not be mounted";
    struct Case
    {
        std::set<int> selected;
        const char* error;
    };
    // The first selection breaks all three rules: it holds the root, block 2 without its child 3,
    // and block 1 with the turret. The root's message must win.
    const std::vector<Case> cases = {
        {{0, 1, 2}, "You can't delete the root block of your ship (Safe Mode)"},
        // The turret block first, then a block with an unselected child:
        // the later finding stands.
        {{1, 2}, "This would delete more than the selected blocks (Safe Mode)"},
        {{1}, "You can't delete blocks that have turrets attached (Safe Mode)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        select(c.selected);
        craft.state.deleteSelection();
        // The list is ordered oldest first, so the last text belongs to the deletion just tried.
        EXPECT_EQ(buildingEditingTesting::hudTexts(craft.session).back(), c.error);
        EXPECT_EQ(buildingEditingTesting::blockIndices(craft.craftPlan()), std::set<int>({0, 1, 2, 3}));
        EXPECT_EQ(craft.state.getSelection(), c.selected);
        EXPECT_EQ(turretCount(), 1u);
    }
    // Safe Mode refuses before a snapshot is asked for. Unlike a request that the session refuses,
    // this leaves no pending count behind.
    EXPECT_FALSE(craft.state.canUndo());
    EXPECT_EQ(craft.state.getPendingUndoSteps(), 0);

    // A selected turret goes even when the blocks are refused.
    craft.state.setSelectedTurret(turret);
    // Block 1 is still selected from the last case, so its deletion is refused again while the
    // turret goes.
    craft.state.deleteSelection();
    EXPECT_EQ(turretCount(), 0u);
    EXPECT_EQ(craft.state.getSelectedTurret(), -1);
    EXPECT_EQ(craft.state.getSelection(), std::set<int>({1}));
    EXPECT_EQ(buildingEditingTesting::blockIndices(craft.craftPlan()), std::set<int>({0, 1, 2, 3}));
}

// Block 3 is the child of 2, so with both selected nothing beyond the selection would go and Safe
// Mode allows it. Both blocks share one snapshot, and a single undo brings them back.
TEST_F(BuildingDelete, ASubtreeSelectedWholeGoesAsOneUndoStep)
{
    select({2, 3});
    craft.state.deleteSelection();
    EXPECT_EQ(buildingEditingTesting::blockIndices(craft.craftPlan()), std::set<int>({0, 1}));
    EXPECT_TRUE(craft.state.getSelection().empty());
    EXPECT_EQ(craft.state.getUndoStack().size(), 1u);
    craft.state.undo();
    EXPECT_EQ(buildingEditingTesting::blockIndices(craft.craftPlan()), std::set<int>({0, 1, 2, 3}));
}

TEST(BuildingDeleteMirrored, EitherPartnerTakesTheOtherAlongAndBothNameTheHigherTwice)
{
    // Blocks 1 and 2 are equal in size and lie at x 2 and -2, so they mirror each other across x
    // 0. Block 3 lies on that plane.
    const BlockPlan plan = EditedCraft::planOf({{glm::vec3(0.0f), glm::vec3(1.0f)},
                                                {glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(1.0f, 2.0f, 1.0f), 0},
                                                {glm::vec3(-2.0f, 0.0f, 0.0f), glm::vec3(1.0f, 2.0f, 1.0f), 0},
                                                {glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(1.0f), 0}});
    // The expected removal is a vector, not a set, because its order and its repeated index are
    // part of what is checked.
    struct Case
    {
        std::set<int> selected;
        std::vector<int32_t> removal;
    };
    const std::vector<Case> cases = {
        {{1}, {1, 2}},
        {{2}, {2, 1}},
        {{1, 2}, {1, 2, 2}},
        // A block on the plane is its own partner.
        {{3}, {3}},
    };
    // One craft serves all cases, so each pass has to put the full plan back before it selects
    // anything.
    EditedCraft craft(plan);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.removal.size());
        craft.craftPlan().setPlan(plan);
        // Rebuilds the block tree the partners are looked up in.
        craft.state.update(EditedCraft::frameSeconds);
        // With the plane at the origin and axis 1, a block at x 2 is paired with the one at x -2.
        craft.state.setMirrorPlanePosition(glm::vec3(0.0f));
        craft.state.setMirrorAxis(1);
        craft.state.clearSelection();
        for (const int index : c.selected)
            craft.state.selectBlock(index);
        EXPECT_EQ(craft.state.getRemovalList(), c.removal);
        // The undo stack keeps growing over the cases, so the size before the deletion is noted
        // and one more is expected afterwards.
        const std::size_t undoSteps = craft.state.getUndoStack().size();
        craft.state.deleteSelection();
        // Erasing an index twice does nothing the second time, so the list {1, 2, 2} leaves {0,
        // 3}, just as {1, 2} does.
        std::set<int> left = {0, 1, 2, 3};
        for (const int32_t removed : c.removal)
            left.erase(removed);
        EXPECT_EQ(buildingEditingTesting::blockIndices(craft.craftPlan()), left);
        EXPECT_EQ(craft.state.getUndoStack().size(), undoSteps + 1);
    }
}

// Mounts a mirrored pair and a third turret without a partner, then deletes one of the pair. Both
// of the pair must go and the third must stay.
TEST(BuildingDeleteMirrored, TheSelectedTurretTakesItsMirrorPartnerAlong)
{
    EditedCraft craft(EditedCraft::planOf({{glm::vec3(0.0f)}}));
    const int tier = buildingEditingTesting::firstTurretTier(craft);
    // The block is 10 wide and deep and 2 high, so all three turrets fit on its top face at y 1.
    craft.craftPlan().setPlan(EditedCraft::planOf({{glm::vec3(0.0f), glm::vec3(10.0f, 2.0f, 10.0f), -1, tier}}));
    const int left = buildingEditingTesting::mountTurret(craft, 0, glm::vec3(-4.0f, 1.0f, 0.0f));
    const int right = buildingEditingTesting::mountTurret(craft, 0, glm::vec3(4.0f, 1.0f, 0.0f));
    // Its mirror image would be at x -1, where no turret stands, so it is not drawn into the
    // deletion.
    const int aside = buildingEditingTesting::mountTurret(craft, 0, glm::vec3(1.0f, 1.0f, 4.0f));
    // mountTurret() gives back the last turret even after a refused request, so equal neighbours
    // here would mean that a mount failed.
    ASSERT_TRUE(left != -1 && right != -1 && aside != -1 && left != right && right != aside);
    craft.state.update(EditedCraft::frameSeconds);
    craft.state.setMirrorPlanePosition(glm::vec3(0.0f));
    craft.state.setMirrorAxis(1);

    craft.state.setSelectedTurret(right);
    craft.state.deleteSelection();
    std::vector<int> remaining;
    // A turret counts only while the scene still finds its entity, whether or not the craft's list
    // has already dropped it.
    for (const cp::Turret* turret : craft.session->getCraft()->get<cp::Turrets>().getTurrets())
        if (craft.session->getScene()->getEntity(turret->getEntity()->getIndex()) != nullptr)
            remaining.push_back(turret->getEntity()->getIndex());
    EXPECT_EQ(remaining, std::vector<int>({aside}));
    EXPECT_EQ(craft.state.getSelectedTurret(), -1);
    EXPECT_FALSE(craft.state.canUndo()) << "turret removal takes no snapshot";
}

// Checks where the focus point lands for an unknown index and for two blocks, then deletes
// everything. The empty plan ends building mode, but only with the next update.
TEST(BuildingSelection, SelectAllThenDeleteEmptiesThePlanAndEndsTheMode)
{
    EditedCraft craft(EditedCraft::planOf({{glm::vec3(0.0f)},
                                           {glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(1.0f), 0},
                                           {glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(1.0f), 1}}));
    PlayerBuildingState& state = craft.state;
    state.selectBlock(42);
    state.focusSelection();
    EXPECT_EQ(state.getFocusPoint(), craft.craftPlan().getBoundingBox().position)
        << "an index that names no block counts as no selection";
    state.clearSelection();
    state.selectBlock(1);
    state.selectBlock(2);
    state.focusSelection();
    // The blocks lie at x 1 and 2 and are 1 wide, so together they span 0.5 to 2.5, with the
    // middle at 1.5. The unselected root has no part in it.
    EXPECT_EQ(state.getFocusPoint(), glm::vec3(1.5f, 0.0f, 0.0f));

    state.selectAll();
    EXPECT_EQ(state.getSelection(), std::set<int>({0, 1, 2}));
    // The selection includes the root, so this works only while Safe Mode is off.
    state.deleteSelection();
    EXPECT_TRUE(craft.craftPlan().isEmpty());
    // Deleting does not switch the state by itself. The update below finds the plan empty and asks
    // for flying.
    EXPECT_EQ(state.nextState(), PlayerState::stay);
    state.update(EditedCraft::frameSeconds);
    EXPECT_EQ(state.nextState(), PlayerState::flying);
}

// The clipboard is shared by all building states and outlives them, so the test empties it at the
// start and at the end. In between it follows one content from copy to paste, on the same craft
// and then on another.
TEST(BuildingClipboard, OneBlockConfiguresTheBlockBrushAndSeveralTheTemplateBrush)
{
    getBuildingClipboard().reset();
    {
        BlockPlan plan;
        plan.addBlock(glm::vec3(0.0f), glm::vec3(1.0f), -1, 0, Color(0xff808080u), Material(0), Matrix(), 1);
        // A quarter turn about the up axis. With an unturned block, the orientation check below
        // could pass on a brush that was never set.
        Matrix turned;
        turned.setRight(glm::vec3(0.0f, 0.0f, 1.0f));
        turned.setUp(glm::vec3(0.0f, 1.0f, 0.0f));
        turned.setLook(glm::vec3(-1.0f, 0.0f, 0.0f));
        plan.addBlock(glm::vec3(1.5f, 0.0f, 0.0f), glm::vec3(2.0f, 1.0f, 3.0f), 0, 1, Color(0xff123456u), Material(2),
                      turned, 2);
        EditedCraft craft(plan);
        PlayerBuildingState& state = craft.state;

        // Nothing that names a block: the clipboard stays empty, paste does nothing.
        state.selectBlock(9);
        state.copySelection();
        EXPECT_EQ(getBuildingClipboard(), nullptr);
        state.paste();
        EXPECT_EQ(state.getActiveBrush(), &state.getBlockBrush());

        // Moves away from the block brush, so that finding it active after the paste proves that
        // pasting switched to it.
        state.selectSelectionBrush();
        state.clearSelection();
        state.selectBlock(1);
        state.copySelection();
        state.paste();
        const Block::Block& copied = craft.craftPlan().getBlock(1)->block;
        BlockBrush& brush = state.getBlockBrush();
        EXPECT_EQ(state.getActiveBrush(), &brush);
        // Type, material, colour and size all differ from those of block 0, so values taken from
        // the wrong block would fail here.
        EXPECT_EQ(brush.getBlockType(), 2);
        EXPECT_EQ(brush.getMaterial().tier, 2);
        EXPECT_EQ(brush.getColor(), Color(0xff123456u));
        EXPECT_EQ(brush.getSize(), glm::vec3(2.0f, 1.0f, 3.0f));
        EXPECT_EQ(brush.getOrientation(), copied.getOrientation());
        EXPECT_TRUE(brush.isDirty());

        // Puts both blocks on the clipboard just before the craft goes out of scope, so the paste
        // further down cannot lean on the craft they came from.
        state.selectAll();
        state.copySelection();
    }
    // The clipboard outlives building mode and pastes onto another craft.
    EditedCraft other(EditedCraft::planOf({{glm::vec3(0.0f)}}));
    other.state.paste();
    EXPECT_EQ(other.state.getActiveBrush(), &other.state.getTemplateBrush());
    ASSERT_NE(other.state.getTemplateBrush().getPlan(), nullptr);
    // Two blocks show that the template holds the copied plan, as this craft has only one.
    EXPECT_EQ(other.state.getTemplateBrush().getPlan()->getItems().size(), 2u);

    // An empty plan or another kind of content pastes nothing.
    other.state.selectColorBrush();
    // Both pointers are converted to the base type by hand, because a braced list in a range-for
    // needs elements of one type.
    for (const std::shared_ptr<Serializable>& content :
         {std::shared_ptr<Serializable>(std::make_shared<BlockPlan>()),
          std::shared_ptr<Serializable>(std::make_shared<RemoveBlockMessage>())})
    {
        // The function returns the clipboard's pointer by reference, so assigning to it replaces
        // the content directly, without a copy operation.
        getBuildingClipboard() = content;
        other.state.paste();
        // The colour brush was chosen before the loop, so a paste that switched to the block or
        // the template brush would show here.
        EXPECT_EQ(other.state.getActiveBrush(), &other.state.getColorBrush());
    }
    // Leaves the clipboard empty for tests that run later in the same process.
    getBuildingClipboard().reset();
}
