/*
 * Checks the free functions that ask a galaxy script for balancing values, first on scripts
 * written in the tests and then on the shipped one. With a script passed in, the tests compare
 * exact answers, the log of Lua calls and the messages of thrown errors; wrappers() is the shared
 * table from which scripts are generated and errors predicted. The later tests pass no script and
 * check relations between the shipped values, such as more danger at the centre, rather than the
 * values themselves. Those tests therefore depend on the game data being present.
 */
#include "Game/GalaxyScript.h"

#include "Persistence/tests/StreamTesting.h"
#include "Plans/Material.h"
#include "Scripting/DefaultScriptAPI.h"
#include "Scripting/GameScript.h"
#include "Utilities/Coordinates.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// A galaxy script of the given text, with the environment every script gets.
std::unique_ptr<GameScript> galaxyOf(const std::string& code)
{
    auto script = std::make_unique<GameScript>();
    // Needed for the loading alone: it is destroyed on return, before the caller runs any function
    // of the script.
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
using Wrapper = std::function<void(GameScript&)>;

// One row stands for one balancing function. Its call throws the answer away, so rows can show
// whether a question fails but not what it yields.
struct WrapperCase
{
    // Global Lua name; generated scripts define it and the expected error message begins with it.
    const char* function;
    // Exact number of Lua values demanded, 2 where the answer is a pair and 1 elsewhere.
    int results;
    Wrapper call;
};

const std::vector<WrapperCase>& wrappers()
{
    // The static table keeps its lambdas after this local is gone, so each takes sector by value.
    // Capturing a reference would leave later calls reading a dead object.
    const Coordinates sector(1, 2);
    static const std::vector<WrapperCase> cases = {
        {"Balancing_GetShipVolumeDeviation", 1, [](GameScript& s) { getShipVolumeDeviation(s); }},
        {"Balancing_GetMaterialBeltSizeRadius", 1, [](GameScript& s) { getMaterialBeltSizeRadius(s); }},
        {"Balancing_GetSingleMaterialProbability", 1, [sector](GameScript& s) { getMaterialProbabilities(sector, s); }},
        {"Balancing_GetCraftWeaponDPS", 1, [](GameScript& s) { getCraftWeaponDPS(1.0, s); }},
        {"Balancing_GetMaterialBeltRadius", 1, [](GameScript& s) { getMaterialBeltRadius(Material(2), s); }},
        {"Balancing_GetSectorRichnessFactor", 1, [sector](GameScript& s) { getSectorRichnessFactor(sector, s); }},
        {"Balancing_GetSectorMaterialStrength", 1, [sector](GameScript& s) { getSectorMaterialStrength(sector, s); }},
        {"Balancing_GetSectorShipVolume", 1, [sector](GameScript& s) { getSectorShipVolume(sector, s); }},
        {"Balancing_GetSectorWeaponDPS", 2, [sector](GameScript& s) { getSectorWeaponDPS(sector, s); }},
        {"Balancing_GetSectorMiningDPS", 2, [sector](GameScript& s) { getSectorMiningDPS(sector, s); }},
    };
    return cases;
}

std::string countError(const WrapperCase& c)
{
    // The wording knows two forms: 1 gives "1 return value" and everything else "2 return values".
    // A function with another count would need its own form.
    return std::string(c.function) + " is expected to yield exactly " +
           (c.results == 1 ? "1 return value" : "2 return values");
}

// Every galaxy function returning the same Lua expression list.
std::string everyFunctionReturning(const std::string& results)
{
    // Lua ignores arguments that a function does not declare, so the empty parameter list suits
    // rows with and without arguments. Results "1, 2, 3" give lines such as: function
    // Balancing_GetCraftWeaponDPS() return 1, 2, 3 end.
    std::string code;
    for (const WrapperCase& c : wrappers())
        code += "function " + std::string(c.function) + "() return " + results + " end\n";
    return code;
}

} // namespace

