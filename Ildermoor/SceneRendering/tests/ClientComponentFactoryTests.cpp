/*
 * Checks which component class the factory makes for an id and which client components the
 * decoration adds to an entity descriptor. The expected ids and classes stand in tables, and
 * helpers build a decorated descriptor, list its client ids and read the class stored under an id.
 * Sound components exist only while a StandInSoundMakers object lives, so tests that expect sound
 * ids create one before they make any component or descriptor. The remaining tests cover
 * replacement of held components, receiver registration and the state left behind by a failed
 * decoration.
 */
#include "ClientComponentTesting.h"

#include "Components/BlockExplosions.h"
#include "Components/CargoBay.h"
#include "Components/ComponentFactory.h"
#include "Components/Crew.h"
#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Components/TurretDescriptor.h"
#include "Ildermoor/SceneRendering/ClientComponentFactory.h"
#include "Ildermoor/SceneRendering/ClientControlUnit.h"
#include "Ildermoor/SceneRendering/ClientScripts.h"
#include "Ildermoor/SceneRendering/Effects/EffectNotifier.h"
#include "Ildermoor/SceneRendering/EntityDecoration.h"
#include "Ildermoor/SceneRendering/Craft/HangarDoorMesh.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Rotation.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Ildermoor/SceneRendering/Craft/ShieldMesh.h"
#include "Ildermoor/SceneRendering/Tooltip.h"
#include "Ildermoor/SceneRendering/Craft/TurretMesh.h"
#include "Ildermoor/SceneRendering/UINotifier.h"
#include "Ildermoor/SceneRendering/Craft/WeaponFireGlow.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMesh.h"
#include "Utilities/tests/CoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using testing::ElementsAreArray;

namespace
{

// The ids of the client components that a descriptor holds (10 and 10000 on).
std::vector<int> clientIdsOf(const EntityDescriptor& descriptor)
{
    // Ids are returned in the order in which the descriptor iterates. The expected lists are
    // ascending and compared element by element, so that order matters.
    std::vector<int> ids;
    for (const auto& [type, component] : descriptor.getComponents())
        if (type == int(cp::ComponentType::Scripts) || type >= 10000)
            ids.push_back(type);
    return ids;
}

const std::type_info& classUnder(const EntityDescriptor& descriptor, int type)
{
    // Dereferencing inside typeid yields the dynamic class, so a client subclass can be told from
    // its logic base. at() throws for an id that is not held instead of adding an entry.
    return typeid(*descriptor.getComponents().at(type));
}

// A descriptor of the entity type with the components, decorated.
EntityDescriptor decorated(int entityType, std::initializer_list<const cp::BaseComponent*> components)
{
    // The entity type goes in first because the decoration throws without it. Components come as
    // pointers, since a list of base class values would slice them.
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::EntityType(entityType, nullptr));
    for (const cp::BaseComponent* component : components)
        descriptor.addComponent(*component);
    cp::decorateEntityDescriptor(descriptor);
    return descriptor;
}

// A component of another class under the plan's id.
class ForeignPlan final : public cp::BaseComponent
{
public:
    static constexpr cp::ComponentType componentType = cp::ComponentType::Plan;

    ForeignPlan() : BaseComponent(nullptr, componentType) {}
    // Returns a ForeignPlan again, so a copy made through clone() still isn't a cp::Plan although
    // it carries the plan's id.
    cp::BaseComponent* clone() const override { return new ForeignPlan(); }
};

} // namespace

TEST(ClientComponentFactory, MakesTheClientClassOfEachIdAndNothingForTheOthers)
{
    const StandInSoundMakers sounds;
    struct Case
    {
        int type;
        // A reference, because std::type_info can't be copied; the objects that typeid names live
        // until the program ends.
        const std::type_info& made;
    };
    const Case cases[] = {
        {10, typeid(cp::ClientScripts)},
        {207, typeid(cp::ClientControlUnit)},
        {10000, typeid(cp::PlanMesh)},
        {10001, typeid(cp::TurretMesh)},
        {10002, typeid(cp::ShieldMesh)},
        {10003, typeid(cp::WeaponMesh)},
        {10004, typeid(cp::HangarDoorMesh)},
        {10201, typeid(StandInSound<cp::ComponentType::WeaponSound>)},
        {10202, typeid(StandInSound<cp::ComponentType::EngineSound>)},
        {10203, typeid(StandInSound<cp::ComponentType::ShieldAmbientSound>)},
        {10204, typeid(StandInSound<cp::ComponentType::PlacementSounds>)},
        {10300, typeid(cp::BlockExplosions)},
        {10304, typeid(cp::WeaponFireGlow)},
        {10500, typeid(cp::Rotation)},
        {10502, typeid(cp::ShadowMap)},
        {10503, typeid(cp::EffectNotifier)},
        {11000, typeid(cp::UINotifier)},
        {11002, typeid(cp::Tooltip)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Installed before main, so the common factory asks the client first.
        const std::unique_ptr<cp::BaseComponent> made(cp::createComponent(c.type));
        // Must stop the test on null, since the next lines dereference the pointer.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(typeid(*made), c.made);
        EXPECT_EQ(made->getType(), c.type);
        EXPECT_EQ(made->getEntity(), nullptr);
    }
    // Id 3 belongs to a logic class and the others are gaps between or beyond the client ids. The
    // client factory is called directly here, because the common one would still make a component
    // for 3.
    for (const int type : {3, 10200, 10301, 10302, 10303, 10501, 10504, 10700, 11001, 20000})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(std::unique_ptr<cp::BaseComponent>(cp::makeClientComponent(type)), nullptr);
    }
    // With null from the client factory, the common factory falls back to its own class: id 3
    // becomes a plain cp::Plan.
    const std::unique_ptr<cp::BaseComponent> plan(cp::createComponent(3));
    EXPECT_EQ(typeid(*plan), typeid(cp::Plan));
}

