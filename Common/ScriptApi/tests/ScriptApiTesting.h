// Runs bits of Lua in new game scripts (CommonScriptAPI unless a test names
// another API), the way the bindings meet scripts in the game, and describes
// what came back.
#pragma once

#include "Scripting/tests/ApiScripting.h"

#include "Scripting/CommonScriptAPI.h"
#include "Scripting/DefaultScriptAPI.h"
#include "Utilities/MemoryStatistics.h"

#include <cstdint>
#include <initializer_list>
#include <string>

// The Lua type and text of the one value that the code returns, as
// "number -16777216", "boolean true" or "userdata (a255r0g0b0)".
inline std::string resultOf(const std::string& code, ScriptAPI& api = CommonScriptAPI::shared())
{
    const std::vector<ScriptValue> results = runWith(api, "local value = (function() " + code +
                                                              " end)()\n"
                                                              "return type(value) .. ' ' .. tostring(value)");
    const auto* text = results.size() == 1 ? std::get_if<std::string>(&results[0]) : nullptr;
    return text != nullptr ? *text : "no result";
}

// One row of a binding's table: the code, and either the value it returns
// (as resultOf describes it) or the message with which it fails.
struct LuaCase
{
    const char* code;
    const char* result;
    const char* error = "";
};

inline void expectCase(const LuaCase& c, ScriptAPI& api = CommonScriptAPI::shared())
{
    SCOPED_TRACE(c.code);
    if (*c.error == '\0')
    {
        EXPECT_EQ(resultOf(c.code, api), c.result);
        return;
    }
    // What the failing script writes to the log holds the message and the end of its line.
    const std::string log = failureWith(api, c.code);
    EXPECT_NE(log.find(c.error + std::string("\n")), std::string::npos) << log;
}

// The environment of every script, for bindings that need nothing more.
inline DefaultScriptAPI& defaultScriptAPI()
{
    static DefaultScriptAPI api;
    return api;
}

// Runs a construction from bad arguments in a new script (a default one
// unless a test names another API): the script goes on, the construction
// gives nil, and the log holds exactly one "error constructing" line, which
// begins with the given text.
inline void expectFailedConstruction(const std::string& construction, const std::string& start,
                                     ScriptAPI& api = defaultScriptAPI())
{
    SCOPED_TRACE(construction);
    ApiScript script(api);
    CoutCapture log;
    const std::vector<ScriptValue> results = script.run("return " + construction + " == nil");
    EXPECT_TRUE(script.valid);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ScriptValue(1));

    const std::string text = log.str();
    const size_t line = text.find(start);
    EXPECT_NE(line, std::string::npos) << text;
    EXPECT_EQ(text.find("error constructing"), line) << text;
    EXPECT_EQ(text.find("error constructing", line + 1), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}

inline void expectCases(std::initializer_list<LuaCase> cases, ScriptAPI& api = CommonScriptAPI::shared())
{
    for (const LuaCase& c : cases)
        expectCase(c, api);
}

// One row of what a bit of code adds to the memory statistics.
struct CountCase
{
    const char* code;
    uint64_t allocations;
    uint64_t luaAllocations;
    uint64_t deallocations;
};

// Runs the rows one after another in one script, each after a full collection.
inline void expectCounts(std::initializer_list<CountCase> cases, ScriptAPI& api = CommonScriptAPI::shared())
{
    ApiScript script(api);
    for (const CountCase& c : cases)
    {
        SCOPED_TRACE(c.code);
        script.run("collectgarbage()");
        const MemoryStatistics before = getMemoryStatistics();
        script.run(c.code);
        const MemoryStatistics after = getMemoryStatistics();
        EXPECT_TRUE(script.valid);
        EXPECT_EQ(after.allocations - before.allocations, c.allocations);
        EXPECT_EQ(after.luaAllocations - before.luaAllocations, c.luaAllocations);
        EXPECT_EQ(after.deallocations - before.deallocations, c.deallocations);
    }
}
