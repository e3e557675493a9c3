/*
 * Exercises the Lua handle for scene entities: how it is made, when it stops working, which scene
 * it resolves against, and how its properties and methods reach the components behind it. Most
 * tests build a small scene, run snippets in a script bound to it and compare the printed type and
 * value of the result. Entity 1 is the fully equipped ship, 2 a station and 3 a bare entity that
 * lacks most components. Several tests change a component natively first, or read it natively
 * afterwards, to show where a script's write ends up.
 */
#include "ConstructionScripting.h"
#include "EntityScripting.h"

#include "Components/ControlUnit.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Hangar.h"
#include "Components/HyperspaceEngine.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Components/ShipDescriptor.h"
#include "Components/StationDescriptor.h"
#include "Components/StatsBonuses.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Scene/FakeScene.h"
#include "ScriptApi/ScriptEntity.h"
#include "Scripting/GameScript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(ScriptEntity, ConstructsFromAnIndexOfTheScriptsScene)
{
    CraftScene world;
    SceneScript script(&world.scene);
    EXPECT_EQ(script.resultOf("return Entity(2).index"), "number 2");
    // Calling the type and calling its new method are equivalent ways to make a handle.
    EXPECT_EQ(script.resultOf("return Entity:new(1).isShip"), "number 1");

    const std::string missing = failedConstruction(script, "Entity(42)");
    // Comparing rfind from position 0 with 0 tests for a prefix; the script location after "at" is
    // left open.
    EXPECT_EQ(missing.rfind("error constructing Entity: entity with index 42 doesn't exist at ", 0), 0u) << missing;
    const std::string noIndex = failedConstruction(script, "Entity()");
    EXPECT_EQ(noIndex.rfind("error constructing Entity: invalid usage of entity, index required at ", 0), 0u)
        << noIndex;

    // A script without a scene, game script or not, makes no handle.
    SceneScript sceneless(nullptr);
    const std::string log = failedConstruction(sceneless, "Entity(1)");
    EXPECT_EQ(log.rfind("error constructing Entity: entity can only be created in context of a scene at ", 0), 0u)
        << log;
    // The same refusal applies to a script that has just the common API and no notion of a scene.
    expectConstructionFailure({"Entity(1)", "entity can only be created in context of a scene"}, "Entity",
                              CommonScriptAPI::shared());

    // The native constructors keep the same rule by throwing: a handle needs an entity, and that
    // entity needs a scene.
    EXPECT_THROW(ScriptEntity(), std::runtime_error);
    EXPECT_THROW(ScriptEntity(Entity(nullptr)), std::runtime_error);
    EXPECT_EQ(ScriptEntity(*world.ship).index, 1);
}

TEST(ScriptEntity, TheParentEntityIsTheEntityThatOwnsTheScript)
{
    CraftScene world;
    SceneScript sectorScript(&world.scene);
    SceneScript shipScript(&world.scene, world.ship);
    // A script bound to a scene but not to an entity has no parent, so the answer is nil and not
    // an error.
    EXPECT_EQ(sectorScript.resultOf("return getParentEntity()"), "nil nil");
    EXPECT_EQ(shipScript.resultOf("return getParentEntity().index"), "number 1");
    EXPECT_EQ(resultOf("return getParentEntity()"), "nil nil");
}

// Reads, method calls and writes all go through the same validity check. Assigning an index to a
// stale handle fails too, so a handle has to be pointed elsewhere before its entity is deleted.
TEST(ScriptEntity, AHandleOfADeletedEntityFailsUntilItIsRetargeted)
{
    CraftScene world;
    const char* invalid = "invalid userobject of type Entity at stack position 1";
    for (const char* access :
         {"return held.index", "return held.type", "return held:getBoostedValue(0, 1)", "held.index = 1"})
    {
        SCOPED_TRACE(access);
        // A new script for each access keeps the result of one pass from influencing the next.
        SceneScript holder(&world.scene);
        holder.run("held = Entity(3)");
        world.scene.deleteEntityNow(world.bare);
        const std::string log = holder.logOf(access);
        EXPECT_NE(log.find(invalid), std::string::npos) << log;
        // The entity is made again under index 3, since the next pass constructs Entity(3) and
        // would otherwise fail there.
        world.bare = world.scene.createEntity(bareDescriptor(3));
    }

    // Retargeting goes through a handle that is still valid.
    SceneScript script(&world.scene);

    // Writing the index moves the existing handle from the bare entity to the ship.
    script.run("held = Entity(3) held.index = 1");
    EXPECT_EQ(script.resultOf("return held.isShip"), "number 1");
}

