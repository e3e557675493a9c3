/*
 * Checks the scripts component through TestScripts: its id and name as part of an entity, and the
 * notice its receivers get before a script is removed. RemovalWatcher sits in the component's
 * receivers and, when called back, looks the script up in the component and writes the answer into
 * the shared removals list, which the test then reads.
 */
#include "Components/Entity.h"
#include "Components/Scripts.h"
#include "Scripting/Script.h"
#include "ScriptsTesting.h"
#include "Utilities/tests/WorkingFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

std::vector<std::string> removals;

// Notes "<name> <script index>", and "attached" while the script is still there.
class RemovalWatcher final : public cp::Scripts::CallbackReceiver
{
public:
    void onScriptRemoving(cp::Scripts& scripts, Script* script) override
    {
        const int index = scripts.getScriptIndex(script);
        const bool attached = index != -1 && scripts.getScript(index) == script;
        removals.push_back(name + " " + std::to_string(index) + (attached ? " attached" : ""));
    }

    std::string name;
};

} // namespace

TEST(Scripts, IsTheScriptsComponentOfItsEntity)
{
    Entity holder(nullptr);
    holder.addComponent(TestScripts());

    EXPECT_EQ(holder.get<cp::Scripts>().getType(), 10);
    EXPECT_EQ(holder.get<cp::Scripts>().getEntity(), &holder);
    EXPECT_EQ(cp::componentName(cp::Scripts::componentType), "Scripts");
}

TEST(Scripts, TellsEveryReceiverOnceBeforeAScriptGoes)
{
    const WorkingFolder folder;
    const std::string path = folder.write("data/scripts/quiet.lua", "x = 1\n");
    TestScripts scripts;
    RemovalWatcher watchers[2];
    watchers[0].name = "first";
    watchers[1].name = "second";
    // Inserted as second, first, second, yet the expected log reads first, second: a repeated
    // insert counts once, and the calls come in array order, not insertion order.
    scripts.receivers.insert(&watchers[1]);
    scripts.receivers.insert(&watchers[0]);
    scripts.receivers.insert(&watchers[1]);
    scripts.initializeScripts();
    scripts.addScript(path, 3);
    scripts.addScript(path, 4);
    // The list is global, so it is emptied before the removals that are checked.
    removals.clear();

    scripts.removeScript(7); // no script there
    EXPECT_THAT(removals, IsEmpty());
    scripts.removeScript(3);

    EXPECT_THAT(removals, ElementsAre("first 3 attached", "second 3 attached"));
    EXPECT_EQ(scripts.getScript(3), nullptr);
    EXPECT_NE(scripts.getScript(4), nullptr);
}
