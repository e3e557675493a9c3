/*
 * Checks which components the ship, station and turret descriptors hold, and how building them
 * calls the client hooks. The crafts table gives a maker, an entity type and the expected
 * component ids for each craft, and the tests build new descriptors from it. Some tests first
 * install client hooks, because the hooks are called while a descriptor is being built.
 */
#include "TestComponents.h"

#include "Components/ComponentDependencies.h"
#include "Components/ControlUnit.h"
#include "Components/EntityType.h"
#include "Components/ShipDescriptor.h"
#include "Components/StationDescriptor.h"
#include "Components/TurretDescriptor.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using testing::ElementsAreArray;

namespace
{

struct CraftCase
{
    const char* craft;
    // A maker rather than a finished descriptor, so that each test builds its own after the hooks
    // it needs are in place.
    std::function<std::unique_ptr<EntityDescriptor>()> make;
    int entityType;
    std::vector<int> types;
};

template <typename Descriptor> std::unique_ptr<EntityDescriptor> made()
{
    return std::make_unique<Descriptor>();
}

const std::vector<CraftCase>& crafts()
{
    // The ids are in ascending order, and the comparison depends on that order. Id 10, the
    // scripts, is in none of the lists: it appears only once a client hook makes it.
    static const std::vector<CraftCase> cases = {
        {"ship", made<ShipDescriptor>, 1, {1,   2,   3,   4,   5,   6,   7,   8,   9,   11,  12,
                                           13,  14,  200, 201, 202, 203, 204, 205, 206, 207, 208,
                                           210, 211, 300, 301, 302, 303, 304, 305, 306, 307, 308}},
        // No ship system, engine, thrusters or hyperspace engine; docking positions instead.
        {"station", made<StationDescriptor>, 3, {1,   2,   3,   4,   5,   6,   7,   8,   9,   11,
                                                 12,  13,  14,  200, 201, 202, 203, 204, 205, 206,
                                                 207, 209, 210, 211, 300, 301, 302, 306, 307, 308}},
        {"turret", made<TurretDescriptor>, 4, {1, 2, 9, 11, 202, 500, 501, 502, 503, 504}},
    };
    return cases;
}

using ClientScripts = TestComponent<cp::ComponentType::Scripts>;

// A client factory that makes only the scripts component.
cp::BaseComponent* makeClientScripts(int type)
{
    return type == int(cp::ComponentType::Scripts) ? new ClientScripts : nullptr;
}

// What the recording client hooks were asked, in order.
std::vector<std::string> hookCalls;

cp::BaseComponent* recordFactory(int type)
{
    hookCalls.push_back("make " + std::to_string(type));
    return makeClientScripts(type);
}

cp::ClientHooks recordingHooks()
{
    cp::ClientHooks hooks;
    hooks.createComponent = recordFactory;
    // This hook only notes the call and adds nothing.
    hooks.addScripts = [](EntityDescriptor&) { hookCalls.push_back("plain scripts"); };
    hooks.addClientComponents = [](EntityDescriptor&) { hookCalls.push_back("client components"); };
    return hooks;
}

} // namespace

TEST(CraftDescriptors, HoldTheLogicSetOfTheirCraft)
{
    for (const CraftCase& craft : crafts())
    {
        SCOPED_TRACE(craft.craft);
        const auto descriptor = craft.make();
        EXPECT_THAT(typesOf(*descriptor), ElementsAreArray(craft.types));
        EXPECT_EQ(descriptor->get<cp::EntityType>().getEntityType(), craft.entityType);
        EXPECT_EQ(descriptor->index, 0);
        // A descriptor's components do not belong to an entity yet.
        for (const auto& [type, component] : descriptor->getComponents())
            EXPECT_EQ(component->getEntity(), nullptr) << type;
    }
    // The logic control unit, whatever the client would make for its id.
    EXPECT_EQ(typeid(ShipDescriptor().get<cp::ControlUnit>()), typeid(cp::ControlUnit));
}

TEST(CraftDescriptors, WithTheClientsScriptsEachSetHoldsWhatItsMembersNeed)
{
    InstalledClientHooks client(makeClientScripts);
    for (const CraftCase& craft : crafts())
    {
        SCOPED_TRACE(craft.craft);
        const auto descriptor = craft.make();
        const auto& held = descriptor->getComponents();
        // The dependencies of each held component have to be in the same set. The client factory
        // supplies the scripts, which the plain sets lack.
        for (const auto& [type, component] : held)
            for (int required : ComponentDependencies(type))
                EXPECT_EQ(held.count(required), 1u) << type << " needs " << required;
        // The turret, entity type 4, gets none even with the factory installed, since its scripts
        // step does not ask the factory for id 10.
        EXPECT_EQ(held.count(int(cp::ComponentType::Scripts)), craft.entityType == 4 ? 0u : 1u);
    }
}

TEST(CraftDescriptors, AskForScriptsBeforeTheClientComponents)
{
    InstalledClientHooks client(recordingHooks());
    // In the order of crafts(): ship, station, turret. The factory is asked for id 10 alone, so
    // the other components do not come from the client's factory.
    const std::vector<std::string> expected[] = {
        {"make 10", "client components"},
        {"make 10", "client components"},
        // A turret keeps the plain descriptor's scripts step.
        {"plain scripts", "client components"},
    };
    for (size_t i = 0; i < crafts().size(); ++i)
    {
        SCOPED_TRACE(crafts()[i].craft);
        hookCalls.clear();
        const auto descriptor = crafts()[i].make();
        EXPECT_EQ(hookCalls, expected[i]);
    }
}
