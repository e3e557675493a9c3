// Keeps the hull durability (cp::Durability) of an entity in step with its
// plan: block damage and healing reach the hull by the same amount, and the
// hull's maximum follows what the plan's blocks can hold.
//
// Two steps, with the plan's durability total (the durability of its cached
// statistics, the sum over its blocks of what each can hold):
// - clamp: a hull above the total of a plan that has blocks is set down to it;
//   an empty plan is left alone, since the plan deletes its entity itself.
// - refit: the maximum becomes the total (growth adds the same health), then clamp.
// Whole-plan changes, a changed, added or removed block refit; a changed plan
// and a destroyed block clamp, so a destroyed block shows as damage with the
// maximum unchanged; damage and healing pass to the hull first, then clamp.
//
// Connects in initialize to the plan (required: "Component Plan not found"
// otherwise) as change receiver, combat receiver for damaged, healed and
// destroyed blocks, and build receiver. Every handler fetches the durability
// with get, so an entity without one fails at its first plan event. No
// stored form, no update.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/Plan.h"

namespace cp
{

class Durability;

class PlanMaxDurability final : public BaseComponent,
                                public Plan::ChangeCallbackReceiver,
                                public Plan::BuildCallbackReceiver,
                                public Plan::CombatCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::PlanMaxDurability;

    explicit PlanMaxDurability(Entity* owner = nullptr);

    void initialize() override;
    BaseComponent* clone() const override;

    void onBlockPlanChanged(Plan& plan) override;
    void onAllBlocksChanged(Plan& plan) override;
    void onBlockChanged(Plan& plan, BlockPlanItem& item) override;
    void onBlockDestroyed(Plan& plan, BlockPlanItem& item) override;
    void onBlockDamaged(Plan& plan, float amount, BlockPlanItem& item, int tag) override;
    void onBlockHealed(Plan& plan, float amount, BlockPlanItem& item, int tag) override;
    void onBlockRemove(Plan& plan, BlockPlanItem& item) override;
    void onBlockRemoved(Plan& plan, int index) override;
    void onBlockAdded(Plan& plan, BlockPlanItem& item) override;

private:
    Durability& hull() const;
    static void clamp(Plan& plan, Durability& hull);
    static void refit(Plan& plan, Durability& hull);
};

} // namespace cp
