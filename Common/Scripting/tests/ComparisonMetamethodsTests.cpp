/*
 * Checks the equality and order metamethods of user objects through real Lua comparisons. A small
 * type defined here carries the three metamethods; each case registers it in a new state, runs one
 * comparison and expects either a boolean or the exact error text.
 */
#include "LuaTesting.h"

#include "Scripting/ComparisonMetamethods.h"
#include "Scripting/NumberArguments.h"
#include "Scripting/ScriptConstructorRegistrar.h"
#include "Scripting/ScriptMethodRegistrar.h"
#include "Scripting/UserObjectStorage.h"

#include <gtest/gtest.h>

using namespace Scripting;

namespace
{

// Compared by its number alone.
struct Mark : UserObject
{
    explicit Mark(int number = 0) : number(number) {}

    auto operator<=>(const Mark& other) const { return number <=> other.number; }
    bool operator==(const Mark& other) const { return number == other.number; }

    int number;
};

} // namespace

// Declared before the code below uses it, and defined only after markInfo, whose address it
// returns.
template <> ScriptTypeInfo* scriptTypeInfo<Mark>();

namespace
{

int newMark(lua_State* state)
{
    // The number is read at position 2, because Lua passes the called class table as position 1.
    pushUserObject(state, std::make_unique<Mark>(getInt(state, 2)), *scriptTypeInfo<Mark>(), PlacedBy::luaConstructor);
    return 1;
}

// Objects of one source file are initialised from top to bottom, so the type info has to stand
// above the registrars that refer to it.
ScriptTypeInfo markInfo("Mark", "Vantrel.ScriptMark", sizeof(Mark), {"", constructUserObject<Mark>},
                        {"", collectUserObject<Mark>});
ScriptConstructorRegistrar markConstructor(markInfo, {"", newMark});
ScriptMethodRegistrar markEqual(markInfo, {"__eq", equalUserObjects<Mark>});
ScriptMethodRegistrar markLess(markInfo, {"__lt", lessUserObjects<Mark>});
ScriptMethodRegistrar markLessOrEqual(markInfo, {"__le", lessOrEqualUserObjects<Mark>});
// The null pair closes the list, so a further metamethod belongs above it.
ScriptMethodRegistrar markEnd(markInfo, {nullptr, nullptr});

} // namespace

template <> ScriptTypeInfo* scriptTypeInfo<Mark>()
{
    return &markInfo;
}

TEST(ComparisonMetamethods, AnswerBooleansAndCheckBothOperands)
{
    struct Case
    {
        const char* comparison;
        bool result;
        const char* error;
    };
    // Lua has no metamethods of its own for "~=" and ">=": the first negates "__eq", and Mark(4)
    // >= Mark(5) is run as Mark(5) <= Mark(4). The error cases put the number on either side to
    // show that both operands are checked.
    const Case cases[] = {
        {"Mark(4) == Mark(4)", true, ""},
        {"Mark(4) == Mark(5)", false, ""},
        {"Mark(4) ~= Mark(5)", true, ""},
        {"Mark(1) == 1", false, ""}, // Lua asks "__eq" only for two userdata
        {"Mark(2) < Mark(3)", true, ""},
        {"Mark(3) < Mark(2)", false, ""},
        {"Mark(3) <= Mark(3)", true, ""},
        {"Mark(4) >= Mark(5)", false, ""},
        {"Mark(1) < 1", false, "invalid type 'number' at stack position 2, expected 'Mark'"},
        {"1 <= Mark(1)", false, "invalid type 'number' at stack position 1, expected 'Mark'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.comparison);
        LuaState lua;
        markInfo.registerTo(lua);
        EXPECT_EQ(lua.failureOf(std::string("return ") + c.comparison), c.error);
        // Only a comparison without an error leaves a result on the stack to look at.
        if (*c.error == '\0')
        {
            ASSERT_EQ(lua_type(lua, -1), LUA_TBOOLEAN);
            EXPECT_EQ(lua_toboolean(lua, -1) != 0, c.result);
        }
    }
}
