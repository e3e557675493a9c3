/*
 * Tests how scripts attached to an entity are added, found, called and removed from another
 * script, and how an entity stores named values. The script files are copied into a temporary
 * working folder, because paths are looked up relative to it, so that folder has to exist before a
 * script is added. The component keeps two lists: the recorded paths, and the scripts that run,
 * which stays empty until initializeScripts has been called. Many tests compare both to show that
 * a refused or removed script leaves nothing behind.
 */
#include "EntityScripting.h"

#include "Components/Scripts.h"
#include "Persistence/DataStream.h"
#include "Scripting/tests/ScriptFolderTraps.h"
#include "Utilities/tests/WorkingFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{

// The relative folder of the test scripts in the working folder, as a Lua
// string literal's content.
const std::string entityTestScriptFolder = "data/scripts/";

std::string entityTestScript(const std::string& name)
{
    return entityTestScriptFolder + name;
}

// The Lua code with every "$" replaced by the script folder.
std::string withEntityScriptFolder(std::string code)
{
    // The search goes on behind the text just inserted, so it never looks at its own replacement
    // and is sure to end.
    for (size_t at = code.find('$'); at != std::string::npos; at = code.find('$', at + entityTestScriptFolder.size()))
        code.replace(at, 1, entityTestScriptFolder);
    return code;
}

// A working folder whose script folder holds the test scripts: entity
// scripts load only from there.
class EntityScriptFolder
{
public:
    // Copies the two test scripts from the source tree into the script folder, so the entity finds
    // them under the same kind of path as in the game.
    EntityScriptFolder()
    {
        for (const char* name : {"greeter.lua", "other.lua"})
            folder.write(entityTestScript(name), readWholeFile(fixtures / name));
    }

private:
    // Named before the folder, which makes itself the working folder.
    boost::filesystem::path fixtures =
        boost::filesystem::absolute(std::string(VANTREL_SOURCE_DIR) + "/Common/ScriptApi/tests/scripts");
    // Members are built in the order of their declaration, so this has to stay below the path,
    // which is made absolute while the old working folder still applies.
    WorkingFolder folder;
};

} // namespace

// The first value returned is a status: 0 for a call that worked, followed by the function's own
// results, 1 without a Scripts component, 3 when no script matches and 4 when the script has no
// such function. So sumAndName with 1 and 2 gives "0 3 sum". The text 'er.lua' is part of both
// paths, and the call doesn't reach the name function of other.lua.
TEST(ScriptEntityScripts, InvokesFunctionsOfTheAttachedScripts)
{
    // Declared before the scene, so the files are there for as long as the scene's scripts are.
    const EntityScriptFolder folder;
    ScriptedCraftScene world;
    cp::Scripts& scripts = world.craft.ship->get<cp::Scripts>();
    // Comes before the scripts are added, so that they run at once and can be called below.
    scripts.initializeScripts();
    scripts.addScript(entityTestScript("greeter.lua"), 0);
    scripts.addScript(entityTestScript("other.lua"), 1);

    expectEntityCases(
        world.craft.scene,
        {
            {"return select('#', Entity(3):invokeFunction('greeter', 'echo'))", "number 1"},
            {"return Entity(3):invokeFunction('greeter', 'echo')", "number 1"}, // no Scripts
            {"return Entity(1):invokeFunction('missing', 'echo')", "number 3"},
            {"return Entity(1):invokeFunction('greeter', 'missing')", "number 4"},
            {"return table.concat({Entity(1):invokeFunction('greeter', 'sumAndName', 1, 2)}, ' ')", "string 0 3 sum"},
            // Part of a path finds the script whose path contains it.
            {"return select(2, Entity(1):invokeFunction('other', 'name'))", "string other"},
            {"return select(2, Entity(1):invokeFunction('er.lua', 'name'))", "nil nil"},
            // Values cross as copies: a boolean as 0 or 1, an object as a new object.
            {"return table.concat({Entity(1):invokeFunction('greeter', 'echo', true, 'x')}, ' ')", "string 0 1 x"},
            {"return select(2, Entity(1):invokeFunction('greeter', 'position'))", "userdata (1, 2, 3)"},
            {"return Entity(1):invokeFunction('greeter', 'echo', 1, {})", "",
             "invalid type 'table' at stack position 5"},
            {"return Entity(1):invokeFunction('greeter', 'echo', {})", "", "invalid type 'table' at stack position 4"},
            {"return Entity(1):invokeFunction('greeter')", "",
             "not enough arguments, expected a value of type 'string' at stack position 3"},
        });
}

