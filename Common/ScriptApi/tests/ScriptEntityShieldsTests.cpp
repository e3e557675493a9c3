/*
 * Runs Lua snippets against an entity's shield and checks the outcome from both sides: through
 * script results and through the native components the scripts changed. A scene provides the
 * entities, a script bound to that scene looks them up by index, and Lua globals carry state from
 * one run to the next. Entity 1 has the shield, while entity 3 shows what the same calls answer
 * without one.
 */
#include "EntityScripting.h"

#include "Components/Durability.h"
#include "Components/Plan.h"
#include "Components/ScriptCallback.h"
#include "Components/Shield.h"
#include "Components/tests/VolumeTesting.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// A shield of 100 points holding 50, not hit for a long time.
cp::Shield& halfFullShield(Entity& craft)
{
    auto& shield = craft.get<cp::Shield>();
    shield.setMaxDurability(100.0);
    shield.setDurability(50.0);
    return shield;
}

} // namespace

// The steps build on one another, so their order matters: durability goes 50, 40, 30, 45, 100
// (capped) and 0.
TEST(ScriptEntityShields, ChangesTheShieldWithOrWithoutTheDamageEvent)
{
    CraftScene world;
    cp::Shield& shield = halfFullShield(*world.ship);
    SceneScript script(&world.scene);
    // The table is global so that later runs can still read it. The callback receives the entity
    // index, the amount and the tag, which it joins with spaces.
    script.run("hits = {}\n"
               "function onHit(index, amount, tag) hits[#hits + 1] = index .. ' ' .. amount .. ' ' .. tag end\n"
               "return Entity(1):registerCallback('onShieldDamaged', 'onHit')");

    // A negative change restarts the time since the last hit just as damage does, but it does not
    // call the callback.
    script.run("Entity(1):changeShield(-10)");
    EXPECT_EQ(shield.getDurability(), 40.0);
    EXPECT_EQ(shield.getTimeSinceLastHit(), 0.0f);
    EXPECT_EQ(script.resultOf("return #hits"), "number 0");

    // Too soon after the fall for a recharge or a drain.
    shield.update(0.5f);
    EXPECT_EQ(shield.getDurability(), 40.0);
    // The clock now stands at 0.5, so the zero expected after damageShield proves a new reset and
    // not a leftover one.
    EXPECT_EQ(shield.getTimeSinceLastHit(), 0.5f);
    script.run("Entity(1):damageShield(10, 7)");
    EXPECT_EQ(shield.getDurability(), 30.0);
    EXPECT_EQ(shield.getTimeSinceLastHit(), 0.0f);
    EXPECT_EQ(script.resultOf("return table.concat(hits, ', ')"), "string 1 10 7");

    // 30 + 15 = 45, and adding 500 stops at the maximum of 100. The fall by 1000 below stops at 0,
    // and still only the one damageShield call has been recorded.
    script.run("Entity(1):healShield(15) Entity(1):changeShield(500)");
    EXPECT_EQ(shield.getDurability(), 100.0);
    script.run("Entity(1):changeShield(-1000)");
    EXPECT_EQ(shield.getDurability(), 0.0);
    EXPECT_EQ(script.resultOf("return #hits"), "number 1");
    EXPECT_TRUE(script.valid);
}

TEST(ScriptEntityShields, AnswersWithoutAShield)
{
    CraftScene world;
    // Without a shield the query gives nil and the changes do nothing, so the script runs on to
    // its return. Stack positions in the messages count the entity itself as 1, which puts the
    // missing tag of damageShield at position 3.
    expectEntityCases(world.scene,
                      {
                          {"return Entity(3):isInsideShield(vec3(0, 0, 0))", "nil nil"},
                          {"Entity(3):damageShield(10, 1) Entity(3):changeShield(1) return 'done'", "string done"},
                          // A shield of no strength has no shape.
                          {"return Entity(1):isInsideShield(vec3(0, 0, 0))", "number 0"},
                          {"return Entity(1):isInsideShield(1)", "", "invalid type 'number' at stack position 2"},
                          {"return Entity(1):damageShield(10)", "",
                           "not enough arguments, expected a value of type 'int' at stack position 3"},
                      });
}

TEST(ScriptEntityShields, RegistersCallbacksOfItsOwnScene)
{
    CraftScene world;
    auto& durability = world.ship->get<cp::Durability>();
    durability.setMaxDurability(1000.0);
    durability.setDurability(1000.0);
    const auto& sender = world.ship->get<cp::ScriptCallback>();

    SceneScript script(&world.scene);
    // The event name comes first and the Lua function's name second; here they are equal. A result
    // of 0 means the callback was taken, 1 that it was refused.
    EXPECT_EQ(script.run("damage = 0\n"
                         "function onDamaged(index, amount) damage = damage + amount end\n"
                         "return Entity(1):registerCallback('onDamaged', 'onDamaged')"),
              std::vector<ScriptValue>{ScriptValue(0)});
    durability.damage(25.0, 0);
    EXPECT_EQ(script.resultOf("return damage"), "number 25");

    EXPECT_EQ(script.run("return Entity(1):unregisterCallback('onDamaged', 'onDamaged')"),
              std::vector<ScriptValue>{ScriptValue(0)});
    EXPECT_TRUE(sender.getCallbacks().empty());
    // The callback is gone, so the sum stays at 25 instead of reaching 50.
    durability.damage(25.0, 0);
    EXPECT_EQ(script.resultOf("return damage"), "number 25");

    // A script that moved on to another scene keeps its handle, but the
    // entity's sender does not take it.
    FakeScene elsewhere;
    SceneScript mover(&world.scene);
    // The handle must be made while the script still belongs to the first scene; only then is the
    // scene swapped.
    mover.run("ship = Entity(1)");
    mover.scene = &elsewhere;
    EXPECT_EQ(mover.run("return ship:registerCallback('onDamaged', 'onDamaged')"),
              std::vector<ScriptValue>{ScriptValue(1)});
    EXPECT_TRUE(sender.getCallbacks().empty());

    // An entity that cannot send callbacks answers 1 to both calls, whereas removing a callback
    // that was never registered still counts as success.
    expectEntityCases(world.scene, {
                                       {"return Entity(3):registerCallback('onDamaged', 'f')", "number 1"},
                                       {"return Entity(3):unregisterCallback('onDamaged', 'f')", "number 1"},
                                       {"return Entity(1):unregisterCallback('onDamaged', 'never')", "number 0"},
                                   });
    EXPECT_TRUE(script.valid);
}

TEST(ScriptEntityShields, TestsPointsAgainstTheShieldsShape)
{
    CraftScene world;
    world.ship->get<cp::Plan>().setPlan(planOf({{0, 0, 0}, {1, 0, 0}}));
    cp::Shield& shield = halfFullShield(*world.ship);
    // The shape is built from the plan and needs a shield with strength, so both are set up before
    // this call.
    shield.updateShape();
    expectEntityCases(world.scene, {
                                       {"return Entity(1):isInsideShield(vec3(0.5, 0, 0))", "number 1"},
                                       {"return Entity(1):isInsideShield(vec3(100, 0, 0))", "number 0"},
                                   });
}
