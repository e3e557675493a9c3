// Runs bits of Lua in scripts made with a script API, the way game code makes
// them: each run gets a new script, so a failing run leaves nothing behind.
#pragma once

#include "LuaTesting.h"

#include "Scripting/Script.h"
#include "Scripting/ScriptAPI.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A script from text whose function run(code) runs the code as a chunk and
// returns its results.
class ApiScript : public Script
{
public:
    explicit ApiScript(ScriptAPI& api) { initFromString("function run(code) return load(code)() end", api); }

    std::vector<ScriptValue> run(const std::string& code) { return call("run", {ScriptValue(code)}); }
};

// The results of the code in a new script of the API.
inline std::vector<ScriptValue> runWith(ScriptAPI& api, const std::string& code)
{
    ApiScript script(api);
    std::vector<ScriptValue> results = script.run(code);
    EXPECT_TRUE(script.valid) << code;
    return results;
}

// What a new script of the API writes to the console while the code fails
// (the failure makes the script invalid).
inline std::string failureWith(ScriptAPI& api, const std::string& code)
{
    ApiScript script(api);
    CoutCapture console;
    script.run(code);
    EXPECT_FALSE(script.valid) << code;
    return console.str();
}
