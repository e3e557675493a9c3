/*
 * Follows a single script from loading to closing. A script gets its Lua state, an entry in the
 * index that maps states to scripts, and the functions of an API object, then runs its code from a
 * file or a string. Failures in the code do not throw; they are printed and leave the script
 * invalid, which is why many tests capture the console output. Misuse by the caller and failures
 * of the API do throw.
 */
#include "LuaTesting.h"

#include "Scripting/Script.h"
#include "Scripting/ScriptIndex.h"
#include "Scripting/TracedError.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

class ScriptTest : public ::testing::Test
{
protected:
    boost::filesystem::path writeScript(const std::string& name, const std::string& code)
    {
        const boost::filesystem::path path = folder / name;
        std::ofstream(path.string()) << code;
        return path;
    }

    TemporaryFolder folder;
    TestScriptAPI api;
};

// Keeps every notification in order, so a test can tell one call from several.
struct Notifier : Script::TerminationNotifier
{
    void onScriptTerminated(Script* script) override { terminated.push_back(script); }

    std::vector<Script*> terminated;
};

// A Lua C function returns the number of its results, so the second 1 says that one value was
// pushed.
int countCalls(lua_State* state)
{
    lua_pushinteger(state, 1);
    return 1;
}

} // namespace

TEST_F(ScriptTest, RunsTheFileWithTheApiInstalled)
{
    // The sum 6 + 2 needs both the Probe type from the API and the standard string library.
    // Numbers come back from Lua as doubles.
    const auto path = writeScript("ok.lua", "value = Probe(6):getValue() + #string.rep('a', 2)");
    Script script(path, api);
    EXPECT_TRUE(script.valid);
    EXPECT_FALSE(script.terminated);
    EXPECT_EQ(ScriptIndex::getScript(script.luaState), &script);
    EXPECT_EQ(std::get<double>(script.getGlobal("value")), 8.0);
}

TEST_F(ScriptTest, SyntaxErrorLeavesAnInvalidScriptThatStillHasItsState)
{
    // The error is on the second line, but Lua compiles the whole chunk before running any of it,
    // so "ran" stays nil.
    const auto path = writeScript("broken.lua", "ran = true\nthis is no lua");
    CoutCapture output;
    lua_State* state = nullptr;
    {
        Script script(path, api);
        state = script.luaState;
        EXPECT_FALSE(script.valid);
        EXPECT_EQ(ScriptIndex::getScript(state), &script);
        EXPECT_TRUE(Scripting::isNil(script.getGlobal("ran")));
    }
    // The state is closed by now and its address serves only as a key. An entry left behind would
    // point to a destroyed script.
    EXPECT_EQ(ScriptIndex::instance().find(state), nullptr);
    const std::string quoted = quotedPath(path);
    // Searching backwards from position 0 can match only at the start, so this compares a prefix
    // without fixing the rest of the output.
    EXPECT_EQ(output.str().rfind("could not load script " + quoted + ":\n" + path.string() +
                                     ":2: syntax error near 'is'\nSetting script " + quoted + " to invalid.\n",
                                 0),
              0u)
        << output.str();
    EXPECT_NE(output.str().find("Terminate Script " + path.string() + "... ok\n"), std::string::npos);
}

TEST_F(ScriptTest, OnlyRegularFilesAreOpened)
{
    // Opening the FIFO would wait for a writer for ever; "/dev/zero" never ends.
    const boost::filesystem::path fifo = folder / "fifo.lua";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const boost::filesystem::path& path : {fifo, folder.getPath(), boost::filesystem::path("/dev/zero")})
    {
        SCOPED_TRACE(path.string());
        CoutCapture output;
        {
            Script script(path, api);
            EXPECT_FALSE(script.valid);
        }
        const std::string quoted = quotedPath(path);
        EXPECT_EQ(output.str().rfind("could not load script " + quoted + ":\nnot a regular file\nSetting script " +
                                         quoted + " to invalid.\n",
                                     0),
                  0u)
            << output.str();
    }
}

TEST_F(ScriptTest, MainChunkErrorsGiveTheirMessages)
{
    struct Case
    {
        std::string code;
        std::string message;
    };
    // %P stands for the plain path and %Q for the quoted one. The last two cases expect the same
    // text: pcall in the script does not hide a failure of failPlain, and the script still becomes
    // invalid.
    const Case cases[] = {
        {"error('lua failure')", "could not load script '%Q': \n\n%P:1: lua failure \n"},
        {"fail('binding failure')",
         "error during first script execution: binding failure\nstack traceback:\n\t[C]:-1: in function fail\n"
         "\t%P:1: in function ?\n"},
        {"failPlain('plain failure')", "error during first script execution: plain failure\nat\n\n"},
        {"pcall(failPlain, 'plain failure')", "error during first script execution: plain failure\nat\n\n"},
    };
    for (const Case& test : cases)
    {
        const auto path = writeScript("chunk.lua", test.code);
        std::string expected = test.message;
        for (std::size_t at = expected.find('%'); at != std::string::npos; at = expected.find('%'))
            expected.replace(at, 2, expected[at + 1] == 'Q' ? quotedPath(path) : path.string());
        CoutCapture output;
        Script script(path, api);
        EXPECT_FALSE(script.valid) << test.code;
        EXPECT_EQ(output.str(), expected + "Setting script " + quotedPath(path) + " to invalid.\n") << test.code;
    }
}

TEST_F(ScriptTest, QuotesAndAmpersandsOfThePathAreMarked)
{
    const auto path = writeScript("a\"b&c.lua", "error('x')");
    CoutCapture output;
    Script script(path, api);
    // The ampersand is the escape mark: a quote becomes &" and an ampersand is doubled, so
    // a"b&c.lua turns into a&"b&&c.lua.
    EXPECT_NE(quotedPath(path).find("a&\"b&&c.lua\""), std::string::npos);
    EXPECT_NE(output.str().find("Setting script " + quotedPath(path) + " to invalid."), std::string::npos)
        << output.str();
}

