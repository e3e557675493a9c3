/*
 * Runs short Lua snippets and compares the Lua type and value they return with a text such as
 * "number 1", so the ids scripts see stay fixed. Some ids are checked by number, and the list of
 * names is then checked for gaps and clashes.
 */
#include "ScriptApiTesting.h"

#include <gtest/gtest.h>

TEST(ScriptBlockType, NamesTheBlockTypeIds)
{
    // A third string in a row is the error expected in place of a result. Keys are case-sensitive:
    // hull fails although Hull is 1.
    expectCases({
        {"return BlockType.Hull", "number 1"},
        {"return BlockType.Engine", "number 3"},
        {"return BlockType.Hangar", "number 10"},
        {"return BlockType.ComputerCore", "number 54"},
        {"return BlockType.Light", "number 61"},
        {"return BlockType.CornerArmor3", "number 107"},
        {"return BlockType.GlowCorner1", "number 152"},
        {"return BlockType.ReflectorEdge", "number 181"},
        {"return BlockType.StoneCorner3", "number 188"},
        {"return BlockType.Foo", "", "Enum value doesn't exist: BlockType.Foo"},
        {"return BlockType.hull", "", "Enum value doesn't exist: BlockType.hull"},
    });
}

TEST(ScriptBlockType, HasFortyTwoKeys)
{
    // Every name is known, and no two share an id.
    const char* names = "Hull BlankHull Engine Stone CargoBay CrewQuarters Thruster Armor Hangar ShieldGenerator "
                        "EnergyContainer Generator ComputerCore SolarPanel Light Edge Corner1 Corner2 Corner3 "
                        "EdgeArmor CornerArmor1 CornerArmor2 CornerArmor3 Glow GlowEdge GlowCorner1 GlowCorner2 "
                        "GlowCorner3 Glass GlassEdge GlassCorner1 GlassCorner2 GlassCorner3 Reflector "
                        "ReflectorEdge ReflectorCorner1 ReflectorCorner2 ReflectorCorner3 StoneEdge StoneCorner1 "
                        "StoneCorner2 StoneCorner3";
    // The pattern takes letters and at most one digit, so Corner1 stays one word. The table is
    // keyed by id, so two names with one id would give "42 41", and an unknown name would raise an
    // error.
    const std::string code = std::string("local seen, count = {}, 0 for name in ('") + names +
                             "'):gmatch('%a+%d?') do seen[BlockType[name]] = true count = count + 1 end "
                             "local distinct = 0 for _ in pairs(seen) do distinct = distinct + 1 end "
                             "return count .. ' ' .. distinct";
    EXPECT_EQ(resultOf(code), "string 42 42");
}
