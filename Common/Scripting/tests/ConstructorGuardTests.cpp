/*
 * Checks what a script sees when making a user object fails in C++. The guard around a constructor
 * function writes one error to the console and hands nil to the script, which then goes on. One
 * type fails for certain arguments and the other always, so both the guard with its own
 * constructor function and the one without are covered.
 */
#include "LuaTesting.h"

#include "Scripting/ConstructorGuard.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Scripting;

namespace
{

struct Kiln : UserObject
{
    // Throws while the object is being made, before pushUserObject is entered, so no userdata
    // exists for a failed kiln.
    explicit Kiln(int heat) : heat(heat)
    {
        if (heat < 0)
            throw std::invalid_argument("a kiln cannot be colder than zero");
    }

    int heat;
};

struct Brittle : UserObject
{
    Brittle() { throw std::runtime_error("brittle breaks when made"); }
};

} // namespace

// Both are declared ahead of the templates that use them and defined after the type infos they
// return.
template <> ScriptTypeInfo* scriptTypeInfo<Kiln>();
template <> ScriptTypeInfo* scriptTypeInfo<Brittle>();

namespace
{

// Kiln(heat) needs its argument; Brittle() always fails.
int newKiln(lua_State* state)
{
    pushUserObject(state, std::make_unique<Kiln>(getInt(state, 2)), *scriptTypeInfo<Kiln>(), PlacedBy::luaConstructor);
    return 1;
}

// Kiln has no default constructor, so constructUserObject cannot be used for it; its constructor
// function comes from the registrar below.
ScriptTypeInfo kilnInfo("Kiln", "Vantrel.ScriptKiln", sizeof(Kiln), {"", nullptr}, {"", collectUserObject<Kiln>});
ScriptConstructorRegistrar kilnConstructor(kilnInfo, {"", guardedConstructor<Kiln, newKiln>});
ScriptMethodRegistrar kilnEnd(kilnInfo, {nullptr, nullptr});

// Brittle takes no arguments, so the guard needs only the type and can stand in the type info
// directly.
ScriptTypeInfo brittleInfo("Brittle", "Vantrel.ScriptBrittle", sizeof(Brittle), {"", guardedConstructor<Brittle>},
                           {"", collectUserObject<Brittle>});
ScriptMethodRegistrar brittleEnd(brittleInfo, {nullptr, nullptr});

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search goes on one character after each match, so overlapping matches count too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<Kiln>()
{
    return &kilnInfo;
}

template <> ScriptTypeInfo* scriptTypeInfo<Brittle>()
{
    return &brittleInfo;
}

TEST(ConstructorGuard, LogsOneLineAndTheScriptGoesOnWithNil)
{
    struct Case
    {
        const char* construction;
        const char* logStart;
    };
    // The log lines end in two ways. An ordinary exception is followed by " at " and the place in
    // the script, while an argument error already carries a stack traceback.
    const Case cases[] = {
        {"Kiln(-1)", "error constructing Kiln: a kiln cannot be colder than zero at \t"},
        {"Kiln:new(-1)", "error constructing Kiln: a kiln cannot be colder than zero at \t"},
        // The argument sits at position 1, where no constructor reads.
        {"Kiln.new(3)", "error constructing Kiln: not enough arguments, expected a value of type 'int' at stack "
                        "position 2\nstack traceback:\n\t"},
        {"Kiln()", "error constructing Kiln: not enough arguments, expected a value of type 'int' at stack "
                   "position 2\nstack traceback:\n\t"},
        {"Brittle()", "error constructing Brittle: brittle breaks when made at \t"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.construction);
        LuaState lua;
        kilnInfo.registerTo(lua);
        brittleInfo.registerTo(lua);
        CoutCapture log;
        ASSERT_EQ(lua.run(std::string("local made = ") + c.construction + "\nreturn made == nil, 'went on'"), LUA_OK)
            << lua.error;
        EXPECT_TRUE(lua_toboolean(lua, -2));
        EXPECT_STREQ(lua_tostring(lua, -1), "went on");

        const std::string text = log.str();
        // rfind with start 0 can match only at the beginning, so this tests for a prefix.
        EXPECT_EQ(text.rfind(c.logStart, 0), 0u) << text;
        EXPECT_EQ(countOf(text, "error constructing "), 1u) << text;
        EXPECT_NE(text.find("test:1:"), std::string::npos) << text;
        EXPECT_EQ(text.back(), '\n');
    }
}

TEST(ConstructorGuard, LetsASuccessfulConstructionThrough)
{
    LuaState lua;
    kilnInfo.registerTo(lua);
    CoutCapture log;
    // Both ways of construction put the heat at position 2. Heat 0 is the lowest value allowed, as
    // only negative ones throw.
    ASSERT_EQ(lua.run("return Kiln(4), Kiln:new(0)"), LUA_OK) << lua.error;
    EXPECT_EQ(dynamic_cast<Kiln&>(**static_cast<UserObject**>(lua_touserdata(lua, -2))).heat, 4);
    EXPECT_EQ(dynamic_cast<Kiln&>(**static_cast<UserObject**>(lua_touserdata(lua, -1))).heat, 0);
    EXPECT_EQ(log.str(), "");
}
