/*
 * Puts script paths through two levels of checking. The first test feeds plain strings to the
 * rules that judge a path by its parts and creates no files for them. The second builds a working
 * folder with links and traps and asks whether the file behind a path may be run now, and whether
 * the path may be stored for later.
 */
#include "Scripting/ScriptPathRules.h"

#include "ScriptFolderTraps.h"
#include "Utilities/tests/WorkingFolder.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

TEST(ScriptPathRules, AcceptOnlyRelativePathsBelowTheScriptFolder)
{
    struct Case
    {
        const char* path;
        bool contained;
        bool belowScriptFolder;
    };
    // A ".." part is refused even where the result would stay inside: "data/scripts/x/../y.lua"
    // names data/scripts/y.lua and still fails both checks.
    const Case cases[] = {
        {"data/scripts/systems/cargoextension.lua", true, true},
        {"./data/scripts/x.lua", true, true},
        {"data//scripts/x.lua", true, true},
        {"data/scripts/x/../y.lua", false, false},
        {"data/scripts/../x.lua", false, false},
        {"../data/scripts/x.lua", false, false},
        {"/data/scripts/x.lua", false, false},
        {"/etc/passwd", false, false},
        {"data/scripts", true, false}, // the folder itself
        {"data/scripts/", true, false},
        {"data/x.lua", true, false},
        {"scripts/data/scripts/x.lua", true, false},
        {"", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Scripting::isContainedPath(c.path), c.contained);
        EXPECT_EQ(Scripting::liesBelowScriptFolder(c.path), c.belowScriptFolder);
    }
}

TEST(ScriptPathRules, ConfineScriptFilesToRegularFilesInsideTheRealFolder)
{
    const WorkingFolder folder;
    const std::vector<ScriptFolderTrap> traps = makeScriptFolderTraps();
    folder.write("data/scripts/sub/y.lua");
    // A relative link target is resolved from the folder that holds the link, so these point to
    // data/scripts/inside.lua and data/nowhere.lua.
    boost::filesystem::create_symlink("inside.lua", "data/scripts/inner.lua");
    boost::filesystem::create_symlink("../nowhere.lua", "data/scripts/dangling.lua");

    struct Case
    {
        std::string path;
        bool confined;
        bool allowed; // kept for later loading
    };
    // A missing file cannot run yet but its path may be stored, whereas a dangling link fails both
    // checks.
    std::vector<Case> cases = {
        {"data/scripts/inside.lua", true, true},
        {"./data/scripts/sub/y.lua", true, true},
        {"data/scripts/inner.lua", true, true}, // a link that stays inside
        {"data/scripts/missing.lua", false, true},
        {"data/scripts/dangling.lua", false, false},
        {"data/scripts/sub", false, false},
        {"data/scripts", false, false},
        {"outside.lua", false, false},
        {"", false, false},
    };
    // The first trap is expected to count as confined although its path may not be stored, so the
    // expectation depends on the order in which makeScriptFolderTraps returns the traps.
    for (const ScriptFolderTrap& trap : traps)
        cases.push_back({trap.path, trap.path == traps.front().path, false});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Scripting::isConfinedScriptFile(c.path), c.confined);
        EXPECT_EQ(Scripting::isAllowedScriptPath(c.path), c.allowed);
    }
    try
    {
        Scripting::requireConfinedScriptFile("data/scripts/fifo.lua");
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(
            error.what(),
            "script path 'data/scripts/fifo.lua' refused: scripts must be regular files inside \"data/scripts/\"");
    }
}
