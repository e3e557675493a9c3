/*
 * Checks the record of a sector, whose fields come from two sources. Name, script, dustyness and
 * the flags are answers of a Lua data script, while the planets come from the sector and the
 * galaxy seed alone. The script is loaded from the working folder and kept for the thread, even
 * when it failed, until resetSectorSpecificsScripts. A test therefore sets up its folder and
 * resets the script before it builds records; several write a small script of their own, and one
 * uses the shipped data.
 */
#include "Generation/SectorSpecifics.h"

#include "Generation/SectorSeed.h"
#include "Generation/SectorSpecificsScript.h"
#include "Scripting/GameScript.h"
#include "Scripting/LocalScriptAPI.h"
#include "Utilities/tests/CoutCapture.h"
#include "Utilities/tests/WorkingFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{

const std::string dataScript = "data/scripts/sectorspecifics.lua";

// A working folder for the data script with a fresh script on this thread,
// which is released again at the end, so no test sees another's Lua state.
// What the scripts log meanwhile is collected.
class ScriptFolder : public WorkingFolder
{
public:
    // The base and captured are constructed before this body, so the reset already runs in the new
    // folder.
    ScriptFolder() { resetSectorSpecificsScripts(); }
    // The body runs before captured and the base are destroyed, so the script is released while
    // both still exist.
    ~ScriptFolder() { resetSectorSpecificsScripts(); }

    std::string log() const { return captured.str(); }

private:
    CoutCapture captured;
};

// The repository as working folder, for the shipped data.
class SourceFolder
{
public:
    // The old path is stored before the body changes it, so that the destructor can go back.
    SourceFolder() : previous(boost::filesystem::current_path())
    {
        boost::filesystem::current_path(VANTREL_SOURCE_DIR);
        // A script loaded earlier on this thread would otherwise be kept and answer in place of
        // the shipped one.
        resetSectorSpecificsScripts();
    }
    ~SourceFolder()
    {
        resetSectorSpecificsScripts();
        boost::filesystem::current_path(previous);
    }

private:
    boost::filesystem::path previous;
};

// A data script with the class interface the prelude expects, whose
// initialize sets the given fields; `made` counts the objects the class made.
std::string fixedScript(const std::string& fields)
{
    // The fields become the body of initialize and can use its parameters and made. S is its own
    // __index, so an object finds the methods through its metatable, and __call lets S(...) build
    // an object and initialize it. made is local to the chunk and starts from 0 whenever the
    // script is loaded.
    return "local S = {}\n"
           "S.__index = S\n"
           "local made = 0\n"
           "function S:initialize(seed, x, y, serverSeed)\n" +
           fields +
           "\nend\n"
           "function S:getScript() return self.scriptName end\n"
           "return setmetatable(S, {__call = function(class, ...)\n"
           "    made = made + 1\n"
           "    local object = setmetatable({}, class)\n"
           "    object:initialize(...)\n"
           "    return object\n"
           "end})\n";
}

const std::string answeringScript = fixedScript("self.name = 'Fixed'; self.regular = true; self.offgrid = true;"
                                                "self.dustyness = 2; self.gates = true; self.scriptName = 'drift'");

// Planets hang on the seeds alone: a record of the same sector with no data
// script at all.
std::vector<PlanetSpecifics> planetsWithoutScript(const Coordinates& sector, const Seed& galaxySeed)
{
    // The end of this folder resets the thread's script once more, so the caller's next record
    // loads its script afresh.
    ScriptFolder empty;
    return SectorSpecifics(sector, galaxySeed).planets;
}

void expectDefaults(const SectorSpecifics& specifics)
{
    // The planets are left out here, since they do not depend on the script.
    EXPECT_EQ(specifics.name, "");
    EXPECT_EQ(specifics.script, "");
    EXPECT_FALSE(specifics.regular);
    EXPECT_FALSE(specifics.offgrid);
    EXPECT_FALSE(specifics.gates);
    EXPECT_EQ(specifics.dustyness, 0);
}

// A sector that has a planet with a moon, for the galaxy seed 0.
Coordinates sectorWithMoon()
{
    ScriptFolder empty;
    // Two entries mean a planet and its moon. The search runs along y = 0 without a limit, so it
    // relies on some sector there having a moon.
    for (int x = 0;; ++x)
        if (SectorSpecifics({x, 0}, Seed(uint64_t(0))).planets.size() == 2)
            return {x, 0};
}

} // namespace

TEST(SectorSpecifics, DefaultRecord)
{
    const SectorSpecifics specifics;
    EXPECT_EQ(specifics.coordinates, Coordinates(0, 0));
    EXPECT_EQ(specifics.serverSeed.value, 0u);
    expectDefaults(specifics);
    EXPECT_TRUE(specifics.planets.empty());
}

