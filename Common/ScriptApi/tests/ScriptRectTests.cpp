/*
 * Checks the script rectangle, which is held as a lower and an upper corner, while size, position
 * and area are worked out from them. Construction picks a form by looking at the arguments, and a
 * failed pick logs the conversion that went wrong and yields nil. Writes to width, height, size
 * and position keep the other quantities by working about the centre. The last two tests go below
 * the script level, to the stored bytes and to a native rectangle pushed into a bare Lua state.
 */
#include "ConstructionScripting.h"
#include "ScriptApiTesting.h"

#include "Persistence/DataStream.h"
#include "ScriptApi/ScriptRect.h"
#include "ScriptApi/ScriptVector.h"
#include "Scripting/LuaStates.h"
#include "Scripting/NativeFunction.h"
#include "Scripting/ScriptTypeInfo.h"

#include <gtest/gtest.h>
#include <lua.hpp>

TEST(ScriptRect, ChoosesItsFormFromTheArguments)
{
    // A lone vec2 becomes the upper corner with the lower one at the origin, so vec2(3, 4) has
    // area 12 and centre (1.5, 2). Trailing nils count as absent, and numbers after two vectors
    // are ignored. Swapped corners are not sorted: from (4, 4) to (0, 0) both extents are -4, and
    // their product is 16 again.
    expectCases(
        {
            {"local r = Rect() return tostring(r.lower) .. tostring(r.upper)", "string (0, 0)(0, 0)"},
            {"local r = Rect(vec2(3, 4)) return tostring(r.lower) .. tostring(r.upper)", "string (0, 0)(3, 4)"},
            {"local r = Rect(vec2(3, 4)) return r.area .. ' ' .. tostring(r.position)", "string 12 (1.5, 2)"},
            {"local r = Rect(vec2(3, 4), nil, nil) return tostring(r.upper)", "string (3, 4)"},
            {"local r = Rect(vec2(1, 2), vec2(3, 4), 5, 6) return tostring(r.lower) .. tostring(r.upper)",
             "string (1, 2)(3, 4)"},
            {"local r = Rect(1, 2, 3, 4) return tostring(r.lower) .. tostring(r.upper)", "string (1, 2)(3, 4)"},
            {"local r = Rect('1', '2', '3', '4') return tostring(r.lower) .. tostring(r.upper)", "string (1, 2)(3, 4)"},
            {"local r = Rect(true, false, 1, 1) return tostring(r.lower) .. tostring(r.upper)", "string (1, 0)(1, 1)"},
            {"local r = Rect:new(1, 2, 3, 4) return tostring(r.upper)", "string (3, 4)"},
            // The corners stay as given: extents and area are signed.
            {"local r = Rect(vec2(4, 4), vec2(0, 0)) return r.width .. ' ' .. r.height .. ' ' .. r.area",
             "string -4 -4 16"},
            {"local r = Rect(vec2(4, 0), vec2(0, 2)) return tostring(r.size) .. ' ' .. r.area", "string (-4, 2) -8"},
            {"return Rect().__vantreltype", "string Rect"},
        },
        defaultScriptAPI());
}

TEST(ScriptRect, FailedConstructionLogsTheConversionAndGivesNil)
{
    // The type named in the message follows the argument that was compared with nil: a number
    // gives double, a boolean int, a text string. The table case reports position 2 for the first
    // argument, because the type itself takes position 1.
    const ConstructionCase cases[] = {
        {"Rect(1, 2, 3)", "tried converting user data to float"},
        {"Rect(vec2(1, 2), 5)", "tried converting user data to double"}, // 5 == nil cannot convert nil
        {"Rect(vec2(1, 2), nil, true)", "tried converting user data to int"},
        {"Rect(vec2(1, 2), 'a')", "tried converting user data to string"},
        // An object after the first corner leads on to the two-vector form,
        // which needs a vec2 at position 3, and then to the four numbers.
        {"Rect(vec2(1, 2), nil, nil, vec2(3, 4))", "tried converting user data to float"},
        {"Rect(vec2(1, 2), vec3(3, 4, 5))", "tried converting user data to float"},
        {"Rect('a', 2, 3, 4)", "stof"},
        {"Rect({}, 2, 3, 4)", "invalid type 'table' at stack position 2"},
    };
    for (const ConstructionCase& c : cases)
        expectConstructionFailure(c, "Rect");
}

