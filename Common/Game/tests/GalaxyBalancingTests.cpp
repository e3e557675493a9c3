/*
 * Checks how GalaxyBalancing turns C++ questions into calls of global Lua functions and converts
 * what they return into numbers, pairs and a vector. The tests run it on small scripts written as
 * text, or on one whose file does not exist, and compare the answers or the message of the thrown
 * error. The table from wrappers() links a Lua function name, its result count and the C++ call;
 * it serves both to generate scripts and to predict their errors. A new balancing function needs a
 * row there to be covered by the count and failed load tests.
 */
#include "Game/GalaxyBalancing.h"

#include "Persistence/tests/StreamTesting.h"
#include "Plans/Material.h"
#include "Scripting/DefaultScriptAPI.h"
#include "Scripting/GameScript.h"
#include "Utilities/Coordinates.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// A galaxy script of the given text, with the environment every script gets.
std::unique_ptr<Script> galaxyOf(const std::string& code)
{
    auto script = std::make_unique<Script>();
    // The API object dies when this function returns, while the caller goes on using the script.
    DefaultScriptAPI api;
    script->initFromString(code, api);
    return script;
}

// Every function answers and writes its name and arguments into the global "calls".
const char* const answeringScript = R"(
calls = ""
local function record(name, ...)
    calls = calls .. name .. "(" .. table.concat({...}, ",") .. ") "
end
function Balancing_GetShipVolumeDeviation(...) record("deviation", ...) return 0.25 end
function Balancing_GetMaterialBeltSizeRadius(...) record("beltSize", ...) return 70 end
function Balancing_GetSingleMaterialProbability(x, y, tier)
    if tier == 0 then record("probability", x, y, tier) end
    return tier / 8
end
function Balancing_GetCraftWeaponDPS(...) record("craftDps", ...) return 1.5 end
function Balancing_GetMaterialBeltRadius(...) record("beltRadius", ...) return 140 end
function Balancing_GetSectorRichnessFactor(...) record("richness", ...) return 2 end
function Balancing_GetSectorMaterialStrength(...) record("strength", ...) return 3 end
function Balancing_GetSectorShipVolume(...) record("volume", ...) return 4 end
function Balancing_GetSectorWeaponDPS(...) record("weaponDps", ...) return "100", 5 end
function Balancing_GetSectorMiningDPS(...) record("miningDps", ...) return 12.5, 7.9 end
)";

// Each function's answer in a script whose galaxy functions all answer alike.
using Wrapper = std::function<void(GalaxyBalancing&)>;

// One row ties a C++ call to the Lua function it must reach. The call drops its answer, so a row
// is useful for watching errors, not values.
struct WrapperCase
{
    // Global Lua name, used to define the function in generated scripts and as the start of the
    // expected message.
    const char* function;
    // Number of values the Lua function must return: 2 for the weapon and mining pairs, else 1.
    int results;
    Wrapper call;
};

const std::vector<WrapperCase>& wrappers()
{
    // The table is built on the first call and outlives this local, so the lambdas copy sector; a
    // capture by reference would dangle afterwards.
    const Coordinates sector(1, 2);
    static const std::vector<WrapperCase> cases = {
        {"Balancing_GetShipVolumeDeviation", 1, [](GalaxyBalancing& g) { g.getShipVolumeDeviation(); }},
        {"Balancing_GetMaterialBeltSizeRadius", 1, [](GalaxyBalancing& g) { g.getMaterialBeltSizeRadius(); }},
        {"Balancing_GetSingleMaterialProbability", 1,
         [sector](GalaxyBalancing& g) { g.getMaterialProbabilities(sector); }},
        {"Balancing_GetCraftWeaponDPS", 1, [](GalaxyBalancing& g) { g.getCraftWeaponDPS(1.0); }},
        {"Balancing_GetMaterialBeltRadius", 1, [](GalaxyBalancing& g) { g.getMaterialBeltRadius(Material(2)); }},
        {"Balancing_GetSectorRichnessFactor", 1, [sector](GalaxyBalancing& g) { g.getSectorRichnessFactor(sector); }},
        {"Balancing_GetSectorMaterialStrength", 1,
         [sector](GalaxyBalancing& g) { g.getSectorMaterialStrength(sector); }},
        {"Balancing_GetSectorShipVolume", 1, [sector](GalaxyBalancing& g) { g.getSectorShipVolume(sector); }},
        {"Balancing_GetSectorWeaponDPS", 2, [sector](GalaxyBalancing& g) { g.getSectorWeaponDPS(sector); }},
        {"Balancing_GetSectorMiningDPS", 2, [sector](GalaxyBalancing& g) { g.getSectorMiningDPS(sector); }},
    };
    return cases;
}

std::string countError(const WrapperCase& c)
{
    // A count other than 1 gets the plural text with a fixed 2, so a row with three results would
    // need a change here.
    return std::string(c.function) + " is expected to yield exactly " +
           (c.results == 1 ? "1 return value" : "2 return values");
}

// Every galaxy function returning the same Lua expression list.
std::string everyFunctionReturning(const std::string& results)
{
    // The functions take no parameters, as Lua drops surplus arguments, so one form fits all rows.
    // With results "1" a line reads: function Balancing_GetSectorShipVolume() return 1 end.
    std::string code;
    for (const WrapperCase& c : wrappers())
        code += "function " + std::string(c.function) + "() return " + results + " end\n";
    return code;
}

} // namespace

