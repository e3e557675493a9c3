/*
 * Runs small Lua snippets against the entities of a craft scene and compares each result, or error
 * text, with an expected string. Entity 1 is the ship, which has a crew and a hold, while entity 3
 * has neither and shows what the calls give without the component. The cases of a list share one
 * scene and build on each other, so reordering them changes the expected counts. Where Lua can't
 * show an outcome, the component is read directly from C++.
 */
#include "EntityScripting.h"

#include "Components/CargoBay.h"
#include "Components/Crew.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace
{

// An empty hold of 100 cargo units, read from its full form.
cp::CargoBay& emptyHoldOf100(Entity& craft)
{
    auto& bay = craft.get<cp::CargoBay>();
    DataStream stream;
    // The float is the capacity and the int32_t the number of goods that follow. Both types are
    // part of the format: a plain 100 would write an int instead.
    stream << 100.0f << int32_t(0);
    bay.deserialize(stream);
    return bay;
}

} // namespace

// Follows two professions through the list: four are added to 0, changeCrew(3, 1) moves three of
// them to 1 and leaves 1, changeCrew(-2, 1) moves two back to give 1 and 3, and removeCrew takes
// the last one from 1. The canAddCrew questions come first, while the crew is still empty, so a
// request that needs unemployed crewmen fails.
TEST(ScriptEntityCrew, ChecksAndChangesTheCrew)
{
    CraftScene world;
    // With room for 10, a request for 11 is one too many, while 2 passes with an empty reason.
    world.ship->get<cp::Crew>().setMaxSize(10);
    expectEntityCases(
        world.scene,
        {
            {"local ok, reason = Entity(1):canAddCrew(11, 1, false) return ok .. ' ' .. reason",
             "string 0 Your crew has reached its maximum size."},
            {"local ok, reason = Entity(1):canAddCrew(2, 0, false) return ok .. ' [' .. reason .. ']'", "string 1 []"},
            {"local ok, reason = Entity(1):canAddCrew(3, 1, true) return ok .. ' ' .. reason",
             "string 0 You don't have enough unemployed crewmen."},
            {"return select('#', Entity(3):canAddCrew(1, 1, false))", "number 2"},
            {"local ok, reason = Entity(3):canAddCrew(1, 1, false) return tostring(ok) .. tostring(reason)",
             "string nilnil"},
            {"Entity(1):addCrew(4, 0) return Entity(1):getCrewMembers(0)", "number 4"},
            // A negative count would read as a huge one: it changes nothing.
            {"Entity(1):addCrew(-1, 0) Entity(1):removeCrew(-1, 0) return Entity(1):getCrewMembers(0)", "number 4"},
            {"Entity(1):changeCrew(3, 1) return Entity(1):getCrewMembers(1) .. ' ' .. Entity(1):getCrewMembers(0)",
             "string 3 1"},
            {"Entity(1):changeCrew(-2, 1) return Entity(1):getCrewMembers(1) .. ' ' .. Entity(1):getCrewMembers(0)",
             "string 1 3"},
            {"return Entity(1):removeCrew(1, 1)", "nil nil"}, // the number removed is not returned
            {"return Entity(1):getCrewMembers(1)", "number 0"},
            {"return Entity(3):getCrewMembers(1)", "nil nil"},
            {"Entity(3):addCrew(1, 1) Entity(3):changeCrew(1, 1) return 'done'", "string done"},
            {"return Entity(1):addCrew(1)", "",
             "not enough arguments, expected a value of type 'int' at stack position 3"},
        });
}