TEST_F(ScriptTest, InitFromStringRunsOnceOnly)
{
    Script script;
    EXPECT_FALSE(script.valid);
    script.initFromString("first = 1", api);
    EXPECT_TRUE(script.valid);
    EXPECT_TRUE(script.path.empty());
    lua_State* state = script.luaState;
    try
    {
        script.initFromString("second = 2", api);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "script is already initialized");
    }
    // The refusal comes before anything is touched, so the first state stays in use and the second
    // code has not run.
    EXPECT_EQ(script.luaState, state);
    EXPECT_TRUE(Scripting::isNil(script.getGlobal("second")));
}

TEST_F(ScriptTest, InitFromStringReportsSyntaxErrors)
{
    Script script;
    CoutCapture output;
    script.initFromString("x = = 1", api);
    EXPECT_FALSE(script.valid);
    EXPECT_EQ(output.str().rfind("could not load script from string:\nx = = 1\n:\n[string \"x = = 1\"]:1: ", 0), 0u)
        << output.str();
}

TEST_F(ScriptTest, RegistersFunctionsOnlyWhileValidAndNotTerminated)
{
    Script script;
    script.initFromString("", api);
    script.registerFunction("first", countCalls);
    script.setTerminated(true);
    script.registerFunction("second", countCalls);
    // Lifts the termination again, so that "third" is turned away only because onError made the
    // script invalid.
    script.setTerminated(false);
    {
        CoutCapture output;
        script.onError("stop");
    }
    script.registerFunction("third", countCalls);
    lua_getglobal(script.luaState, "first");
    EXPECT_TRUE(lua_isfunction(script.luaState, -1));
    for (const char* name : {"second", "third"})
    {
        lua_getglobal(script.luaState, name);
        EXPECT_TRUE(lua_isnil(script.luaState, -1)) << name;
    }
}

TEST_F(ScriptTest, GlobalsGoThroughScriptValues)
{
    Script empty;
    // A script without a Lua state has no globals to read or write and throws.
    EXPECT_THROW(empty.setGlobal("x", 1), std::runtime_error);
    EXPECT_THROW(empty.getGlobal("x"), std::runtime_error);

    Script script;
    script.initFromString("function readProbe() return probe:getValue() end; t = {}", api);
    Probe probe(12);
    script.setGlobal("probe", static_cast<UserObject*>(&probe));
    // The largest 32-bit unsigned number is exact as a double, so nothing is lost on the way.
    script.setGlobal("count", 4294967295u);
    EXPECT_EQ(std::get<double>(script.getGlobal("count")), 4294967295.0);
    // The script holds its own copy of the object: the value 12 is the same but the address
    // differs.
    EXPECT_NE(Scripting::userObjectCast<Probe>(script.getGlobal("probe")), &probe);
    EXPECT_EQ(Scripting::userObjectCast<Probe>(script.getGlobal("probe"))->value, 12);
    EXPECT_TRUE(Scripting::isNil(script.getGlobal("absent")));
    EXPECT_THROW(script.getGlobal("t"), Scripting::traced_error);
    // Each access must leave the Lua stack as it found it, including the one on "t" that throws
    // because a table has no script value form.
    EXPECT_EQ(lua_gettop(script.luaState), 0);
}

TEST_F(ScriptTest, TerminationTellsTheNotifierOnlyWhenSet)
{
    Script script;
    script.initFromString("", api);
    Notifier notifier;
    script.terminationNotifier = &notifier;
    // Clearing the flag sends no notification, so the list below holds exactly one entry, from
    // setting it.
    script.setTerminated(false);
    script.setTerminated(true);
    EXPECT_TRUE(script.terminated);
    EXPECT_EQ(notifier.terminated, std::vector<Script*>{&script});
    script.setTerminated(false);
    EXPECT_FALSE(script.terminated);
}

TEST_F(ScriptTest, ApiFailureDuringConstructionLeavesNoIndexEntry)
{
    const auto path = writeScript("fine.lua", "");
    FailingScriptAPI failing;
    // Looks the state up by address only, which works even after the state is closed.
    const auto indexed = [](lua_State* state) { return ScriptIndex::instance().find(state) != nullptr; };
    try
    {
        // C++ runs no destructor for an object whose constructor throws, so the constructor itself
        // has to take the entry out again.
        Script script(path, failing);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "api failed");
    }
    ASSERT_NE(failing.state, nullptr);
    EXPECT_FALSE(indexed(failing.state));

    Script fromString;
    // Here the object was complete before the call, so it keeps its state and its entry after the
    // failure.
    EXPECT_THROW(fromString.initFromString("", failing), std::runtime_error);
    EXPECT_TRUE(fromString.valid);
    EXPECT_TRUE(indexed(fromString.luaState));
}

TEST_F(ScriptTest, DefaultScriptHasNothingToClose)
{
    CoutCapture output;
    {
        Script script;
        EXPECT_EQ(script.luaState, nullptr);
        // Without a state there is not even the heading that an initialized script prints.
        EXPECT_EQ(script.printTraceback(), "");
    }
    EXPECT_EQ(output.str(), "Terminate Script ... ok\n");
}

TEST_F(ScriptTest, PrintTracebackHasAHeading)
{
    Script script;
    script.initFromString("", api);
    CoutCapture output;
    EXPECT_EQ(script.printTraceback(), "Script \"\":\n");
    EXPECT_EQ(output.str(), "Script \"\":\n");
}
