/*
 * Exercises calls from C++ into Lua functions of a Script: untyped, typed, optional, nested, from
 * two threads and taken in single steps. The fixture loads the same Lua source for each of its
 * tests, and some tests build further scripts from it. Beyond the results, the checks watch three
 * things a call must leave in order: the height of the Lua stack, the valid flag and the script's
 * mutex. Errors raised inside Lua are logged and make the script invalid, whereas values that
 * cannot be converted or pushed are thrown to the C++ caller.
 */
#include "LuaTesting.h"

#include "Scripting/ArgumentChecks.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptIndex.h"
#include "Scripting/TracedError.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace
{

const std::string functions = R"(
function four() return 1, 'a', true, nil end
function pair() return 1, {} end
function value(v) return v end
function nothing() end
function lua() error('boom') end
function binding() fail('bad input') end
function plain() failPlain('plain failure') end
function describe(...)
    local parts = {}
    for i = 1, select('#', ...) do
        local v = select(i, ...)
        if type(v) == 'userdata' then v = v:getValue() end
        parts[#parts + 1] = type(v) .. ':' .. tostring(v)
    end
    return table.concat(parts, ' ')
end
counter = 0
function count() counter = counter + 1 end
function slow() pause() count() end
)";

class ScriptCallTest : public ::testing::Test
{
protected:
    ScriptCallTest() { script.initFromString(functions, api); }

    // The value of the global `counter`.
    double counter() { return std::get<double>(script.getGlobal("counter")); }

    // Declared before the script, so it is constructed first and destroyed last.
    TestScriptAPI api;
    Script script;
};

// Calls back into the calling script: callBack(name) returns the first result
// of callIfExists(name), or nil.
int callBack(lua_State* state)
{
    // Runs inside a call of the same script, so callIfExists enters the script again on a thread
    // that already holds its lock.
    Script* script = ScriptIndex::getScript(state);
    const auto results = script->callIfExists(Scripting::getString(state, 1), {});
    // No results, from a missing function or one that returns nothing, become nil, so that exactly
    // one value is returned.
    Scripting::pushValue(state, results.empty() ? ScriptValue() : results.front());
    return 1;
}

} // namespace

TEST_F(ScriptCallTest, UntypedCallsConvertEveryResult)
{
    const auto results = script.call("four", {});
    // The trailing nil counts as a result. Numbers arrive as double and true as the int 1.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(std::get<double>(results[0]), 1.0);
    EXPECT_EQ(std::get<std::string>(results[1]), "a");
    EXPECT_EQ(std::get<int>(results[2]), 1);
    EXPECT_TRUE(Scripting::isNil(results[3]));
    EXPECT_EQ(lua_gettop(script.luaState), 0);

    // Starts with a value in place to show that tryCall replaces the contents and does not append.
    std::vector<ScriptValue> kept{ScriptValue(9)};
    EXPECT_TRUE(script.tryCall("value", kept, {ScriptValue(std::string("x"))}));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::get<std::string>(kept[0]), "x");
}

TEST_F(ScriptCallTest, MissingFunctionsAreNoErrorOnlyWhenAskedFirst)
{
    CoutCapture output;
    EXPECT_TRUE(script.callIfExists("missing", {}).empty());
    std::vector<ScriptValue> kept{ScriptValue(9)};
    EXPECT_FALSE(script.tryCall("missing", kept, {}));
    // A missing function leaves the caller's vector untouched.
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(script.callIfExists<int>("missing", 1), 0);
    EXPECT_TRUE(script.valid);
    EXPECT_EQ(output.str(), "");

    // Comes last because a plain call of a missing function makes the script invalid.
    EXPECT_TRUE(script.call("missing", {}).empty());
    EXPECT_FALSE(script.valid);
    // rfind with position 0 matches only at the start, so this is a test for a prefix.
    EXPECT_EQ(output.str().rfind("could not execute function 'missing' in '\"\"':\n", 0), 0u) << output.str();
    EXPECT_NE(output.str().find("attempt to call a nil value"), std::string::npos) << output.str();
    EXPECT_EQ(lua_gettop(script.luaState), 0);
}

