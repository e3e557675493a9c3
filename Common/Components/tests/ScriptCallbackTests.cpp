#include "CallbackTesting.h"
#include "PlanTesting.h"
#include "TestComponents.h"
#include "TurretTesting.h"

#include "Components/CargoBay.h"
#include "Components/Crew.h"
#include "Components/Durability.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/ScriptCallback.h"
#include "Components/Shield.h"
#include "Components/ShipSystem.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Plans/BlockPlanItem.h"
#include "Scene/tests/TestScene.h"
#include "Utilities/TradingGood.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The stand-in siblings that the events name; the component reads no more
// of them than a block's or a turret entity's index and a good's fields.
struct EventSources
{
    EventSources()
    {
        // The block's 4, the turret's 12 and the test entity's 9 all differ, so that swapped or
        // mistaken indices show in the text.
        block.index = 4;
        turretEntity.setIndex(12);
        // The pointer leads to the component held by turretEntity, not to the temporary passed in,
        // and is good as long as that entity lives.
        turret = static_cast<cp::Turret*>(turretEntity.addComponent(cp::Turret()));
    }

    cp::Plan plan;
    BlockPlanItem block;
    cp::CargoBay bay;
    // Of these fields the cargo event passes on the two names and the two numbers; "Heavy" and
    // "ore.png" do not appear in the expected call.
    TradingGood ore{"Iron Ore", "Iron Ores", "Heavy", "ore.png", 12.5f, 0.25f};
    cp::ShipSystem system;
    SystemUpgradeTemplate upgrade;
    cp::Durability durability;
    cp::Crew crew;
    cp::Shield shield;
    cp::Turrets turrets;
    Entity turretEntity{nullptr};
    cp::Turret* turret;
};

// An entity of index 9 in a scene, carrying only the script-callback
// component, with the listener registered for every callback on the scene
// ("scene_...") and on the entity ("own_...").
class ScriptCallbackTest : public testing::Test
{
protected:
    ScriptCallbackTest()
    {
        EntityDescriptor descriptor;
        descriptor.addComponent(cp::ScriptCallback());
        entity = scene.createEntity(descriptor);
        // Replaces the index from createEntity with a fixed one, so that the expected texts can be
        // written out.
        entity->setIndex(9);
        listener.listen(scene, "scene", everyEntityCallback());
        listener.listen(callbacks(), "own", everyEntityCallback());
    }

    cp::ScriptCallback& callbacks() { return entity->get<cp::ScriptCallback>(); }

    TestScene scene;
    Entity* entity;
    CallbackListener listener;
    EventSources from;
};

// The same call heard first from the scene, then from the entity.
std::string sceneThenOwn(const std::string& call)
{
    // The scene's line stands first, so a comparison with this text also checks the order of
    // sending.
    return "scene_" + call + "\nown_" + call + "\n";
}

// A full ship of a test scene (plan of 3 blocks, hull, crew, control unit,
// turrets) with a hand-built turret, both with the script-callback component.
struct CallbackTurretShip
{
    CallbackTurretShip()
    {
        EntityDescriptor shipParts = turretShipDescriptor(ShipParts());
        shipParts.addComponent(cp::ScriptCallback());
        // The ship has to exist first, because the turret's parts are built with the ship's index
        // as their parent.
        ship = scene.createEntity(shipParts);
        EntityDescriptor turretParts = handBuiltTurret(ship->getIndex(), TurretParts());
        turretParts.addComponent(cp::ScriptCallback());
        turret = scene.createEntity(turretParts);
    }

    TestScene scene;
    Entity* ship;
    Entity* turret;
};

} // namespace