TEST(ScriptEntityScripts, AddsAndRemovesScriptsOfRunningEntities)
{
    const EntityScriptFolder folder;
    ScriptedCraftScene world;
    cp::Scripts& scripts = world.craft.ship->get<cp::Scripts>();
    scripts.initializeScripts();
    SceneScript script(&world.craft.scene);

    const std::string greeter = entityTestScript("greeter.lua");
    // The ending may be left out: the path is recorded with ".lua". The values after the path go
    // to the script's initialize function, and the result is the index the script was given.
    EXPECT_EQ(script.run(withEntityScriptFolder("return Entity(1):addScript('$greeter', 7, 'seven')")),
              std::vector<ScriptValue>{ScriptValue(0)});
    EXPECT_EQ(script.run(withEntityScriptFolder("return Entity(1):addScript('$other.lua')")),
              std::vector<ScriptValue>{ScriptValue(1)});
    // The script runs at once and its "initialize" had the values.
    EXPECT_EQ(script.run("return select(2, Entity(1):invokeFunction('greeter', 'howInitialized'))"),
              (std::vector<ScriptValue>{ScriptValue(2), ScriptValue(7)}));
    // The script is already attached, so the index of the existing one comes back and the number
    // of scripts stays at 2.
    EXPECT_EQ(script.run(withEntityScriptFolder("return Entity(1):addScriptOnce('$greeter.lua')")),
              std::vector<ScriptValue>{ScriptValue(0)});
    EXPECT_EQ(scripts.getScripts().size(), 2u);

    // Only the recorded path removes a script.
    script.run(withEntityScriptFolder("Entity(1):removeScript('$greeter')"));
    // Adding fills in the missing ending, but removing doesn't: the text without ".lua" matches no
    // record and is ignored without an error.
    EXPECT_EQ(scripts.getScriptPaths().size(), 2u);
    EXPECT_EQ(script.resultOf("return Entity(1):getScripts()[0]"), "string " + greeter);
    // Takes the path from the entity's own list, which is the exact text that removal compares
    // with.
    script.run("Entity(1):removeScript(Entity(1):getScripts()[0])");
    EXPECT_EQ(scripts.getScriptPaths(), (std::map<int, std::string>{{1, entityTestScript("other.lua")}}));

    // The freed index is taken again; a number is truncated, a boolean is 0 or 1.
    EXPECT_EQ(script.run(withEntityScriptFolder("return Entity(1):addScript('$greeter')")),
              std::vector<ScriptValue>{ScriptValue(0)});
    // 1.9 becomes index 1, which removes other.lua and leaves the greeter at 0. The false below
    // then stands for index 0 and removes that one as well.
    script.run("Entity(1):removeScript(1.9)");
    EXPECT_EQ(scripts.getScriptPaths(), (std::map<int, std::string>{{0, greeter}}));
    script.run("Entity(1):removeScript(false)");
    EXPECT_TRUE(scripts.getScriptPaths().empty());
    EXPECT_TRUE(scripts.getScripts().empty());
    EXPECT_TRUE(script.valid);
}

// A script added before the start is only written down. It begins to run with initializeScripts,
// and by then the value 5 is gone, so its initialize function gets no arguments.
TEST(ScriptEntityScripts, ScriptsAddedBeforeTheStartGetNoValues)
{
    const EntityScriptFolder folder;
    ScriptedCraftScene world;
    cp::Scripts& scripts = world.craft.ship->get<cp::Scripts>();
    // The ship started its scripts when it entered the scene: back to before the start.
    scripts.resetScripts();
    SceneScript script(&world.craft.scene);
    EXPECT_EQ(script.run(withEntityScriptFolder("return Entity(1):addScript('$greeter.lua', 5)")),
              std::vector<ScriptValue>{ScriptValue(0)});
    // The path is recorded while no script runs yet, which is the state that initializeScripts
    // picks up.
    EXPECT_EQ(scripts.getScriptPaths().size(), 1u);
    EXPECT_TRUE(scripts.getScripts().empty());

    scripts.initializeScripts();
    // The first result is how many values arrived and the second is the first of them: 0 and nil
    // here, against 2 and 7 for a script added to a running entity.
    EXPECT_EQ(script.run("return select(2, Entity(1):invokeFunction('greeter', 'howInitialized'))"),
              (std::vector<ScriptValue>{ScriptValue(0), ScriptValue()}));
}

// The order of the checks shows in the messages. A table argument is reported even though the file
// doesn't exist either, so values are checked before the path is looked up. On entity 3 the
// missing component is noticed first, so even removeScript(nil) passes in silence.
TEST(ScriptEntityScripts, RefusesWhatNamesNoScript)
{
    const EntityScriptFolder folder;
    ScriptedCraftScene world;
    cp::Scripts& scripts = world.craft.ship->get<cp::Scripts>();
    scripts.initializeScripts();
    expectEntityCases(
        world.craft.scene,
        {
            {"return Entity(1):addScript('nothing.lua')", "",
             "script 'nothing.lua' not found. Tried the following paths:\n"},
            {"return Entity(1):resolveScriptPath('nothing.lua')", "",
             "script 'nothing.lua' not found. Tried the following paths:\n"},
            {"Entity(1):removeScript(nil)", "", "expected an int or a string for removeScript()"},
            {"Entity(1):removeScript()", "", "expected an int or a string for removeScript()"},
            {"Entity(1):removeScript(Entity(2))", "", "expected an int or a string for removeScript()"},
            {"return Entity(1):addScript('nothing.lua', {})", "", "invalid type 'table' at stack position 3"},
            // Without a Scripts component: nil, nothing or an empty table.
            {"return Entity(3):addScript('nothing.lua')", "nil nil"},
            {"return Entity(3):addScriptOnce('nothing.lua')", "nil nil"},
            {"return Entity(3):resolveScriptPath('nothing.lua')", "nil nil"},
            {"Entity(3):removeScript(nil) return 'done'", "string done"},
            {"return next(Entity(3):getScripts())", "nil nil"},
        });
    // None of the failed calls above may leave a path behind, or the entity would try to load it
    // later.
    EXPECT_TRUE(scripts.getScriptPaths().empty());
    // The path comes back in its full form with the ending added. Both strings are temporaries
    // that last until the call is over, so they have to be made inside it.
    expectEntityCases(world.craft.scene,
                      {{withEntityScriptFolder("return Entity(1):resolveScriptPath('$other')").c_str(),
                        ("string " + entityTestScript("other.lua")).c_str()}});
}

