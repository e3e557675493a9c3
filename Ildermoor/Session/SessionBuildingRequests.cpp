// The Session's handlers of building mode's requests (see Session.h).

#include "Session.h"

#include "ClientScene.h"
#include "Components/Entity.h"
#include "Components/LocalPositioner.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/PlanPlacement.h"
#include "Components/Turret.h"
#include "Components/TurretPlacement.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/Inventory/Inventory.h"
#include "Game/InventoryTurret.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Messages/AddBlockTemplateMessage.h"
#include "Messages/BuildTurretMessage.h"
#include "Messages/ChangeBlockMessage.h"
#include "Messages/RemoveBlockMessage.h"
#include "Messages/RemoveTurretMessage.h"
#include "Messages/RepairShipMessage.h"
#include "Messages/SetBlockPlanMessage.h"
#include "Plans/BlockMaterialRules.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Direction.h"
#include "Plans/Material.h"
#include "Plans/PlanHelpers.h"
#include "Utilities/Format.h"
#include "Utilities/Matrix.h"

#include <algorithm>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr int requestHullBlockType = 1;

// Blocks whose type may not be made of their material become hull blocks of
// that material, and every durability starts full: requests come from
// brushes, windows and saved files alike, and none of them is trusted to
// hold only buildable blocks.
void makeRequestedPlanBuildable(BlockPlan& plan)
{
    std::vector<int32_t> forbidden;
    for (const BlockPlanItem& item : plan.getItems())
        if (!gut::isBlockMaterialAllowed(item.block.blockIndex, item.block.material))
            forbidden.push_back(item.index);
    for (const int32_t index : forbidden)
        plan.setBlockType(index, requestHullBlockType);
    plan.resetDurability();
}

// The plan of the player's craft, or null without craft or plan.
cp::Plan* requestedCraftPlan(Entity* craft)
{
    return craft == nullptr ? nullptr : craft->tryGet<cp::Plan>();
}

bool isRequestedFace(int32_t value)
{
    return value >= 0 && value <= 5;
}

} // namespace

void Session::addBlockTemplate(AddBlockTemplateMessage& request)
{
    Entity* craft = getCraft();
    cp::Plan* plan = requestedCraftPlan(craft);
    if (plan == nullptr || request.getTemplate() == nullptr)
        return;
    BlockPlan& blockTemplate = *request.getTemplate();
    makeRequestedPlanBuildable(blockTemplate);
    if (request.checkPlacement)
    {
        std::string error;
        if (gut::checkPlanPlacement(*craft, blockTemplate, glm::vec3(0.0f), request.attachBlockIndex, error) != 0)
        {
            hud->showError(ut::format("You cannot build this. %s", error));
            return;
        }
    }
    if (plan->getBlock(request.parentBlockIndex) == nullptr)
    {
        hud->showError("Parent not found.");
        return;
    }
    if (blockTemplate.getBlock(request.attachBlockIndex) == nullptr)
    {
        hud->showError("Attach block not found.");
        return;
    }
    recordUndoStep();
    plan->addPlan(request.parentBlockIndex, blockTemplate, request.attachBlockIndex);
}

void Session::buildTurret(BuildTurretMessage& request)
{
    Entity* craft = getCraft();
    if (craft == nullptr)
        return;
    const std::shared_ptr<TurretTemplate> turret =
        player->getInventory()->get<TurretTemplate>(uint32_t(request.inventoryIndex));
    if (!turret)
    {
        hud->showError("You don't have any of this turret.");
        return;
    }
    cp::Plan* plan = craft->tryGet<cp::Plan>();
    cp::Turrets* turrets = craft->tryGet<cp::Turrets>();
    if (plan == nullptr || turrets == nullptr)
    {
        hud->showError("You cannot build turrets onto this entity.");
        return;
    }
    // A block or face that the craft cannot have comes from a stale or
    // damaged request: there is nothing to build on, and nothing to tell.
    const BlockPlanItem* block = plan->getBlock(request.blockIndex);
    if (block == nullptr || !isRequestedFace(request.direction))
        return;
    const Material material = turret->getWeapons().getMaterial();
    if (block->block.material.tier != material.tier)
    {
        hud->showError(ut::format("You must place the turret on a block made of %s.", material.getName()));
        return;
    }
    const Direction face(request.direction);
    std::string error;
    if (gut::checkTurretPlacement(*craft, request.position, turret->size, face, *block, error) != 0)
    {
        hud->showError(ut::format("You cannot build a turret at this place. %s", error));
        return;
    }
    Matrix local = gut::getDirectionMatrix(face);
    local.setPosition(request.position);
    turrets->addTurret(*turret, local, request.blockIndex);
}

