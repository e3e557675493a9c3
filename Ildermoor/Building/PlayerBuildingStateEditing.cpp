// Undo and redo, the selection, delete with its Safe Mode rules, focus and
// the clipboard of the building state.

#include "BuildingClipboard.h"
#include "Components/Entity.h"
#include "Components/LocalPositioner.h"
#include "Components/Plan.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Ildermoor/Building/Brushes/BlockBrush.h"
#include "Ildermoor/Building/Brushes/BlockTemplateBrush.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Session.h"
#include "Messages/RemoveBlockMessage.h"
#include "Messages/RemoveTurretMessage.h"
#include "Messages/SetBlockPlanMessage.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/PlanHelpers.h"
#include "PlayerBuildingState.h"
#include "Utilities/Matrix.h"

#include <algorithm>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <string>
#include <vector>

namespace buildingEditing
{

// What the Safe Mode checks found among the selected blocks; a later
// finding replaces an earlier one.
enum class SafeModeFinding
{
    None,
    Turrets,
    MoreThanSelected,
};

// Whether the block's subtree holds a block that is not selected.
bool reachesUnselectedBlock(const BlockPlanItem& block, const std::set<int>& selection)
{
    // Plans can be chains thousands of blocks deep: no recursion.
    std::vector<const BlockPlanItem*> open(block.children.begin(), block.children.end());
    // The starting block itself is not tested, only its descendants, so a block without children
    // gives false whether or not it is selected.
    while (!open.empty())
    {
        const BlockPlanItem* item = open.back();
        open.pop_back();
        if (selection.count(item->index) == 0)
            return true;
        // Children of a selected block must still be followed: with 1 and 2 selected in the chain
        // 1, 2, 3, the unselected block 3 turns up only through block 2.
        open.insert(open.end(), item->children.begin(), item->children.end());
    }
    return false;
}

// A craft without a turret component counts as carrying none, so callers may pass the result of
// tryGet unchecked.
bool carriesTurret(const cp::Turrets* turrets, int blockIndex)
{
    if (turrets == nullptr)
        return false;
    const std::vector<cp::Turret*>& listed = turrets->getTurrets();
    return std::any_of(listed.begin(), listed.end(),
                       [&](const cp::Turret* turret) { return turret->part == blockIndex; });
}

} // namespace buildingEditing

// Takes a snapshot only while a step is pending, so calls without a request leave both stacks
// alone. With no craft the request is kept rather than used up.
void PlayerBuildingState::pushUndoStep()
{
    if (pendingUndoSteps <= 0 || entity == nullptr)
        return;
    --pendingUndoSteps;
    // This copies the plan as it stands now, so it can bring back the state before an edit only if
    // it runs before that edit is applied.
    undoStack.push_back(std::make_shared<BlockPlan>(entity->get<cp::Plan>().getBlockPlan()));
    // The redo plans followed from the state that is now being edited away, so a new step drops
    // them.
    redoStack.clear();
}

void PlayerBuildingState::undo()
{
    restoreSnapshot(undoStack, redoStack);
}

void PlayerBuildingState::redo()
{
    restoreSnapshot(redoStack, undoStack);
}

// Undo and redo are the same move with the stacks swapped. With A, B on the undo stack and C as
// the current plan, undo takes B, puts C on the redo stack and requests B; a redo then takes C and
// puts the plan current at that time back on the undo stack.
void PlayerBuildingState::restoreSnapshot(std::deque<std::shared_ptr<BlockPlan>>& from,
                                          std::deque<std::shared_ptr<BlockPlan>>& to)
{
    if (from.empty() || entity == nullptr)
        return;
    // The restore itself must take no snapshot, or it would empty the stack
    // the current plan is about to go onto.
    pendingUndoSteps = 0;
    // Copying the shared pointer keeps the plan alive after pop_back, since the message below
    // still reads from it.
    const std::shared_ptr<BlockPlan> snapshot = from.back();
    from.pop_back();
    to.push_back(std::make_shared<BlockPlan>(entity->get<cp::Plan>().getBlockPlan()));
    SetBlockPlanMessage request(session.getScene()->getSector(), entityIndex, *snapshot);
    session.setBlockPlan(request);
}

// The focus is the plain mean of the block positions, whatever the block sizes: blocks at x = 0
// and x = 4 give x = 2. If no selected index names a block, the position of the plan's bounding
// box is used, which also avoids a division by zero.
void PlayerBuildingState::focusSelection()
{
    if (entity == nullptr)
        return;
    glm::vec3 sum(0.0f);
    int count = 0;
    for (const int index : selection)
    {
        if (const BlockPlanItem* block = getBlock(index))
        {
            sum += block->block.box.position;
            ++count;
        }
    }
    focusPoint = count > 0 ? sum / float(count) : entity->get<cp::Plan>().getBoundingBox().position;
}

// Adds to the current selection without clearing it first; the set ignores indices it already
// holds.
void PlayerBuildingState::selectAll()
{
    if (entity == nullptr)
        return;
    for (const BlockPlanItem& item : entity->get<cp::Plan>().getItems())
        selection.insert(item.index);
}

// Blocks and the selected turret are handled separately: a Safe Mode refusal stops the block
// removal and keeps the block selection, while the turret part below runs either way.
void PlayerBuildingState::deleteSelection()
{
    if (entity == nullptr)
        return;
    const std::vector<int32_t> removal = getRemovalList();
    if (!removal.empty())
    {
        // An empty string means no objection, so having Safe Mode off takes the same path as
        // passing its checks.
        const std::string refusal = safeMode ? safeModeRefusal(removal) : std::string();
        if (!refusal.empty())
        {
            session.getHud()->showError(refusal);
        }
        else
        {
            requestUndoStep();
            RemoveBlockMessage request(session.getScene()->getSector(), entityIndex, removal);
            session.removeBlocks(request);
            selection.clear();
        }
    }
    if (selectedTurret != -1)
        removeSelectedTurret();
    selectedTurret = -1;
}

