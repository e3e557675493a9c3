/*
 * Checks the entity descriptors that scripts build: recipes holding components, made by a Lua
 * constructor or by the three craft functions. A recording factory is installed as the client's
 * component hook, so a test can see which ids were requested and in what order, next to what the
 * descriptor ends up holding. The request list is shared by the whole file, so tests clear it just
 * before the step they measure. Other tests cover copying, error texts, allocation counts and
 * scripts that have no scene.
 */
#include "CommonTestScripts.h"
#include "EntityScripting.h"

#include "Components/ClientHooks.h"
#include "Components/ComponentType.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/Name.h"
#include "ScriptApi/ScriptEntityDescriptor.h"
#include "Utilities/MemoryStatistics.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The ids that the component factory was asked for, in order.
std::vector<int> descriptorFactoryRequests;

// The client factory of the entity tests (only the scripts component, so
// that craft descriptors get one without a window), recording every request.
cp::BaseComponent* makeDescriptorClientComponent(int type)
{
    // Recorded before the component is made, so a request shows up here whatever the factory
    // returns for it.
    descriptorFactoryRequests.push_back(type);
    return makeCommonTestScripts(type);
}

// Keeps the recording factory installed for the length of one test. The hooks are global state, so
// they must be put back even when a check fails, which is why the destructor does it.
class ScriptEntityDescriptorTest : public testing::Test
{
protected:
    ScriptEntityDescriptorTest()
    {
        cp::ClientHooks hooks;
        hooks.createComponent = makeDescriptorClientComponent;
        cp::installClientHooks(hooks);
        // Starts the test with an empty list, since the vector outlives the fixture and still
        // holds the requests of the test before.
        descriptorFactoryRequests.clear();
    }
    ~ScriptEntityDescriptorTest() override { cp::installClientHooks({}); }

    // The descriptor that the script keeps in the global of the name.
    ScriptEntityDescriptor& keptDescriptor(SceneScript& script, const std::string& global = "d")
    {
        // Defines a global Lua function again on each call, so the same helper can fetch "d", "e"
        // or any other global expression.
        script.run("function kept() return " + global + " end");
        const std::vector<ScriptValue> results = script.call("kept", {});
        EXPECT_EQ(results.size(), 1u);
        // This is the object that the script itself holds, not a copy: a component added through
        // it is seen by the script's next call. The reference is good for as long as the script
        // keeps the global alive.
        auto* descriptor = dynamic_cast<ScriptEntityDescriptor*>(std::get<UserObject*>(results.at(0)));
        EXPECT_NE(descriptor, nullptr);
        return *descriptor;
    }

    // As a member it is built before the constructor body runs, so the scene's own entities are
    // made before the recording factory is in place.
    CraftScene world;
};

} // namespace

// The digits of "110" are the three hasComponent answers joined: position yes, entity type yes,
// plan no. The 7 given to EntityDescriptor:new has no effect on the type, which stays 0.
TEST_F(ScriptEntityDescriptorTest, ANewDescriptorHasAPositionAndAType)
{
    SceneScript script(&world.scene);
    EXPECT_EQ(script.resultOf("local d = EntityDescriptor() return d:hasComponent(ComponentType.Position) .. "
                              "d:hasComponent(ComponentType.EntityType) .. d:hasComponent(ComponentType.Plan)"),
              "string 110");
    EXPECT_EQ(descriptorFactoryRequests, (std::vector<int>{2, 1}));
    EXPECT_EQ(script.resultOf("return EntityDescriptor:new(7).type"), "number 0");
    script.run("d = EntityDescriptor()");
    const Entity& entity = *keptDescriptor(script).getEntity();
    // The descriptor's entity is a loose one: it belongs to no scene and has index 0 until
    // something is created from it.
    EXPECT_EQ(entity.getScene(), nullptr);
    EXPECT_EQ(entity.getIndex(), 0);
    EXPECT_EQ(entity.getComponents().size(), 2u);
}

