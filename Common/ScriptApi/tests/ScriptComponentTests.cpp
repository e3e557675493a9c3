/*
 * Tests the handles through which scripts reach components of entities in a scene. A handle is
 * built from an entity index, and its component is looked up only when a property or method is
 * used, so building and using one fail at different moments with different errors. The tests build
 * a small scene, run snippets against it and check the results, at times on the native component
 * as well. The last test compares the names of component ids in Lua with the native ones.
 */
#include "EntityScripting.h"

#include "Components/ComponentType.h"
#include "Components/EnergySystem.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/Velocity.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// The craft scene with an entity 5 that has a Velocity but no Position.
struct ComponentHandleScene : CraftScene
{
    ComponentHandleScene()
    {
        EntityDescriptor unplaced;
        // The index is fixed because the snippets below name the entity by it.
        unplaced.index = 5;
        unplaced.addComponent(cp::EntityType(200, nullptr));
        unplaced.addComponent(cp::Velocity());
        scene.createEntity(unplaced);
    }
};

// The start of the one log line of a construction that gave nil.
std::string componentHandleFailure(SceneScript& script, const std::string& construction)
{
    // The rest of the line, from " at " on, is cut off so that the cases compare only the message.
    // Without an " at " the whole text is kept, since substr() then takes everything.
    const std::string log = failedConstruction(script, construction);
    return log.substr(0, log.find(" at "));
}

} // namespace

TEST(ScriptComponent, HandlesAreBuiltForEntitiesOfTheScriptsScene)
{
    ComponentHandleScene world;
    SceneScript script(&world.scene);
    EXPECT_EQ(script.resultOf("return Velocity(1).speed"), "number 0");
    EXPECT_EQ(script.resultOf("return Velocity:new(1).speed"), "number 0");
    // The entity's index is given directly or after a colon; both put the type at position 1 and
    // the index at 2.
    EXPECT_EQ(script.resultOf("return Engine(1).defaultPriority"), "number 2");
    // With a dot, nothing is passed for the type, so 5 takes its place and the index counts as
    // missing. Entity 5 exists, so the call form alone causes this error.
    EXPECT_EQ(componentHandleFailure(script, "Velocity.new(5)"),
              "error constructing Velocity: invalid usage of entity, index required");
    EXPECT_EQ(componentHandleFailure(script, "Engine()"),
              "error constructing Engine: invalid usage of entity, index required");
    EXPECT_EQ(componentHandleFailure(script, "Velocity(99)"),
              "error constructing Velocity: entity with index 99 doesn't exist");

    // Without a scene there is nothing to look the index up in, so even a valid index is refused.
    SceneScript sceneless(nullptr);
    EXPECT_EQ(componentHandleFailure(sceneless, "Engine(1)"),
              "error constructing Engine: component can only be created in context of a scene");
}

TEST(ScriptComponent, AHandleWithoutItsComponentFailsAtFirstUse)
{
    ComponentHandleScene world;
    // Building a handle checks the entity but not the component, so Engine(2) is not nil and the
    // error comes with the first read, write or method call.
    expectEntityCases(
        world.scene,
        {
            // The station has no engine, the bare entity no velocity.
            {"return Engine(2) ~= nil", "boolean true"},
            {"return Engine(2).boost", "", "invalid userobject of type Engine at stack position 1"},
            {"Velocity(3):addVelocity(vec3(1, 0, 0))", "", "invalid userobject of type Velocity at stack position 1"},
            {"Velocity(3).velocityf = vec3(1, 0, 0)", "", "invalid userobject of type Velocity at stack position 1"},
        });

    // A handle kept over the entity's deletion fails, and answers again once
    // an entity with the index and the component is back.
    SceneScript failing(&world.scene);
    // Two scripts hold a handle each: one is used for the failing read, while the other does not
    // touch its handle until the entity is back.
    SceneScript returning(&world.scene);
    failing.run("held = Velocity(1)");
    returning.run("held = Velocity(1)");
    world.scene.deleteEntityNow(world.ship);
    const std::string log = failing.logOf("return held.speed");
    EXPECT_NE(log.find("invalid userobject of type Velocity at stack position 1"), std::string::npos) << log;
    ShipDescriptor again;
    // The new ship must take index 1 again, since the handle finds its entity by that number.
    again.index = 1;
    world.ship = world.scene.createEntity(again);
    // A speed of 2 shows that the handle reads the new ship and not a value kept from the old one,
    // which was at rest.
    world.ship->get<cp::Velocity>().setVelocity(glm::dvec3(0, 0, 2));
    EXPECT_EQ(returning.resultOf("return held.speed"), "number 2");
}