// Selected indices that no longer name a block are dropped. The mirror partners that are added
// mean the list can hold blocks the player did not select.
std::vector<int32_t> PlayerBuildingState::getRemovalList() const
{
    // With mirroring off a block is its own partner and is not listed twice.
    std::vector<int32_t> removal;
    for (const int index : selection)
    {
        if (getBlock(index) == nullptr)
            continue;
        removal.push_back(index);
        const int partner = getMirroredBlockIndex(index);
        if (partner != -1 && std::find(removal.begin(), removal.end(), partner) == removal.end())
            removal.push_back(partner);
    }
    return removal;
}

// Returns the message to show, or an empty string if the deletion may go ahead. The entity is used
// unchecked, so the caller must have tested it, as deleteSelection does.
std::string PlayerBuildingState::safeModeRefusal(const std::vector<int32_t>& removal) const
{
    const cp::Plan& plan = entity->get<cp::Plan>();
    const BlockPlanItem* root = plan.getRoot();
    // The root is looked for in the removal list rather than the selection, so it is also
    // protected when it would go only as a mirror partner.
    if (root != nullptr && std::find(removal.begin(), removal.end(), root->index) != removal.end())
        return "You can't delete the root block of your ship (Safe Mode)";
    const cp::Turrets* turrets = entity->tryGet<cp::Turrets>();
    buildingEditing::SafeModeFinding finding = buildingEditing::SafeModeFinding::None;
    // The set runs in ascending index order, which decides the message: if block 2 carries a
    // turret and block 5 has an unselected child, the finding ends as MoreThanSelected. For one
    // block with both, the turret test comes second and wins.
    for (const int index : selection)
    {
        const BlockPlanItem* block = getBlock(index);
        if (block == nullptr)
            continue;
        if (buildingEditing::reachesUnselectedBlock(*block, selection))
            finding = buildingEditing::SafeModeFinding::MoreThanSelected;
        if (buildingEditing::carriesTurret(turrets, index))
            finding = buildingEditing::SafeModeFinding::Turrets;
    }
    switch (finding)
    {
    case buildingEditing::SafeModeFinding::MoreThanSelected:
        return "This would delete more than the selected blocks (Safe Mode)";
    case buildingEditing::SafeModeFinding::Turrets:
        return "You can't delete blocks that have turrets attached (Safe Mode)";
    default:
        return {};
    }
}

// Needs an entity and a selected turret, both of which deleteSelection has checked. The partner is
// found by position alone, within 0.01 on each axis; if several turrets match, the last one listed
// is taken.
void PlayerBuildingState::removeSelectedTurret()
{
    const Coordinates& sector = session.getScene()->getSector();
    // The partner is looked up before the selected turret goes.
    int partner = -1;
    const Entity* selected = session.getScene()->getEntity(selectedTurret);
    const cp::Turrets* turrets = entity->tryGet<cp::Turrets>();
    if (mirrorAxis != 0 && selected != nullptr && turrets != nullptr)
    {
        const glm::vec3 mirrored =
            mirrorPosition(selected->get<cp::LocalPositioner>().getLocalTransform().getPosition());
        for (const cp::Turret* turret : turrets->getTurrets())
        {
            const Entity& other = *turret->getEntity();
            const glm::vec3 position = other.get<cp::LocalPositioner>().getLocalTransform().getPosition();
            if (glm::all(glm::lessThanEqual(glm::abs(position - mirrored), glm::vec3(0.01f))))
                partner = other.getIndex();
        }
    }
    RemoveTurretMessage request(sector, entityIndex, selectedTurret);
    session.removeTurret(request);
    // A turret standing on the mirror plane is its own partner and must not be requested a second
    // time.
    if (partner != -1 && partner != selectedTurret)
    {
        RemoveTurretMessage mirroredRequest(sector, entityIndex, partner);
        session.removeTurret(mirroredRequest);
    }
}

void PlayerBuildingState::copySelection()
{
    std::vector<BlockPlanItem*> copied;
    for (const int index : selection)
        if (BlockPlanItem* block = getBlock(index))
            copied.push_back(block);
    // When nothing selected still exists, the clipboard keeps its earlier content.
    if (copied.empty())
        return;
    getBuildingClipboard() = std::make_shared<BlockPlan>(gut::rebuildPlan(copied));
}

void PlayerBuildingState::paste()
{
    // The cast gives null both for an empty clipboard and for content that is not a block plan, so
    // one test covers the two.
    const auto* plan = dynamic_cast<const BlockPlan*>(getBuildingClipboard().get());
    if (plan == nullptr || plan->getItems().empty())
        return;
    // A single block is not pasted as a template: its type, material, colour, size and orientation
    // are loaded into the block brush, which then becomes active. Larger plans go to the template
    // brush whole.
    if (plan->getItems().size() == 1)
    {
        const Block::Block& block = plan->getItems().front().block;
        blockBrush->setBlockType(block.blockIndex);
        blockBrush->setMaterial(block.material);
        blockBrush->setColor(block.color);
        blockBrush->setSize(block.box.size);
        blockBrush->setOrientation(block.getOrientation());
        blockBrush->setDirty(true);
        activate(*blockBrush);
        return;
    }
    templateBrush->setPlan(*plan);
    activate(*templateBrush);
}
