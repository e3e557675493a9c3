/*
 * Drives a script owner against Lua files written into a working folder and checks how names
 * become paths, which indexes scripts get and when they are created, secured, restored and
 * removed. A test writes its files through the fixture, acts on the owner and then compares up to
 * two logs: the notes that the scripts leave themselves and the hooks that the owner records.
 * Before initializeScripts the owner holds paths without live scripts, so calling it or not
 * decides what adding and removing do.
 */
#include "ScriptableTesting.h"

#include "Scripting/GameScript.h"

#include <gtest/gtest.h>

namespace
{

using Notes = std::vector<std::string>;

// Notes "<name> initialize <arguments>", "<name> restore <arguments>" and
// "<name> secure"; "secure" returns the global `secured` (a table of values).
const std::string lifeFunctions = R"(
local function text(...)
    local parts = {}
    for i = 1, select('#', ...) do
        local v = select(i, ...)
        if type(v) == 'userdata' then v = 'Probe ' .. v:getValue() end
        parts[#parts + 1] = tostring(v)
    end
    return table.concat(parts, ',')
end
function initialize(...) note(name .. ' initialize ' .. text(...)) end
function restore(...) note(name .. ' restore ' .. text(...)) end
function secure() note(name .. ' secure') return table.unpack(secured) end
secured = {}
)";

class ScriptableTest : public ::testing::Test
{
protected:
    ScriptableTest() { scriptNotes().clear(); }

    // data/scripts/<name>.lua with the global `name` and the life functions.
    std::string writeScript(const std::string& name, const std::string& extra = "")
    {
        // The extra code comes last, so it can replace what the life functions define: with
        // secured = {1, 'a', Probe(7)} that table takes the place of the empty one. The name goes
        // between single quotes unescaped, so it must hold neither a quote nor a backslash.
        return folder.write("data/scripts/" + name + ".lua", "name = '" + name + "'\n" + lifeFunctions + extra);
    }

    WorkingFolder folder;
    TestScriptable owner;
};

std::string missingScriptText(const std::string& path, const Notes& candidates)
{
    std::string text = "script '" + path + "' not found. Tried the following paths:";
    for (const std::string& candidate : candidates)
        text += "\n" + candidate;
    return text;
}

} // namespace

TEST_F(ScriptableTest, PathCandidatesPutThePathUnderTheScriptFolders)
{
    // Each of the three forms (as given, behind the folder and a slash, behind the folder alone)
    // is tried bare and then with .lua. The outer parentheses keep the commas inside the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(owner.getScriptPathCandidates("lib/x"),
              (Notes{"lib/x", "lib/x.lua", "data/scripts/lib/x", "data/scripts/lib/x.lua", "data/scriptslib/x",
                     "data/scriptslib/x.lua"}));
    EXPECT_EQ(owner.getScriptPathCandidates("/x"), (Notes{"/x", "/x.lua", "data/scripts//x", "data/scripts//x.lua",
                                                          "data/scripts/x", "data/scripts/x.lua"}));
}

TEST_F(ScriptableTest, ResolvingTakesTheFirstPathThatExists)
{
    folder.write("data/scripts/x.lua");
    // Writing x.lua also made the folder data, and a folder counts as existing, so the very first
    // candidate wins.
    EXPECT_EQ(owner.resolveScriptPath("data"), "data");
    EXPECT_EQ(owner.resolveScriptPath("x"), "data/scripts/x.lua");
    EXPECT_EQ(owner.resolveScriptPath("/x"), "data/scripts//x.lua");
    try
    {
        owner.resolveScriptPath("lib/x");
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_EQ(error.what(), missingScriptText("lib/x", owner.getScriptPathCandidates("lib/x")));
    }
}

TEST_F(ScriptableTest, AddingWhileNotInitializedOnlyRecordsThePath)
{
    writeScript("a");
    writeScript("b");
    EXPECT_EQ(owner.addScript("a", 4), 4);
    EXPECT_EQ(owner.getScriptPaths(), (std::map<int, std::string>{{4, "data/scripts/a.lua"}}));
    EXPECT_TRUE(owner.getScripts().empty());

    // With no live script at the index, a second add replaces the recorded path; once a script
    // lives there, it throws instead.
    owner.addScript("b", 4);
    EXPECT_EQ(owner.getScriptPaths().at(4), "data/scripts/b.lua");
    EXPECT_TRUE(scriptNotes().empty());
    EXPECT_THROW(owner.addScript("missing", 5), std::invalid_argument);
    EXPECT_EQ(owner.getScriptPaths().size(), 1u);
}

