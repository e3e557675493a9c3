// Helpers for tests that run Lua code.
#pragma once

#include "TestTypes.h"

#include "Scripting/LuaStates.h"
#include "Scripting/NativeFunction.h"
#include "Utilities/tests/CoutCapture.h"

#include <iostream>
#include <lua.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

// A bare Lua state with the standard libraries, the test types and the test
// functions, closed at the end of the test.
class LuaState
{
public:
    LuaState() : state(Scripting::newState())
    {
        Scripting::openStandardLibraries(state);
        registerTestTypes(state);
        registerTestFunctions(state);
    }
    ~LuaState() { Scripting::closeState(state); }

    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    operator lua_State*() const { return state; }

    // Runs the code, as the chunk "test", through Scripting::protectedCall,
    // keeping its results on the stack; on a Lua error the error value is
    // popped into `error`. A native failure leaves as the native exception.
    int run(const std::string& code)
    {
        if (luaL_loadbufferx(state, code.data(), code.size(), "=test", nullptr) != LUA_OK)
            return popError();
        int status = Scripting::protectedCall(state, 0, LUA_MULTRET, 0);
        return status == LUA_OK ? status : popError();
    }

    // The text with which the code fails: a Lua error's, or a native
    // failure's up to the traceback that script errors carry; "" when the
    // code runs.
    std::string failureOf(const std::string& code)
    {
        try
        {
            return run(code) == LUA_OK ? "" : error;
        }
        catch (const std::exception& failure)
        {
            const std::string text = failure.what();
            return text.substr(0, text.find("\nstack traceback:\n"));
        }
    }

    std::string error;

private:
    int popError()
    {
        const char* text = lua_tostring(state, -1);
        error = text != nullptr ? text : "";
        lua_pop(state, 1);
        return LUA_ERRRUN;
    }

    lua_State* state;
};