// Setting nil, or leaving the value out, removes the entry. An object can't be stored and doesn't
// disturb what is there, so 'b' keeps the 1 that true was turned into, while a table is an error.
TEST(ScriptEntityScripts, KeepsNamedValues)
{
    ScriptedCraftScene world;
    expectEntityCases(world.craft.scene,
                      {
                          {"Entity(1):setValue('a', 5) return Entity(1):getValue('a')", "number 5"},
                          {"Entity(1):setValue('b', true) return Entity(1):getValue('b')", "number 1"},
                          {"Entity(1):setValue('c', 'text') return Entity(1):getValue('c')", "string text"},
                          {"Entity(1):setValue('a', nil) return Entity(1):getValue('a')", "nil nil"},
                          {"Entity(1):setValue('b', Entity(2)) return Entity(1):getValue('b')", "number 1"},
                          {"Entity(1):setValue('c') return Entity(1):getValue('c')", "nil nil"},
                          {"return Entity(1):getValue('never')", "nil nil"},
                          {"Entity(3):setValue('a', 1) return Entity(3):getValue('a')", "nil nil"},
                          {"Entity(1):setValue('t', {})", "", "invalid type 'table' at stack position 3"},
                      });
    // Of the three names that were set, 'a' and 'c' were removed again, and the failing 't' was
    // never stored.
    EXPECT_EQ(world.craft.ship->get<cp::Scripts>().getValues(),
              (std::map<std::string, ScriptValue>{{"b", ScriptValue(1)}}));
}

// Tries each unsuitable path with both ways of adding a script, then shows that proper files in
// the same folder still load.
TEST(ScriptEntityScripts, LoadsOnlyRegularFilesInsideTheScriptFolder)
{
    const EntityScriptFolder folder;
    // Made once the working folder is in place, since the script folder is looked up from there.
    const std::vector<ScriptFolderTrap> traps = makeScriptFolderTraps();
    ScriptedCraftScene world;
    cp::Scripts& scripts = world.craft.ship->get<cp::Scripts>();
    scripts.initializeScripts();
    for (const ScriptFolderTrap& trap : traps)
        for (const char* method : {"addScript", "addScriptOnce"})
        {
            SCOPED_TRACE(std::string(trap.kind) + " " + method);
            // A refused path ends in a script error that leaves the script invalid, so the next
            // attempt needs a new one.
            SceneScript script(&world.craft.scene);
            // The error text is written to standard output, so the capture has to be in place
            // before the script runs.
            CoutCapture log;
            script.run("Entity(1):" + std::string(method) + "('" + trap.path + "')");
            EXPECT_FALSE(script.valid);
            EXPECT_NE(log.str().find("script path '" + trap.path +
                                     "' refused: scripts must be regular files inside \"data/scripts/\""),
                      std::string::npos)
                << log.str();
            // The path must be refused before it is recorded, otherwise it would be saved with the
            // entity and tried again on loading.
            EXPECT_TRUE(scripts.getScriptPaths().empty());
            EXPECT_TRUE(scripts.getScripts().empty());
        }

    // Inside the folder a script loads, and the entity's record of it loads again.
    SceneScript script(&world.craft.scene);
    // Names without a folder are found in the script folder too. Lua cuts the first call to one
    // value, so the two results are the indices 0 and 1.
    EXPECT_EQ(script.run("return Entity(1):addScript('greeter'), Entity(1):addScriptOnce('inside')"),
              (std::vector<ScriptValue>{ScriptValue(0), ScriptValue(1)}));
    EXPECT_EQ(script.run("return select(2, Entity(1):invokeFunction('inside', 'name'))"),
              std::vector<ScriptValue>{ScriptValue(std::string("data/scripts/inside.lua"))});
    DataStream record;
    // The qualified name calls Scriptable's own version even if the derived class overrides it, so
    // the record holds that part alone. Reading it back below has to be qualified in the same way,
    // or the two formats could differ.
    scripts.Scriptable::serialize(record);
    CommonTestScripts loaded;
    loaded.Scriptable::deserialize(record);
    // The record carries the full paths with folder and ending, not the short names that the
    // script passed, and each keeps its index.
    EXPECT_EQ(loaded.getScriptPaths(),
              (std::map<int, std::string>{{0, "data/scripts/greeter.lua"}, {1, "data/scripts/inside.lua"}}));
}