TEST(SectorSpecifics, ABrokenDataScriptLeavesTheDefaultsAndThePlanets)
{
    struct Case
    {
        const char* name;
        const char* code; // nullptr: no file
        const char* logged;
    };
    // Each row fails one step later than the one before: no file, a syntax error, an error in the
    // main chunk, a result that cannot be called and an error inside the call.
    const Case cases[] = {
        {"missing", nullptr, "could not load script '"},
        {"not Lua", "this is not Lua", "could not load script '"},
        {"failing main chunk", "error('broken on purpose')", "broken on purpose"},
        {"no class", "return 5", "could not execute function 'initialize'"},
        {"failing call", "local S = {}\nreturn setmetatable(S, {__call = function() error('no sector') end})",
         "no sector"},
    };
    const Coordinates sector = sectorWithMoon();
    const std::vector<PlanetSpecifics> planets = planetsWithoutScript(sector, Seed(uint64_t(0)));
    // With both entries present, the comparison below covers a moon as well as a planet.
    ASSERT_EQ(planets.size(), 2u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new folder for each case also resets the script, so the failure of the case before is
        // not kept.
        ScriptFolder folder;
        if (c.code != nullptr)
            folder.write(dataScript, c.code);
        const SectorSpecifics specifics(sector, Seed(uint64_t(0)));

        expectDefaults(specifics);
        EXPECT_EQ(specifics.planets, planets);
        EXPECT_NE(folder.log().find(c.logged), std::string::npos) << folder.log();
    }
}

TEST(SectorSpecifics, TheScriptIsLoadedAgainOnlyAfterAReset)
{
    ScriptFolder folder;
    EXPECT_EQ(SectorSpecifics({1, 1}, Seed(uint64_t(4))).name, "");

    folder.write(dataScript, answeringScript);
    EXPECT_EQ(SectorSpecifics({1, 1}, Seed(uint64_t(4))).name, "") << "the failed script is kept until a reset";

    resetSectorSpecificsScripts();
    const SectorSpecifics specifics({1, 1}, Seed(uint64_t(4)));
    EXPECT_EQ(specifics.name, "Fixed");
    EXPECT_TRUE(specifics.regular);
    EXPECT_TRUE(specifics.offgrid);
    EXPECT_EQ(specifics.dustyness, 2);
    EXPECT_EQ(specifics.script, "drift");
    EXPECT_TRUE(specifics.gates);
}

TEST(SectorSpecifics, InitializeHandsOverBothSeedsAndKeepsOneObjectPerThread)
{
    ScriptFolder folder;
    // The name takes up all that initialize is handed, which makes the arguments readable from the
    // record.
    folder.write(dataScript, fixedScript("self.name = string.format('%d %d %d %d %d', x, y, seed:toInt(), "
                                         "serverSeed:toInt(), made); self.scriptName = 'drift'"));

    const Seed galaxySeed(0x123456789ABCDEF0ULL);
    for (const Coordinates sector : {Coordinates(-7, 12), Coordinates(500, -499)})
    {
        const SectorSpecifics specifics(sector, galaxySeed);
        // The last number stays 1 for the second sector too, as the same object is initialized
        // again instead of a new one being made.
        const std::string expected = std::to_string(sector.x) + " " + std::to_string(sector.y) + " " +
                                     std::to_string(makeSectorSeed(sector, galaxySeed).toInt()) + " " +
                                     std::to_string(galaxySeed.toInt()) + " 1";
        EXPECT_EQ(specifics.name, expected);
        EXPECT_EQ(specifics.script, "drift");
    }
}

TEST(SectorSpecifics, AnswersOfTheWrongTypeTakeTheDefaultAndTheScriptGoesOn)
{
    ScriptFolder folder;
    // Only offgrid has the type that is asked for. The number 42 still arrives as "42", since Lua
    // converts numbers to strings on request.
    folder.write(dataScript, fixedScript("self.name = nil; self.regular = {}; self.offgrid = true;"
                                         "self.dustyness = 'many'; self.gates = 'yes'; self.scriptName = 42"));
    const SectorSpecifics specifics({2, 3}, Seed(uint64_t(1)));

    EXPECT_EQ(specifics.name, "");
    EXPECT_FALSE(specifics.regular);
    EXPECT_TRUE(specifics.offgrid);
    EXPECT_EQ(specifics.dustyness, 0);
    EXPECT_EQ(specifics.script, "42");
    EXPECT_FALSE(specifics.gates);
    EXPECT_NE(folder.log().find("invalid type 'table' at stack position -1, expected boolean"), std::string::npos)
        << folder.log();
    EXPECT_NE(folder.log().find("invalid type 'string' at stack position -1, expected boolean"), std::string::npos);
    // Wrong answers are logged but do not mark the script as failed, so later records can go on
    // using it.
    EXPECT_TRUE(sectorSpecificsScript()->valid);
}

