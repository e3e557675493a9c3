/*
 * Tests docking, hyperspace blocking and stale entity handles as Lua scripts meet them. Dock
 * layouts are written straight into the station's component, and the geometry is chosen so that
 * the ship at the origin is either inside a dock's box or far from it. Time passes only when a
 * test updates the engine itself. Entities without the needed component give nil, nothing or no
 * effect, whereas wrong argument types and deleted entities are script errors.
 */
#include "EntityScripting.h"

#include "Components/DockingPositions.h"
#include "Components/EntityType.h"
#include "Components/HyperspaceEngine.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace
{

// Docks facing +x at the given x positions; a dock at -11 has its docking
// box around the origin, where the ship lies.
void giveDocksAt(Entity& station, std::initializer_list<float> xs)
{
    DataStream stream;
    // The format is a uint32_t count, then six floats for each dock: position, then direction. The
    // count must match the number of docks written below it.
    stream << uint32_t(xs.size());
    for (const float x : xs)
        stream << x << 0.0f << 0.0f << 1.0f << 0.0f << 0.0f;
    station.get<cp::DockingPositions>().deserialize(stream);
}

} // namespace

// Three docks give six values, as each returns its position and then its direction. The dock at
// -11 holds the ship in its box, so both orders of the question answer 1. No dock is free for a
// random pick of size 10, which is an error on the station but plain nil on the ship, which has no
// docks.
TEST(ScriptEntityDocking, ListsDocksAndTestsDockingBothWays)
{
    CraftScene world;
    giveDocksAt(*world.station, {-11.0f, 100.0f, 200.0f});
    expectEntityCases(
        world.scene,
        {
            {"return select('#', Entity(2):getDockingPositions())", "number 6"},
            {"local p, d, q = Entity(2):getDockingPositions() return tostring(p) .. tostring(d) .. tostring(q)",
             "string (-11, 0, 0)(1, 0, 0)(100, 0, 0)"},
            {"return select('#', Entity(1):getDockingPositions())", "number 0"},
            {"return Entity(1):isDocked(Entity(2))", "number 1"},
            {"return Entity(2):isDocked(Entity(1))", "number 1"},
            {"return Entity(1):isDocked(Entity(1))", "number 0"},
            {"return Entity(1):getRandomDockingPosition(10)", "nil nil"},
            {"return Entity(2):getRandomDockingPosition(10)", "", "No free docking positions found for station"},
            {"return Entity(1):isDocked(2)", "", "invalid type 'number' at stack position 2"},
        });

    // Reading the new form replaces the three docks, and the one at 100 is too far from the ship
    // to count.
    giveDocksAt(*world.station, {100.0f});
    expectEntityCases(world.scene, {{"return Entity(1):isDocked(Entity(2))", "number 0"}});

    // A drone counts as docked with anything, either way round.
    world.bare->get<cp::EntityType>().setEntityType(2);
    expectEntityCases(world.scene, {
                                       {"return Entity(3):isDocked(Entity(1))", "number 1"},
                                       {"return Entity(1):isDocked(Entity(3))", "number 1"},
                                   });
}

TEST(ScriptEntityDocking, BlocksHyperspaceForTheGivenTime)
{
    CraftScene world;
    auto& engine = world.ship->get<cp::HyperspaceEngine>();
    SceneScript script(&world.scene);
    EXPECT_EQ(script.resultOf("return Entity(1):hyperspaceBlocked()"), "number 0");
    script.run("Entity(1):blockHyperspace(5)");
    EXPECT_EQ(script.resultOf("return Entity(1):hyperspaceBlocked()"), "number 1");
    // Two updates of 2.5 add up to exactly 5 in floating point, so the block must hold halfway and
    // be over the moment the full time is reached.
    engine.update(2.5f);
    EXPECT_EQ(script.resultOf("return Entity(1):hyperspaceBlocked()"), "number 1");
    engine.update(2.5f);
    EXPECT_EQ(script.resultOf("return Entity(1):hyperspaceBlocked()"), "number 0");

    // The station has no hyperspace engine: asking gives nil, and blocking passes without an
    // error.
    EXPECT_EQ(script.resultOf("return Entity(2):hyperspaceBlocked()"), "nil nil");
    EXPECT_EQ(script.resultOf("Entity(2):blockHyperspace(5) return 'done'"), "string done");
    EXPECT_TRUE(script.valid);
}

TEST(ScriptEntityDocking, AHandleOfADeletedEntityFailsWhereItStands)
{
    CraftScene world;
    SceneScript script(&world.scene);
    // The handles are fetched while both entities exist and kept in globals, so the later calls
    // meet a handle whose entity has gone.
    script.run("bare, ship = Entity(3), Entity(1)");
    world.scene.deleteEntityNow(world.bare);
    EXPECT_NE(script.logOf("ship:isDocked(bare)").find("invalid userobject of type Entity at stack position 2"),
              std::string::npos);
    // The first script ended in an error, so a new one is used for the second half. There the
    // deleted entity is the one the method is called on, which is position 1 instead of 2.
    SceneScript again(&world.scene);
    again.run("ship = Entity(1)");
    world.scene.deleteEntityNow(world.ship);
    EXPECT_NE(again.logOf("ship:getDockingPositions()").find("invalid userobject of type Entity at stack position 1"),
              std::string::npos);
}
