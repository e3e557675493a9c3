/*
 * Runs one-line Lua scripts against the rarity type and its enum table, and checks what comes
 * back. A case holds the script, the expected result as Lua type plus text, and, where the script
 * must fail, the error text with an empty result. Levels can arrive by three roads, each with its
 * own rule: the script constructor raises an error for a bad level, a write to value ignores it,
 * and a native rarity carries it in unchecked. The last tests leave the case tables to check the
 * stored byte and the handover of a native rarity as a call argument.
 */
#include "ScriptApiTesting.h"

#include "Components/RarityArgument.h"
#include "Persistence/tests/StreamTesting.h"
#include "ScriptApi/ScriptRarity.h"

#include <gtest/gtest.h>

TEST(ScriptRarity, MakesReadsAndComparesRarities)
{
    // Rarity(3) and Rarity:new(3) both put the type itself at position 1 and the level at position
    // 2, which is why the dot call falls back to 0. The colour number is the packed ARGB value
    // read as signed: 0xFF00D000 is 4278243328, less 2^32 gives -16723968. It still has no red in
    // it, because the write went to a copy.
    const LuaCase cases[] = {
        {"return Rarity().value", "number 0"},
        {"return Rarity().name", "string Common"},
        {"return Rarity(3).value", "number 3"},
        {"return Rarity:new(3).value", "number 3"},
        {"return Rarity.new(3).value", "number 0"}, // 3 sits at position 1, which is not read
        {"return Rarity('4.9').value", "number 4"},
        {"return tostring(Rarity(5))", "string Legendary"},
        {"return Rarity(-1).name", "string Petty"},
        {"return Rarity(1).color", "userdata (a255r0g208b0)"},
        {"local r = Rarity(1) return r.color ~= r.color", "boolean true"}, // a new object each time
        {"local r = Rarity(1) local c = r.color c.red = 1 return r.color:toInt()", "number -16723968"},
        {"return Rarity().__vantreltype", "string Rarity"},
        {"return Rarity(2) < Rarity(3)", "boolean true"},
        {"return Rarity(3) < Rarity(2)", "boolean false"},
        {"return Rarity(4) == Rarity(4)", "boolean true"},
        {"return Rarity(4) == Rarity(3)", "boolean false"},
        // No "__le": Lua runs a <= b as not (b < a).
        {"return Rarity(3) <= Rarity(3)", "boolean true"},
        {"return Rarity(4) <= Rarity(3)", "boolean false"},
        {"return Rarity(1) == 1", "boolean false"},
        {"return RarityType.Petty", "number -1"},
        {"return RarityType.Common", "number 0"},
        {"return RarityType.Uncommon", "number 1"},
        {"return RarityType.Rare", "number 2"},
        {"return RarityType.Exceptional", "number 3"},
        {"return RarityType.Exotic", "number 4"},
        {"return RarityType.Legendary", "number 5"},
        {"return Rarity(RarityType.Exotic).name", "string Exotic"},
    };
    for (const LuaCase& c : cases)
        expectCase(c);
}

// Unlike construction, a write outside -1 to 5 raises nothing: 6 and -2 leave the old level 2 in
// place. The range is checked after the conversion to 32 bits, so 4294967297, which is 2^32 + 1,
// counts as 1 and is accepted.
TEST(ScriptRarity, TakesOnlyLevelsFromPettyToLegendary)
{
    const LuaCase cases[] = {
        {"local r = Rarity(2) r.value = 6 return r.value", "number 2"},
        {"local r = Rarity(2) r.value = -2 return r.value", "number 2"},
        {"local r = Rarity(2) r.value = -1 return r.value", "number -1"},
        {"local r = Rarity(2) r.value = 5 return r.value", "number 5"},
        {"local r = Rarity(2) r.value = '3' return r.value", "number 3"},
        {"local r = Rarity(2) r.value = 4294967297 return r.value", "number 1"}, // the low 32 bits
        {"local r = Rarity(2) r.value = nil return r.value", "number 0"},        // nil reads as 0
    };
    for (const LuaCase& c : cases)
        expectCase(c);
}