TEST(SectorSpecifics, TheShippedScriptDescribesEverySector)
{
    SourceFolder source;
    for (const Coordinates sector : {Coordinates(0, 0), Coordinates(-499, 500), Coordinates(123, -45)})
    {
        SCOPED_TRACE(sector.keyString());
        const SectorSpecifics specifics(sector, Seed(uint64_t(99)));
        EXPECT_NE(specifics.name, "");
        EXPECT_GE(specifics.dustyness, 0);
        EXPECT_LE(specifics.dustyness, 3);
        EXPECT_EQ(specifics, SectorSpecifics(sector, Seed(uint64_t(99)))) << "the answers depend on the sector alone";

        // The first candidate of a scene's search for sector scripts.
        const std::string path = "data/scripts/sector/" + specifics.script + ".lua";
        // The record's script has to name an existing file: 'drift' would stand for
        // data/scripts/sector/drift.lua.
        ASSERT_TRUE(boost::filesystem::is_regular_file(path)) << path;
        // Declared before sectorScript, so it is destroyed after the script that was given it.
        LocalScriptAPI environment;
        GameScript sectorScript(path, environment);
        EXPECT_TRUE(sectorScript.valid);
        EXPECT_TRUE(sectorScript.hasFunction("initialize"));
        EXPECT_TRUE(sectorScript.hasFunction("update"));
    }
}

TEST(SectorSpecifics, AboutSixInTenSectorsHaveAPlanetListedBeforeItsMoon)
{
    ScriptFolder empty;
    int withPlanet = 0;
    int withMoon = 0;
    for (int x = -50; x < 50; ++x)
        for (int y = -50; y < 50; ++y)
        {
            // The folder holds no data script, which is enough here because only the planets are
            // looked at.
            const SectorSpecifics specifics({x, y}, Seed(uint64_t(2024)));
            const std::vector<PlanetSpecifics>& planets = specifics.planets;
            ASSERT_LE(planets.size(), 2u);
            if (planets.empty())
                continue;
            ++withPlanet;
            // The list repeats the moon that the planet holds in its own moons: one entry without
            // a moon, two with one.
            ASSERT_EQ(planets.size(), 1 + planets.front().moons.size());
            if (planets.size() == 2)
            {
                ++withMoon;
                EXPECT_EQ(planets[1], planets[0].moons[0]);
            }
        }
    // 100 by 100 sectors make 10000, so six in ten are 6000. The allowed 200 is about four
    // standard deviations of such a count.
    EXPECT_NEAR(withPlanet, 6000, 200);
    EXPECT_GT(withMoon, 0);
}

TEST(SectorSpecifics, SameSectorAndSeedGiveTheSameRecord)
{
    ScriptFolder folder;
    folder.write(dataScript, answeringScript);
    // Looking for the sector leaves the script reset, so the next record loads it anew.
    const Coordinates sector = sectorWithMoon();
    const SectorSpecifics first(sector, Seed(uint64_t(0)));
    EXPECT_EQ(SectorSpecifics(sector, Seed(uint64_t(0))), first);
    EXPECT_NE(SectorSpecifics(sector, Seed(uint64_t(1))).planets, first.planets);
}

TEST(SectorSpecifics, InitializeAgainReplacesEveryField)
{
    ScriptFolder folder;
    // The answers hang on x. The first sector's x is not negative, so a name, script or dustyness
    // kept from it would stand out against the second sector's x of -3.
    folder.write(dataScript, fixedScript("self.name = 'S' .. x; self.regular = x > 0; self.offgrid = x > 0;"
                                         "self.dustyness = x; self.gates = x > 0; self.scriptName = 'p' .. x"));
    const Coordinates withMoon = sectorWithMoon();
    SectorSpecifics specifics(withMoon, Seed(uint64_t(0)));
    ASSERT_EQ(specifics.planets.size(), 2u);

    const Coordinates other(-3, 9);
    specifics.initialize(other, Seed(uint64_t(5)));
    const SectorSpecifics fresh(other, Seed(uint64_t(5)));
    EXPECT_EQ(specifics, fresh);
    EXPECT_EQ(specifics.name, "S-3");
    EXPECT_EQ(specifics.script, "p-3");

    // The record's own fields as arguments.
    specifics.initialize(specifics.coordinates, specifics.serverSeed);
    // The arguments are the very fields that initialize fills, so losing either before its use
    // would give a different record.
    EXPECT_EQ(specifics, fresh);
}

TEST(SectorSpecifics, TheSkyBoxSeedHashesTheGalaxySeedPlusOne)
{
    SectorSpecifics specifics;
    // A default record has sector (0, 0) and seed 0, so the sky's seed is the sector seed for
    // galaxy seed 1.
    const Seed skyAtOrigin = makeSkyBoxSeed(specifics);
    // 00 00 00 00, then 01 and seven zero bytes.
    EXPECT_EQ(skyAtOrigin, makeSectorSeed({0, 0}, Seed(uint64_t(1))));
    // Adding one keeps the sky's seed apart from the sector's own.
    EXPECT_NE(skyAtOrigin, makeSectorSeed({0, 0}, Seed(uint64_t(0))));

    specifics.coordinates = Coordinates(4, -4);
    specifics.serverSeed = Seed(std::numeric_limits<uint64_t>::max());
    // The largest seed plus one wraps to 0, as unsigned arithmetic does, so the expected galaxy
    // seed is 0.
    EXPECT_EQ(makeSkyBoxSeed(specifics), makeSectorSeed({4, -4}, Seed(uint64_t(0))));
}