TEST(GalaxyScript, PassesTheArgumentsAndConvertsTheResults)
{
    auto script = galaxyOf(answeringScript);
    // Stops at a script that did not load, as each question below would then fail for that one
    // reason.
    ASSERT_TRUE(script->valid);
    const Coordinates sector(-3, 14);

    EXPECT_EQ(getShipVolumeDeviation(*script), 0.25);
    EXPECT_EQ(getMaterialBeltSizeRadius(*script), 70.0);
    EXPECT_EQ(getCraftWeaponDPS(2.5, *script), 1.5);
    EXPECT_EQ(getMaterialBeltRadius(Material(4), *script), 140.0);
    EXPECT_EQ(getSectorRichnessFactor(sector, *script), 2.0);
    EXPECT_EQ(getSectorMaterialStrength(sector, *script), 3.0);
    EXPECT_EQ(getSectorShipVolume(sector, *script), 4.0);
    // A number given as text, and a tech level truncated toward zero.
    EXPECT_EQ(getSectorWeaponDPS(sector, *script), (std::pair<double, int>(100.0, 5)));
    EXPECT_EQ(getSectorMiningDPS(sector, *script), (std::pair<double, int>(12.5, 7)));
    // The script answers tier / 8 for tiers 0 to 6, so tier 3 gives 0.375. These fractions have
    // exact float values, which allows a plain comparison.
    EXPECT_EQ(getMaterialProbabilities(sector, *script),
              (std::vector<float>{0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f}));

    // Entries stand in the order in which the questions were asked above, so a reordered or added
    // call must be matched here. The seven tier questions leave one entry because the script
    // records tier 0 only.
    EXPECT_EQ(Scripting::toString(script->getGlobal("calls")),
              "deviation() beltSize() craftDps(2.5) beltRadius(4) richness(-3,14) strength(-3,14) volume(-3,14) "
              "weaponDps(-3,14) miningDps(-3,14) probability(-3,14,0) ");
}

TEST(GalaxyScript, DemandsTheExactNumberOfResults)
{
    for (const std::string results : {"", "1, 2, 3"})
    {
        auto script = galaxyOf(everyFunctionReturning(results));
        for (const WrapperCase& c : wrappers())
        {
            SCOPED_TRACE(std::string(c.function) + " returning '" + results + "'");
            EXPECT_EQ(errorOf<std::runtime_error>([&] { c.call(*script); }), countError(c));
        }
    }
    // A single value is enough for most rows but half an answer for a pair, so the test asks one
    // of the pair functions directly.
    auto oneTooFew = galaxyOf(everyFunctionReturning("1"));
    EXPECT_EQ(errorOf<std::runtime_error>([&] { getSectorWeaponDPS(Coordinates(), *oneTooFew); }),
              "Balancing_GetSectorWeaponDPS is expected to yield exactly 2 return values");
}

TEST(GalaxyScript, RefusesResultsThatAreNoNumbers)
{
    struct Case
    {
        std::string oneResult, twoResults;
        std::string numberError, pairError;
    };
    // Each script text has the count its function demands, so a failure here comes from
    // conversion, not from counting. The pair is converted front to back: "'many', 'few'" stops at
    // the first value with stof, while "'2.5', 'few'" gets past it and stops at the int with stoi.
    // These short texts are libstdc++ wording and can differ with another standard library.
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
        EXPECT_EQ(errorOf([&] { getShipVolumeDeviation(*script); }), c.numberError);
        EXPECT_EQ(errorOf([&] { getSectorWeaponDPS(Coordinates(), *script); }), c.pairError);
    }
}

TEST(GalaxyScript, StopsTheProbabilitiesAtTheFirstFailingTier)
{
    // The empty return at tier 3 yields no value where one is required. Since asked ends in 3, the
    // error leaves the loop at once and no partial vector is returned.
    auto script = galaxyOf(R"(
asked = ""
function Balancing_GetSingleMaterialProbability(x, y, tier)
    asked = asked .. tier
    if tier == 3 then return end
    return 1
end)");
    EXPECT_EQ(errorOf<std::runtime_error>([&] { getMaterialProbabilities(Coordinates(), *script); }),
              "Balancing_GetSingleMaterialProbability is expected to yield exactly 1 return value");
    EXPECT_EQ(Scripting::toString(script->getGlobal("asked")), "0123");
}