TEST(ScriptComponent, VelocityReadsAndChangesTheMotion)
{
    ComponentHandleScene world;
    const char* vector = "local function text(v) return v.x .. ' ' .. v.y .. ' ' .. v.z end ";
    auto withText = [&](const std::string& code) { return std::string(vector) + code; };
    // The speed of (3, 4, 0) is 5 and its square 25. addRotation() normalises the axis and
    // multiplies the angular speed by its length: (2, 0, 0) at 1.5 gives the axis (1, 0, 0) at 3.
    // setAngularVelocity() keeps the axis as given, so (0, 2, 0) at 3 has an angular velocity of 2
    // * 3 = 6 about y. A zero axis is replaced by (0, 0, 1) in both.
    const std::string cases[][2] = {
        {"local v = Velocity(1) v.velocityf = vec3(1, 2, 3) return text(v.velocity)", "string 1 2 3"},
        {"local v = Velocity(1) v.velocity = dvec3(3, 4, 0) return v.speed .. ' ' .. v.speedSquared", "string 5 25"},
        {"local v = Velocity(1) v.velocity = dvec3(0.1, 0, 0) return getmetatable(v.velocity) .. "
         "getmetatable(v.velocityf)",
         "string dvec3vec3"},
        {"local v = Velocity(1) v:addVelocity(vec3(1, 0, 0)) v:addVelocity(vec3(0, 2, 0)) return text(v.velocity)",
         "string 1 2 0"},
        {"local v = Velocity(1) v:addRotation(vec3(0, 0, 0), 0) return text(v.rotationAxis) .. ' ' .. v.angularSpeed",
         "string 0 0 1 0"},
        {"local v = Velocity(1) v:addRotation(vec3(2, 0, 0), 1.5) return text(v.rotationAxis) .. ' ' .. "
         "v.angularSpeed",
         "string 1 0 0 3"},
        {"local v = Velocity(1) v:setAngularVelocity(vec3(0, 2, 0), 3) return text(v.rotationAxis) .. ' ' .. "
         "v.angularSpeed .. ' ' .. text(v.angularVelocity)",
         "string 0 2 0 3 0 6 0"},
        {"local v = Velocity(1) v:setAngularVelocity(vec3(0, 0, 0), 2) return text(v.rotationAxis)", "string 0 0 1"},
    };
    for (const auto& [code, result] : cases)
    {
        // Names the snippet in a failure message, as the cases share one check.
        SCOPED_TRACE(code);
        // A new ship each time, at rest.
        world.scene.deleteEntityNow(world.ship);
        // Rows such as the one that adds velocity twice count on a start at zero, so motion left
        // by an earlier row would change their result.
        ShipDescriptor ship;
        ship.index = 1;
        world.ship = world.scene.createEntity(ship);
        SceneScript script(&world.scene);
        EXPECT_EQ(script.resultOf(withText(code)), result);
    }
}

TEST(ScriptComponent, VelocityRefusesBadUse)
{
    ComponentHandleScene world;
    // Entity 5 has a Velocity, yet its angular velocity cannot be read without a Position. The
    // velocity property takes only a dvec3, while velocityf takes a vec3; neither type stands in
    // for the other.
    expectEntityCases(
        world.scene,
        {
            {"return Velocity(5).angularVelocity", "", "Component Position not found"},
            // The number is read before the axis.
            {"Velocity(1):addRotation()", "",
             "not enough arguments, expected a value of type 'float' at stack position 3"},
            {"Velocity(1):setAngularVelocity(1, 2)", "", "invalid type 'number' at stack position 2, expected 'vec3'"},
            {"Velocity(1).velocity = vec3(1, 1, 1)", "",
             "error: std::bad_cast invalid type 'vec3' at stack position 3, expected 'dvec3'"},
            {"return Velocity(1).drift", "", "property not found or not readable: Velocity.drift"},
            {"Velocity(1).speed = 3", "", "property not found or not writable: Velocity.speed"},
        });
}