TEST_F(ScriptCallbackTest, SendsEveryEventWithItsArgumentsInOrder)
{
    struct Case
    {
        const char* event;
        std::function<void(cp::ScriptCallback&, EventSources&)> send;
        // All that the listener hears from the one call; an empty text means that the event must
        // reach no script.
        std::string heard;
    };
    // A tag of -1 arrives in the scripts as nil, other tags as their number. Hull heals pass their
    // tag on, unlike block heals. The turret's own onDestroyed goes to the entity's callbacks but
    // not to the scene's, and carries the turret's index 12 instead of the entity's 9.
    const Case cases[] = {
        {"block damaged without tag", [](auto& c, auto& s) { c.onBlockDamaged(s.plan, 12.5f, s.block, -1); },
         sceneThenOwn("onBlockDamaged(9, 4, nil, 12.5)")},
        {"block damaged with tag", [](auto& c, auto& s) { c.onBlockDamaged(s.plan, 12.5f, s.block, 3); },
         sceneThenOwn("onBlockDamaged(9, 4, 3, 12.5)")},
        // The tag of a heal is not passed on.
        {"block healed", [](auto& c, auto& s) { c.onBlockHealed(s.plan, 7.5f, s.block, 3); },
         sceneThenOwn("onBlockHealed(9, 4, 7.5)")},
        {"block destroyed", [](auto& c, auto& s) { c.onBlockDestroyed(s.plan, s.block); },
         sceneThenOwn("onBlockDestroyed(9, 4)")},
        {"plan changed", [](auto& c, auto& s) { c.onBlockPlanChanged(s.plan); }, sceneThenOwn("onBlockPlanChanged(9)")},
        {"all blocks changed", [](auto& c, auto& s) { c.onAllBlocksChanged(s.plan); },
         sceneThenOwn("onAllBlocksChanged(9)")},
        {"block changed", [](auto& c, auto& s) { c.onBlockChanged(s.plan, s.block); },
         sceneThenOwn("onBlockChanged(9, 4)")},
        {"block to be removed", [](auto& c, auto& s) { c.onBlockRemove(s.plan, s.block); },
         sceneThenOwn("onBlockRemove(9, 4)")},
        {"block removed", [](auto& c, auto& s) { c.onBlockRemoved(s.plan, 6); }, sceneThenOwn("onBlockRemoved(9, 6)")},
        {"block added", [](auto& c, auto& s) { c.onBlockAdded(s.plan, s.block); }, sceneThenOwn("onBlockAdded(9, 4)")},
        {"cargo", [](auto& c, auto& s) { c.onCargoChanged(s.bay, s.ore, -3); },
         sceneThenOwn("onCargoChanged(9, -3, Iron Ore, Iron Ores, 12.5, 0.25)")},
        {"systems", [](auto& c, auto& s) { c.onSystemsChanged(s.system); }, sceneThenOwn("onSystemsChanged(9)")},
        {"upgrade removed", [](auto& c, auto& s) { c.onSystemUpgradeRemoved(s.system, s.upgrade); }, ""},
        // The hull's tag follows the amount.
        {"hull damaged without tag", [](auto& c, auto& s) { c.onDamaged(s.durability, 20.0, -1); },
         sceneThenOwn("onDamaged(9, 20, nil)")},
        {"hull damaged with tag", [](auto& c, auto& s) { c.onDamaged(s.durability, 20.0, 7); },
         sceneThenOwn("onDamaged(9, 20, 7)")},
        {"hull healed", [](auto& c, auto& s) { c.onHealed(s.durability, 5.0, 7); }, sceneThenOwn("onHealed(9, 5, 7)")},
        {"hull healed without tag", [](auto& c, auto& s) { c.onHealed(s.durability, 5.0, -1); },
         sceneThenOwn("onHealed(9, 5, nil)")},
        {"hull destroyed", [](auto& c, auto& s) { c.onDestroyed(s.durability); }, ""},
        {"crew changed", [](auto& c, auto& s) { c.onCrewChanged(s.crew, -2, 1); },
         sceneThenOwn("onCrewChanged(9, -2, 1)")},
        {"crew replaced", [](auto& c, auto& s) { c.onCrewReplaced(s.crew); }, sceneThenOwn("onCrewChanged(9)")},
        // The turret's index comes first.
        {"turret lost", [](auto& c, auto& s) { c.onTurretDestroyed(s.turrets, *s.turret); },
         sceneThenOwn("onTurretDestroyed(12, 9)")},
        {"turret destroyed", [](auto& c, auto& s) { c.onDestroyed(*s.turret); }, "own_onDestroyed(12)\n"},
        {"shield damaged without tag", [](auto& c, auto& s) { c.onShieldDamaged(s.shield, 2.5f, -1); },
         sceneThenOwn("onShieldDamaged(9, 2.5, nil)")},
        {"shield damaged with tag", [](auto& c, auto& s) { c.onShieldDamaged(s.shield, 2.5f, 7); },
         sceneThenOwn("onShieldDamaged(9, 2.5, 7)")},
        {"shield healed", [](auto& c, auto& s) { c.onShieldHealed(s.shield, 1.5f); },
         sceneThenOwn("onShieldHealed(9, 1.5)")},
        {"shield up", [](auto& c, auto& s) { c.onShieldActivate(s.shield); }, sceneThenOwn("onShieldActivate(9)")},
        {"shield down", [](auto& c, auto& s) { c.onShieldDeactivate(s.shield); },
         sceneThenOwn("onShieldDeactivate(9)")},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.event);
        entry.send(callbacks(), from);
        // All rows share one listener, so heard() has to return just what came since it was last
        // asked; otherwise the second row would still contain the first row's calls.
        EXPECT_EQ(listener.heard(), entry.heard);
    }
}