TEST_F(ScriptableTest, AddingWhileInitializedStartsTheScript)
{
    writeScript("a");
    writeScript("b", "this is no lua");
    owner.initializeScripts();
    EXPECT_EQ(owner.addScript("a", 2, 3, "x", Probe(6)), 2);
    EXPECT_EQ(owner.addScript("data/scripts/a.lua", {ScriptValue(1.5)}), 0);
    EXPECT_EQ(scriptNotes(), (Notes{"a initialize 3,x,Probe 6", "a initialize 1.5"}));
    EXPECT_EQ(owner.hooks, (Notes{"created a", "added a", "created a", "added a"}));
    Script* script = owner.getScript(2);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->terminationNotifier, &owner);
    EXPECT_NE(dynamic_cast<GameScript*>(script), nullptr);

    CoutCapture output;
    // A script that does not compile still takes its index and path and stays there with valid
    // unset, so the next add at 7 is refused.
    EXPECT_EQ(owner.addScript("b", 7), 7);
    EXPECT_FALSE(owner.getScript(7)->valid);
    try
    {
        owner.addScript("a", 7);
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "index is already taken");
    }
    EXPECT_EQ(owner.getScriptPaths().at(7), "data/scripts/b.lua");
}

TEST_F(ScriptableTest, FindingAndRemovingScripts)
{
    for (const char* name : {"alpha", "beta", "alphabet"})
        writeScript(name);
    owner.initializeScripts();
    owner.addScript("alpha", 0);
    owner.addScript("beta", 1);
    owner.addScript("alphabet", 3);
    Script* alpha = owner.getScript(0);
    Script* alphabet = owner.getScript(3);

    EXPECT_EQ(owner.getFreeIndex(), 2);
    EXPECT_EQ(owner.getScriptIndex(alphabet), 3);
    // Both data/scripts/alpha.lua and data/scripts/alphabet.lua contain this text; the script at
    // index 0 is the one returned.
    EXPECT_EQ(owner.findScript("alpha"), alpha);
    EXPECT_EQ(owner.findScript("gamma"), nullptr);
    EXPECT_TRUE(owner.hasScriptPath("data/scripts/beta.lua"));
    EXPECT_FALSE(owner.hasScriptPath("beta"));

    owner.hooks.clear();
    // Removal compares the whole recorded path, unlike findScript, so a mere part of it removes
    // nothing.
    owner.removeScriptByPath("alpha");
    EXPECT_TRUE(owner.hasScript(alpha));
    owner.removeScriptByPath("data/scripts/alpha.lua");
    // From here on alpha serves only as a value to look up and must not be dereferenced.
    EXPECT_FALSE(owner.hasScript(alpha));
    EXPECT_EQ(owner.getScriptIndex(alpha), -1);
    owner.removeScript(alphabet);
    owner.removeScript(alphabet);
    EXPECT_EQ(owner.hooks, (Notes{"removing alpha", "removed alpha", "removing alphabet", "removed alphabet"}));
    EXPECT_EQ(owner.getScriptPaths(), (std::map<int, std::string>{{1, "data/scripts/beta.lua"}}));
}

TEST_F(ScriptableTest, FindingPrefersAnEqualPathToAPartOfOne)
{
    // The first script's path holds the second's.
    folder.write("data/scripts/data/scripts/a.lua");
    folder.write("data/scripts/a.lua");
    owner.initializeScripts();
    owner.addScript("data/scripts/data/scripts/a.lua", 0);
    owner.addScript("data/scripts/a.lua", 1);
    // The path at index 0 contains this text too, so taking the first partial match would return
    // the wrong script.
    EXPECT_EQ(owner.findScript("data/scripts/a.lua"), owner.getScript(1));
    EXPECT_EQ(owner.findScript("scripts/data"), owner.getScript(0));
}

TEST_F(ScriptableTest, RemovingAnIndexWithoutLiveScriptCallsNoHook)
{
    writeScript("a");
    owner.addScript("a", 0);
    owner.removeScript(5);
    // Index 0 has a path but no script, as the owner was never initialized: the path goes and
    // there is nothing to report to the hooks.
    owner.removeScript(0);
    EXPECT_TRUE(owner.getScriptPaths().empty());
    EXPECT_TRUE(owner.hooks.empty());
}

TEST_F(ScriptableTest, FreeIndexesAreTheSmallestUnused)
{
    EXPECT_EQ(owner.getFreeIndex(), 0);
    writeScript("a");
    for (int index : {0, 1, 3})
        owner.addScript("a", index);
    EXPECT_EQ(owner.getFreeIndex(), 2);
}