// A handle passed as an argument is resolved by index in the receiver's scene. Both scenes have an
// index 1, so only the changed type tells the two ships apart.
TEST(ScriptEntity, AHandleAnswersForTheSameIndexInTheSceneOfTheReceivingScript)
{
    CraftScene world;
    CraftScene other;
    // Index 1 is the ship of the other scene too; retarget the other scene's
    // index 1 to show whose entity answers.
    other.ship->get<cp::EntityType>().setEntityType(3);
    SceneScript receiver(&other.scene);
    receiver.run("function typeOf(e) return e.type end");

    ScriptEntity handle(*world.ship);
    // The answer 3 is the type set in the other scene. The handle that was passed in is not
    // altered and keeps its own scene, as the next check shows.
    EXPECT_EQ(receiver.call("typeOf", {ScriptValue(&handle)}), std::vector<ScriptValue>{ScriptValue(3)});
    EXPECT_EQ(handle.getScene(), &world.scene);

    // A script without a scene cannot take the handle in.
    ApiScript plain(CommonScriptAPI::shared());
    plain.run("function typeOf(e) return e.type end");
    SceneScript sceneless(nullptr);
    sceneless.run("function typeOf(e) return e.type end");
    // Both kinds of script are called through their common base, since they differ in type but
    // must fail alike.
    for (Script* script : std::initializer_list<Script*>{&plain, &sceneless})
    {
        try
        {
            script->call("typeOf", {ScriptValue(&handle)});
            // Without this line a call that wrongly succeeded would let the test pass unnoticed.
            ADD_FAILURE() << "the call went through";
        }
        catch (const std::runtime_error& failure)
        {
            EXPECT_STREQ(failure.what(), "entity can only be created in context of a scene");
        }
    }
}

TEST(ScriptEntity, EnumTablesGiveTheirValues)
{
    // Enum names must match exactly, including case: a shortened name or a lowercase one raises an
    // error instead of giving nil, so a typo in a script does not slip through as a missing value.
    expectCases({
        {"return EntityType.Station", "number 3"},
        {"return EntityType.Other", "number 200"},
        {"return EntityType.Unknown", "number 100"},
        {"return StatsBonuses.CargoHold", "number 16"},
        {"return StatsBonuses.RadarReach", "number 0"},
        {"return StatsBonuses.Pilots", "number 22"},
        {"return StatsBonuses.ShieldRecharge", "number 7"},
        {"return StatsBonuses.Cargo", "", "Enum value doesn't exist: StatsBonuses.Cargo"},
        {"return EntityType.ship", "", "Enum value doesn't exist: EntityType.ship"},
    });
}

