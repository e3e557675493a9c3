/*
 * Runs one-line Lua scripts and compares their results, written as a type name and a value, with
 * values worked out in C++. The sector cases set the global galaxy seed through a scope object,
 * since that seed is server state shared with whatever runs next in the process. The palette case
 * builds its expected text from the same colour table that the script function reads.
 */
#include "ScriptApiTesting.h"

#include "Game/ServerSettings.h"
#include "Plans/NamedColors.h"
#include "Utilities/Hashing.h"

#include <array>
#include <gtest/gtest.h>

namespace
{

// Sets the galaxy seed for one test and puts the old one back.
class GalaxySeedScope
{
public:
    explicit GalaxySeedScope(uint64_t value) : saved(serverSettings().galaxySeed)
    {
        serverSettings().galaxySeed = Seed(value);
    }
    ~GalaxySeedScope() { serverSettings().galaxySeed = saved; }

private:
    Seed saved;
};

} // namespace

TEST(ScriptPaletteFunctions, SectorSeedsOfClampedCoordinates)
{
    const GalaxySeedScope galaxy(77);
    // The first two pairs place the clamped range at -499 to 500, so its two ends are not
    // symmetric about zero.
    expectCases({
        {"return getSectorSeed(600, 0) == getSectorSeed(500, 0)", "boolean true"},
        {"return getSectorSeed(-1000, 3) == getSectorSeed(-499, 3)", "boolean true"},
        {"return getSectorSeed(4, 5) == getSectorSeed(4, 5)", "boolean true"},
        {"return getSectorSeed(4, 5) == getSectorSeed(5, 4)", "boolean false"},
        {"return getSectorSeed('x', 5) == getSectorSeed(0, 5)", "boolean true"}, // not a number reads 0
        {"return getSectorSeed(1)", "", "not enough arguments, expected a value of type 'int' at stack position 2"},
    });
}

TEST(ScriptPaletteFunctions, SectorSeedHashesCoordinatesAndGalaxySeed)
{
    const std::array<char, 12> zeros{};
    const uint64_t expected = CityHash64WithSeed(zeros.data(), zeros.size(), 0).value;
    {
        const GalaxySeedScope galaxy(0);
        // The script prints a seed as a signed number, hence the cast: a hash of 2^63 or more
        // appears with a minus sign.
        EXPECT_EQ(resultOf("return tostring(getSectorSeed(0, 0))"),
                  "string " + std::to_string(static_cast<int64_t>(expected)));
    }
    const GalaxySeedScope galaxy(1);
    EXPECT_NE(resultOf("return tostring(getSectorSeed(0, 0))"),
              "string " + std::to_string(static_cast<int64_t>(expected)));
}

TEST(ScriptPaletteFunctions, PaletteHasEveryNamedColourInTableOrder)
{
    std::string expected;
    for (const auto& entry : gut::getNamedColors())
        expected += std::to_string(int32_t(entry.first.toInt())) + ",";
    const std::string collect = "local t = {} for _, c in ipairs({ColorPalette()}) do t[#t + 1] = c:toInt() .. ',' end "
                                "return table.concat(t)";
    EXPECT_EQ(resultOf(collect), "string " + expected);
    // The results are new objects: changing one changes no later call.
    EXPECT_EQ(resultOf("local first = ColorPalette() first.red = 0.5 " + collect), "string " + expected);
    // Both sides above come from one table, so an empty table would pass there; this lower bound
    // catches it.
    EXPECT_GT(gut::getNamedColors().size(), 21u);
}