TEST_F(ScriptEntityDescriptorTest, AddsComponentsWithWhatTheyRequire)
{
    SceneScript script(&world.scene);
    script.run("d = EntityDescriptor()");
    // Drops the two requests made by the constructor, so the next list shows the work of
    // addComponent alone.
    descriptorFactoryRequests.clear();
    script.run("d:addComponent(ComponentType.Engine)");
    // One call asks for five components, among them 3 for the plan and 7 for the velocity. Ids 1
    // and 2 are not asked for again, as the descriptor has had them since it was constructed.
    EXPECT_EQ(descriptorFactoryRequests, (std::vector<int>{303, 3, 7, 207, 5}));

    // What is there adds nothing, not even what it requires.
    script.run("e = EntityDescriptor()");
    // Adding the engine from C++ skips the step that brings in what it requires, which leaves a
    // descriptor with an engine and no plan. The script's addComponent then finds the engine and
    // stops there, so the plan is still absent afterwards.
    keptDescriptor(script, "e").getEntity()->addComponent(cp::Engine());
    descriptorFactoryRequests.clear();
    script.run("e:addComponent(ComponentType.Engine) e:addComponents(ComponentType.Position, ComponentType.Engine)");
    EXPECT_TRUE(descriptorFactoryRequests.empty());
    EXPECT_EQ(script.resultOf("return e:hasComponent(ComponentType.Plan)"), "number 0");

    script.run("f = EntityDescriptor()");
    descriptorFactoryRequests.clear();
    // The same id twice in one call: the second finds the component that the first has just added,
    // so there is a single request.
    script.run("f:addComponents(ComponentType.Plan, ComponentType.Plan)");
    EXPECT_EQ(descriptorFactoryRequests, std::vector<int>{3});

    // The client's scripts component is required by the ship system.
    script.run("f:addComponent(ComponentType.ShipSystem)");
    EXPECT_EQ(script.resultOf("return f:hasComponent(ComponentType.Scripts)"), "number 1");
    // Entity methods act on the descriptor's own components.
    EXPECT_EQ(script.resultOf("return f:getPlan().numBlocks"), "number 0");
}

// The message names the id as given, whether it is out of range, negative or a known type for
// which the factory has nothing. A missing argument is reported at position 2 because the
// descriptor itself takes position 1.
TEST_F(ScriptEntityDescriptorTest, ATypeWithoutAComponentIsAScriptError)
{
    expectEntityCases(world.scene,
                      {
                          {"EntityDescriptor():addComponent(20000)", "", "no component of type 20000 can be created"},
                          {"EntityDescriptor():addComponent(ComponentType.ScriptUI)", "",
                           "no component of type 11001 can be created"},
                          {"EntityDescriptor():addComponents(-4)", "", "no component of type -4 can be created"},
                          {"EntityDescriptor():addComponent()", "",
                           "not enough arguments, expected a value of type 'int' at stack position 2"},
                          {"return EntityDescriptor().colour", "", "property not found or not readable: Entity.colour"},
                      });

    // Earlier ids of the call stay; nothing is stored for the failing one,
    // and the later ones are not reached.
    SceneScript script(&world.scene);
    script.run("d = EntityDescriptor()");
    // Taken before the failing run, so what is left in the descriptor can be read from C++ without
    // asking the script again.
    const Entity& entity = *keptDescriptor(script).getEntity();
    const std::string log =
        script.logOf("d:addComponents(ComponentType.Plan, ComponentType.DummyComponent0, ComponentType.Velocity)");
    EXPECT_NE(log.find("no component of type 30000 can be created"), std::string::npos) << log;
    // Id 3 is the plan, which came before the failure; 30000 is the failing type and 7 the
    // velocity after it. The call isn't undone as a whole, so a script that catches the error has
    // a partly filled descriptor.
    EXPECT_EQ(entity.getComponents().count(3), 1u);
    EXPECT_EQ(entity.getComponents().count(30000), 0u);
    EXPECT_EQ(entity.getComponents().count(7), 0u);
}

// Each string is the type followed by yes or no digits: "3101" is type 3 with scripts, no engine
// and docking positions, and "401" is type 4 without scripts but with weapons.
TEST_F(ScriptEntityDescriptorTest, CraftDescriptorsHoldTheirSets)
{
    expectEntityCases(world.scene,
                      {
                          {"local d = ShipDescriptor() return d.type .. d:hasComponent(ComponentType.Scripts) .. "
                           "d:hasComponent(ComponentType.Engine)",
                           "string 111"},
                          {"local d = StationDescriptor() return d.type .. d:hasComponent(ComponentType.Scripts) .. "
                           "d:hasComponent(ComponentType.Engine) .. d:hasComponent(ComponentType.DockingPositions)",
                           "string 3101"},
                          {"local d = TurretDescriptor() return d.type .. d:hasComponent(ComponentType.Scripts) .. "
                           "d:hasComponent(ComponentType.Weapons)",
                           "string 401"},
                          // Two calls give two recipes.
                          {"local a, b = ShipDescriptor(), ShipDescriptor() a.name = 'A' b.name = 'B' "
                           "return a.name .. b.name",
                           "string AB"},
                      });

    SceneScript script(&world.scene);
    script.run("d = ShipDescriptor()");
    const ScriptEntityDescriptor& ship = keptDescriptor(script);
    // Pins the size of the ship's set, so adding or dropping a component of the ship recipe has to
    // change this number too.
    EXPECT_EQ(ship.getEntity()->getComponents().size(), 34u);
    // A copy clones every component.
    ScriptEntityDescriptor copy(ship);
    copy.getEntity()->get<cp::Name>().setName("copy");
    EXPECT_EQ(ship.getEntity()->get<cp::Name>().getName(), "");
    // Key 3 is the plan. The two maps must hold different objects there, or a change to one
    // descriptor's plan would reach the other.
    EXPECT_NE(copy.getEntity()->getComponents().at(3), ship.getEntity()->getComponents().at(3));
}

