// Runs bits of Lua in new game scripts (CommonScriptAPI), the way the
// bindings meet scripts in the game, and describes what came back.
#pragma once

#include "Scripting/tests/ApiScripting.h"

#include "Scripting/CommonScriptAPI.h"

#include <string>

// The Lua type and text of the one value that the code returns, as
// "number -16777216", "boolean true" or "userdata (a255r0g0b0)".
inline std::string resultOf(const std::string& code)
{
    const std::vector<ScriptValue> results =
        runWith(CommonScriptAPI::shared(), "local value = (function() " + code +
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

inline void expectCase(const LuaCase& c)
{
    SCOPED_TRACE(c.code);
    if (*c.error == '\0')
    {
        EXPECT_EQ(resultOf(c.code), c.result);
        return;
    }
    // What the failing script writes to the log holds the message and the end of its line.
    const std::string log = failureWith(CommonScriptAPI::shared(), c.code);
    EXPECT_NE(log.find(c.error + std::string("\n")), std::string::npos) << log;
}
