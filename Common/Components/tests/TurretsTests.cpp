/*
 * Tests the component that keeps the list of a ship's turrets. Turrets join the list when they
 * enter the scene and leave it when their entity is collected, not at the moment they are
 * destroyed. In between, update() hands out gunners and switches weapon groups, and the slot
 * counts decide which templates may still be added. Losing a block or the whole hull destroys
 * turrets, and receivers registered on the ship or on a turret are told. The last tests build
 * turrets from templates through addTurret().
 */
#include "Components/Turrets.h"

#include "Components/LocalPositioner.h"
#include "Components/Owner.h"
#include "Components/ParentEntity.h"
#include "Game/TurretTemplate.h"
#include "TurretTesting.h"
#include "Utilities/Transforms.h"

#include <gtest/gtest.h>

namespace
{

// Writes the calls of three receiver interfaces into one log, so that a test can compare their
// order across the turret and the ship.
class RecordingTurretReceivers final : public cp::Turret::DestroyedCallbackReceiver,
                                       public cp::Turrets::DestroyedCallbackReceiver,
                                       public cp::Turrets::AddedCallbackReceiver
{
public:
    explicit RecordingTurretReceivers(TurretShip& ship) : ship(ship) {}

    void onDestroyed(cp::Turret& turret) override { log.push_back("onDestroyed " + indexText(turret.getEntity())); }
    void onTurretDestroyed(cp::Turrets&, cp::Turret& turret) override
    {
        // Recorded during the call, since the order matters: it tells whether the entity was
        // already marked for deletion when the receiver heard of it.
        const bool queued = ship.scene.getEntitiesMarkedForDeletion().count(turret.getEntity()) > 0;
        log.push_back("onTurretDestroyed " + indexText(turret.getEntity()) + (queued ? " queued" : ""));
    }
    void onTurretAdded(cp::Turrets&, cp::Turret& turret) override
    {
        log.push_back("onTurretAdded " + indexText(turret.getEntity()));
    }

    TurretShip& ship;
    EventLog log;
};

TurretParts turretWith(std::vector<Weapon> weapons, int part = 0)
{
    TurretParts parts;
    parts.weapons = std::move(weapons);
    parts.part = part;
    return parts;
}

TurretTemplate templateWith(std::vector<Weapon> weapons)
{
    TurretTemplate made;
    for (const Weapon& weapon : weapons)
        made.getWeapons().addWeapon(weapon);
    return made;
}

} // namespace