TEST(ScriptRarity, MakesOnlyLevelsFromPettyToLegendary)
{
    // The generators scale damage and draw counts by the level.
    const LuaCase cases[] = {
        {"return Rarity(-1).name", "string Petty"},
        {"return Rarity(5).name", "string Legendary"},
        {"return Rarity(6)", "", "Rarity: 6 is no rarity level; the levels go from -1 (Petty) to 5 (Legendary)"},
        {"return Rarity(-2)", "", "Rarity: -2 is no rarity level; the levels go from -1 (Petty) to 5 (Legendary)"},
        {"return Rarity:new(-2147483648)", "",
         "Rarity: -2147483648 is no rarity level; the levels go from -1 (Petty) to 5 (Legendary)"},
        // A Lua error, which the script may catch.
        {"return pcall(Rarity, 9)", "boolean false"},
    };
    for (const LuaCase& c : cases)
        expectCase(c);
}

// The native constructor takes 9 and -2 without complaint, so the error comes only when the name,
// the text or the colour is looked up.
TEST(ScriptRarity, LevelsOutsideTheGradesFailWhenNamed)
{
    // Only a stored byte gives such a level now.
    struct Case
    {
        int32_t level;
        const char* use;
        const char* error;
    };
    const Case cases[] = {
        {9, "return rarity.name", "unknown RarityType: 9"},
        {9, "return tostring(rarity)", "unknown RarityType: 9"},
        {-2, "return rarity.color", "unknown RarityType: -2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.use);
        // Each case needs its own script, since a failed call leaves valid at false.
        ApiScript script(CommonScriptAPI::shared());
        // The use is wrapped in a function so that the rarity can come in as an argument; a script
        // could not make level 9 itself.
        script.run("function use(rarity) " + std::string(c.use) + " end");
        // The capture must exist before the call, as the error text is read from the output and
        // not from a return value.
        CoutCapture log;
        script.call<std::string>("use", cp::RarityArgument(Rarity(c.level)));
        EXPECT_FALSE(script.valid);
        EXPECT_NE(log.str().find(c.error), std::string::npos) << log.str();
    }
}

TEST(ScriptRarity, RefusesWhatNamesNothing)
{
    // A plain number and a foreign object fail with different texts: only the object, here a
    // Color, gets the std::bad_cast prefix. Enum lookups raise an error for an unknown name
    // instead of giving nil, so a misspelt grade cannot pass as a missing value.
    const LuaCase cases[] = {
        {"return Rarity(1) < 1", "", "invalid type 'number' at stack position 2, expected 'Rarity'"},
        {"return Rarity(1) < Color()", "",
         "error: std::bad_cast invalid type 'Color' at stack position 2, expected 'Rarity'"},
        {"return Rarity().foo", "", "property not found or not readable: Rarity.foo"},
        {"local r = Rarity() r.name = 'x'", "", "property not found or not writable: Rarity.name"},
        {"local r = Rarity() r.color = Color()", "", "property not found or not writable: Rarity.color"},
        {"return RarityType.Common2", "", "Enum value doesn't exist: RarityType.Common2"},
        {"return RarityType['']", "", "Enum value doesn't exist: RarityType."},
        {"return RarityType[nil]", "", "(string expected, got nil)"},
        {"return Rarity()[false]", "", "(string expected, got boolean)"},
    };
    for (const LuaCase& c : cases)
        expectCase(c);
}

TEST(ScriptRarity, StoresTheOneByteForm)
{
    DataStream stream;
    ScriptRarity(RarityType::Petty).serialize(stream);
    // Petty is -1, which is 0xFF as a single two's complement byte.
    EXPECT_EQ(bytesOf(stream), (std::vector<uint8_t>{0xFF}));

    // Starts from another grade, so the final check passes only if deserialize replaced the value.
    ScriptRarity read(RarityType::Legendary);
    read.deserialize(stream);
    EXPECT_EQ(read.value, RarityType::Petty);
}

TEST(ScriptRarity, IsWhatComponentsHandToTheirScriptsAsARarity)
{
    ApiScript script(CommonScriptAPI::shared());
    script.run("function describe(rarity) return rarity.__vantreltype .. ' ' .. rarity.name end");
    // The argument reaches Lua as a full Rarity object, with the type name and the grade name both
    // readable.
    EXPECT_EQ(script.call<std::string>("describe", cp::RarityArgument(Rarity(RarityType::Exotic))), "Rarity Exotic");
}
