/*
 * Compares a table of component ids with two things: the name that componentName gives, and the
 * layer whose class the factory makes. A fake client factory answers just Scripts and ControlUnit,
 * so a row can expect nothing, a client class or a logic class. The loop checks name, class and
 * missing owner row by row and counts the named rows. A second test covers the stream operator,
 * which writes the same names.
 */
#include "Components/ComponentFactory.h"
#include "Components/ComponentType.h"
#include "TestComponents.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace
{

// What the factory makes of an id while the client factory of the test below
// answers only 10 and 207.
enum class Made
{
    // The factory gives null, whether or not the id has a name.
    Nothing,
    // The fake client factory must make it, even where a logic class is registered for the same
    // id, as with 207.
    ByClient,
    ByLogicClass, // null until the id's class has landed, then a component of the id
};

// One expectation about an id; a row states its name and its maker independently of each other.
struct Case
{
    // A plain int and not the enum, since rows such as -1 and 15 are no component type.
    int id;
    // Empty for a number that is no id. It must not be null, because the test reads its first
    // character to count the named rows.
    const char* name;
    Made made;
};

// Every id with its name; then numbers that are no id.
const Case cases[] = {
    {1, "EntityType", Made::ByLogicClass},
    {2, "Position", Made::ByLogicClass},
    {3, "Plan", Made::ByLogicClass},
    {4, "Asleep", Made::ByLogicClass},
    {5, "BoundingSphere", Made::ByLogicClass},
    {6, "BoundingBox", Made::ByLogicClass},
    {7, "Velocity", Made::ByLogicClass},
    {8, "Physics", Made::ByLogicClass},
    {9, "Owner", Made::ByLogicClass},
    {10, "Scripts", Made::ByClient}, // no logic class: only the client makes scripts components
    {11, "ScriptCallback", Made::ByLogicClass},
    {12, "Children", Made::ByLogicClass},
    {13, "Intersection", Made::ByLogicClass},
    {14, "BspTree", Made::ByLogicClass},
    {200, "CargoBay", Made::ByLogicClass},
    {201, "Name", Made::ByLogicClass},
    {202, "Crew", Made::ByLogicClass},
    {203, "Durability", Made::ByLogicClass},
    {204, "PlanMaxDurability", Made::ByLogicClass},
    {205, "Title", Made::ByLogicClass},
    {206, "Turrets", Made::ByLogicClass},
    {207, "ControlUnit", Made::ByClient}, // the client's control unit takes over the logic one
    {208, "ShipSystem", Made::ByLogicClass},
    {209, "DockingPositions", Made::ByLogicClass},
    {210, "Hangar", Made::ByLogicClass},
    {211, "StatsBonuses", Made::ByLogicClass},
    {300, "EnergySystem", Made::ByLogicClass},
    {301, "Shield", Made::ByLogicClass},
    {302, "LifeSupport", Made::ByLogicClass},
    {303, "Engine", Made::ByLogicClass},
    {304, "Thrusters", Made::ByLogicClass},
    {305, "HyperspaceEngine", Made::ByLogicClass},
    {306, "Radar", Made::ByLogicClass},
    {307, "Scanners", Made::ByLogicClass},
    {308, "StructuralIntegrity", Made::ByLogicClass},
    {500, "Turret", Made::ByLogicClass},
    {501, "LocalPositioner", Made::ByLogicClass},
    {502, "Weapons", Made::ByLogicClass},
    {503, "ParentEntity", Made::ByLogicClass},
    {504, "RecoilApplyer", Made::ByLogicClass},
    {10000, "PlanMesh", Made::Nothing}, // client ids: this client factory does not answer them
    {10001, "TurretMesh", Made::Nothing},
    {10002, "ShieldMesh", Made::Nothing},
    {10003, "WeaponMesh", Made::Nothing},
    {10004, "HangarDoorMesh", Made::Nothing},
    {10200, "LootCollectionSound", Made::Nothing}, // a name without a class anywhere
    {10201, "WeaponSound", Made::Nothing},
    {10202, "EngineSound", Made::Nothing},
    {10203, "ShieldAmbientSound", Made::Nothing},
    {10204, "PlacementSounds", Made::Nothing},
    {10300, "BlockExplosions", Made::Nothing},
    {10301, "TurretExplosions", Made::Nothing},
    {10302, "PlanSparks", Made::Nothing},
    {10303, "LootParticles", Made::Nothing},
    {10304, "WeaponFireGlow", Made::Nothing},
    {10500, "Rotation", Made::Nothing},
    {10501, "FlickerLights", Made::Nothing},
    {10502, "ShadowMap", Made::Nothing},
    {10503, "EffectNotifier", Made::Nothing},
    {10504, "InstancingNotifier", Made::Nothing},
    {10700, "ScannerData", Made::Nothing},
    {11000, "UINotifier", Made::Nothing},
    {11001, "ScriptUI", Made::Nothing},
    {11002, "Tooltip", Made::Nothing},
    {20000, "CraftDecay", Made::Nothing},
    {20001, "WreckageCreator", Made::Nothing},
    {20002, "DroneDeleter", Made::Nothing},
    {20003, "EntityTransferrer", Made::Nothing},
    {20004, "UnpaidCrewRemover", Made::Nothing},
    {20005, "LootCollector", Made::Nothing},
    {20006, "DestroyedItemReturner", Made::Nothing},
    {20100, "ShipInfoUpdater", Made::Nothing},
    {20101, "FactionNotifier", Made::Nothing},
    {20102, "PlayerNotifier", Made::Nothing},
    {20500, "MoneyDropper", Made::Nothing},
    {20501, "ResourceDropper", Made::Nothing},
    {20502, "ColorDropper", Made::Nothing},
    {20503, "TurretDropper", Made::Nothing},
    {20504, "CargoDropper", Made::Nothing},
    {20505, "SystemUpgradeDropper", Made::Nothing},
    {21000, "DamageContributors", Made::Nothing},
    {30000, "DummyComponent0", Made::Nothing},
    {30001, "DummyComponent1", Made::Nothing},
    {30002, "DummyComponent2", Made::Nothing},
    {30003, "DummyComponent3", Made::Nothing},
    {30004, "DummyComponent4", Made::Nothing},
    {30005, "DummyComponent5", Made::Nothing},
    {0, "", Made::Nothing},
    {15, "", Made::Nothing},
    {-1, "", Made::Nothing},
    {199, "", Made::Nothing},
    {99999, "", Made::Nothing},
};

// The client's classes behind 10 and 207, as the fake client factory makes them.
using ClientScripts = TestComponent<cp::ComponentType::Scripts>;
using ClientControlUnit = TestComponent<cp::ComponentType::ControlUnit>;

// Answers the two ids of the ByClient rows. A third id added here needs its row changed to
// ByClient, and its class added to the cast in the test.
cp::BaseComponent* makeClientComponent(int type)
{
    if (type == int(cp::ComponentType::Scripts))
        return new ClientScripts;
    if (type == int(cp::ComponentType::ControlUnit))
        return new ClientControlUnit;
    // Declining passes the id on to the logic makers; for 10000 those have nothing either, so the
    // factory gives null.
    return nullptr;
}

} // namespace

