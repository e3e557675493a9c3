/*
 * Checks an enum-like Lua table whose unknown keys raise an error instead of reading as nil. The
 * static registrars attach an "__index" function to the type, and each case registers that type in
 * a fresh Lua state before running its code.
 */
#include "LuaTesting.h"

#include "Scripting/EnumLookup.h"
#include "Scripting/ScriptMethodRegistrar.h"

#include <gtest/gtest.h>

using namespace Scripting;

namespace
{

ScriptTypeInfo shadeInfo("Shade", "Vantrel.ScriptShade", 1);

constexpr EnumKey shadeKeys[] = {{"Light", 1}, {"Dark", -2}, {"7", 70}};

// Lua calls this only for keys the table itself lacks, which is why a field assigned by a script
// hides the enum value of the same name.
int shadeIndex(lua_State* state)
{
    return lookUpEnumKey(state, shadeInfo.name, shadeKeys);
}

ScriptMethodRegistrar shadeIndexMethod(shadeInfo, {"__index", shadeIndex});
// The null name ends the method list, so it has to be constructed after the entries above.
ScriptMethodRegistrar shadeEnd(shadeInfo, {nullptr, nullptr});

} // namespace

TEST(EnumLookup, AnswersKnownKeysAndRefusesTheRest)
{
    struct Case
    {
        const char* code;
        double value;
        const char* error;
    };
    const Case cases[] = {
        {"return Shade.Light", 1, ""},
        {"return Shade.Dark", -2, ""},
        {"return Shade[7]", 70, ""},                 // a number key is looked up as its text
        {"Shade.Dark = 9 return Shade.Dark", 9, ""}, // no "__newindex": a plain field
        {"return Shade.light", 0, "Enum value doesn't exist: Shade.light"},
        {"return Shade.Dark2", 0, "Enum value doesn't exist: Shade.Dark2"},
        {"return Shade['']", 0, "Enum value doesn't exist: Shade."},
        {"return Shade[true]", 0, "test:1: bad argument #2 to '__index' (string expected, got boolean)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        // A new state per case keeps the assignment to Shade.Dark from reaching later cases.
        LuaState lua;
        shadeInfo.registerTo(lua);
        EXPECT_EQ(lua.failureOf(c.code), c.error);
        if (*c.error == '\0')
        {
            EXPECT_EQ(lua_tonumberx(lua, -1, nullptr), c.value);
        }
    }
}