// Goods are matched by name alone, so the nameless fields in the removeCargo case still take 4 of
// the 5 Ore. Gold is added after Ore yet comes back at index 0, so an index doesn't follow the
// order of loading.
TEST(ScriptEntityCrew, LoadsListsAndUnloadsCargo)
{
    CraftScene world;
    cp::CargoBay& bay = emptyHoldOf100(*world.ship);
    expectEntityCases(
        world.scene,
        {
            {"return next(Entity(1):getCargos())", "nil nil"},
            {"return next(Entity(3):getCargos())", "nil nil"},
            {"Entity(1):addCargo(TradingGood('Ore', 'Ores', 'first', '', 1, 2), 3) return "
             "Entity(1):getCargoAmount('Ore')",
             "number 3"},
            // A second good of the same name adds to the first one's entry.
            {"Entity(1):addCargo(TradingGood('Ore', 'Stones', 'second', '', 1, 2), 2) "
             "local n, text = 0, '' "
             "for good, amount in pairs(Entity(1):getCargos()) do n = n + 1 text = good.plural .. ' ' .. amount end "
             "return n .. ' ' .. text",
             "string 1 Ores 5"},
            {"Entity(1):addCargo(TradingGood('Gold', 'Gold', '', '', 9, 1), 4) "
             "local good, amount = Entity(1):getCargo(0) return good.name .. ' ' .. amount",
             "string Gold 4"},
            {"local good, amount = Entity(1):getCargo(1) return tostring(good) .. ' x' .. amount",
             "string Ore, Ores, 'first', , price: 1.000000, size: 2.000000 x5"},
            {"return select('#', Entity(1):getCargo(2))", "number 0"},
            {"return select('#', Entity(1):getCargo(-1))", "number 0"},
            {"return select('#', Entity(3):getCargo(0))", "number 0"},
            {"Entity(1):removeCargo(TradingGood('Ore', '', '', '', 0, 0), 4) return Entity(1):getCargoAmount('Ore')",
             "number 1"},
            {"return Entity(1):getCargoAmount('Silver')", "number 0"},
            {"return Entity(3):getCargoAmount('Ore')", "nil nil"},
            {"Entity(1):addCargo(Entity(2), 1)", "", "invalid type 'Entity' at stack position 2"},
        });
    EXPECT_EQ(bay.getUsedSpace(), 6.0f); // one Ore of size 2, four Gold of size 1

    // 100 is far more than the 6 units in use, so the amount destroyed stops at what the hold has.
    expectEntityCases(world.scene, {
                                       {"Entity(1):destroyCargo(100) return next(Entity(1):getCargos())", "nil nil"},
                                       {"Entity(3):destroyCargo(1) Entity(3):addCargo(TradingGood(), 1) return 'done'",
                                        "string done"},
                                   });
    EXPECT_TRUE(bay.empty());
}

// Guards the step from a float volume to an integer count, where a value out of range or NaN has
// no defined conversion in C++. The first size gives a volume of 1e23, so even a 75th of it is far
// above 2147483647 and the count must stop there.
TEST(ScriptEntityCrew, PlansOfAnySizeGiveCrewCountsInRange)
{
    constexpr auto most = uint32_t(std::numeric_limits<int>::max());
    struct Case
    {
        const char* size;
        uint32_t maxSize;
    };
    // Crew quarters beyond the int range, and one whose size is no number.
    const Case cases[] = {
        {"vec3(1e8, 1e8, 1e7)", most},
        {"vec3(1e10, 1e10, 1e10)", most},
        {"vec3(0/0, 1, 1)", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        // A new scene for each size keeps the previous plan and crew out of the next check.
        CraftScene world;
        SceneScript script(&world.scene);
        // The size is pasted in as Lua text, so 0/0 is worked out by Lua and reaches the block as
        // NaN.
        script.run(std::string("local plan = BlockPlan() plan:addBlock(vec3(0, 0, 0), ") + c.size +
                   ", -1, 0, Color(), Material(), Matrix(), 6) Entity(1):setPlan(plan)");
        EXPECT_TRUE(script.valid);
        const cp::Crew& crew = world.ship->get<cp::Crew>();
        EXPECT_EQ(crew.getMaxSize(), c.maxSize);
        // Mechanics: one per 75 units of volume, as many as an int holds.
        EXPECT_EQ(crew.getRequiredCrew().getMembers(4) >= most, c.maxSize == most);
    }
}
