/*
 * Runs small Lua scripts through a ClientScripts component and checks path lookup, updates,
 * notifications, saving and cloning. The fixture copies the scripts into a temporary working
 * folder, where the component finds them by short name. The scripts log the calls they get in a
 * global named notes, so comparing that text checks both which functions ran and in what order.
 * Scripts begin to run once the component is started, by being created in a scene, by
 * initializeScripts or by activate.
 */
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Ildermoor/SceneRendering/ClientScripts.h"
#include "Persistence/ColumnElementTypes.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataTable.h"
#include "Scene/FakeScene.h"
#include "Scripting/GameScript.h"
#include "Scripting/Script.h"
#include "Utilities/tests/WorkingFolder.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace
{

// A scene that tells whether a scripts component is in its per-frame update set.
class ScriptsUpdateScene final : public FakeScene
{
public:
    bool isUpdating(const cp::BaseComponent& component) const
    {
        // Looks up with find, so asking about a type without any updating component adds no empty
        // entry.
        const auto found = updates.find(int(cp::ComponentType::Scripts));
        // The set holds non-const pointers, so the const has to go for the lookup; only the
        // address is compared.
        return found != updates.end() && found->second.count(const_cast<cp::BaseComponent*>(&component)) != 0;
    }
};

// What the scripts' receivers hear: "<event>: <the script's notes so far>".
class ScriptEventWatcher final : public cp::Scripts::CallbackReceiver
{
public:
    void onScriptAdded(cp::Scripts&, Script* script) override { note("added", script); }
    void onScriptCreated(cp::Scripts&, Script* script) override { note("created", script); }
    void onScriptRemoving(cp::Scripts&, Script* script) override { note("removing", script); }
    void onScriptRemoved(cp::Scripts&, Script* script) override { note("removed", script); }

    std::vector<std::string> heard;

private:
    void note(const std::string& event, Script* script)
    {
        // Reads the notes at the moment of the event, so the text shows how far the script had
        // come. std::get throws if the global isn't a string.
        heard.push_back(event + ": " + std::get<std::string>(script->getGlobal("notes")));
    }
};

// The scripts of tests/clientscripts as data/scripts/entity/noting.lua and
// silent.lua of a working folder of the test's own.
class ClientScriptsTest : public testing::Test
{
protected:
    // Read from the source root, before the working folder is entered.
    const std::string notingCode = fixtureCode("noting.lua");
    // Members are initialised in order of declaration. Moving the code strings below the folder
    // would make their relative paths point into the working folder.
    const std::string silentCode = fixtureCode("silent.lua");
    WorkingFolder folder;
    ScriptsUpdateScene scene;

    ClientScriptsTest()
    {
        folder.write("data/scripts/entity/noting.lua", notingCode);
        folder.write("data/scripts/entity/silent.lua", silentCode);
    }

    // A scripts component with the scripts attached, started in an entity
    // of index 4 in the scene.
    cp::ClientScripts& startedScripts(std::initializer_list<const char*> paths)
    {
        // The scripts are attached before the entity exists, so they start when the scene creates
        // it. The returned reference belongs to that entity and is good as long as the scene holds
        // it.
        cp::ClientScripts scripts;
        for (const char* path : paths)
            scripts.addScript(path, std::vector<ScriptValue>());
        EntityDescriptor descriptor;
        descriptor.index = 4;
        descriptor.addComponent(cp::EntityType(1, nullptr));
        descriptor.addComponent(scripts);
        return scene.createEntity(descriptor)->get<cp::ClientScripts>();
    }

    static std::string notesOf(Script* script) { return std::get<std::string>(script->getGlobal("notes")); }

private:
    static std::string fixtureCode(const std::string& name)
    {
        // The path is relative to the source root. A file that can't be opened gives an empty
        // string and no error, so the tests would then run an empty script.
        std::ifstream file("Ildermoor/SceneRendering/tests/clientscripts/" + name);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

} // namespace

TEST(ClientScripts, TriesTheEntityAndSystemsFoldersBeforeTheCommonOnes)
{
    const cp::ClientScripts scripts;
    // Each folder gives four candidates: with and without a slash, both plain and with ".lua". The
    // bare name follows the entity and systems folders. "noting" is thus found at the second
    // candidate, data/scripts/entity/noting.lua.
    EXPECT_THAT(scripts.getScriptPathCandidates("cargo"),
                ElementsAre("data/scripts/entity/cargo", "data/scripts/entity/cargo.lua", "data/scripts/entitycargo",
                            "data/scripts/entitycargo.lua", "data/scripts/systems/cargo",
                            "data/scripts/systems/cargo.lua", "data/scripts/systemscargo",
                            "data/scripts/systemscargo.lua", "cargo", "cargo.lua", "data/scripts/cargo",
                            "data/scripts/cargo.lua", "data/scriptscargo", "data/scriptscargo.lua"));
}

TEST_F(ClientScriptsTest, RunsAScriptWithOnlyUpdateClientFromTheScene)
{
    cp::ClientScripts& scripts = startedScripts({"noting"});
    Script* script = scripts.getScript(0);
    ASSERT_NE(script, nullptr);
    // The component keeps the path of the file it found, not the short name it was given.
    EXPECT_EQ(scripts.getScriptPaths().at(0), "data/scripts/entity/noting.lua");
    EXPECT_EQ(dynamic_cast<GameScript&>(*script).entity, scripts.getEntity());
    EXPECT_EQ(dynamic_cast<GameScript&>(*script).scene, &scene);
    EXPECT_TRUE(scene.isUpdating(scripts));

    // Goes through the scene and not the component, so the note appears only if the component has
    // joined the update set.
    scene.updateComponents(0.05f);

    EXPECT_EQ(notesOf(script), "initialize\nupdateClient 0.05\n");
}

TEST_F(ClientScriptsTest, StaysOutOfTheUpdateSetWithoutAnUpdateFunction)
{
    cp::ClientScripts& scripts = startedScripts({"silent"});
    // The script is loaded and attached; just the missing update function keeps the component out
    // of the set.
    EXPECT_NE(scripts.getScript(0), nullptr);
    EXPECT_FALSE(scene.isUpdating(scripts));
}

TEST_F(ClientScriptsTest, LeavesTheUpdateSetInTheUpdateInWhichItsLastScriptEnds)
{
    cp::ClientScripts& scripts = startedScripts({"noting", "silent"});
    // Makes the noting script end itself during its next update.
    scripts.getScript(0)->setGlobal("finish", ScriptValue(1));

    scene.updateComponents(0.05f);

    EXPECT_EQ(scripts.getScript(0), nullptr);
    // The second script keeps index 1 after the first has gone. It has no update function, so the
    // component has nothing left to update and leaves the set.
    EXPECT_NE(scripts.getScript(1), nullptr);
    EXPECT_FALSE(scene.isUpdating(scripts));
}

TEST_F(ClientScriptsTest, TellsItsReceiversAroundTheLifeOfAScriptAndTheScriptOfItsDeletion)
{
    cp::ClientScripts scripts;
    ScriptEventWatcher watcher;
    scripts.receivers.insert(&watcher);
    // Started before the script is added, so addScript runs it at once and the events come in
    // their full order.
    scripts.initializeScripts();
    const int index = scripts.addScript("noting", std::vector<ScriptValue>());
    scripts.removeScript(index);

    // The notes place the events: "created" comes before initialize and "added" after it,
    // "removing" before onDelete and "removed" after it. The script can therefore still be read in
    // the last event.
    EXPECT_THAT(watcher.heard, ElementsAre("created: ", "added: initialize\n", "removing: initialize\n",
                                           "removed: initialize\nonDelete\n"));
}

TEST_F(ClientScriptsTest, ForwardsSceneAndIndexChangesToItsScripts)
{
    Entity entity(nullptr);
    entity.addComponent(cp::ClientScripts());
    auto& scripts = entity.get<cp::ClientScripts>();
    scripts.initializeScripts();
    scripts.addScript("noting", std::vector<ScriptValue>());

    // The script already runs, so these changes reach it as calls. Two scene changes follow, but
    // the expected notes hold a single onSectorChanged.
    entity.setIndex(7);
    entity.setScene(&scene);
    entity.setScene(nullptr);

    EXPECT_EQ(notesOf(scripts.getScript(0)), "initialize\nonIndexChanged 7\nonSectorChanged\n");
}

TEST_F(ClientScriptsTest, SavesIntoTheTablesOfItsEntityAndLoadsBack)
{
    Entity entity(nullptr);
    entity.setIndex(4);
    entity.addComponent(cp::ClientScripts());
    auto& saved = entity.get<cp::ClientScripts>();
    saved.addScript("noting", 3);
    saved.setValue("answer", ScriptValue(42));
    DataBase database;
    DataTable& entities = *database.createTable("entities", columnTypeId<int>);
    // The row's key is the entity's index; together with the component id 10 it forms the table
    // names 10_4_Scripts and 10_4_ScriptValues.
    entities.newRow(4);

    saved.saveToTable(entities);
    ASSERT_NE(database.findTable("10_4_Scripts"), nullptr);
    ASSERT_NE(database.findTable("10_4_ScriptValues"), nullptr);
    cp::ClientScripts loaded;
    // This component has no entity, so loading takes the 4 from the key of the table's current
    // row.
    loaded.loadFromTable(entities);

    EXPECT_EQ(loaded.getScriptPaths(), saved.getScriptPaths());
    EXPECT_EQ(loaded.getValues(), saved.getValues());

    // Created without a key type, so there is no key to build a table name from, and loading
    // throws before it looks for one.
    DataTable& unkeyed = *database.createTable("unkeyed");
    unkeyed.newRow();
    EXPECT_THAT([&] { loaded.loadFromTable(unkeyed); },
                testing::ThrowsMessage<std::invalid_argument>(testing::StrEq("table has no keys")));
    entities.newRow(5);
    // Selects the second row, with key 5. Nothing was saved for it, so the lookup of 10_5_Scripts
    // fails.
    entities.setCurrentRow(1);
    EXPECT_THAT([&] { loaded.loadFromTable(entities); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("table 10_5_Scripts doesn't exist")));
}

TEST_F(ClientScriptsTest, ACloneCarriesPathsAndValuesButRunsNothingUntilActivated)
{
    cp::ClientScripts& scripts = startedScripts({"noting"});
    scripts.setValue("answer", ScriptValue(42));

    const std::unique_ptr<cp::BaseComponent> copy(scripts.clone());
    auto& clone = dynamic_cast<cp::ClientScripts&>(*copy);
    EXPECT_EQ(clone.getEntity(), nullptr);
    EXPECT_EQ(clone.getScriptPaths(), scripts.getScriptPaths());
    EXPECT_EQ(clone.getValues(), scripts.getValues());
    // The original's script is running, but the clone has just its path and no script object yet.
    EXPECT_TRUE(clone.getScripts().empty());

    clone.activate();
    ASSERT_NE(clone.getScript(0), nullptr);
    // The clone runs a script of its own: its notes start afresh with one initialize. An entity
    // isn't needed for that.
    EXPECT_EQ(notesOf(clone.getScript(0)), "initialize\n");
}