// Booleans reach Lua as the numbers 1 and 0, which is why flags are compared with numbers here.
TEST(ScriptEntity, ReadsAndWritesItsProperties)
{
    CraftScene world;
    // All cases share one scene, so what one writes is still there for the next. That is why the
    // case assigning 'two' first selects entity 2: only then does the nil show that a value of the
    // wrong type clears the selection. Sums and joins pack several values into one result: the
    // vector (1, 2, 3) gives 1 + 20 + 300 = 321, and control actions 3 joined with the movement
    // flag 1 gives "31". An unknown or read-only property raises an error, unlike a missing
    // component.
    expectEntityCases(
        world.scene,
        {
            {"return Entity(1).isShip", "number 1"},
            {"return Entity(2).isShip", "number 0"},
            {"return Entity(2).isStation", "number 1"},
            {"return Entity(3).isOther", "number 1"},
            {"return Entity(2).type", "number 3"},
            {"local e = Entity(3) e.type = EntityType.Loot return e.isLoot", "number 1"},
            {"return Entity(1).isControllable", "number 1"},
            {"return Entity(3).isControllable", "number 0"},
            // Without the component: nil, and a write changes nothing.
            {"return Entity(3).name", "nil nil"},
            {"local e = Entity(3) e.name = 'Nemo' return e.name", "nil nil"},
            {"return Entity(3).durability", "nil nil"},
            {"return Entity(3).crew", "nil nil"},
            {"local e = Entity(3) e.selectedObject = Entity(1) return e.selectedObject", "nil nil"},
            {"local e = Entity(1) e.name = 'Nemo' return e.name", "string Nemo"},
            {"local e = Entity(1) e.factionIndex = 7 return e.factionIndex", "number 7"},
            {"local e = Entity(1) e.durability = -5 return e.durability", "number 0"},
            {"Entity(1).maxDurability = 1", "", "property not found or not writable: Entity.maxDurability"},
            {"return Entity(1).speed", "", "property not found or not readable: Entity.speed"},
            {"local e = Entity(1) e.invincible = true return e.invincible", "number 1"},
            {"local e = Entity(1) e.selectedObject = 5 return e.selectedObject", "nil nil"},
            {"local e = Entity(1) e.selectedObject = Entity(2) return e.selectedObject.index", "number 2"},
            {"local e = Entity(1) e.selectedObject = Entity(2) e.selectedObject = 'two' return e.selectedObject",
             "nil nil"},
            {"local e = Entity(1) e.desiredVelocity = 0.5 return e.desiredVelocity", "number 0.5"},
            {"local e = Entity(1) e.controlActions = 3 return e.controlActions .. e.hasMovementActions", "string 31"},
            {"local e = Entity(1) e.aimedPosition = vec3(1, 2, 3) local a = e.aimedPosition "
             "return a.x + a.y * 10 + a.z * 100",
             "number 321"},
            {"local e = Entity(1) local m = Matrix() m.pos = vec3(4, 5, 6) e.position = m "
             "local t = e.translation return t.x .. ' ' .. t.y .. ' ' .. t.z",
             "string 4 5 6"},
            {"local e = Entity(1) e.translation = dvec3(7, 8, 9) local t = e.translationf return t.x + t.y + t.z",
             "number 24"},
            {"local l = Entity(1).look return l.x .. ' ' .. l.y .. ' ' .. l.z", "string 0 0 1"},
            {"return Entity(1).hangarSpace", "number 0"},
            {"return Entity(3).hangarSpace", "nil nil"},
        });
}

TEST(ScriptEntity, TheCrewPropertyIsACopyUntilWrittenBack)
{
    CraftScene world;
    SceneScript script(&world.scene);
    // The global c is a separate crew object, so three new members do not show on the entity until
    // the whole object is assigned back.
    script.run("e = Entity(1) c = e.crew c.maxSize = 10 c:addMembers(3, 0)");
    EXPECT_EQ(script.resultOf("return e.crewSize"), "number 0");
    script.run("e.crew = c");
    // The assignment carries over the size limit along with the members.
    EXPECT_EQ(script.resultOf("return e.crewSize .. ' ' .. e.maxCrewSize"), "string 3 10");
}