void Session::removeTurret(RemoveTurretMessage& request)
{
    if (getCraft() == nullptr)
        return;
    Entity* owner = scene->getEntity(request.craftIndex);
    if (owner == nullptr)
    {
        hud->showError(ut::format("Internal error, entity %i could not be found.", request.craftIndex));
        return;
    }
    if (owner->tryGet<cp::Owner>() == nullptr)
    {
        hud->showError("This entity has no owner.");
        return;
    }
    const cp::Turrets* turrets = owner->tryGet<cp::Turrets>();
    if (turrets == nullptr)
    {
        hud->showError(ut::format("Internal error, entity %i cannot have turrets.", request.craftIndex));
        return;
    }
    Entity* turretEntity = scene->getEntity(request.turretIndex);
    if (turretEntity == nullptr)
    {
        hud->showError("Turret could not be found");
        return;
    }
    cp::Turret* turret = turretEntity->tryGet<cp::Turret>();
    if (turret == nullptr)
        return;
    // Only a turret of the named craft goes: a request naming another
    // craft's turret must not take that one off.
    const std::vector<cp::Turret*>& listed = turrets->getTurrets();
    if (std::find(listed.begin(), listed.end(), turret) == listed.end())
    {
        hud->showError("Turret could not be found");
        return;
    }
    scene->deleteEntityNow(turretEntity);
}

void Session::setBlockPlan(SetBlockPlanMessage& request)
{
    Entity* craft = getCraft();
    cp::Plan* plan = requestedCraftPlan(craft);
    if (plan == nullptr || request.getPlan() == nullptr)
        return;
    BlockPlan& replacement = *request.getPlan();
    makeRequestedPlanBuildable(replacement);
    cp::Turrets* turrets = craft->tryGet<cp::Turrets>();
    if (turrets != nullptr)
    {
        for (cp::Turret* turret : activeTurrets(*turrets))
            if (replacement.getBlock(turret->part) == nullptr)
                giveTurretBack(*turret, false);
    }
    recordUndoStep();
    plan->setPlan(replacement);
    if (turrets == nullptr)
        return;
    // The turrets that kept their block may no longer fit there; meeting a
    // turret does not count, as every turret meets itself.
    for (cp::Turret* turret : activeTurrets(*turrets))
    {
        const BlockPlanItem* block = plan->getBlock(turret->part);
        if (block == nullptr)
            continue;
        const Matrix& local = turret->getEntity()->get<cp::LocalPositioner>().getLocalTransform();
        std::string error;
        if (gut::checkMountedTurretPlacement(*craft, local.getPosition(), turret->size, gut::getUpDirection(local),
                                             *block, error) != gut::TurretPlaceable)
            giveTurretBack(*turret, false);
    }
}

void Session::removeBlocks(RemoveBlockMessage& request)
{
    Entity* craft = getCraft();
    cp::Plan* plan = requestedCraftPlan(craft);
    if (plan == nullptr)
        return;
    recordUndoStep();
    for (const int32_t index : request.blockIndices)
    {
        if (plan->getBlock(index) == nullptr)
            continue;
        // Exactly the blocks that go: children that still touch the rest of
        // the craft stay, and so do their turrets.
        std::set<int32_t> leaving;
        for (const BlockPlanItem* item : plan->getBlockPlan().getRemovedBlocks(index))
            leaving.insert(item->index);
        if (const cp::Turrets* turrets = craft->tryGet<cp::Turrets>())
        {
            for (cp::Turret* turret : activeTurrets(*turrets))
                if (leaving.count(turret->part) > 0)
                    giveTurretBack(*turret, true);
        }
        plan->removeBlock(index);
    }
}

void Session::changeBlock(ChangeBlockMessage& request)
{
    cp::Plan* plan = requestedCraftPlan(getCraft());
    if (plan == nullptr)
        return;
    recordUndoStep();
    plan->setBlockColor(request.blockIndex, request.color);
}

void Session::repairShip(RepairShipMessage&)
{
}

void Session::recordUndoStep()
{
    // Flying mode keeps no undo stacks.
    if (player != nullptr && player->getStateKind() == PlayerState::building)
        static_cast<PlayerBuildingState&>(player->getState()).pushUndoStep();
    if (undoStepListener)
        undoStepListener();
}

void Session::giveTurretBack(cp::Turret& turret, bool deleteNow)
{
    Entity* turretEntity = turret.getEntity();
    const InventoryTurret returned(*turretEntity);
    if (deleteNow)
        scene->deleteEntityNow(turretEntity);
    else
        scene->deleteEntity(turretEntity);
    player->getInventory()->add(returned);
}

std::vector<cp::Turret*> Session::activeTurrets(const cp::Turrets& turrets) const
{
    // A turret given back earlier in the frame stays listed until the
    // scene's garbage collection; it must not be given back twice.
    const auto& leaving = scene->getEntitiesMarkedForDeletion();
    std::vector<cp::Turret*> active;
    for (cp::Turret* turret : turrets.getTurrets())
        if (leaving.count(turret->getEntity()) == 0)
            active.push_back(turret);
    return active;
}
