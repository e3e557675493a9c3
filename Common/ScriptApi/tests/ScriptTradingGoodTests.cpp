/*
 * Checks the TradingGood type as game scripts meet it: construction, property access, printing,
 * refusals and the stored byte form. The Lua checks run a short text and compare the value it
 * returns or the error it raises, while the stream test works on native objects alone. A refused
 * construction is not a script error: the script goes on with nil, so the reason is looked for in
 * the captured standard output.
 */
#include "ScriptApiTesting.h"

#include "Persistence/tests/StreamTesting.h"
#include "ScriptApi/ScriptTradingGood.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The log of a construction that gives nil in a new game script.
std::string tradingGoodConstructionLog(const std::string& construction)
{
    // The script exists before the capture begins, so output from setting it up stays out of the
    // returned log. The comparison with nil yields true, which run hands back as ScriptValue(1).
    ApiScript script(CommonScriptAPI::shared());
    CoutCapture log;
    EXPECT_EQ(script.run("return " + construction + " == nil"), std::vector<ScriptValue>{ScriptValue(1)});
    EXPECT_TRUE(script.valid);
    return log.str();
}

} // namespace

TEST(ScriptTradingGood, MakesPrintsReadsAndWritesGoods)
{
    // A case holds the Lua text, then the type and text of the result, or an empty result and the
    // expected error. In an assignment the value sits at stack position 3, because Lua calls
    // __newindex with object, key and value.
    const LuaCase cases[] = {
        {"return tostring(TradingGood())", "string , , '', , price: 0.000000, size: 0.000000"},
        {"return tostring(TradingGood:new())", "string , , '', , price: 0.000000, size: 0.000000"},
        {"return tostring(TradingGood('Ore', 'Ores', 'Raw rock', 'ore.png', 12.5, 0.25))",
         "string Ore, Ores, 'Raw rock', ore.png, price: 12.500000, size: 0.250000"},
        // Numbers become their texts, texts that read as numbers become numbers.
        {"return TradingGood(1, 2, 3, 4, '5', '6').description", "string 3"},
        {"return TradingGood(1, 2, 3, 4, '5', '6').size", "number 6"},
        {"return TradingGood('Ore', 'Ores', 'Raw rock', 'ore.png', 12.5, 0.25).plural", "string Ores"},
        {"return TradingGood('Ore', 'Ores', 'Raw rock', 'ore.png', 12.5, 0.25).icon", "string ore.png"},
        {"return TradingGood('Ore', 'Ores', 'Raw rock', 'ore.png', 12.5, 0.25).price", "number 12.5"},
        {"local g = TradingGood() g.price = '3' return g.price", "number 3"},
        {"local g = TradingGood() g.name = 5 return g.name", "string 5"},
        {"local g = TradingGood() g.plural = 'Ores' g.description = 'd' g.icon = 'i' g.size = 2 return tostring(g)",
         "string , Ores, 'd', i, price: 0.000000, size: 2.000000"},
        // Each object owns its good.
        {"local a = TradingGood() local b = a b.name = 'x' return TradingGood().name", "string "},
        {"local g = TradingGood() g.weight = 1", "", "property not found or not writable: TradingGood.weight"},
        {"return TradingGood().weight", "", "property not found or not readable: TradingGood.weight"},
        {"local g = TradingGood() g.name = {}", "", "invalid type 'table' at stack position 3, expected string"},
        {"local g = TradingGood() g.price = nil return g.price", "number 0"},
    };
    for (const LuaCase& c : cases)
        expectCase(c);
}

TEST(ScriptTradingGood, ARefusedConstructionGivesNilAndOneLogLine)
{
    struct Case
    {
        const char* construction;
        const char* logStart;
    };
    // Position 1 holds the type table that the call passes along, so argument n sits at position n
    // + 1. Two texts leave the third argument missing at 4; five arguments leave the sixth missing
    // at 7.
    const Case cases[] = {
        {"TradingGood('a', 'b')",
         "error constructing TradingGood: not enough arguments, expected a value of type 'string' at stack position 4"},
        {"TradingGood('a', 'b', 'c', 'd', 1)",
         "error constructing TradingGood: not enough arguments, expected a value of type 'float' at stack position 7"},
        {"TradingGood('a', 'b', {}, 'd', 1, 2)",
         "error constructing TradingGood: invalid type 'table' at stack position 4, expected string"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.construction);
        const std::string log = tradingGoodConstructionLog(c.construction);
        // Searching backwards from index 0 can match only at the very start, so this is a prefix
        // test.
        EXPECT_EQ(log.rfind(c.logStart, 0), 0u) << log;
        // Starting at index 1 skips the message at the front, so a hit would be a second one.
        EXPECT_EQ(log.find("error constructing", 1), std::string::npos) << log;
    }
}

TEST(ScriptTradingGood, StoresTheGoodsStreamForm)
{
    DataStream empty;
    ScriptTradingGood().serialize(empty);
    // Two floats take 8 of the 24 bytes, which leaves 4 zero bytes for each empty text.
    EXPECT_EQ(bytesOf(empty), std::vector<uint8_t>(24, 0)); // four empty texts, two zero floats

    const ScriptTradingGood written(TradingGood("Ore", "Ores", "Raw rock", "ore.png", 12.5f, 0.25f));
    DataStream stream;
    written.serialize(stream);
    ScriptTradingGood read;
    read.deserialize(stream);
    // Nothing may be left over, or whatever is stored next in a stream would be read from the
    // wrong place.
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(static_cast<const TradingGood&>(read), static_cast<const TradingGood&>(written));
    EXPECT_EQ(read.icon, "ore.png");
}

TEST(ScriptTradingGood, OnlyGameScriptsHaveTheType)
{
    EXPECT_EQ(resultOf("return TradingGood ~= nil"), "boolean true");
    // An unregistered type is simply an unset global, so the comparison gives false and raises no
    // error.
    EXPECT_EQ(resultOf("return TradingGood ~= nil", defaultScriptAPI()), "boolean false");
}
