// Checks the failure path of script constructors: the construction yields nil,
// the script goes on, and the log holds one line naming the type and why.
#pragma once

#include "ScriptApiTesting.h"

#include <gtest/gtest.h>
#include <string>

// One row: an expression that constructs an object, and the message that the
// log line carries after "error constructing <type>: " (a script error's
// traceback follows it on lines of its own).
struct ConstructionCase
{
    const char* expression;
    const char* message;
};

inline void expectConstructionFailure(const ConstructionCase& c, const std::string& typeName,
                                      ScriptAPI& api = defaultScriptAPI())
{
    SCOPED_TRACE(c.expression);
    ApiScript script(api);
    CoutCapture log;
    const std::vector<ScriptValue> results = script.run(std::string("return ") + c.expression + " == nil");
    EXPECT_TRUE(script.valid);
    EXPECT_EQ(results, std::vector<ScriptValue>{ScriptValue(1)});

    const std::string text = log.str();
    const std::string start = "error constructing " + typeName + ": " + c.message;
    EXPECT_EQ(text.rfind(start, 0), 0u) << text;
    const std::string end = text.substr(start.size(), 4);
    EXPECT_TRUE(end == " at " || end == "\nsta") << text;
    EXPECT_EQ(text.find("error constructing", 1), std::string::npos) << text;
}
