/*
 * Checks which class createComponent makes for an id and who wins when several makers claim it.
 * Three classes share one test id: one registered by a static registrar, one added later by a test
 * and one made by a client factory, so the dynamic type of the result tells which maker answered.
 * The client factory is asked first, then the logic maker that was registered first. A table then
 * ties the logic ids to their classes with no client factory installed by that test.
 */
#include "Components/Asleep.h"
#include "Components/BoundingBox.h"
#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/CargoBay.h"
#include "Components/Children.h"
#include "Components/ComponentFactory.h"
#include "Components/ComponentRegistrar.h"
#include "Components/ControlUnit.h"
#include "Components/Crew.h"
#include "Components/DockingPositions.h"
#include "Components/Durability.h"
#include "Components/EnergySystem.h"
#include "Components/Engine.h"
#include "Components/EntityType.h"
#include "Components/Hangar.h"
#include "Components/HyperspaceEngine.h"
#include "Components/Intersection.h"
#include "Components/LifeSupport.h"
#include "Components/LocalPositioner.h"
#include "Components/Name.h"
#include "Components/Owner.h"
#include "Components/ParentEntity.h"
#include "Components/Physics.h"
#include "Components/Plan.h"
#include "Components/PlanMaxDurability.h"
#include "Components/Position.h"
#include "Components/Radar.h"
#include "Components/RecoilApplyer.h"
#include "Components/Scanners.h"
#include "Components/ScriptCallback.h"
#include "Components/Shield.h"
#include "Components/ShipSystem.h"
#include "Components/StatsBonuses.h"
#include "Components/StructuralIntegrity.h"
#include "Components/Thrusters.h"
#include "Components/Title.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Velocity.h"
#include "Components/Weapons.h"
#include "TestComponents.h"

#include <gtest/gtest.h>
#include <memory>
#include <typeindex>

namespace
{

// An id outside the space of real components, so that no landed class
// competes for it in this program.
constexpr cp::ComponentType testId = cp::ComponentType(40000);

using RegisteredComponent = TestComponent<testId>;

// Reports the same id as RegisteredComponent, so getType cannot tell the two apart and the test
// has to compare typeid.
class LaterComponent final : public TestComponent<testId>
{
public:
    cp::BaseComponent* clone() const override { return new LaterComponent(*this); }
};

// Shares the id as well, but is made by the client factory and not by a registered maker.
class ClientTakeOver final : public TestComponent<testId>
{
public:
    cp::BaseComponent* clone() const override { return new ClientTakeOver(*this); }
};

// Has to stand at namespace scope: its constructor registers the class before the tests run, and
// so ahead of the LaterComponent maker that the first test adds.
const cp::ComponentRegistrar<RegisteredComponent> registeredInFactory(testId);

cp::BaseComponent* makeTakeOver(int type)
{
    // Null means that the client does not answer this id, and the factory goes on to the logic
    // makers.
    return type == int(testId) ? new ClientTakeOver : nullptr;
}

} // namespace

TEST(ComponentFactory, MakesTheRegisteredClassAndKeepsTheFirstRegistration)
{
    // The test does not take this maker back. The other tests stay unaffected because the earlier
    // registration keeps the id.
    cp::addLogicComponentMaker(testId, []() -> cp::BaseComponent* { return new LaterComponent; });
    const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(int(testId)));
    ASSERT_NE(made, nullptr);
    // typeid of the dereferenced pointer gives the exact dynamic class, where a dynamic_cast would
    // also accept a derived one.
    EXPECT_EQ(typeid(*made), typeid(RegisteredComponent));
    EXPECT_EQ(made->getType(), 40000);
    EXPECT_EQ(made->getEntity(), nullptr);
}

TEST(ComponentFactory, AsksTheClientFactoryFirst)
{
    // The hooks must be in place before createComponent is called, or the registered class would
    // be made.
    InstalledClientHooks client(makeTakeOver);
    const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(int(testId)));
    EXPECT_EQ(typeid(*made), typeid(ClientTakeOver));
}

TEST(ComponentFactory, MakesTheLogicClassOfEveryLogicId)
{
    struct Case
    {
        int type;
        // std::type_info cannot be copied into a table row, so its copyable wrapper is stored.
        std::type_index made;
    };
    const Case cases[] = {
        {1, typeid(cp::EntityType)},
        {2, typeid(cp::Position)},
        {3, typeid(cp::Plan)},
        {4, typeid(cp::Asleep)},
        {5, typeid(cp::BoundingSphere)},
        {6, typeid(cp::BoundingBox)},
        {7, typeid(cp::Velocity)},
        {8, typeid(cp::Physics)},
        {9, typeid(cp::Owner)},
        {11, typeid(cp::ScriptCallback)},
        {12, typeid(cp::Children)},
        {13, typeid(cp::Intersection)},
        {14, typeid(cp::BspTree)},
        {200, typeid(cp::CargoBay)},
        {201, typeid(cp::Name)},
        {202, typeid(cp::Crew)},
        {203, typeid(cp::Durability)},
        {204, typeid(cp::PlanMaxDurability)},
        {205, typeid(cp::Title)},
        {206, typeid(cp::Turrets)},
        {207, typeid(cp::ControlUnit)},
        {208, typeid(cp::ShipSystem)},
        {209, typeid(cp::DockingPositions)},
        {210, typeid(cp::Hangar)},
        {211, typeid(cp::StatsBonuses)},
        {300, typeid(cp::EnergySystem)},
        {301, typeid(cp::Shield)},
        {302, typeid(cp::LifeSupport)},
        {303, typeid(cp::Engine)},
        {304, typeid(cp::Thrusters)},
        {305, typeid(cp::HyperspaceEngine)},
        {306, typeid(cp::Radar)},
        {307, typeid(cp::Scanners)},
        {308, typeid(cp::StructuralIntegrity)},
        {500, typeid(cp::Turret)},
        {501, typeid(cp::LocalPositioner)},
        {502, typeid(cp::Weapons)},
        {503, typeid(cp::ParentEntity)},
        {504, typeid(cp::RecoilApplyer)},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.type);
        const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(entry.type));
        // An id without a maker gives null, which ends the whole test here before the dereference
        // below; later rows are then not looked at.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(std::type_index(typeid(*made)), entry.made);
        // The class and the id it reports are checked separately: a class registered under the
        // wrong id would pass the line above in a row with the same mistake, but fail here.
        EXPECT_EQ(made->getType(), entry.type);
    }
    // Scripts (10) and the client's ids come only from the client.
    for (int clientOnly : {10, 10300})
        EXPECT_EQ(std::unique_ptr<cp::BaseComponent>(cp::createComponent(clientOnly)), nullptr) << clientOnly;
}
