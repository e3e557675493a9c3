/*
 * Checks the link between callback senders and scripts, which is kept on both sides: a sender
 * lists its registrations by callback name, and a script holds the set of senders that know it.
 * The Lua functions call note, so scriptNotes() shows which of them ran, in what order and with
 * which arguments. Both sides are compared after registering, unregistering and destroying, since
 * a link left on one side would lead to an object that is gone. Later tests change the
 * registrations during a send and check the scene and entity rules of game senders.
 */
#include "ScriptableTesting.h"

#include "Scripting/GameCallbackSender.h"
#include "Scripting/GameScript.h"
#include "Scripting/SceneNaming.h"
#include "Scripting/ScriptIndex.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

// The name is looked up when a function runs, so one text serves every script. table.concat takes
// strings and numbers only, which limits the arguments a test may send to "a".
const std::string listener = R"(
function a(...) note(name .. ' a ' .. table.concat({...}, ',')) end
function b(...) note(name .. ' b') end
)";

class CallbackSenderTest : public ::testing::Test
{
protected:
    CallbackSenderTest()
    {
        // The notes are shared by all scripts and outlive a test, so each test starts by clearing
        // them. The scene namer gives the "(1:2)" form that the scene errors are compared with.
        scriptNotes().clear();
        Scripting::setSceneNamer(Scene::coordinatesText);
    }

    // A game script whose global `name` is the name, with the functions a and b.
    std::unique_ptr<GameScript> makeScript(const std::string& name, const std::string& extra = "")
    {
        auto script = std::make_unique<GameScript>();
        // The extra text comes last, so a function "a" defined there replaces the one of the
        // listener.
        script->initFromString("name = '" + name + "'\n" + listener + extra, api);
        return script;
    }

    // "callback: function" of every registration, in map and list order.
    static std::vector<std::string> registrations(const CallbackSender& sender, const Script* script)
    {
        std::vector<std::string> found;
        // The scripts are compared by address only and never dereferenced.
        for (const auto& [callback, list] : sender.getCallbacks())
            for (const CallbackRegistration& registration : list)
                if (registration.script == script)
                    found.push_back(callback + ": " + registration.function);
        return found;
    }

    // Members are destroyed in reverse order: the scripts go first, while the sender they are
    // registered with and the API still exist.
    ScriptableTestAPI api;
    // Two scripts and a plain sender for them.
    CallbackSender sender;
    std::unique_ptr<GameScript> first = makeScript("first");
    std::unique_ptr<GameScript> second = makeScript("second");
};

using Notes = std::vector<std::string>;
using Senders = std::set<CallbackSender*>;

} // namespace

TEST_F(CallbackSenderTest, SendsToEveryRegistrationInOrder)
{
    sender.registerCallback("hit", "a", first.get());
    // Registering the same function of the same script again adds nothing: "first a" is noted
    // once, and "hit: a" is listed once.
    sender.registerCallback("hit", "a", first.get());
    sender.registerCallback("hit", "b", first.get());
    sender.registerCallback("hit", "a", second.get());
    sender.registerCallback("move", "a", first.get());

    sender.send("hit", {ScriptValue(1), ScriptValue(std::string("x"))});
    // Sending a callback that has no registrations does nothing.
    sender.send("nobody", {});
    EXPECT_EQ(scriptNotes(), (Notes{"first a 1,x", "first b", "second a 1,x"}));
    EXPECT_EQ(first->callbackSenders, Senders{&sender});
    EXPECT_EQ(registrations(sender, first.get()), (Notes{"hit: a", "hit: b", "move: a"}));
}

TEST_F(CallbackSenderTest, UnregisteringKeepsBothSidesInStep)
{
    sender.registerCallback("hit", "a", first.get());
    sender.registerCallback("hit", "a", second.get());

    // The callback name is unknown, so nothing is removed, and the script keeps the sender because
    // its "hit" registration remains.
    sender.unregisterCallback("never", "a", first.get());
    EXPECT_EQ(first->callbackSenders, Senders{&sender});

    // This was the first script's last registration here, so the sender leaves its set; the other
    // script's entry stays.
    sender.unregisterCallback("hit", "a", first.get());
    EXPECT_TRUE(first->callbackSenders.empty());
    EXPECT_EQ(sender.getCallbacks().at("hit").size(), 1u);

    // A function that is not registered, while the script has none left.
    first->addCallbackSender(&sender);
    // The link was added by hand without a registration. The call finds nothing to remove but
    // still drops the link.
    sender.unregisterCallback("hit", "b", first.get());
    EXPECT_TRUE(first->callbackSenders.empty());

    // With its last registration gone the callback name leaves the map too, so no empty list stays
    // behind.
    sender.unregisterCallback("hit", "a", second.get());
    EXPECT_TRUE(sender.getCallbacks().empty());
}