TEST_F(ScriptCallTest, TypedResultsConvertAsTheirKind)
{
    // Numbers count as true unless they are 0; nil and a missing result count as false.
    EXPECT_TRUE(script.call<bool>("value", 2));
    EXPECT_TRUE(script.call<bool>("value", true));
    EXPECT_FALSE(script.call<bool>("value", 0));
    EXPECT_FALSE(script.call<bool>("value", ScriptValue()));
    EXPECT_FALSE(script.call<bool>("nothing"));

    EXPECT_EQ(script.call<int>("value", 7), 7);
    // A numeric string is converted, and one that is no number gives 0 without an error.
    EXPECT_EQ(script.call<int>("value", "12"), 12);
    EXPECT_EQ(script.call<int>("value", "abc"), 0);
    EXPECT_EQ(script.call<int>("nothing"), 0);

    EXPECT_EQ(script.call<std::string>("value", "a"), "a");
    EXPECT_EQ(script.call<std::string>("value", 5), "5");
    EXPECT_EQ(script.call<std::string>("value", ScriptValue()), "");
    EXPECT_EQ(script.call<std::string>("nothing"), "");

    EXPECT_TRUE(script.valid);
    EXPECT_EQ(lua_gettop(script.luaState), 0);
}

TEST_F(ScriptCallTest, TypedArgumentsArePushedByTheirTypes)
{
    // describe() reports each argument as type:value. The bool arrives as the number 1, the nil in
    // the middle is still counted because of select('#'), and the Probe arrives as userdata whose
    // getValue() gives 5.
    const std::string text = script.call<std::string>("describe", 1, 2.5f, true, "text", std::string("s"),
                                                      ScriptValue(), ScriptValue(3u), Probe(5));
    EXPECT_EQ(text, "number:1 number:2.5 number:1 string:text string:s nil:nil number:3 number:5");
}

TEST_F(ScriptCallTest, RefusedResultsRaiseAndKeepTheScriptValid)
{
    try
    {
        // The table is the second result and lies on top of the stack, hence position -1 in the
        // message. Converting it fails after the Lua function has ended, so the error goes to the
        // caller and the script stays valid.
        script.call("pair", {});
        FAIL() << "no error";
    }
    catch (const Scripting::traced_error& error)
    {
        EXPECT_EQ(std::string(error.what()).rfind("invalid type 'table' at stack position -1\nstack traceback:", 0), 0u)
            << error.what();
    }
    try
    {
        // Unlike numbers and nil, a string is refused as a boolean.
        script.call<bool>("value", "x");
        FAIL() << "no error";
    }
    catch (const Scripting::traced_error& error)
    {
        EXPECT_EQ(std::string(error.what()).rfind("invalid type 'string' at stack position -1, expected boolean", 0),
                  0u)
            << error.what();
    }
    EXPECT_TRUE(script.valid);
    EXPECT_EQ(lua_gettop(script.luaState), 0);
    // Another call must succeed, which shows that the refused ones left the script usable.
    script.call("count", {});
    EXPECT_EQ(counter(), 1.0);
}

TEST(ScriptCallErrors, MakeTheScriptInvalidWithTheirMessages)
{
    TemporaryFolder folder;
    const boost::filesystem::path path = folder / "calls.lua";
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // script loads it.
    std::ofstream(path.string()) << functions;
    const std::string quoted = quotedPath(path);

    struct Case
    {
        std::string function;
        std::string beginning;
    };
    // Three forms of failure: a Lua error has Lua's own traceback, a traced error from a binding
    // brings its own, and a plain exception has none, so the line about the invalid script follows
    // its message directly.
    const Case cases[] = {
        {"lua", path.string() + ":6: boom\nstack traceback:\n\t[C]: in function 'error'\n"},
        {"binding",
         "bad input\nstack traceback:\n\t[C]:-1: in function fail\n\t" + path.string() + ":7: in function ?"},
        {"plain", "plain failure\n\nSetting script " + quoted + " to invalid.\n"},
    };
    TestScriptAPI api;
    for (const Case& test : cases)
    {
        // Each case needs a new script because the failure makes it invalid.
        Script script(path, api);
        CoutCapture output;
        EXPECT_TRUE(script.call(test.function, {}).empty());
        EXPECT_FALSE(script.valid) << test.function;
        const std::string expected =
            "could not execute function '" + test.function + "' in '" + quoted + "':\n" + test.beginning;
        EXPECT_EQ(output.str().rfind(expected, 0), 0u) << output.str();
        EXPECT_NE(output.str().find("\nSetting script " + quoted + " to invalid.\n"), std::string::npos);
    }
}