TEST(ScriptRect, PropertiesMoveAndResizeAboutTheCentre)
{
    // The first rectangle has its centre at (2, 1). Width 2 gives x from 1 to 3 and leaves y
    // alone; moving the centre to the origin then gives (-1, -1) to (1, 1). A size of (-2, 6) puts
    // the lower corner at 2 + 1 = 3 and 1 - 3 = -2. A nil height reads as 0 and flattens both
    // corners onto y = 1. Writing a corner moves that corner alone.
    expectCases(
        {
            {"local r = Rect(vec2(0, 0), vec2(4, 2)) r.width = 2 local before = tostring(r.lower) .. tostring(r.upper) "
             "r.position = vec2(0, 0) return before .. tostring(r.lower) .. tostring(r.upper)",
             "string (1, 0)(3, 2)(-1, -1)(1, 1)"},
            {"local r = Rect(vec2(0, 0), vec2(4, 2)) r.height = '4' return tostring(r.lower) .. tostring(r.upper)",
             "string (0, -1)(4, 3)"},
            {"local r = Rect(vec2(0, 0), vec2(4, 2)) r.height = nil return tostring(r.lower) .. tostring(r.upper)",
             "string (0, 1)(4, 1)"},
            {"local r = Rect(vec2(0, 0), vec2(4, 2)) r.size = vec2(-2, 6) return tostring(r.lower) .. "
             "tostring(r.upper)",
             "string (3, -2)(1, 4)"},
            {"local r = Rect(vec2(0, 0), vec2(4, 2)) r.lower = vec2(5, 5) r.upper = vec2(1, 1) return r.area",
             "number 16"},
            // A vector read from the rectangle is a copy.
            {"local r = Rect(vec2(1, 2), vec2(3, 4)) local v = r.lower v.x = 9 return tostring(r.lower)",
             "string (1, 2)"},
        },
        defaultScriptAPI());
}

TEST(ScriptRect, RefusesUnknownKeysTheAreaAndWrongVectors)
{
    // A written value is reported at position 3, since Lua hands a write over as object, key and
    // value.
    expectCases(
        {
            {"local r = Rect() r.area = 1", "", "property not found or not writable: Rect.area"},
            {"return Rect().foo", "", "property not found or not readable: Rect.foo"},
            {"local r = Rect() r.foo = 1", "", "property not found or not writable: Rect.foo"},
            {"local r = Rect() r.lower = 5", "", "invalid type 'number' at stack position 3, expected 'vec2'"},
            {"local r = Rect() r.position = nil", "", "invalid argument 'nil' at stack position 3, expected 'vec2'"},
        },
        defaultScriptAPI());
}

TEST(ScriptRect, StoresSixteenBytesAndReadsThemBack)
{
    Rect rect;
    // These coordinates are exact in binary floating point, and the corners can be compared
    // without a tolerance.
    rect.setBounds(glm::vec2(1.5f, -2.0f), glm::vec2(-3.0f, 4.25f));
    DataStream stream;
    ScriptRect(rect).serialize(stream);
    // Two corners of two 4-byte floats make 16 bytes.
    EXPECT_EQ(stream.getBytesLeft(), 16u);

    ScriptRect read;
    read.deserialize(stream);
    // Reading must use up exactly what was written, or whatever follows in a stream would be read
    // from the wrong place.
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    EXPECT_EQ(read.lower, rect.lower);
    EXPECT_EQ(read.upper, rect.upper);
}

TEST(ScriptRect, NativeRectanglesArePushedAsCopies)
{
    // Builds a bare state without the script API, so the types a script touches have to be
    // registered by hand before the push.
    lua_State* state = Scripting::newState();
    Scripting::openStandardLibraries(state);
    scriptTypeInfo<vec2>()->registerTo(state);
    scriptTypeInfo<ScriptRect>()->registerTo(state);
    // This constructor takes centre and size, not two corners: (1, 2) with size (4, 2) reaches
    // from (-1, 1) to (3, 3).
    const Rect rect(glm::vec2(1.0f, 2.0f), glm::vec2(4.0f, 2.0f));
    Scripting::push(state, rect);
    // Takes the pushed object off the stack, so the script's two results land at positions 1 and
    // 2.
    lua_setglobal(state, "r");
    ASSERT_EQ(luaL_dostring(state, "r.width = 1 return r.width, r.area"), LUA_OK);
    EXPECT_EQ(lua_tonumberx(state, 1, nullptr), 1.0);
    // The new width 1 times the untouched height 2.
    EXPECT_EQ(lua_tonumberx(state, 2, nullptr), 2.0);
    // The script resized its own copy; the native rectangle keeps its corner.
    EXPECT_EQ(rect.upper, glm::vec2(3.0f, 3.0f));
    Scripting::closeState(state);
}
