/*
 * Ties an entity's hull durability to the durability total in its plan's statistics. Registered
 * with the sibling Plan, it forwards block damage and healing to the sibling Durability, then caps
 * the current value at the total. Added, removed or changed blocks and whole-plan changes also
 * reset the maximum; damage, healing and destruction leave it alone.
 */
#include "PlanMaxDurability.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Plans/BlockStatistics.h"

namespace cp
{

PlanMaxDurability::PlanMaxDurability(Entity* owner) : BaseComponent(owner, componentType)
{
}

void PlanMaxDurability::initialize()
{
    Plan& plan = getEntity()->get<Plan>();
    plan.changeReceivers.insert(this);
    plan.damagedReceivers.insert(this);
    plan.healedReceivers.insert(this);
    plan.destroyedReceivers.insert(this);
    plan.buildReceivers.insert(this);
}

BaseComponent* PlanMaxDurability::clone() const
{
    return new PlanMaxDurability(getEntity());
}

void PlanMaxDurability::onBlockPlanChanged(Plan& plan)
{
    clamp(plan, hull());
}

void PlanMaxDurability::onAllBlocksChanged(Plan& plan)
{
    refit(plan, hull());
}

void PlanMaxDurability::onBlockChanged(Plan& plan, BlockPlanItem&)
{
    refit(plan, hull());
}

// The block is still in the plan and in its total here; the lower total takes effect with the
// onBlockPlanChanged that follows the removal.
void PlanMaxDurability::onBlockDestroyed(Plan& plan, BlockPlanItem&)
{
    clamp(plan, hull());
}

void PlanMaxDurability::onBlockDamaged(Plan& plan, float amount, BlockPlanItem&, int tag)
{
    Durability& durability = hull();
    durability.damage(double(amount), tag);
    clamp(plan, durability);
}

void PlanMaxDurability::onBlockHealed(Plan& plan, float amount, BlockPlanItem&, int tag)
{
    Durability& durability = hull();
    durability.heal(double(amount), tag);
    clamp(plan, durability);
}

// Before the removal the plan still holds the block: the refit waits for onBlockRemoved.
void PlanMaxDurability::onBlockRemove(Plan&, BlockPlanItem&)
{
}

void PlanMaxDurability::onBlockRemoved(Plan& plan, int)
{
    refit(plan, hull());
}

void PlanMaxDurability::onBlockAdded(Plan& plan, BlockPlanItem&)
{
    refit(plan, hull());
}

Durability& PlanMaxDurability::hull() const
{
    return getEntity()->get<Durability>();
}

// Only ever lowers the hull: at a total of 60 a hull of 80 drops to 60, a hull of 50 stays. An
// empty plan leaves the value as it is.
void PlanMaxDurability::clamp(Plan& plan, Durability& hull)
{
    if (plan.isEmpty())
        return;
    const double total = plan.getStatistics().durability;
    if (total < hull.getDurability())
        hull.setDurability(total);
}

void PlanMaxDurability::refit(Plan& plan, Durability& hull)
{
    hull.setMaxDurability(plan.getStatistics().durability);
    clamp(plan, hull);
}

} // namespace cp

const cp::ComponentRegistrar<cp::PlanMaxDurability> planMaxDurabilityInFactory(cp::ComponentType::PlanMaxDurability);