TEST(ScriptEntity, TheAimedPositionIsTheTurretsAimPointNotTheFlightTarget)
{
    CraftScene world;
    auto& control = world.ship->get<cp::ControlUnit>();
    // A starting value that differs from the one written below makes an accidental write to this
    // field visible.
    control.target = glm::vec3(7.0f);
    SceneScript script(&world.scene);
    script.run("Entity(1).aimedPosition = vec3(1, 2, 3)");
    // The script property ends up in the control unit's desiredVelocity field. The script property
    // that bears that name takes and gives a plain number, so the two must not be mixed up.
    EXPECT_EQ(control.desiredVelocity, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(control.target, glm::vec3(7.0f));
}

TEST(ScriptEntity, ClampsTheHyperspaceCooldownToItsMaximum)
{
    CraftScene world;
    auto& engine = world.ship->get<cp::HyperspaceEngine>();
    // This sets the upper limit, so the 1000 written by the script is cut to 30.
    engine.setCooldownTime(30.0f);
    SceneScript script(&world.scene);
    EXPECT_EQ(script.resultOf("local e = Entity(1) e.hyperspaceCooldown = 1000 return e.hyperspaceCooldown"),
              "number 30");
}

TEST(ScriptEntity, DerivesTheFighterCountsFromTheHangarSpace)
{
    CraftScene world;
    // The space comes from the plan's hangar blocks; the stored form sets it
    // directly: a hangar without squads, then its space.
    auto& hangar = world.ship->get<cp::Hangar>();
    DataStream stream;
    hangar.serialize(stream);
    // The space is the last value in the stored form, so stepping back by the size of a double
    // lands on it. If another value were stored after it, this would overwrite the wrong bytes.
    stream.setWritePosition(uint32_t(stream.getBuffer().size() - sizeof(double)));
    stream << 20.0;
    // Reading has to begin at the start of the buffer again, because the whole hangar is loaded
    // back and not just the changed value.
    stream.resetPositions();
    hangar.deserialize(stream);

    SceneScript script(&world.scene);
    // With a space of 20 the hangar holds at least 2 and at most 20 fighters. No squad occupies
    // anything, so the free space equals the whole.
    EXPECT_EQ(script.resultOf("local e = Entity(1) return e.minFighters .. ' ' .. e.maxFighters .. ' ' .. "
                              "e.occupiedHangarSpace .. ' ' .. e.freeHangarSpace .. ' ' .. e.hangarSpace"),
              "string 2 20 0 20 20");
}

// Base multipliers add to a factor of 1 and absolute biases are added at the end: 100 * (1 + 0.5)
// + 10 = 160. Taking the first bonus away leaves 100 + 10 = 110. A second bonus under the same key
// replaces the first, so multipliers 2 and 3 under key 40 give 3, not 6.
TEST(ScriptEntity, AddsAndRemovesStatBonuses)
{
    CraftScene world;
    SceneScript script(&world.scene);
    // The handle and the key stored in "first" are globals, because later steps use them in
    // separate runs.
    script.run("e = Entity(1)");
    // One after another in one script.
    const EntityCase steps[] = {
        {"return e:getBoostedValue(StatsBonuses.CargoHold, 100)", "number 100"},
        {"first = e:addBaseMultiplier(StatsBonuses.CargoHold, 0.5) return first", "number 0"},
        {"return e:addAbsoluteBias(StatsBonuses.CargoHold, 10)", "number 1"},
        {"return e:getBoostedValue(StatsBonuses.CargoHold, 100)", "number 160"},
        {"e:removeBonus(first) return e:getBoostedValue(StatsBonuses.CargoHold, 100)", "number 110"},
        // Removed keys do not come back.
        {"return e:addMultiplier(3, 2)", "number 2"},
        {"return e:addMultiplyableBias(3, 1)", "number 3"},
        {"e:addKeyedMultiplier(5, 40, 2) e:addKeyedMultiplier(5, 40, 3) return e:getBoostedValue(5, 1)", "number 3"},
        {"return e:addKeyedBaseMultiplier(6, 41, 1) .. ' ' .. e:getBoostedValue(6, 2)", "string 41 4"},
        {"return e:addKeyedMultiplyableBias(8, 42, 1) .. ' ' .. e:getBoostedValue(8, 2)", "string 42 3"},
        {"return e:addKeyedAbsoluteBias(9, 43, 5) .. ' ' .. e:getBoostedValue(9, 2)", "string 43 7"},
    };
    // The order is part of the test: automatic keys count up 0, 1, 2, 3 across stats and kinds of
    // bonus, and key 0 is not handed out again after its removal.
    for (const EntityCase& step : steps)
    {
        SCOPED_TRACE(step.code);
        EXPECT_EQ(script.resultOf(step.code), step.result);
    }

    // Arguments are read from the last position down.
    expectEntityCases(world.scene, {
                                       {"Entity(1):addKeyedMultiplier(5)", "",
                                        "not enough arguments, expected a value of type 'float' at stack position 4"},
                                       {"Entity(1):getBoostedValue()", "",
                                        "not enough arguments, expected a value of type 'float' at stack position 3"},
                                   });
}

// The counter for automatic keys starts at 0 and does not skip keys chosen by a caller. Scripts
// that pick their own keys therefore have to stay clear of the low numbers.
TEST(ScriptEntity, AKeyedBonusUnderKeyZeroSharesTheFirstUnkeyedKey)
{
    CraftScene world;
    SceneScript script(&world.scene);
    script.run("e = Entity(1) e:addKeyedAbsoluteBias(1, 0, 5)");
    EXPECT_EQ(script.resultOf("return e:addAbsoluteBias(2, 7)"), "number 0");
    // Removing key 0 takes away both biases, though they belong to different stats. That leaves 1
    // + 1 = 2, where the biases would have given 6 + 8 = 14.
    EXPECT_EQ(script.resultOf("e:removeBonus(0) return e:getBoostedValue(1, 1) + e:getBoostedValue(2, 1)"), "number 2");
}

TEST(ScriptEntity, BonusMethodsGiveNilWithoutTheComponent)
{
    CraftScene world;
    // Each bonus method is called with valid arguments, so the nil comes from the missing
    // component. No key is given out either.
    expectEntityCases(world.scene, {
                                       {"return Entity(3):getBoostedValue(16, 100)", "nil nil"},
                                       {"return Entity(3):addBaseMultiplier(16, 1)", "nil nil"},
                                       {"return Entity(3):addMultiplier(16, 1)", "nil nil"},
                                       {"return Entity(3):addMultiplyableBias(16, 1)", "nil nil"},
                                       {"return Entity(3):addAbsoluteBias(16, 1)", "nil nil"},
                                       {"return Entity(3):addKeyedBaseMultiplier(16, 1, 1)", "nil nil"},
                                       {"return Entity(3):addKeyedMultiplier(16, 1, 1)", "nil nil"},
                                       {"return Entity(3):addKeyedMultiplyableBias(16, 1, 1)", "nil nil"},
                                       {"return Entity(3):addKeyedAbsoluteBias(16, 1, 1)", "nil nil"},
                                       {"return Entity(3):removeBonus(0)", "nil nil"},
                                   });
}

TEST(ScriptEntity, NativeMembersReachTheShieldAndTheHangar)
{
    CraftScene world;
    // The lambda is called on the spot because the shield has to be added to the descriptor before
    // the entity is made from it. The result has a shield but no bonuses.
    Entity* shielded = world.scene.createEntity(
        []
        {
            EntityDescriptor descriptor = bareDescriptor(4);
            descriptor.addComponent(cp::Shield());
            return descriptor;
        }());
    ScriptEntity bare(*world.bare);
    ScriptEntity withoutBonuses(*shielded);
    ScriptEntity ship(*world.ship);

    EXPECT_EQ(withoutBonuses.getShieldRechargeTime(), 180.0);
    EXPECT_EQ(withoutBonuses.getShieldDurabilityRatio(), 0.0);
    EXPECT_EQ(bare.getShieldRechargeTime(), std::nullopt);
    EXPECT_EQ(bare.getShieldDurabilityRatio(), std::nullopt);
    // Stat 7 is ShieldRecharge, and its multiplier scales the time: 180 * 0.5 = 90. The shield
    // without bonuses above shows the plain 180.
    world.ship->get<cp::StatsBonuses>().addMultiplier(7, 0.5f);
    EXPECT_EQ(ship.getShieldRechargeTime(), 90.0);

    EXPECT_TRUE(bare.getSquads().empty());
    // Without a hangar the native methods answer with an empty list, no value or a null pointer,
    // so callers have to check before using the result.
    EXPECT_EQ(bare.addSquad("Alpha"), std::nullopt);
    EXPECT_EQ(bare.getHangar(), nullptr);
    EXPECT_EQ(ship.addSquad("Alpha"), 0u);
    EXPECT_EQ(ship.addSquad("Beta"), 1u);
    ship.renameSquad(1, "Gamma");
    EXPECT_EQ(ship.getHangar()->getSquad(1).name, "Gamma");
    ship.removeSquad(0);
    // Squads keep their numbers when one is removed: the former second squad is still 1 and does
    // not move down to 0.
    EXPECT_EQ(ship.getSquads(), std::vector<unsigned>{1});
}