TEST_F(CallbackSenderTest, UnregisterAllLeavesTheOthersInOrder)
{
    for (const char* callback : {"x", "y", "z"})
    {
        sender.registerCallback(callback, "a", second.get());
        // The script to be removed sits between two registrations of the other one, so each
        // removal has to close a gap without changing the order.
        sender.registerCallback(callback, "a", first.get());
        sender.registerCallback(callback, "b", second.get());
    }
    sender.unregisterAll(first.get());
    EXPECT_TRUE(registrations(sender, first.get()).empty());
    EXPECT_TRUE(first->callbackSenders.empty());
    for (const auto& [callback, list] : sender.getCallbacks())
    {
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].function, "a");
        EXPECT_EQ(list[1].function, "b");
    }

    // Detaching from the sender's side clears the script's set as well as the map.
    sender.detachScripts();
    EXPECT_TRUE(sender.getCallbacks().empty());
    EXPECT_TRUE(second->callbackSenders.empty());
}

TEST_F(CallbackSenderTest, RegistrationsGoWhicheverSideIsDestroyedFirst)
{
    auto script = makeScript("script");
    auto keeper = makeScript("keeper");
    // These local senders hide the fixture's scripts of the same names.
    auto first = std::make_unique<CallbackSender>();
    CallbackSender second;
    first->registerCallback("hit", "a", script.get());
    second.registerCallback("hit", "a", script.get());
    second.registerCallback("hit", "a", keeper.get());

    // The sender dies first and has to take itself out of the script's set, or the script would
    // later use a dangling pointer.
    first.reset();
    EXPECT_EQ(script->callbackSenders, Senders{&second});

    // Now the script dies first and takes out its own registration; the keeper's entry in the same
    // list stays and is still called.
    script.reset();
    EXPECT_EQ(registrations(second, keeper.get()), Notes{"hit: a"});
    EXPECT_EQ(second.getCallbacks().at("hit").size(), 1u);
    second.send("hit", {});
    EXPECT_EQ(scriptNotes(), Notes{"keeper a "});
}

namespace
{

// The test plays the bindings through which scripts change registrations.
CallbackSender* changedSender = nullptr;
// The owner of the script that kill destroys. Both pointers must be set before the test sends.
std::unique_ptr<GameScript>* scriptToDelete = nullptr;

// Replaces the running script's own registration, so the sender's list loses one entry and gains
// another in the middle of a send.
int quit(lua_State* state)
{
    changedSender->unregisterCallback("hit", "a", ScriptIndex::getScript(state));
    changedSender->registerCallback("hit", "b", ScriptIndex::getScript(state));
    return 0;
}

// Destroys a script other than the caller, so the Lua state that is running this function stays
// open.
int kill(lua_State*)
{
    scriptToDelete->reset();
    return 0;
}

} // namespace

TEST_F(CallbackSenderTest, CallbacksMayChangeTheRegistrationsWhileTheyRun)
{
    auto quitter = makeScript("quitter", "function a() note(name .. ' a') quit() end");
    auto killer = makeScript("killer", "function a() note(name .. ' a') kill() end");
    std::unique_ptr<GameScript> victim = makeScript("victim");
    // The Lua text already mentions quit, but a global is looked up only when the function runs,
    // so registering it after loading is early enough.
    quitter->registerFunction("quit", quit);
    killer->registerFunction("kill", kill);
    changedSender = &sender;
    scriptToDelete = &victim;
    for (GameScript* script : {quitter.get(), killer.get(), victim.get()})
        sender.registerCallback("hit", "a", script);

    sender.send("hit", {});
    // The "b" that quitter has just registered is not called in the same send, and the victim is
    // gone before its turn comes.
    EXPECT_EQ(scriptNotes(), (Notes{"quitter a", "killer a"}));
    EXPECT_EQ(victim, nullptr);

    scriptNotes().clear();
    sender.send("hit", {});
    // The new registration went to the end of the list, so quitter now comes after killer.
    EXPECT_EQ(scriptNotes(), (Notes{"killer a", "quitter b"}));
}

