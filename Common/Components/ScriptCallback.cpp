/*
 * Turns the events of an entity's sibling components into named callbacks for Lua. During
 * initialize the component puts itself into the receiver sets of the siblings it finds, and from
 * then on they call its event handlers directly. A handler packs its data into ScriptValues and in
 * most cases passes them to sendToSceneAndOwn, which serves two senders in turn. The entity and
 * scene kept by the GameCallbackSender base are refreshed by onEntitySet and onSceneChanged.
 */
#include "ScriptCallback.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Entity.h"
#include "Plans/BlockPlanItem.h"
#include "Scene/Scene.h"
#include "Utilities/TradingGood.h"

namespace cp
{

namespace scriptCallbackNames
{

// The names live as long as the program, so that no event builds a string.
const std::string onCargoChanged = "onCargoChanged";
// Scripts register under exactly these strings, so a changed spelling cuts them off without any
// compile error.
const std::string onBlockPlanChanged = "onBlockPlanChanged";
const std::string onAllBlocksChanged = "onAllBlocksChanged";
const std::string onBlockChanged = "onBlockChanged";
const std::string onBlockDestroyed = "onBlockDestroyed";
const std::string onBlockDamaged = "onBlockDamaged";
const std::string onBlockHealed = "onBlockHealed";
// Differs from the next name by one letter: this event still has the block's item, the next one
// has only an index.
const std::string onBlockRemove = "onBlockRemove";
const std::string onBlockRemoved = "onBlockRemoved";
const std::string onBlockAdded = "onBlockAdded";
const std::string onSystemsChanged = "onSystemsChanged";
const std::string onDamaged = "onDamaged";
const std::string onHealed = "onHealed";
const std::string onCrewChanged = "onCrewChanged";
const std::string onTurretDestroyed = "onTurretDestroyed";
const std::string onDestroyed = "onDestroyed";
const std::string onShieldDamaged = "onShieldDamaged";
const std::string onShieldHealed = "onShieldHealed";
const std::string onShieldActivate = "onShieldActivate";
const std::string onShieldDeactivate = "onShieldDeactivate";

} // namespace scriptCallbackNames

namespace scriptCallbackValues
{

// Scripts tell "no tag" by nil rather than by a magic number.
ScriptValue tag(int value)
{
    // The number 0 counts as true in Lua, so a script can write "if tag then" and still catch tag
    // 0; only -1 becomes nil.
    return value == -1 ? ScriptValue() : ScriptValue(value);
}

// Float amounts reach Lua widened to double.
ScriptValue amount(double value)
{
    // Widening keeps the float's rounding: 0.1f arrives as about 0.100000001, so scripts should
    // not compare amounts for equality.
    return ScriptValue(value);
}

} // namespace scriptCallbackValues

ScriptCallback::ScriptCallback(Entity* owner) : BaseComponent(owner, componentType)
{
    // The sender base holds its own entity pointer beside the one behind getEntity. Both have to
    // name the same entity; a component built with the default null owner gets its pointer later,
    // in onEntitySet.
    GameCallbackSender::entity = owner;
}

void ScriptCallback::initialize()
{
    Entity* owner = getEntity();
    if (owner == nullptr)
        return;
    connectToCargoAndCrew(*owner);
    connectToPlan(*owner);
    connectToSystems(*owner);
    connectToHullAndTurrets(*owner);
}

void ScriptCallback::connectToCargoAndCrew(Entity& owner)
{
    // Inserting "this" converts it to the receiver base that the set holds, so each set needs a
    // matching base class in the declaration.
    if (auto* bay = owner.tryGet<CargoBay>())
        bay->receivers.insert(this);
    if (auto* crew = owner.tryGet<Crew>())
        crew->receivers.insert(this);
}

void ScriptCallback::connectToPlan(Entity& owner)
{
    auto* plan = owner.tryGet<Plan>();
    if (plan == nullptr)
        return;
    // Plan reports through five separate sets, although only three receiver bases serve them.
    // Leaving out one insert would silence just the events of that set.
    plan->changeReceivers.insert(this);
    plan->damagedReceivers.insert(this);
    plan->destroyedReceivers.insert(this);
    plan->healedReceivers.insert(this);
    plan->buildReceivers.insert(this);
}

void ScriptCallback::connectToSystems(Entity& owner)
{
    if (auto* shield = owner.tryGet<Shield>())
    {
        shield->activationReceivers.insert(this);
        shield->deactivationReceivers.insert(this);
        shield->damageReceivers.insert(this);
        shield->healReceivers.insert(this);
    }
    if (auto* system = owner.tryGet<ShipSystem>())
        system->receivers.insert(this);
}

void ScriptCallback::connectToHullAndTurrets(Entity& owner)
{
    if (auto* durability = owner.tryGet<Durability>())
    {
        durability->damageReceivers.insert(this);
        durability->healReceivers.insert(this);
        durability->destroyedReceivers.insert(this);
    }
    // Turrets belongs to the craft and reports the turrets it loses, while Turret belongs to the
    // turret's own entity and reports its own end. They lead to two different callbacks.
    if (auto* turrets = owner.tryGet<Turrets>())
        turrets->turretDestroyedReceivers.insert(this);
    if (auto* turret = owner.tryGet<Turret>())
        turret->destroyedReceivers.insert(this);
}

void ScriptCallback::onEntitySet()
{
    GameCallbackSender::entity = getEntity();
}

void ScriptCallback::onSceneChanged(Scene*, Scene* current)
{
    // Serves the sender base only; sendToSceneAndOwn asks getScene() instead of reading this
    // field.
    GameCallbackSender::scene = current;
}

BaseComponent* ScriptCallback::clone() const
{
    return new ScriptCallback(getEntity());
}

ScriptValue ScriptCallback::ownIndex() const
{
    // Needs an entity. The handlers that call this are reached through sets which initialize joins
    // only when there is an owner.
    return ScriptValue(getEntity()->getIndex());
}

// Both senders get the same argument list; the entity index in it lets a listener on the scene
// tell the entities apart. An exception from the scene's send leaves at once, and the own send is
// then not reached.
void ScriptCallback::sendToSceneAndOwn(const std::string& callbackName, const std::vector<ScriptValue>& arguments)
{
    if (Scene* current = getScene())
        current->send(callbackName, arguments);
    send(callbackName, arguments);
}

void ScriptCallback::onCargoChanged(CargoBay&, const TradingGood& good, int delta)
{
    // Lua functions take their arguments by position, so a new value can only be added at the end
    // without breaking existing scripts.
    sendToSceneAndOwn(scriptCallbackNames::onCargoChanged,
                      {ownIndex(), ScriptValue(delta), ScriptValue(good.name), ScriptValue(good.plural),
                       scriptCallbackValues::amount(good.price), scriptCallbackValues::amount(good.size)});
}

void ScriptCallback::onBlockPlanChanged(Plan&)
{
    sendToSceneAndOwn(scriptCallbackNames::onBlockPlanChanged, {ownIndex()});
}

void ScriptCallback::onAllBlocksChanged(Plan&)
{
    sendToSceneAndOwn(scriptCallbackNames::onAllBlocksChanged, {ownIndex()});
}

void ScriptCallback::onBlockChanged(Plan&, BlockPlanItem& item)
{
    // The item is a C++ object, so scripts get the block's index and look the block up themselves.
    sendToSceneAndOwn(scriptCallbackNames::onBlockChanged, {ownIndex(), ScriptValue(item.index)});
}

void ScriptCallback::onBlockDestroyed(Plan&, BlockPlanItem& item)
{
    sendToSceneAndOwn(scriptCallbackNames::onBlockDestroyed, {ownIndex(), ScriptValue(item.index)});
}

void ScriptCallback::onBlockDamaged(Plan&, float amount, BlockPlanItem& item, int damageTag)
{
    // The tag stands before the amount here, the reverse of onDamaged and onShieldDamaged. Damage
    // of 12.5 without a tag to block 7 of entity 42 arrives as 42, 7, nil, 12.5.
    sendToSceneAndOwn(scriptCallbackNames::onBlockDamaged,
                      {ownIndex(), ScriptValue(item.index), scriptCallbackValues::tag(damageTag),
                       scriptCallbackValues::amount(amount)});
}

void ScriptCallback::onBlockHealed(Plan&, float amount, BlockPlanItem& item, int)
{
    // The heal tag is dropped, so the amount is the third argument here and not the fourth as in
    // onBlockDamaged.
    sendToSceneAndOwn(scriptCallbackNames::onBlockHealed,
                      {ownIndex(), ScriptValue(item.index), scriptCallbackValues::amount(amount)});
}

void ScriptCallback::onBlockRemove(Plan&, BlockPlanItem& item)
{
    sendToSceneAndOwn(scriptCallbackNames::onBlockRemove, {ownIndex(), ScriptValue(item.index)});
}

void ScriptCallback::onBlockRemoved(Plan&, int index)
{
    sendToSceneAndOwn(scriptCallbackNames::onBlockRemoved, {ownIndex(), ScriptValue(index)});
}

void ScriptCallback::onBlockAdded(Plan&, BlockPlanItem& item)
{
    sendToSceneAndOwn(scriptCallbackNames::onBlockAdded, {ownIndex(), ScriptValue(item.index)});
}

void ScriptCallback::onSystemsChanged(ShipSystem&)
{
    sendToSceneAndOwn(scriptCallbackNames::onSystemsChanged, {ownIndex()});
}

// Scripts learn of the new set through onSystemsChanged, which follows.
void ScriptCallback::onSystemUpgradeRemoved(ShipSystem&, const SystemUpgradeTemplate&)
{
}

void ScriptCallback::onDamaged(Durability&, double amount, int damageTag)
{
    sendToSceneAndOwn(scriptCallbackNames::onDamaged,
                      {ownIndex(), scriptCallbackValues::amount(amount), scriptCallbackValues::tag(damageTag)});
}

void ScriptCallback::onHealed(Durability&, double amount, int healTag)
{
    sendToSceneAndOwn(scriptCallbackNames::onHealed,
                      {ownIndex(), scriptCallbackValues::amount(amount), scriptCallbackValues::tag(healTag)});
}

// Registered with the durability, but the end of the hull has no callback
// of its own.
void ScriptCallback::onDestroyed(Durability&)
{
}

void ScriptCallback::onCrewChanged(Crew&, int delta, int profession)
{
    sendToSceneAndOwn(scriptCallbackNames::onCrewChanged, {ownIndex(), ScriptValue(delta), ScriptValue(profession)});
}

void ScriptCallback::onCrewReplaced(Crew&)
{
    // Shares its name with the ordinary crew change but carries no delta or profession. A script
    // function sees nil for both and has to allow for that before it calculates.
    sendToSceneAndOwn(scriptCallbackNames::onCrewChanged, {ownIndex()});
}

void ScriptCallback::onTurretDestroyed(Turrets&, Turret& turret)
{
    // The own index comes second here, unlike in the other callbacks: craft 5 losing turret 9
    // sends 9, 5.
    sendToSceneAndOwn(scriptCallbackNames::onTurretDestroyed,
                      {ScriptValue(turret.getEntity()->getIndex()), ownIndex()});
}

// The craft's turrets component tells the scene about the loss right after
// this, so the turret's own scripts are the only ones told here.
void ScriptCallback::onDestroyed(Turret& turret)
{
    send(scriptCallbackNames::onDestroyed, {ScriptValue(turret.getEntity()->getIndex())});
}

void ScriptCallback::onShieldDamaged(Shield&, float amount, int damageTag)
{
    sendToSceneAndOwn(scriptCallbackNames::onShieldDamaged,
                      {ownIndex(), scriptCallbackValues::amount(amount), scriptCallbackValues::tag(damageTag)});
}

void ScriptCallback::onShieldHealed(Shield&, float amount)
{
    sendToSceneAndOwn(scriptCallbackNames::onShieldHealed, {ownIndex(), scriptCallbackValues::amount(amount)});
}

void ScriptCallback::onShieldActivate(Shield&)
{
    // When a shield rises from zero, setDurability calls this before its heal receivers, so
    // scripts hear onShieldActivate ahead of onShieldHealed.
    sendToSceneAndOwn(scriptCallbackNames::onShieldActivate, {ownIndex()});
}

void ScriptCallback::onShieldDeactivate(Shield&)
{
    // On a hit that empties the shield this arrives before onShieldDamaged. It also comes without
    // any damage, when the maximum drops to zero.
    sendToSceneAndOwn(scriptCallbackNames::onShieldDeactivate, {ownIndex()});
}

} // namespace cp

// Nothing refers to this object by name; it exists for its constructor, which runs during static
// initialization with the class and its component id.
const cp::ComponentRegistrar<cp::ScriptCallback> scriptCallbackInFactory(cp::ComponentType::ScriptCallback);