TEST(ClientComponentFactory, MakesNoSoundComponentWithoutItsMaker)
{
    EXPECT_EQ(std::unique_ptr<cp::BaseComponent>(cp::createComponent(10202)), nullptr);
    const ShipDescriptor ship;
    // A missing maker leaves out just the sound ids; the plan mesh (10000) is still added.
    EXPECT_EQ(ship.getComponents().count(10202), 0u);
    EXPECT_EQ(ship.getComponents().count(10204), 0u);
    EXPECT_EQ(ship.getComponents().count(10000), 1u);
}

TEST(EntityDecoration, GivesShipsAndTurretsTheirClientComponents)
{
    const StandInSoundMakers sounds;
    const ShipDescriptor ship;
    EXPECT_THAT(clientIdsOf(ship),
                ElementsAreArray({10, 10000, 10002, 10004, 10202, 10203, 10204, 10300, 10502, 10503, 11000, 11002}));
    EXPECT_EQ(classUnder(ship, 10), typeid(cp::ClientScripts));
    // The logic control unit stays: decoration adds nothing under a logic id.
    EXPECT_EQ(classUnder(ship, 207), typeid(cp::ControlUnit));

    // A turret gets 10001 and 10003 where the ship has 10000, 10002 and 10004, and 10201 as its
    // sound id.
    const TurretDescriptor turret;
    EXPECT_THAT(clientIdsOf(turret), ElementsAreArray({10001, 10003, 10201, 10304, 11000, 11002}));
}

TEST(EntityDecoration, GivesAShadowMapToShipsStationsAndWreckageOnly)
{
    struct Case
    {
        int entityType;
        bool shadow;
    };
    const Case cases[] = {{1, true}, {2, false}, {3, true}, {4, false}, {6, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entityType);
        // No further components are passed, so the shadow map and the tooltip (11002) follow from
        // the entity type alone.
        const EntityDescriptor descriptor = decorated(c.entityType, {});
        EXPECT_EQ(descriptor.getComponents().count(10502), c.shadow ? 1u : 0u);
        EXPECT_EQ(descriptor.getComponents().count(11002), 1u);
    }
}

TEST(EntityDecoration, GivesCrewCargoAndEnergyOneNotifierThatHearsCrewAndCargo)
{
    const cp::Crew crew;
    const cp::CargoBay cargoBay;
    const cp::EnergySystem energy;
    const cp::Plan plan;
    // Three of these components call for a notifier, yet the descriptor holds one component per
    // id, so they share the one under 11000.
    EntityDescriptor descriptor = decorated(2, {&crew, &cargoBay, &energy, &plan});
    EXPECT_EQ(classUnder(descriptor, 11000), typeid(cp::UINotifier));

    Entity entity(nullptr);
    entity.createComponents(descriptor);
    // The receiver sets hold pointers, so the notifier is looked up by its address in the created
    // entity, not in the descriptor.
    auto* notifier = &entity.get<cp::UINotifier>();
    EXPECT_EQ(entity.get<cp::Crew>().receivers.count(notifier), 1u);
    EXPECT_EQ(entity.get<cp::CargoBay>().receivers.count(notifier), 1u);
}

TEST(EntityDecoration, ReplacesAHeldClientComponentAndCountsOnlyTheLogicClassItself)
{
    cp::Tooltip held;
    // Marks the held tooltip: if it survived the decoration, its line would still be there.
    held.lines[0] = {"left", "right"};
    const ForeignPlan foreign;
    const EntityDescriptor descriptor = decorated(2, {&held, &foreign});

    EXPECT_TRUE(descriptor.get<cp::Tooltip>().lines.empty());
    // The plan's id is present, but under a class that isn't cp::Plan, so no plan mesh is added.
    EXPECT_EQ(descriptor.getComponents().count(10000), 0u);
}

TEST(EntityDecoration, WithoutEntityTypeThrowsAndKeepsWhatItAdded)
{
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::Plan());
    descriptor.addComponent(cp::Crew());
    // Has to exist before the decoration runs, or the message would go to the real console.
    CoutCapture console;

    EXPECT_THAT([&] { cp::decorateEntityDescriptor(descriptor); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Component EntityType not found")));
    // Besides, once per process, the line on the placement sounds without maker.
    EXPECT_THAT(console.str(), testing::HasSubstr("Component EntityType not found\n"));
    // Nothing is rolled back: the ids added before the throw stay. The shadow map (10502) and the
    // tooltip (11002), which bare entity types receive in the test above, are missing.
    EXPECT_THAT(clientIdsOf(descriptor), ElementsAreArray({10000, 10004, 10300, 11000}));
}