TEST_F(CallbackSenderTest, RefusedCallsSkipOnlyTheirScript)
{
    auto invalid = makeScript("invalid");
    auto terminated = makeScript("terminated");
    auto working = makeScript("working");
    for (GameScript* script : {invalid.get(), terminated.get(), working.get()})
        sender.registerCallback("hit", "b", script);
    {
        CoutCapture output;
        // onError makes the script invalid and writes to the console, hence the capture.
        invalid->onError("broken");
    }
    terminated->setTerminated(true);
    // The invalid and the terminated script are passed over, and the send goes on to the third
    // one.
    sender.send("hit", {});
    EXPECT_EQ(scriptNotes(), Notes{"working b"});
}

TEST_F(CallbackSenderTest, OnlyGameSendersForgiveMissingFunctions)
{
    GameCallbackSender gameSender;
    CallbackSender plainSender;
    auto script = makeScript("script");
    gameSender.registerCallback("hit", "missing", script.get());
    // A game sender skips a function the script does not define, and the script stays valid.
    gameSender.send("hit", {});
    EXPECT_TRUE(script->valid);

    plainSender.registerCallback("hit", "missing", script.get());
    CoutCapture output;
    plainSender.send("hit", {});
    // The plain sender makes the call all the same, and the failure makes the script invalid.
    EXPECT_FALSE(script->valid);
}

TEST_F(CallbackSenderTest, ScenesKeepCallbacksInsideTheirSector)
{
    Scene first(1, 2);
    Scene second(3, 4);
    auto script = makeScript("script");
    script->scene = &first;
    try
    {
        second.registerCallback("hit", "a", script.get());
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Script from scene (1:2) wants to register a callback in a sender in scene (3:4)");
    }
    // The scenes are compared before anything is stored, so a refused registration leaves no trace
    // on either side.
    EXPECT_TRUE(second.getCallbacks().empty());
    EXPECT_TRUE(script->callbackSenders.empty());

    // Without a scene on one side both checks pass.
    GameCallbackSender sceneless;
    sceneless.registerCallback("hit", "a", script.get());
    script->scene = nullptr;
    second.registerCallback("hit", "a", script.get());
    second.send("hit", {ScriptValue(5)});
    EXPECT_EQ(scriptNotes(), Notes{"script a 5"});

    // The registration was made while the script had no scene. The scenes are compared again at
    // each send, so moving the script to another scene makes the next send throw.
    script->scene = &first;
    try
    {
        second.send("hit", {});
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Callback from scene (3:4) to receiver in scene (1:2)");
    }
}

TEST_F(CallbackSenderTest, DetachingDropsOnlyTheMatchingGameSenders)
{
    Scene scene(0, 0);
    Entity entity;
    Entity other;
    GameCallbackSender component;
    component.scene = &scene;
    component.entity = &entity;
    GameCallbackSender otherComponent;
    otherComponent.entity = &other;
    CallbackSender plain;
    auto script = makeScript("script");
    // The senders differ in what ties them: the scene itself, a component with both scene and
    // entity, a component with another entity and no scene, and a plain sender with neither.
    for (CallbackSender* sender : std::initializer_list<CallbackSender*>{&scene, &component, &otherComponent, &plain})
        sender->registerCallback("hit", "a", script.get());

    script->detachFromEntity(&entity);
    EXPECT_TRUE(component.getCallbacks().empty());
    EXPECT_EQ(script->callbackSenders, (Senders{&scene, &otherComponent, &plain}));

    // The argument names the senders to keep. The scene is not among them and goes; the plain
    // sender stays although it is not named.
    script->detachFromOtherSenders({&otherComponent});
    EXPECT_EQ(script->callbackSenders, (Senders{&otherComponent, &plain}));
    EXPECT_TRUE(scene.getCallbacks().empty());

    component.registerCallback("hit", "a", script.get());
    // The component is registered again to show that it goes by its scene, while the senders
    // without that scene stay.
    script->detachFromScene(&scene);
    EXPECT_EQ(script->callbackSenders, (Senders{&otherComponent, &plain}));

    // An empty set keeps no game sender at all, yet the plain sender and its registration remain.
    script->detachFromOtherSenders({});
    EXPECT_EQ(script->callbackSenders, Senders{&plain});
    EXPECT_EQ(registrations(plain, script.get()), Notes{"hit: a"});
}