TEST_F(ScriptCallTest, StackHeightIsKeptAfterEveryOutcome)
{
    const std::vector<std::function<void(Script&)>> outcomes = {
        [](Script& s) { s.call("four", {}); },
        [](Script& s) { s.callIfExists("missing", {}); },
        [](Script& s) { s.call("missing", {}); },
        [](Script& s) { s.call("lua", {}); },
        [](Script& s) { s.call("binding", {}); },
        [](Script& s) { s.call("plain", {}); },
        [](Script& s) { EXPECT_THROW(s.call("pair", {}), Scripting::traced_error); },
        [](Script& s) { EXPECT_THROW(s.call<bool>("value", "x"), Scripting::traced_error); },
        [](Script& s) { EXPECT_EQ(s.call<int>("value", 3, 4, 5), 3); },
        // A user object of a class without a maker cannot be pushed.
        [](Script& s)
        {
            UnregisteredProbe probe;
            const ScriptValue unpushable(static_cast<UserObject*>(&probe));
            // The second argument fails when the function and the first argument may already be on
            // the stack. They have to be removed and the lock released before the exception leaves
            // the call.
            EXPECT_THROW(s.call<int>("value", 1, unpushable), std::out_of_range);
            EXPECT_THROW(s.call("value", {ScriptValue(2), unpushable}), std::out_of_range);
        },
    };
    CoutCapture output;
    for (std::size_t i = 0; i < outcomes.size(); ++i)
    {
        Script fresh;
        fresh.initFromString(functions, api);
        // Two values of the caller lie on the stack beforehand. A call that cleared the whole
        // stack would also lose these, which an empty stack could not reveal.
        lua_pushinteger(fresh.luaState, 10);
        lua_pushinteger(fresh.luaState, 20);
        outcomes[i](fresh);
        EXPECT_EQ(lua_gettop(fresh.luaState), 2) << "outcome " << i;
        // The lock is free again.
        std::thread(
            [&fresh]
            {
                // Tried from another thread because the thread that holds the lock may enter
                // again, as nested calls do, and would notice nothing.
                EXPECT_TRUE(fresh.mutex.try_lock());
                fresh.mutex.unlock();
            })
            .join();
    }
}

TEST_F(ScriptCallTest, NestedCallsOnTheSameThreadComplete)
{
    Script nested;
    nested.initFromString("function outer() return callBack('inner') + 1 end\n"
                          "function inner() return 41 end",
                          api);
    // Registering after loading is early enough: outer() looks up the global callBack only when it
    // runs.
    nested.registerFunction("callBack", callBack);
    lua_pushinteger(nested.luaState, 1);
    // outer() calls C++, which calls inner() in the same script: 41 + 1 = 42. A lock that refused
    // its own thread would hang here.
    EXPECT_EQ(nested.call<int>("outer"), 42);
    EXPECT_TRUE(nested.valid);
    EXPECT_EQ(lua_gettop(nested.luaState), 1);
}

namespace
{

// Lets a test hold a call inside the script: pause() tells `entered` and
// waits until `release` is set.
std::promise<void>* entered = nullptr;
// Both pointers refer to locals of the test that sets them, so pause() may run only while that
// test is active.
std::shared_future<void>* release = nullptr;

int pause(lua_State*)
{
    // A promise can be set only once, so pause() may run once for each promise.
    entered->set_value();
    release->wait();
    return 0;
}

} // namespace

TEST_F(ScriptCallTest, ASecondThreadWaitsForTheWholeCall)
{
    std::promise<void> enteredPromise;
    std::promise<void> releasePromise;
    std::shared_future<void> releaseFuture = releasePromise.get_future().share();
    entered = &enteredPromise;
    release = &releaseFuture;
    // slow() calls this global, so it has to exist before the first thread starts.
    script.registerFunction("pause", pause);

    std::thread first([this] { script.call("slow", {}); });
    // Returns once the first call is inside pause() and therefore holds the lock; without this
    // wait the second thread could get in first.
    enteredPromise.get_future().wait();
    bool locked = true;
    std::thread([&] { locked = script.mutex.try_lock(); }).join();
    EXPECT_FALSE(locked);

    // Atomic because it is read while the second thread runs. The plain `seen` is read only after
    // the join.
    std::atomic<bool> secondDone{false};
    double seen = 0;
    std::thread second(
        [&]
        {
            // Blocks until slow() has finished and counted 1, then counts 2. If it slipped in
            // during the pause, `seen` would be 1.
            script.call("count", {});
            seen = counter();
            secondDone = true;
        });
    // Only gives the second thread a chance to run too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(secondDone);
    // Lets pause() return, which ends the first call and frees the lock for the second.
    releasePromise.set_value();
    first.join();
    second.join();
    // The first call counted before the second one did.
    EXPECT_EQ(seen, 2.0);
}