TEST(ComponentType, EveryIdHasItsNameAndTheFactoryMakesWhatItsLayerOwns)
{
    // Installed before the loop, since 10 would otherwise give null and 207 the logic class.
    InstalledClientHooks client(makeClientComponent);
    int named = 0;
    for (const Case& id : cases)
    {
        SCOPED_TRACE(id.id);
        EXPECT_EQ(cp::componentName(id.id), id.name);
        // Adds 1 for a row with a name and 0 for an empty one, so the five rows at the end of the
        // table do not count.
        named += *id.name != '\0' ? 1 : 0;

        // The caller owns what the factory makes; the pointer frees it at the end of each round.
        const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(id.id));
        switch (id.made)
        {
        case Made::Nothing:
            EXPECT_EQ(made, nullptr);
            break;
        case Made::ByClient:
            ASSERT_NE(made, nullptr);
            // Picks the expected class by id: 10 must be the scripts class, and any other ByClient
            // row is taken for the control unit. The class is checked and not just getType, since
            // the logic control unit reports 207 as well.
            EXPECT_TRUE(id.id == 10 ? dynamic_cast<ClientScripts*>(made.get()) != nullptr
                                    : dynamic_cast<ClientControlUnit*>(made.get()) != nullptr);
            break;
        case Made::ByLogicClass:
            // Null passes here, so this row does not prove that the class is registered. The table
            // in ComponentFactoryTests.cpp is the strict check.
            if (made)
            {
                EXPECT_EQ(made->getType(), id.id);
            }
            break;
        }
        if (made)
        {
            // Whoever made it, a component comes out of the factory without an entity.
            EXPECT_EQ(made->getEntity(), nullptr);
        }
    }
    // Guards the table against a lost or doubled row. It counts rows and not enumerators, so an id
    // added to the enum alone goes unnoticed: it needs a row here and a higher count.
    EXPECT_EQ(named, 87);
}

TEST(ComponentType, StreamsAsItsName)
{
    std::ostringstream text;
    // 15 is no component type, so the operator writes nothing for it and the text ends in "; ."
    // without an error.
    text << "Component " << cp::ComponentType::Plan << " not found; " << cp::ComponentType(15) << ".";
    EXPECT_EQ(text.str(), "Component Plan not found; .");
}