// The receiver adds a plan to the descriptor it was passed and sees it, while the maker's
// descriptor still has none. Handing a descriptor to another script therefore can't be used to
// have it filled in.
TEST_F(ScriptEntityDescriptorTest, AnotherScriptGetsACopyOfItsOwn)
{
    SceneScript maker(&world.scene);
    SceneScript receiver(&world.scene);
    maker.run("d = EntityDescriptor()");
    receiver.run("function take(d) d:addComponent(ComponentType.Plan) return d:hasComponent(ComponentType.Plan) end");
    ScriptEntityDescriptor& original = keptDescriptor(maker);
    EXPECT_EQ(receiver.call("take", {ScriptValue(&original)}), std::vector<ScriptValue>{ScriptValue(1)});
    EXPECT_EQ(original.getEntity()->getComponents().count(int(cp::ComponentType::Plan)), 0u);
}

TEST_F(ScriptEntityDescriptorTest, ConstructorsAndGlobalsCountTheirObjectsApart)
{
    SceneScript script(&world.scene);
    // What one run of a chunk counts by itself, and what the chunk adds.
    auto countsOf = [&](const std::string& code)
    {
        // A full collection first keeps leftovers of earlier runs from being cleared up between
        // the two readings.
        script.run("collectgarbage()");
        const MemoryStatistics before = getMemoryStatistics();
        script.run(code);
        const MemoryStatistics after = getMemoryStatistics();
        return std::pair(after.allocations - before.allocations, after.luaAllocations - before.luaAllocations);
    };
    // Running a chunk may allocate by itself, so the cost of one that makes no object is measured
    // first and subtracted below.
    const auto [runAllocations, runLuaAllocations] = countsOf("local nothing = 0");
    // Three objects are made: two by constructors, EntityDescriptor and Velocity, and one by the
    // plain function ShipDescriptor. That gives 2 for the Lua count and 3 for the overall one.
    const auto [allocations, luaAllocations] = countsOf("a = EntityDescriptor() b = ShipDescriptor() c = Velocity(1)");
    // Every allocation counts; those of Lua constructors count once more.
    EXPECT_EQ(luaAllocations - runLuaAllocations, 2u);
    EXPECT_EQ(allocations - runAllocations, 3u);
}

TEST_F(ScriptEntityDescriptorTest, NeedsAScriptWithAScene)
{
    SceneScript sceneless(nullptr);
    const std::string constructed = failedConstruction(sceneless, "EntityDescriptor()");
    // rfind with position 0 can match only at the very start, so this is a prefix test. The place
    // in the script that follows "at" is left out of the comparison.
    EXPECT_EQ(constructed.rfind(
                  "error constructing EntityDescriptor: entity can only be created in context of a scene at ", 0),
              0u)
        << constructed;
    for (const char* global : {"ShipDescriptor()", "StationDescriptor()", "TurretDescriptor()"})
    {
        SCOPED_TRACE(global);
        // A script of its own for each function, so an earlier failure can't affect the next one.
        SceneScript script(nullptr);
        const std::string log = script.logOf(global);
        EXPECT_NE(log.find("entity can only be created in context of a scene"), std::string::npos) << log;
        // These are ordinary functions and not constructors, so their error comes without the
        // "error constructing" prefix that EntityDescriptor() has.
        EXPECT_EQ(log.find("error constructing"), std::string::npos) << log;
    }
}

// Classes and the enum are tables in Lua, while the three craft descriptors are functions, hence
// four times "table" and three times "function". The default API has no Velocity, so these names
// come with the game's API.
TEST(ScriptEntityDescriptor, GameScriptsHaveTheComponentAndDescriptorGlobals)
{
    EXPECT_EQ(resultOf("return type(Velocity) .. type(Engine) .. type(ComponentType) .. type(EntityDescriptor) .. "
                       "type(StationDescriptor) .. type(ShipDescriptor) .. type(TurretDescriptor)"),
              "string tabletabletabletablefunctionfunctionfunction");
    EXPECT_EQ(resultOf("return type(Velocity)", defaultScriptAPI()), "string nil");
}
