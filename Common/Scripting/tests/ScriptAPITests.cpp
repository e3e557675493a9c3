/*
 * Checks which Lua globals the four script APIs install, in which order, and how an installation
 * fails. Two static registrars add function lists to the Default layer before any test runs, so
 * their names are expected from each API. The name tests install an API into a fresh script and
 * subtract the globals of a bare Lua state, which leaves only what the API adds. Other tests run
 * short scripts against an API or fill a ScriptAPIContents of their own, apart from the registered
 * layers.
 */
#include "ApiScripting.h"
#include "ScriptValueTesting.h"
#include "TestTypes.h"

#include "Scripting/ClientScriptAPI.h"
#include "Scripting/CommonScriptAPI.h"
#include "Scripting/DefaultScriptAPI.h"
#include "Scripting/LocalScriptAPI.h"
#include "Scripting/ScriptAPIContents.h"

#include <functional>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <set>

namespace
{

using ::testing::ElementsAre;
using Names = std::set<std::string>;

// Two lists that define the same global: the higher rank is installed last
// and wins, although it registers first.
int answerTwo(lua_State* state)
{
    lua_pushinteger(state, 2);
    return 1;
}

int answerOne(lua_State* state)
{
    lua_pushinteger(state, 1);
    return 1;
}

// Both lists stand above their registrars because statics of one source file are initialised in
// the order of their definition; the registrars must find them filled.
const std::vector<luaL_Reg> rankTwoFunctions = {{"rankedAnswer", answerTwo}};
// rankOneOnly has no rival in the other list, so it shows that the lower rank is installed too and
// not skipped.
const std::vector<luaL_Reg> rankOneFunctions = {{"rankedAnswer", answerOne}, {"rankOneOnly", answerOne}};
ScriptAPIFunctionsRegistrar rankTwoInScripts(ScriptAPILayer::Default, 2, rankTwoFunctions);
ScriptAPIFunctionsRegistrar rankOneInScripts(ScriptAPILayer::Default, 1, rankOneFunctions);

// Walks the global table with lua_next and collects the string keys. The stack is left as it was
// found.
Names globalNames(lua_State* state)
{
    Names names;
    lua_pushglobaltable(state);
    lua_pushnil(state);
    while (lua_next(state, -2) != 0)
    {
        // Drops the value but keeps the key, which the next lua_next needs to continue.
        lua_pop(state, 1);
        // Tests the type first because lua_tostring would turn a numeric key into a string in
        // place and so confuse lua_next.
        if (lua_type(state, -1) == LUA_TSTRING)
            names.insert(lua_tostring(state, -1));
    }
    // Only the table is left here: lua_next pops the last key and pushes nothing when it ends.
    lua_pop(state, 1);
    return names;
}

// The globals that the API adds to those of the standard libraries.
Names namesAddedBy(ScriptAPI& api)
{
    Script script;
    script.initFromString("", api);
    // Only names are compared, so a standard function that the API replaces, such as print, does
    // not show up here. Its replacement needs a test of its own.
    Names added = globalNames(script.luaState);
    lua_State* bare = luaL_newstate();
    luaL_openlibs(bare);
    for (const std::string& standard : globalNames(bare))
        added.erase(standard);
    lua_close(bare);
    return added;
}

// Takes the first set by value, so the constant it is built from stays unchanged.
Names joined(Names names, const Names& more)
{
    names.insert(more.begin(), more.end());
    return names;
}

// The default and common functions, and what the test program registers in
// the Default layer: the types Probe and FragileProbe and two function lists.
const Names defaultNames = {
    "exitGame", "writeLog",     "writeTrace",   "writeConsole",     "printlog",  "createMonetaryString",
    "copy",     "valid",        "terminate",    "getReadableValue", "getGlobal", "setGlobal",
    "Probe",    "FragileProbe", "rankedAnswer", "rankOneOnly"};
// Built from defaultNames, which therefore has to be defined earlier in this source file.
const Names commonNames = joined(defaultNames, {"Turret"});
const Names clientNames =
    joined(commonNames, {"Line", "displayChatMessage", "invokeServerFunction", "onServer", "onClient"});

TEST(ScriptAPITest, EachApiAddsItsLayersToThoseOfItsBases)
{
    DefaultScriptAPI defaultApi;
    CommonScriptAPI commonApi;
    ClientScriptAPI clientApi;
    LocalScriptAPI localApi;

    EXPECT_EQ(namesAddedBy(defaultApi), defaultNames);
    EXPECT_EQ(namesAddedBy(commonApi), commonNames);
    EXPECT_EQ(namesAddedBy(clientApi), clientNames);
    // The local API is expected to offer exactly the names of the client API.
    EXPECT_EQ(namesAddedBy(localApi), clientNames);
}

TEST(ScriptAPITest, BaseTypesOnlyLendTheirMethods)
{
    CommonScriptAPI api;
    // The comparison yields true, which arrives as the int 1, while the number from fire() arrives
    // as a double.
    EXPECT_THAT(runWith(api, "return IArmed == nil, Turret():fire()"),
                ElementsAre(expectScriptValue(0, 1), expectScriptValue(2, 7.0)));
}

TEST(ScriptAPITest, EveryApiReplacesPrintAndKeepsRankOrder)
{
    DefaultScriptAPI defaultApi;
    CommonScriptAPI commonApi;
    ClientScriptAPI clientApi;
    LocalScriptAPI localApi;
    for (ScriptAPI* api : std::vector<ScriptAPI*>{&defaultApi, &commonApi, &clientApi, &localApi})
    {
        // The standard print accepts any number of arguments. A failure that names writeConsole
        // for two arguments shows that print now leads there.
        EXPECT_NE(failureWith(*api, "print('a', 'b')").find("Script function 'writeConsole'"), std::string::npos);
        // Rank 1 installs an answer of 1 first, then rank 2 overwrites it, so 2 comes back.
        EXPECT_THAT(runWith(*api, "return rankedAnswer()"), ElementsAre(expectScriptValue(2, 2.0)));
    }
}

TEST(ScriptAPITest, InstallingTwiceRefillsTheSameGlobals)
{
    ClientScriptAPI api;
    ApiScript script(api);
    // Installs the API once more into a script that was created with it; types and functions must
    // still work afterwards.
    api.registerTo(script);
    EXPECT_THAT(script.run("return Probe(4):getValue(), onClient()"),
                ElementsAre(expectScriptValue(2, 4.0), expectScriptValue(2, 1.0)));
}

TEST(ScriptAPITest, RegistrarThatInvalidatesTheScriptStopsTheInstallation)
{
    std::vector<std::string> calls;
    ClientScriptAPI api({[&](Script& script)
                         {
                             calls.push_back("first");
                             script.valid = false;
                         },
                         [&](Script&) { calls.push_back("second"); }});
    // Clearing the valid flag in the first registrar keeps the API's own globals out.
    EXPECT_TRUE(namesAddedBy(api).empty());
    // The flag does not stop the remaining registrars: the second one still runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(ScriptAPITest, EmptyRegistrarAndMissingDescriptorAreRefused)
{
    // An empty std::function is accepted here and throws only when the installation calls it.
    DefaultScriptAPI api({DefaultScriptAPI::Registrar()});
    Script script;
    EXPECT_THROW(script.initFromString("", api), std::bad_function_call);

    ScriptAPIContents contents;
    // Adding a source that yields no descriptor is accepted as well; the refusal comes from
    // installTypes.
    contents.addType(1, []() -> ScriptTypeInfo* { return nullptr; });
    try
    {
        contents.installTypes(script);
        ADD_FAILURE() << "a missing descriptor must be refused";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "Type is not registered");
    }
}

TEST(ScriptAPITest, ListsALayerInInstallationOrderWithoutInstallingIt)
{
    const std::vector<luaL_Reg> firstList = {{"first", answerOne}};
    const std::vector<luaL_Reg> secondList = {{"second", answerTwo}};
    ScriptAPIContents contents;
    // Registered with ranks 3, 1, 3 and listed as Probe (1), Line (3) and the null entry (3).
    contents.addType(3, &scriptTypeInfo<Line>);
    contents.addType(1, &scriptTypeInfo<Probe>);
    // Listing passes a missing descriptor on as null, where installing would throw.
    contents.addType(3, []() -> ScriptTypeInfo* { return nullptr; });
    contents.addFunctionList(2, secondList);
    contents.addFunctionList(1, firstList);

    const std::vector<ScriptAPIContents::ListedType> types = contents.listTypes();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].rank, 1);
    EXPECT_EQ(types[0].type, scriptTypeInfo<Probe>());
    EXPECT_EQ(types[1].rank, 3); // equal ranks in the order of their registration
    EXPECT_EQ(types[1].type, scriptTypeInfo<Line>());
    EXPECT_EQ(types[2].type, nullptr);

    const std::vector<ScriptAPIContents::ListedFunctions> lists = contents.listFunctionLists();
    ASSERT_EQ(lists.size(), 2u);
    // The listing points to the caller's own vector, so a list must outlive the contents it was
    // added to.
    EXPECT_EQ(lists[0].functions, &firstList);
    EXPECT_EQ(lists[1].functions, &secondList);
    EXPECT_EQ(lists[1].rank, 2);
}

} // namespace