TEST_F(ScriptCallbackTest, ReadsTheEntityIndexWhenItSends)
{
    // The index changes after the component was created and the callbacks were registered. The
    // call carries 31, so the component must not keep a copy of the index.
    entity->setIndex(31);
    callbacks().onBlockDestroyed(from.plan, from.block);
    EXPECT_EQ(listener.heard(), sceneThenOwn("onBlockDestroyed(31, 4)"));
}

TEST_F(ScriptCallbackTest, FollowsItsEntityOutOfTheScene)
{
    // The scene and entity pointers belong to the base class GameCallbackSender; the qualified
    // names pick those and not others the component may inherit.
    EXPECT_EQ(callbacks().GameCallbackSender::scene, &scene);
    EXPECT_EQ(callbacks().GameCallbackSender::entity, entity);

    scene.removeEntity(entity);
    // removeEntity leaves the entity to the caller, so it is owned here and remains usable until
    // the test ends.
    const std::unique_ptr<Entity> removed(entity);
    EXPECT_EQ(callbacks().GameCallbackSender::scene, nullptr);
    // Leaving the scene costs the entity's own registrations, so listen again.
    listener.listen(callbacks(), "own", {"onBlockDestroyed"});
    callbacks().onBlockDestroyed(from.plan, from.block);
    // With the scene pointer cleared, the scene's registration is no longer reached and just the
    // entity's own line remains.
    EXPECT_EQ(listener.heard(), "own_onBlockDestroyed(9, 4)\n");
}

TEST(ScriptCallback, WithoutRegistrationsAnEventChangesNothing)
{
    TestScene scene;
    EntityDescriptor descriptor;
    // The plan gets its blocks while still in the descriptor, so the entity is created with them
    // in place.
    static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(chainPlan(3));
    descriptor.addComponent(cp::ScriptCallback());
    Entity* craft = scene.createEntity(descriptor);
    auto& plan = craft->get<cp::Plan>();

    EXPECT_NO_THROW(plan.inflictDamage(1.0f, 1, -1));
    // The damage itself must go through: block 1 loses exactly 1.0, whether or not a script
    // listens.
    EXPECT_EQ(plan.getBlock(1)->durability, plan.getBlock(1)->maxDurability - 1.0f);
    // Sending an event must not leave an entry behind for a callback that nobody registered.
    EXPECT_TRUE(craft->get<cp::ScriptCallback>().getCallbacks().empty());
}

TEST(ScriptCallback, ConnectsToEverySiblingOnceAndSkipsForeignOnes)
{
    CallbackTurretShip craft;
    Entity& ship = *craft.ship;
    auto& callbacks = ship.get<cp::ScriptCallback>();
    auto& plan = ship.get<cp::Plan>();
    auto& hull = ship.get<cp::Durability>();
    auto& crew = ship.get<cp::Crew>();
    const auto& turrets = ship.get<cp::Turrets>();
    // These registrations were made while the fixture created the ship; the test has not called
    // initialize() yet.
    EXPECT_EQ(plan.changeReceivers.count(&callbacks), 1u);
    EXPECT_EQ(plan.damagedReceivers.count(&callbacks), 1u);
    EXPECT_EQ(plan.healedReceivers.count(&callbacks), 1u);
    EXPECT_EQ(plan.destroyedReceivers.count(&callbacks), 1u);
    EXPECT_EQ(plan.buildReceivers.count(&callbacks), 1u);
    EXPECT_EQ(hull.destroyedReceivers.count(&callbacks), 1u);
    EXPECT_EQ(crew.receivers.count(&callbacks), 1u);
    EXPECT_EQ(turrets.turretDestroyedReceivers.count(&callbacks), 1u);

    const size_t planChangeReceivers = plan.changeReceivers.size();
    const size_t crewReceivers = crew.receivers.size();
    // A second initialize() must add no receiver, or scripts would hear one event twice. The sizes
    // noted before are compared to show it.
    callbacks.initialize();
    EXPECT_EQ(plan.changeReceivers.size(), planChangeReceivers);
    EXPECT_EQ(crew.receivers.size(), crewReceivers);

    // Events of the real siblings arrive.
    CallbackListener listener;
    listener.listen(callbacks, "own", everyEntityCallback());
    // The scene gave the ship its index, so the expected text is built from it.
    const std::string shipIndex = indexText(&ship);
    plan.inflictDamage(0.5f, 1, 3);
    // Lifts the crew limit first, so that it cannot cut down the two members added next.
    crew.setMaxSize(cp::Crew::unbounded);
    crew.addMembers(2, 1);
    hull.damage(1.0, -1);
    // The damage to block 1 gives a block line but no hull line; the single onDamaged comes from
    // the direct hull damage, with its tag -1 written as nil.
    EXPECT_EQ(listener.heard(), "own_onBlockDamaged(" + shipIndex + ", 1, 3, 0.5)\nown_onCrewChanged(" + shipIndex +
                                    ", 2, 1)\nown_onDamaged(" + shipIndex + ", 1, nil)\n");

    // A crew of another class under the crew's id is passed over without a word.
    Entity odd(nullptr);
    // This component carries the Crew id but is not a cp::Crew. Connecting by id alone would treat
    // it as one, so initialize() has to look at the actual class.
    odd.addComponent(TestComponent<cp::ComponentType::Crew>());
    auto& oddCallbacks = static_cast<cp::ScriptCallback&>(*odd.addComponent(cp::ScriptCallback()));
    EXPECT_NO_THROW(oddCallbacks.initialize());
}

