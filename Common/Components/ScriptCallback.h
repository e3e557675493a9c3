// The bridge from an entity's component events to Lua: a component that is
// also the entity's callback sender. Scripts register functions on it by
// callback name; each event of a sibling that it listens to becomes a named
// callback whose first argument is the entity's index, read when the event
// is sent.
//
// Delivery: first on the sender of the entity's scene (when it has one),
// where sector-wide registrations hear every entity, then on this sender.
// The turret's "onDestroyed" goes to this sender only. Errors raised while a
// callback is delivered pass to the component that reported the event.
//
// Callbacks (arguments after the entity index; a tag of -1 arrives as nil,
// any other as an integer; amounts as numbers):
//   onCargoChanged      delta, good name, plural, price, size
//   onBlockPlanChanged, onAllBlocksChanged
//   onBlockChanged, onBlockDestroyed, onBlockRemove, onBlockAdded   block index
//   onBlockRemoved      the removed block's index
//   onBlockDamaged      block index, tag, damage
//   onBlockHealed       block index, amount (no tag)
//   onSystemsChanged
//   onDamaged, onHealed, onShieldDamaged   amount, tag
//   onShieldHealed      amount
//   onShieldActivate, onShieldDeactivate
//   onCrewChanged       delta, profession; a replaced crew sends nothing more
//   onTurretDestroyed   the turret's index comes first, then the entity's
//   onDestroyed         the turret entity's index alone
// A removed system upgrade and the hull's destruction send nothing.
//
// Connection: initialize inserts this component into the receiver sets of
// the cargo bay, crew, plan, shield, ship system, durability, turrets and
// turret, in that order; a sibling that is missing or of another class is
// skipped. The sets hold pointers, so a second initialize adds nothing.
//
// No stored form, no update. A clone has the same owner and nothing else: no
// registrations, no scene, no connection.
//
// Threads: events arrive on the thread that changes the sibling (the building
// statistics worker for the plan changes of the entity it measures); each
// send holds that sender's mutex, the two senders one after the other. No
// lock of its own.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/CargoBay.h"
#include "Components/Crew.h"
#include "Components/Durability.h"
#include "Components/Plan.h"
#include "Components/Shield.h"
#include "Components/ShipSystem.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Scripting/GameCallbackSender.h"

#include <string>
#include <vector>

namespace cp
{

class ScriptCallback final : public BaseComponent,
                             public GameCallbackSender,
                             public CargoBay::CallbackReceiver,
                             public Shield::CallbackReceiver,
                             public Shield::DeactivationCallbackReceiver,
                             public Shield::ActivationCallbackReceiver,
                             public Plan::CombatCallbackReceiver,
                             public Plan::BuildCallbackReceiver,
                             public Plan::ChangeCallbackReceiver,
                             public ShipSystem::CallbackReceiver,
                             public Durability::DamageCallbackReceiver,
                             public Durability::HealCallbackReceiver,
                             public Durability::DestroyedCallbackReceiver,
                             public Crew::ChangedCallbackReceiver,
                             public Turrets::DestroyedCallbackReceiver,
                             public Turret::DestroyedCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::ScriptCallback;

    explicit ScriptCallback(Entity* owner = nullptr);

    void initialize() override;
    void onEntitySet() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    BaseComponent* clone() const override;

    void onCargoChanged(CargoBay& bay, const TradingGood& good, int delta) override;

    void onBlockPlanChanged(Plan& plan) override;
    void onAllBlocksChanged(Plan& plan) override;
    void onBlockChanged(Plan& plan, BlockPlanItem& item) override;

    void onBlockDestroyed(Plan& plan, BlockPlanItem& item) override;
    void onBlockDamaged(Plan& plan, float amount, BlockPlanItem& item, int tag) override;
    void onBlockHealed(Plan& plan, float amount, BlockPlanItem& item, int tag) override;

    void onBlockRemove(Plan& plan, BlockPlanItem& item) override;
    void onBlockRemoved(Plan& plan, int index) override;
    void onBlockAdded(Plan& plan, BlockPlanItem& item) override;

    void onSystemsChanged(ShipSystem& system) override;
    void onSystemUpgradeRemoved(ShipSystem& system, const SystemUpgradeTemplate& upgrade) override;

    void onDamaged(Durability& durability, double amount, int tag) override;
    void onHealed(Durability& durability, double amount, int tag) override;
    void onDestroyed(Durability& durability) override;

    void onCrewChanged(Crew& crew, int delta, int profession) override;
    void onCrewReplaced(Crew& crew) override;

    void onTurretDestroyed(Turrets& turrets, Turret& turret) override;
    void onDestroyed(Turret& turret) override;

    void onShieldDamaged(Shield& shield, float amount, int tag) override;
    void onShieldHealed(Shield& shield, float amount) override;
    void onShieldActivate(Shield& shield) override;
    void onShieldDeactivate(Shield& shield) override;

private:
    void connectToCargoAndCrew(Entity& owner);
    void connectToPlan(Entity& owner);
    void connectToSystems(Entity& owner);
    void connectToHullAndTurrets(Entity& owner);

    // The owner's index as it is now.
    ScriptValue ownIndex() const;
    // To the scene's sender when the entity is in a scene, then to this one.
    void sendToSceneAndOwn(const std::string& callbackName, const std::vector<ScriptValue>& arguments);
};

} // namespace cp