TEST(Turrets, FreeSlotsAndAllowedTemplates)
{
    struct Case
    {
        const char* name;
        int armed;
        int unarmed;
        float extraArbitrary; // absolute bonus on stat 13
        int freeArbitrary;
        int freeArmed;
        int freeUnarmed;
    };
    // Without a bonus there is one slot of each kind. Turrets beyond their own kind's slot use
    // arbitrary ones, and the free armed and unarmed counts include the arbitrary slots left.
    // Second row: 1 + 2 = 3 arbitrary slots, taken by 3 - 1 = 2 armed and 2 - 1 = 1 unarmed
    // turrets, so nothing is free.
    const Case cases[] = {
        {"default slots, two armed", 2, 0, 0.0f, 0, 0, 1},
        {"three armed, two unarmed, three arbitrary", 3, 2, 2.0f, 0, 0, 0},
        {"one of each, three arbitrary", 1, 1, 2.0f, 3, 3, 3},
        {"empty", 0, 0, 0.0f, 1, 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShipParts parts;
        parts.bonuses = true;
        TurretShip ship(parts);
        ship.ship->get<cp::StatsBonuses>().addAbsoluteBias(cp::Turrets::arbitrarySlotsStat, c.extraArbitrary);
        for (int i = 0; i < c.armed; ++i)
            ship.addTurret(turretWith({armedWeapon()}));
        for (int i = 0; i < c.unarmed; ++i)
            ship.addTurret(turretWith({unarmedWeapon()}));
        // No update has run: creating the turrets in the ship's scene is enough to have them
        // counted.
        const cp::Turrets& turrets = ship.turrets();
        EXPECT_EQ(turrets.getNumArmedTurrets(), c.armed);
        EXPECT_EQ(turrets.getNumUnarmedTurrets(), c.unarmed);
        EXPECT_EQ(turrets.getFreeArbitraryTurrets(), c.freeArbitrary);
        EXPECT_EQ(turrets.getFreeArmedTurrets(), c.freeArmed);
        EXPECT_EQ(turrets.getFreeUnarmedTurrets(), c.freeUnarmed);
        EXPECT_EQ(turrets.isTurretAllowed(templateWith({armedWeapon()})), c.freeArmed > 0);
        EXPECT_EQ(turrets.isTurretAllowed(templateWith({unarmedWeapon()})), c.freeUnarmed > 0);
        // A template without weapons is refused even in the last row, where slots of both kinds
        // are free.
        EXPECT_FALSE(turrets.isTurretAllowed(templateWith({})));
    }
}

TEST(Turrets, TheSlotsFollowTheBonusesTruncated)
{
    ShipParts parts;
    parts.bonuses = true;
    TurretShip ship(parts);
    cp::StatsBonuses& bonuses = ship.ship->get<cp::StatsBonuses>();
    // Each kind starts from 1 slot and the sum is cut, not rounded: 1 + 1.9 = 2.9 gives 2 and 1 +
    // 2.5 = 3.5 gives 3. The base multiplier adds to a factor of 1, so 1.0 doubles the armed slots
    // to 2.
    bonuses.addAbsoluteBias(cp::Turrets::arbitrarySlotsStat, 1.9f);
    bonuses.addAbsoluteBias(cp::Turrets::unarmedSlotsStat, 2.5f);
    bonuses.addBaseMultiplier(cp::Turrets::armedSlotsStat, 1.0f);
    EXPECT_EQ(ship.turrets().getArbitrarySlots(), 2);
    EXPECT_EQ(ship.turrets().getUnarmedSlots(), 3);
    EXPECT_EQ(ship.turrets().getArmedSlots(), 2);
}

TEST(Turrets, TheListIsSortedByEntityIndexAndTellsTheAddedReceivers)
{
    TurretShip ship;
    RecordingTurretReceivers receivers(ship);
    ship.turrets().addedReceivers.insert(&receivers);
    // The turret with the higher index enters first, so a list kept in order of arrival would fail
    // the test.
    Entity* later = makeWithIndex(ship.scene, handBuiltTurret(ship.ship->getIndex(), TurretParts()), chosenIndex + 2);
    Entity* earlier = makeWithIndex(ship.scene, handBuiltTurret(ship.ship->getIndex(), TurretParts()), chosenIndex + 1);
    enter(ship.scene, later);
    enter(ship.scene, earlier);
    // Registering a listed turret again must neither list it twice nor call the receivers a second
    // time.
    ship.turrets().registerTurret(&later->get<cp::Turret>());

    ASSERT_EQ(ship.turrets().getTurrets().size(), 2u);
    EXPECT_EQ(ship.turrets().getTurrets()[0], &earlier->get<cp::Turret>());
    // The calls follow the order of entry, not the order of the sorted list.
    EXPECT_EQ(receivers.log, (EventLog{"onTurretAdded " + indexText(later), "onTurretAdded " + indexText(earlier)}));
}

TEST(Turrets, TheSpareCrewMansTurretsInListOrder)
{
    struct Case
    {
        const char* name;
        bool shipCrew;
        std::vector<bool> manned;
    };
    // Turrets need 3 gunners, 1 gunner, nobody.
    const Case cases[] = {{"two gunners aboard", true, {false, true, true}},
                          {"no crew component", false, {false, false, true}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShipParts parts;
        parts.crew = c.shipCrew;
        TurretShip ship(parts);
        if (c.shipCrew)
            ship.ship->get<cp::Crew>().addMembers(2, 2);
        std::vector<cp::Turret*> turrets;
        for (uint32_t gunners : {3u, 1u, 0u})
        {
            TurretParts turretParts;
            if (gunners > 0)
                turretParts.crew = {{2, gunners}};
            turrets.push_back(&ship.addTurret(turretParts));
        }
        ship.turrets().update(0.1f);
        for (size_t i = 0; i < turrets.size(); ++i)
            EXPECT_EQ(turrets[i]->manned, c.manned[i]) << i;
    }
}

TEST(Turrets, TheControlUnitSwitchesTheGroups)
{
    struct Case
    {
        int group;
        int weaponGroups;
        bool active;
    };
    // Group -1 is active whatever the bits say. Groups 0 to 9 follow their own bit, so group 3
    // needs 1 << 3. Group 10 stays off even with 0xffff, where bit 10 is set.
    const Case cases[] = {{-1, 0, true},       {-1, 0x3ff, true}, {10, 0x3ff, false},
                          {10, 0xffff, false}, {3, 1 << 3, true}, {3, 0x3ff & ~(1 << 3), false},
                          {0, 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.group);
        SCOPED_TRACE(c.weaponGroups);
        TurretShip ship;
        TurretParts parts;
        parts.group = c.group;
        cp::Turret& turret = ship.addTurret(parts);
        // Starts from the opposite value, so the update has to write the flag for the test to
        // pass.
        turret.groupActive = !c.active;
        ship.controlUnit().weaponGroups = c.weaponGroups;
        ship.turrets().update(0.1f);
        EXPECT_EQ(turret.groupActive, c.active);
    }
}

TEST(Turrets, WithoutAControlUnitTheGroupFlagsKeepTheirValues)
{
    ShipParts parts;
    parts.controlUnit = false;
    TurretShip ship(parts);
    TurretParts turretParts;
    // With a control unit this group would be switched off, so a flag that is still true shows
    // that the update left it alone.
    turretParts.group = 10;
    cp::Turret& turret = ship.addTurret(turretParts);
    ship.turrets().update(0.1f);
    EXPECT_TRUE(turret.groupActive);
}

TEST(Turrets, RemovingTheBlockDestroysTheTurretButKeepsItListedUntilItLeaves)
{
    TurretShip ship;
    RecordingTurretReceivers receivers(ship);
    ship.turrets().turretDestroyedReceivers.insert(&receivers);
    // The part number ties a turret to a block of the plan; the default plan is a chain of three
    // blocks.
    cp::Turret& onFirst = ship.addTurret(turretWith({armedWeapon()}, 1));
    cp::Turret& onLast = ship.addTurret(turretWith({armedWeapon()}, 2));
    onFirst.destroyedReceivers.insert(&receivers);
    onLast.destroyedReceivers.insert(&receivers);
    const std::string last = indexText(onLast.getEntity());

    ship.ship->get<cp::Plan>().removeBlock(2);
    // The turret's own receivers hear first, then those of the ship, and by then the entity is
    // queued for deletion. The turret on block 1 is not reported.
    EXPECT_EQ(receivers.log, (EventLog{"onDestroyed " + last, "onTurretDestroyed " + last + " queued"}));
    // A destroyed turret stays in the list until garbage collection, so code that walks the list
    // in between still meets it.
    EXPECT_EQ(ship.turrets().getTurrets().size(), 2u);

    ship.scene.collectGarbage();
    EXPECT_EQ(ship.turrets().getTurrets(), std::vector<cp::Turret*>{&onFirst});
}

TEST(Turrets, TheHullReachingZeroDestroysEveryTurretInListOrder)
{
    TurretShip ship;
    RecordingTurretReceivers receivers(ship);
    // Nothing is registered on the turrets themselves, so the log holds the ship's calls alone.
    ship.turrets().turretDestroyedReceivers.insert(&receivers);
    const std::string first = indexText(ship.addTurret().getEntity());
    const std::string second = indexText(ship.addTurret().getEntity());
    ship.ship->get<cp::Durability>().destroy();
    EXPECT_EQ(receivers.log,
              (EventLog{"onTurretDestroyed " + first + " queued", "onTurretDestroyed " + second + " queued"}));
}

TEST(Turrets, TheIdentityAndDemandOfTheConsumer)
{
    TurretShip ship;
    ship.addTurret();
    ship.addTurret();
    for (cp::Turret* turret : ship.turrets().getTurrets())
    {
        turret->getWeapons().coolingType = 2;
        turret->getWeapons().heatPerShot = 0.5f;
        turret->getWeapons().setFiring(true);
    }
    // Two firing turrets need 0.5e6 each, and the ship's demand is their sum.
    EXPECT_EQ(ship.turrets().getRequiredEnergy(), 2 * 0.5e6);
    EXPECT_EQ(ship.turrets().getName(), "Turrets");
    EXPECT_EQ(ship.turrets().getIcon(), "data/textures/icons/turret.png");
    EXPECT_EQ(ship.turrets().getDefaultPriority(), 1);
}

TEST(Turrets, AddTurretBuildsAListedTurretOfTheCraftsFaction)
{
    TurretShip ship;
    // The new turret takes its faction from the ship's owner, which therefore has to exist before
    // addTurret() is called.
    static_cast<cp::Owner&>(*ship.ship->addComponent(cp::Owner())).setFactionIndex(5);
    RecordingTurretReceivers receivers(ship);
    ship.turrets().addedReceivers.insert(&receivers);
    TurretTemplate blueprint = templateWith({armedWeapon()});
    blueprint.size = 2.0f;
    const Matrix local = translate(Matrix(), {1, 2, 3});

    Entity* turret = ship.turrets().addTurret(blueprint, local, 2);

    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->getScene(), &ship.scene);
    EXPECT_EQ(turret->get<cp::EntityType>().getEntityType(), 4);
    EXPECT_EQ(turret->get<cp::Owner>().getFactionIndex(), 5);
    EXPECT_EQ(turret->get<cp::ParentEntity>().getParent(), ship.ship);
    EXPECT_EQ(turret->get<cp::LocalPositioner>().getLocalTransform(), local);
    EXPECT_EQ(turret->get<cp::Turret>().part, 2);
    EXPECT_EQ(turret->get<cp::Turret>().size, 2.0f);
    // The turret is listed and reported by the time addTurret() returns, with no update in
    // between.
    EXPECT_EQ(ship.turrets().getTurrets(), std::vector<cp::Turret*>{&turret->get<cp::Turret>()});
    EXPECT_EQ(receivers.log, EventLog{"onTurretAdded " + indexText(turret)});
}

TEST(Turrets, AddTurretNeedsASceneAndTheCraftsOwner)
{
    const TurretTemplate blueprint = templateWith({armedWeapon()});
    TurretShip ship;
    try
    {
        // The ship has a scene but no owner, which ends in an exception rather than a null result.
        ship.turrets().addTurret(blueprint, Matrix(), 0);
        FAIL() << "expected the missing owner";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Component Owner not found");
    }
    // The failed call must not leave a half-built turret in the list.
    EXPECT_TRUE(ship.turrets().getTurrets().empty());

    Entity alone(nullptr);
    // The owner is present this time, so the null result below comes from the missing scene.
    alone.addComponent(cp::Owner());
    auto& turrets = static_cast<cp::Turrets&>(*alone.addComponent(cp::Turrets()));
    EXPECT_EQ(turrets.addTurret(blueprint, Matrix(), 0), nullptr);
}