TEST(ScriptCallback, ACloneHearsNothingUntilItIsConnected)
{
    CallbackTurretShip craft;
    Entity& ship = *craft.ship;
    auto& original = ship.get<cp::ScriptCallback>();
    CallbackListener listener;
    listener.listen(original, "own", {"onBlockDamaged"});

    const std::unique_ptr<cp::BaseComponent> copy(original.clone());
    auto& clone = dynamic_cast<cp::ScriptCallback&>(*copy);
    // The clone still points to the original's entity, but it has no scene, no registered
    // callbacks and no place among the plan's receivers, so the ship's events pass it by.
    EXPECT_EQ(clone.getEntity(), &ship);
    EXPECT_EQ(clone.GameCallbackSender::entity, &ship);
    EXPECT_EQ(clone.GameCallbackSender::scene, nullptr);
    EXPECT_TRUE(clone.getCallbacks().empty());
    EXPECT_EQ(ship.get<cp::Plan>().damagedReceivers.count(&clone), 0u);

    // Connected in an entity of its own, it hears that entity's plan.
    Entity other(nullptr);
    other.setIndex(77);
    static_cast<cp::Plan&>(*other.addComponent(cp::Plan())).setPlan(chainPlan(2));
    auto& adopted = static_cast<cp::ScriptCallback&>(*other.addComponent(clone));
    // Adding it to an entity moves the pointer over: the source named the ship, the added
    // component names other.
    EXPECT_EQ(adopted.GameCallbackSender::entity, &other);
    listener.listen(adopted, "adopted", {"onBlockDamaged"});
    // This connects the component to its new sibling plan; without it the damage below would not
    // be heard.
    other.initializeComponents();
    other.get<cp::Plan>().inflictDamage(1.0f, 1, -1);
    // The new entity's index 77 appears, not the ship's, and the listener on the original stays
    // silent.
    EXPECT_EQ(listener.heard(), "adopted_onBlockDamaged(77, 1, nil, 1)\n");
}

TEST(ScriptCallback, ADestroyedTurretTellsItsOwnScriptsFirstThenTheSceneAndTheShip)
{
    CallbackTurretShip craft;
    CallbackListener listener;
    listener.listen(craft.scene, "scene", everyEntityCallback());
    // The ship is listened to for onDestroyed too, so a call of that name on the ship would show
    // up as an extra line.
    listener.listen(craft.ship->get<cp::ScriptCallback>(), "ship", {"onTurretDestroyed", "onDestroyed"});
    listener.listen(craft.turret->get<cp::ScriptCallback>(), "turret", {"onTurretDestroyed", "onDestroyed"});

    // Calls the handler as if the hull had reported its end, without damaging the hull, so no
    // damage events get into the text.
    craft.ship->get<cp::Turrets>().onDestroyed(craft.ship->get<cp::Durability>());

    const std::string turret = indexText(craft.turret);
    const std::string ship = indexText(craft.ship);
    // With ship 0 and turret 1 this would read turret_onDestroyed(1), scene_onTurretDestroyed(1,
    // 0), ship_onTurretDestroyed(1, 0). The scene listens for all entity callbacks, so the missing
    // scene_onDestroyed shows that the turret's own call stays with the turret.
    EXPECT_EQ(listener.heard(), "turret_onDestroyed(" + turret + ")\nscene_onTurretDestroyed(" + turret + ", " + ship +
                                    ")\nship_onTurretDestroyed(" + turret + ", " + ship + ")\n");
}
