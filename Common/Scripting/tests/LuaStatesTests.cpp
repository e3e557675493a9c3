#include "LuaTesting.h"

#include "Scripting/LuaStates.h"
#include "Scripting/NativeFunction.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// An exception that counts its living copies, so a test sees one that is never freed.
struct CountedFailure : std::runtime_error
{
    CountedFailure() : std::runtime_error("counted") { ++living; }
    CountedFailure(const CountedFailure& other) : std::runtime_error(other) { ++living; }
    ~CountedFailure() override { --living; }

    static inline int living = 0;
};

int throwCounted(lua_State*)
{
    throw CountedFailure();
}

} // namespace

TEST(LuaStates, AFailureOfAGcWhileTheStateClosesIsFreed)
{
    struct Case
    {
        const char* name;
        const char* code;
    };
    // The finaliser runs among the last or the first: older objects are finalised later.
    const Case cases[] = {
        {"the only failure", "keep = setmetatable({}, {__gc = throwCounted})"},
        {"after an earlier failure", "keep = setmetatable({}, {__gc = throwCounted}); pcall(pcall, throwCounted)"},
        {"before a later failure", "pcall(throwCounted)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            LuaState lua;
            Scripting::pushNativeFunction(lua, throwCounted);
            lua_setglobal(lua, "throwCounted");
            try
            {
                lua.run(c.code);
            }
            catch (const CountedFailure&)
            {
            }
            lua.run("keepToo = setmetatable({}, {__gc = throwCounted})");
        }
        EXPECT_EQ(CountedFailure::living, 0);
    }
}

TEST(LuaStates, NoScriptReachesTheFailureSlot)
{
    // While a native failure is pending (in an error handler), the debug
    // library reaches every value of the registry. No userdata there but the
    // io library's files may hold it; a bound type's "__gc" would free it.
    LuaState lua;
    Scripting::pushNativeFunction(lua, throwCounted);
    lua_setglobal(lua, "throwCounted");
    EXPECT_THROW(lua.run(R"(
        local fileMetatable = debug.getmetatable(io.stdout)
        local probeMetatable = debug.getmetatable(Probe(0))
        local function walkTheRegistry()
            others = 0
            for _, value in pairs(debug.getregistry()) do
                if type(value) == "userdata" and debug.getmetatable(value) ~= fileMetatable then
                    others = others + 1
                    debug.setmetatable(value, probeMetatable)
                    probeMetatable.__gc(value)
                end
            end
        end
        xpcall(throwCounted, walkTheRegistry))"),
                 CountedFailure);
    lua_getglobal(lua, "others");
    EXPECT_TRUE(lua_isnumber(lua, -1));
    EXPECT_EQ(lua_tointeger(lua, -1), 0);
}

TEST(LuaStates, AStateOfAnotherMakerHasNoSlotAndKeepsFailuresAsLuaErrors)
{
    lua_State* bare = luaL_newstate();
    EXPECT_EQ(Scripting::findNativeFailureSlot(bare), nullptr);
    Scripting::pushNativeFunction(bare, throwCounted);
    EXPECT_NE(Scripting::protectedCall(bare, 0, 0, 0), LUA_OK);
    EXPECT_STREQ(lua_tostring(bare, -1), "counted");
    lua_close(bare);
    EXPECT_EQ(CountedFailure::living, 0);

    lua_State* made = Scripting::newState();
    EXPECT_NE(Scripting::findNativeFailureSlot(made), nullptr);
    Scripting::closeState(made);
}