TEST(GalaxyScript, FailsEveryQuestionToAScriptThatDidNotLoad)
{
    DefaultScriptAPI api;
    GameScript missing("data/scripts/lib/no-such-galaxy.lua", api);
    ASSERT_FALSE(missing.valid);
    // With no functions defined, no value comes back, and that is reported with the same count
    // error as a script that answers wrongly.
    for (const WrapperCase& c : wrappers())
    {
        SCOPED_TRACE(c.function);
        EXPECT_EQ(errorOf<std::runtime_error>([&] { c.call(missing); }), countError(c));
    }
}

TEST(GalaxyScript, LoadsTheShippedScriptOnce)
{
    GameScript& script = galaxyScript();
    EXPECT_TRUE(script.valid);
    // Equal addresses show that the second call hands out the same object instead of loading the
    // file again.
    EXPECT_EQ(&galaxyScript(), &script);
    EXPECT_EQ(script.path.generic_string(), "data/scripts/lib/galaxy.lua");
}

TEST(GalaxyScript, FindsSomeMaterialEverywhereAndTheBestOnlyNearTheCentre)
{
    for (const Coordinates sector : {Coordinates(0, 0), Coordinates(250, 0), Coordinates(500, 500)})
    {
        // The x values 0, 250 and 500 differ, so x alone identifies the sector in a failure
        // message.
        SCOPED_TRACE(sector.x);
        const std::vector<float> probabilities = getMaterialProbabilities(sector);
        ASSERT_EQ(probabilities.size(), 7u);
        for (float probability : probabilities)
            EXPECT_GE(probability, 0.0f);
        // The sum has to be positive, not each entry: a tier may be missing from a sector, as tier
        // 6 is at (500, 500). Nothing here requires the values to add up to 1.
        EXPECT_GT(std::accumulate(probabilities.begin(), probabilities.end(), 0.0f), 0.0f);
    }
    // Index 6 is in range because the loop has already asserted seven entries for both of these
    // sectors.
    EXPECT_GT(getMaterialProbabilities(Coordinates(0, 0))[6], 0.0f);
    EXPECT_EQ(getMaterialProbabilities(Coordinates(500, 500))[6], 0.0f);
}

TEST(GalaxyScript, GrowsTheDangerTowardTheCentre)
{
    const auto centre = getSectorWeaponDPS(Coordinates(0, 0));
    const auto outside = getSectorWeaponDPS(Coordinates(400, 0));
    EXPECT_GT(centre.first, outside.first);
    // The levels are whole numbers, so the two sectors must differ by at least one full level; a
    // smaller difference lost in the conversion to int would fail here.
    EXPECT_GT(centre.second, outside.second);
    EXPECT_GT(getSectorMiningDPS(Coordinates(0, 0)).first, getSectorMiningDPS(Coordinates(400, 0)).first);
    EXPECT_GT(getSectorRichnessFactor(Coordinates(0, 0)), getSectorRichnessFactor(Coordinates(400, 0)));
    EXPECT_GT(getSectorMaterialStrength(Coordinates(0, 0)), getSectorMaterialStrength(Coordinates(400, 0)));
    EXPECT_GT(getSectorShipVolume(Coordinates(0, 0)), getSectorShipVolume(Coordinates(400, 0)));
}

TEST(GalaxyScript, AnswersEveryBalancingQuestion)
{
    EXPECT_GT(getShipVolumeDeviation(), 0.0);
    EXPECT_GT(getCraftWeaponDPS(10.0), 0.0);
    const double beltSize = getMaterialBeltSizeRadius();
    EXPECT_GT(beltSize, 0.0);
    // One belt per tier, the best innermost; the lowest tier everywhere.
    EXPECT_DOUBLE_EQ(getMaterialBeltRadius(Material(6)), beltSize);
    // Together with the check above this fixes tiers 1 to 6: tier 6 reaches one belt size, tier 5
    // two, and so on to six for tier 1. With a belt size of 70 that would be 70, 140, up to 420.
    // The differences are rounded, hence the comparison with a tolerance.
    for (int tier = 2; tier < 7; ++tier)
    {
        SCOPED_TRACE(tier);
        EXPECT_DOUBLE_EQ(getMaterialBeltRadius(Material(tier - 1)) - getMaterialBeltRadius(Material(tier)), beltSize);
    }
    // Tier 0 does not follow the even spacing; its radius just has to exceed that of tier 1.
    EXPECT_GT(getMaterialBeltRadius(Material(0)), getMaterialBeltRadius(Material(1)));
}