TEST_F(ScriptCallTest, HasFunctionSeesOnlyFunctionsOfAValidScript)
{
    Script callable;
    callable.initFromString("t = setmetatable({}, {__call = function() end})", api);
    // A table with __call can be called in Lua but is not a function.
    EXPECT_FALSE(callable.hasFunction("t"));
    EXPECT_FALSE(script.hasFunction(""));
    EXPECT_TRUE(script.hasFunction("count"));
    EXPECT_FALSE(script.hasFunction("counter"));
    script.setTerminated(true);
    // Termination does not hide functions, while an error, which makes the script invalid, does.
    EXPECT_TRUE(script.hasFunction("count"));
    CoutCapture output;
    script.onError("stop");
    EXPECT_FALSE(script.hasFunction("count"));
}

TEST_F(ScriptCallTest, InvalidOrTerminatedScriptsRefuseEveryCallSilently)
{
    CoutCapture output;
    script.setTerminated(true);
    script.call("count", {});
    script.callIfExists("count", {});
    script.call<int>("count");
    // The single steps must cope with a refusal too: after a prepareCall that was refused,
    // executeCall returns no results and leaves the stack empty.
    script.prepareCall("count");
    EXPECT_TRUE(script.executeCall<std::vector<ScriptValue>>("count", 0).empty());
    EXPECT_EQ(output.str(), "");
    EXPECT_EQ(lua_gettop(script.luaState), 0);
    script.setTerminated(false);
    // Still 0, so none of the calls above reached count().
    EXPECT_EQ(counter(), 0.0);
}

TEST_F(ScriptCallTest, TheStepsOfACallCanBeTakenOneByOne)
{
    // The order is fixed: prepareCall first, then the arguments pushed by hand, then executeCall
    // with their number.
    script.prepareCall("value");
    lua_pushnumber(script.luaState, 2.5);
    const auto results = script.executeCall<std::vector<ScriptValue>>("value", 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(std::get<double>(results[0]), 2.5);
    EXPECT_EQ(lua_gettop(script.luaState), 0);
}

TEST_F(ScriptCallTest, ErrorsKeepTheirTracebackWhateverBecameOfDebugTraceback)
{
    struct Case
    {
        std::string setUp;
        std::string message;
    };
    const Case cases[] = {
        {"debug = nil", "]:2: boom\nstack traceback:\n\t[C]: in function 'error'\n"},
        {"debug.traceback = function(m) return 'custom ' .. m end", "':\ncustom [string"},
    };
    for (const Case& test : cases)
    {
        Script changed;
        changed.initFromString(test.setUp + "\nfunction f() error('boom') end", api);
        CoutCapture output;
        changed.call("f", {});
        EXPECT_FALSE(changed.valid);
        EXPECT_EQ(output.str().rfind("could not execute function 'f' in '\"\"':\n", 0), 0u) << output.str();
        EXPECT_NE(output.str().find(test.message), std::string::npos) << output.str();
    }
}

TEST_F(ScriptCallTest, CallsAreTracedOnTheScriptingChannel)
{
    TemporaryFolder folder;
    Logger& logger = Logger::getInstance();
    logger.openLogFile(folder / "trace.log", {int32_t(TraceType::Scripting)});
    script.call("count", {});
    script.callIfExists("missing", {});
    // Written out before the file is read, or the trace could still be in a buffer.
    logger.flush();
    const std::string trace = readWholeFile(folder / "trace.log");
    // The logger is shared by the whole program, so it is reopened without trace types before
    // closing and the Scripting type does not stay selected for other tests.
    logger.openLogFile(folder / "quiet.log", {});
    logger.closeLogFile();

    EXPECT_NE(trace.find("Attempting to invoke 'count' in '\"\"'\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Call to 'count' in '\"\"' successful.\n"), std::string::npos) << trace;
    // A function that callIfExists does not find leaves no trace.
    EXPECT_EQ(trace.find("missing"), std::string::npos) << trace;
}

TEST_F(ScriptCallTest, AnAbandonedCallLeavesTheScriptCallable)
{
    script.prepareCall("count");
    lua_pushinteger(script.luaState, 1);
    // The stack was empty before prepareCall, so the function and the pushed argument both have to
    // go.
    script.abandonPreparedCall(0);
    EXPECT_EQ(lua_gettop(script.luaState), 0);
    EXPECT_FALSE(script.isRunning());
    // Runs on a thread of its own, as the calling thread could lock again even if the lock were
    // still held. The same thread unlocks, as a mutex requires.
    const bool lockFree = std::async(std::launch::async,
                                     [this]
                                     {
                                         const bool free = script.mutex.try_lock();
                                         if (free)
                                             script.mutex.unlock();
                                         return free;
                                     })
                              .get();
    EXPECT_TRUE(lockFree);
    script.call("count", {});
    EXPECT_EQ(counter(), 1.0);
}