TEST(GalaxyBalancing, PassesTheArgumentsAndConvertsTheResults)
{
    auto script = galaxyOf(answeringScript);
    // A Lua text that fails to load ends the test here instead of showing up as a count error
    // further down.
    ASSERT_TRUE(script->valid);
    GalaxyBalancing balancing(*script);
    const Coordinates sector(-3, 14);

    EXPECT_EQ(balancing.getShipVolumeDeviation(), 0.25);
    EXPECT_EQ(balancing.getMaterialBeltSizeRadius(), 70.0);
    EXPECT_EQ(balancing.getCraftWeaponDPS(2.5), 1.5);
    EXPECT_EQ(balancing.getMaterialBeltRadius(Material(4)), 140.0);
    EXPECT_EQ(balancing.getSectorRichnessFactor(sector), 2.0);
    EXPECT_EQ(balancing.getSectorMaterialStrength(sector), 3.0);
    EXPECT_EQ(balancing.getSectorShipVolume(sector), 4.0);
    // A number given as text, and a tech level truncated toward zero.
    EXPECT_EQ(balancing.getSectorWeaponDPS(sector), (std::pair<double, int>(100.0, 5)));
    EXPECT_EQ(balancing.getSectorMiningDPS(sector), (std::pair<double, int>(12.5, 7)));
    // Tiers 0 to 6 are asked and each answers tier / 8, up to 6 / 8 = 0.75. Eighths are exact in a
    // float, so the vectors can be compared for equality.
    EXPECT_EQ(balancing.getMaterialProbabilities(sector),
              (std::vector<float>{0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f}));

    // The log keeps the order of the calls above, so moving one of them changes this text. Tier 0
    // alone writes an entry, which leaves one probability(...) for seven questions.
    EXPECT_EQ(Scripting::toString(script->getGlobal("calls")),
              "deviation() beltSize() craftDps(2.5) beltRadius(4) richness(-3,14) strength(-3,14) volume(-3,14) "
              "weaponDps(-3,14) miningDps(-3,14) probability(-3,14,0) ");
}

TEST(GalaxyBalancing, DemandsTheExactNumberOfResults)
{
    for (const std::string results : {"", "1, 2, 3"})
    {
        auto script = galaxyOf(everyFunctionReturning(results));
        GalaxyBalancing balancing(*script);
        for (const WrapperCase& c : wrappers())
        {
            SCOPED_TRACE(std::string(c.function) + " returning '" + results + "'");
            EXPECT_EQ(errorOf<std::runtime_error>([&] { c.call(balancing); }), countError(c));
        }
    }
    // One value satisfies the functions with a single result, so this script is used on a pair
    // function, which gets half of its answer.
    auto oneTooFew = galaxyOf(everyFunctionReturning("1"));
    GalaxyBalancing balancing(*oneTooFew);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { balancing.getSectorWeaponDPS(Coordinates()); }),
              "Balancing_GetSectorWeaponDPS is expected to yield exactly 2 return values");
}

TEST(GalaxyBalancing, RefusesResultsThatAreNoNumbers)
{
    struct Case
    {
        std::string oneResult, twoResults;
        std::string numberError, pairError;
    };
    // Both script columns return the right number of values, so the count check passes and the
    // conversion decides. With 'many' the first value already fails as a double; '2.5' converts,
    // and then 'few' fails as an int, hence stoi. The bare texts stof and stoi are those of
    // libstdc++; another standard library may word them differently.
    const Case cases[] = {
        {"GalaxyProbe()", "GalaxyProbe(), 1", "tried converting user data to double",
         "tried converting user data to double"},
        {"1", "1, GalaxyProbe()", "", "tried converting user data to int"},
        // Nil arrives as an empty user object.
        {"nil", "nil, nil", "tried converting user data to double", "tried converting user data to double"},
        {"'many'", "'many', 'few'", "stof", "stof"},
        {"'2.5'", "'2.5', 'few'", "", "stoi"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.twoResults);
        auto script = galaxyOf("function Balancing_GetShipVolumeDeviation() return " + c.oneResult +
                               " end\nfunction Balancing_GetSectorWeaponDPS() return " + c.twoResults + " end");
        ASSERT_TRUE(script->valid);
        GalaxyBalancing balancing(*script);
        EXPECT_EQ(errorOf([&] { balancing.getShipVolumeDeviation(); }), c.numberError);
        EXPECT_EQ(errorOf([&] { balancing.getSectorWeaponDPS(Coordinates()); }), c.pairError);
    }
}

TEST(GalaxyBalancing, StopsTheProbabilitiesAtTheFirstFailingTier)
{
    // Tiers 0, 1 and 2 answer 1, tier 3 returns nothing where one value is demanded. The digits in
    // asked show that the error ends the loop before tiers 4 to 6.
    auto script = galaxyOf(R"(
asked = ""
function Balancing_GetSingleMaterialProbability(x, y, tier)
    asked = asked .. tier
    if tier == 3 then return end
    return 1
end)");
    GalaxyBalancing balancing(*script);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { balancing.getMaterialProbabilities(Coordinates()); }),
              "Balancing_GetSingleMaterialProbability is expected to yield exactly 1 return value");
    EXPECT_EQ(Scripting::toString(script->getGlobal("asked")), "0123");
}

TEST(GalaxyBalancing, FailsEveryQuestionToAScriptThatDidNotLoad)
{
    DefaultScriptAPI api;
    GameScript missing("data/scripts/lib/no-such-galaxy.lua", api);
    ASSERT_FALSE(missing.valid);
    // Building the wrapper on an invalid script must not throw, since this line stands outside the
    // error check; the failure comes with each question, as the same count error.
    GalaxyBalancing balancing(missing);
    for (const WrapperCase& c : wrappers())
    {
        SCOPED_TRACE(c.function);
        EXPECT_EQ(errorOf<std::runtime_error>([&] { c.call(balancing); }), countError(c));
    }
}