TEST_F(ScriptableTest, ResetSecuresTheValuesThatRestoreGetsBack)
{
    writeScript("kept", "secured = {1, 'a', Probe(7)}");
    writeScript("empty");
    owner.initializeScripts();
    owner.addScript("kept", 0);
    owner.addScript("empty", 1);

    // Keeps the secured values by index before the scripts go; the paths stay, which lets
    // initializeScripts create the scripts again.
    owner.resetScripts();
    EXPECT_FALSE(owner.areScriptsInitialized());
    EXPECT_TRUE(owner.getScripts().empty());
    ASSERT_EQ(owner.getSecuredValues().at(0).size(), 3u);
    // The secured user object is a copy of its own, alive after its state is gone.
    EXPECT_EQ(Scripting::userObjectCast<Probe>(owner.getSecuredValues().at(0)[2])->value, 7);

    scriptNotes().clear();
    owner.initializeScripts();
    // Restore follows initialize and receives the table's values as separate arguments; the script
    // that secured nothing gets no restore call.
    EXPECT_EQ(scriptNotes(), (Notes{"kept initialize ", "kept restore 1,a,Probe 7", "empty initialize "}));
    EXPECT_EQ(owner.getSecuredValues().at(0).size(), 3u);
    EXPECT_TRUE(owner.getSecuredValues().at(1).empty());
}

TEST_F(ScriptableTest, RemovingAllScriptsKeepsWhatRecreatesThem)
{
    writeScript("a");
    owner.initializeScripts();
    owner.addScript("a", 3);
    owner.setValue("v", 1);
    owner.removeAllScripts();
    EXPECT_TRUE(owner.getScripts().empty());
    EXPECT_EQ(owner.getScriptPaths().size(), 1u);
    EXPECT_TRUE(owner.areScriptsInitialized());
    // The owner already counts as initialized, yet the call creates the script that is missing for
    // the path at 3.
    owner.initializeScripts();
    EXPECT_NE(owner.getScript(3), nullptr);

    owner.clearScripts();
    EXPECT_TRUE(owner.getScriptPaths().empty());
    EXPECT_TRUE(owner.getValues().empty());
    EXPECT_TRUE(owner.areScriptsInitialized());
}

TEST_F(ScriptableTest, TerminatedScriptsGoAtTheNextRemovalPass)
{
    writeScript("a");
    writeScript("b");
    owner.initializeScripts();
    owner.addScript("a", 0);
    owner.addScript("b", 1);
    // Termination only marks the script and tells the owner through terminationNotifier; the
    // script stays until the removal pass.
    owner.getScript(1)->setTerminated(true);
    EXPECT_EQ(owner.hooks.back(), "terminated b");
    EXPECT_EQ(owner.removeTerminatedScripts(), 1);
    EXPECT_EQ(owner.getScript(1), nullptr);
    EXPECT_NE(owner.getScript(0), nullptr);
    EXPECT_EQ(owner.removeTerminatedScripts(), 0);
}

TEST_F(ScriptableTest, AScriptMayRemoveItselfWhileItRuns)
{
    // This initialize replaces the one from the life functions. Its note after the removal shows
    // that the Lua state outlives the running call.
    writeScript("a", "function initialize() removeOwnScript(0) note('still running') end");
    owner.initializeScripts();
    owner.addScript("a", 0);
    EXPECT_EQ(scriptNotes(), Notes{"still running"});
    EXPECT_EQ(owner.getScript(0), nullptr);
    EXPECT_TRUE(owner.getScriptPaths().empty());
    // The added hook is missing because initialize runs between created and added, and the script
    // is gone by then.
    EXPECT_EQ(owner.hooks, (Notes{"created a", "removing a", "removed a"}));
    EXPECT_EQ(owner.removeTerminatedScripts(), 0);
}

TEST_F(ScriptableTest, NamedValuesKeepPlainValuesOnly)
{
    Probe probe(1);
    EXPECT_TRUE(Scripting::isNil(owner.getValue("v")));
    owner.setValue("v", std::string("text"));
    // A user object is not stored and leaves the earlier text in place.
    owner.setValue("v", static_cast<UserObject*>(&probe));
    EXPECT_EQ(std::get<std::string>(owner.getValue("v")), "text");
    owner.setValue("v", 2u);
    EXPECT_EQ(std::get<unsigned int>(owner.getValue("v")), 2u);
    owner.setValue("v", ScriptValue());
    EXPECT_TRUE(owner.getValues().empty());
}