TEST(ScriptComponent, EngineReadsAndWritesItsValues)
{
    ComponentHandleScene world;
    cp::EnergySystem& store = world.ship->get<cp::EnergySystem>();
    // With a capacity of 0, both shares of it set below would be 0 and the boost checks would mean
    // nothing.
    ASSERT_GT(store.getStorableEnergy(), 0.0);
    expectEntityCases(world.scene,
                      {
                          {"local e = Engine(1) e.maxVelocity = 12.5 e.acceleration = 3 return e.maxVelocity .. ' ' .. "
                           "e.acceleration",
                           "string 12.5 3"},
                          {"local e = Engine(1) return e.displayName .. ' ' .. e.displayIcon",
                           "string Engine data/textures/icons/lucifer-cannon.png"},
                          {"return Engine(1).defaultPriority", "number 2"},
                          {"local e = Engine(1) return e.brakeThrust == e.axisBrakeThrust.z", "boolean true"},
                          {"return getmetatable(Engine(1).axisBrakeThrust)", "string dvec3"},
                          {"return Engine(1).requiredEnergy", "number 0"},
                          {"Engine(1).boost = {}", "", "invalid type 'table' at stack position 3, expected boolean"},
                          {"Engine(1).displayName = 'x'", "", "property not found or not writable: Engine.displayName"},
                          {"return Engine(1).thrust", "", "property not found or not readable: Engine.thrust"},
                      });

    // Below a fifth of the capacity the boost does not start.
    store.setEnergy(0.19 * store.getStorableEnergy());
    SceneScript script(&world.scene);
    // The write raises no error when the energy is too low; a script learns of the refusal only by
    // reading boost again. It is written as a boolean but read as 0 or 1.
    EXPECT_EQ(script.resultOf("local e = Engine(1) e.boost = true return e.boost"), "number 0");
    // Half the capacity is well above the fifth that is needed, so the same snippet now starts the
    // boost.
    store.setEnergy(0.5 * store.getStorableEnergy());
    EXPECT_EQ(script.resultOf("local e = Engine(1) e.boost = true return e.boost"), "number 1");
    // Checks the native component too, so that the getter and setter cannot agree on a value that
    // never reached it.
    EXPECT_TRUE(world.ship->get<cp::Engine>().boosting);
    // nil counts as false and ends the boost, while a table is refused as no boolean.
    EXPECT_EQ(script.resultOf("local e = Engine(1) e.boost = nil return e.boost"), "number 0");
}

TEST(ScriptComponent, ComponentTypeNamesEveryScriptedId)
{
    // Every id that has a name, but RecoilApplyer and PlayerNotifier.
    std::string code = "local wrong = {}\n";
    int keys = 0;
    // Ids are sparse: componentName() gives an empty text for a number without a name, and the
    // loop skips it.
    for (int id = 0; id <= 30005; ++id)
    {
        const std::string name = cp::componentName(id);
        if (name.empty() || id == 504 || id == 20102)
            continue;
        ++keys;
        // Adds one Lua line for each name. A wrong number is collected so that a single run lists
        // them all, but a missing key raises an error and ends the snippet.
        code +=
            "if ComponentType." + name + " ~= " + std::to_string(id) + " then wrong[#wrong + 1] = '" + name + "' end\n";
    }
    code += "return table.concat(wrong, ',')";
    // Guards against an empty check: had componentName() returned no names, the snippet would have
    // nothing to compare and would pass.
    EXPECT_EQ(keys, 85);
    // Nothing follows the type because the joined list of wrong names is empty.
    EXPECT_EQ(resultOf(code), "string ");

    expectCases({
        {"return ComponentType.Hangar", "number 210"},
        {"return ComponentType.Engine", "number 303"},
        {"return ComponentType.RecoilApplyer", "", "Enum value doesn't exist: ComponentType.RecoilApplyer"},
        {"return ComponentType.PlayerNotifier", "", "Enum value doesn't exist: ComponentType.PlayerNotifier"},
        {"return ComponentType.plan", "", "Enum value doesn't exist: ComponentType.plan"},
    });
}
