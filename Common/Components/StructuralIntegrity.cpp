/*
 * Keeps the list of blocks covered by generator fields and answers whether one of them is
 * protected right now. Once initialize has subscribed to the plan, a plan change reaches
 * onBlockPlanChanged, which rebuilds the list through findProtectedBlocks. isProtected only
 * searches that stored list, so it costs no tree query.
 */
#include "StructuralIntegrity.h"

#include "Components/BspTree.h"
#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BlockStatistics.h"
#include "Plans/BspTree.h"
#include "Plans/BspTreeBuilders.h"
#include "Utilities/Random.h"

#include <algorithm>
#include <memory>

namespace cp
{

StructuralIntegrity::StructuralIntegrity(Entity* owner) : EnergyConsumer(owner, componentType)
{
}

// The copy starts without receivers and is not subscribed to a plan until its own initialize runs.
StructuralIntegrity::StructuralIntegrity(const StructuralIntegrity& other)
    : EnergyConsumer(other), Plan::ChangeCallbackReceiver(), protectedBlocks(other.protectedBlocks),
      requiredEnergy(other.requiredEnergy)
{
}

void StructuralIntegrity::initialize()
{
    if (!getEntity())
        return;
    if (Plan* plan = getEntity()->tryGet<Plan>())
        plan->changeReceivers.insert(this);
}

BaseComponent* StructuralIntegrity::clone() const
{
    return new StructuralIntegrity(*this);
}

std::vector<int> StructuralIntegrity::findProtectedBlocks(const Plan& plan) const
{
    // The entity's tree is rebuilt before the plan tells its receivers; a
    // plan without one gets a tree just for this pass.
    const cp::BspTree* component = getEntity() ? getEntity()->tryGet<cp::BspTree>() : nullptr;
    // Declared outside the branch because tree refers into it until the loop ends.
    std::shared_ptr<cp::BspTree::Tree> ownTree;
    if (!component)
        ownTree = gut::constBspTreePtr(plan.getItems());
    const cp::BspTree::Tree& tree = component ? component->getTree() : *ownTree;

    std::set<int> found;
    for (const BlockPlanItem* generator : plan.getBlocksByType(generatorType))
    {
        // A copy, so growing the field leaves the plan's block as it is; a size of 2 becomes
        // 18.75.
        Box field = generator->block.box;
        field.size *= fieldScale;
        for (const BlockPlanItem* covered : tree.query(field))
            found.insert(covered->index);
    }
    // The set drops blocks covered by several fields and yields ascending order, which the
    // comparison and the binary search rely on.
    return {found.begin(), found.end()};
}

void StructuralIntegrity::onBlockPlanChanged(Plan& plan)
{
    std::vector<int> blocks = findProtectedBlocks(plan);
    // Compared before the move below, which gives up the contents of blocks.
    const bool changed = blocks != protectedBlocks;
    // Receivers re-read the field when told, so it is complete before they hear.
    protectedBlocks = std::move(blocks);
    requiredEnergy = plan.getStatistics().getTypeValue(generatorType);
    if (changed)
        notifyIntegrityChanged();
}

bool StructuralIntegrity::isProtected(int blockIndex) const
{
    // Each call draws anew, so the same block can be protected in one call and not in the next.
    if (!threadRandom().test(getEnergyFactor()))
        return false;
    return std::binary_search(protectedBlocks.begin(), protectedBlocks.end(), blockIndex);
}

void StructuralIntegrity::notifyIntegrityChanged()
{
    for (CallbackReceiver* receiver : receivers)
        receiver->onIntegrityChanged(*this);
}

} // namespace cp

const cp::ComponentRegistrar<cp::StructuralIntegrity>
    structuralIntegrityInFactory(cp::ComponentType::StructuralIntegrity);
