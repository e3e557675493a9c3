/*
 * Checks colours from the script's side first: snippets make them, change them and read them back
 * as a signed 32-bit number, as text or as single channels. Later tests look at the objects behind
 * them, namely how often they are made and freed and what a freed one answers. The last two leave
 * the shared helpers aside: one fills a Lua state by hand, the other writes a colour to a stream
 * and reads it back.
 */
#include "ScriptApiTesting.h"

#include "Persistence/tests/StreamTesting.h"
#include "ScriptApi/ScriptColor.h"
#include "Scripting/NativeFunction.h"
#include "Scripting/ScriptTypeInfo.h"
#include "Utilities/MemoryStatistics.h"

#include <gtest/gtest.h>
#include <lua.hpp>

TEST(ScriptColor, MakesAndConvertsColours)
{
    // The number packs alpha, red, green and blue from the high byte down and is signed, so opaque
    // black, 0xFF000000, reads as -16777216. A channel is rounded to a byte: 0.5 * 255 = 127.5
    // becomes 128. Hue is cut to whole degrees, which is why 359.9 gives the same blue of 4 as
    // 359.
    const LuaCase cases[] = {
        {"return Color():toInt()", "number -16777216"},
        {"return tostring(Color())", "string (a255r0g0b0)"},
        {"return Color(1, 0, 0):toInt()", "number -16777216"}, // arguments are ignored
        {"return Color.new(1, 0, 0):toInt()", "number -16777216"},
        {"return ColorInt(4278190080):toInt()", "number -16777216"},
        {"return ColorInt(-16777216):toInt()", "number -16777216"},
        {"return tostring(ColorInt(-16777216))", "string (a255r0g0b0)"},
        {"return ColorInt(2^32 + 0x11223344):toInt()", "number 287454020"}, // the low 32 bits
        {"return ColorARGB(0.5, 1, 1, 1):toInt()", "number -2130706433"},   // alpha 128, white
        {"return tostring(ColorRGB(1, 0.5, 0))", "string (a255r255g128b0)"},
        {"return ColorRGB(1, 0.5, 0).green", "number 0.50196081399918"}, // 128 / 255 in single precision
        {"return ColorInt(0xFFFE0000).red", "number 0.99607843160629"},  // 254 / 255, not 254 * (1 / 255)
        {"return ColorRGB(0, 1, 0).hue", "number 120"},
        {"return ColorRGB(1, 0.5, 0).saturation", "number 1"},
        {"return ColorARGB(0, 0, 1, 0).value", "number 1"},
        {"return ColorHSV(270, 1, 1):toInt()", "number -8388353"}, // 0xFF8000FF
        {"return ColorHSV(-90, 1, 1):toInt()", "number -8388353"},
        {"return ColorHSV(359, 1, 1):toInt()", "number -65532"}, // 0xFFFF0004
        {"return ColorHSV(359.9, 1, 1):toInt()", "number -65532"},
        {"local c = ColorARGB(0.2, 0.4, 0.6, 0.8) return ColorInt(c:toInt()):toInt() == c:toInt()", "boolean true"},
        {"return Color() == Color()", "boolean false"}, // no "__eq"
        {"return Color().__vantreltype", "string Color"},
    };
    for (const LuaCase& c : cases)
        expectCase(c);
}

TEST(ScriptColor, ChangesChannelsAndHue)
{
    // Channel writes are clamped to 0 to 1, so 2 becomes 255 and -1 becomes 0, and a numeric
    // string is accepted. Because a write to hue resets alpha, a script that wants a translucent
    // colour has to set alpha after the hue, as one row does.
    const LuaCase cases[] = {
        {"local c = Color() c.red = 2 c.green = 0.5 c.blue = -1 c.alpha = '0.5' return tostring(c)",
         "string (a128r255g128b0)"},
        {"local c = ColorARGB(0, 0, 0, 0) c:setHSV(120, 1, 1) return tostring(c)", "string (a255r0g255b0)"},
        // Hue, saturation and value rebuild the colour, which turns opaque.
        {"local c = ColorARGB(0.5, 1, 0, 0) c.hue = 120 return c.alpha", "number 1"},
        {"local c = ColorARGB(0.5, 1, 0, 0) c.hue = 120 return tostring(c)", "string (a255r0g255b0)"},
        {"local c = ColorARGB(0.5, 1, 0, 0) c.hue = 120 c.alpha = 0.5 return c:toInt()", "number -2147418368"},
        {"local c = ColorRGB(1, 0, 0) c.saturation = 0 return tostring(c)", "string (a255r255g255b255)"},
        {"local c = ColorRGB(1, 0, 0) c.value = 0.5 return tostring(c)", "string (a255r128g0b0)"},
    };
    for (const LuaCase& c : cases)
        expectCase(c);
}

TEST(ScriptColor, RefusesMissingArgumentsAndUnknownKeys)
{
    // Arguments are read from the last to the first, so ColorHSV() complains about position 3 and
    // not 1. These are plain functions whose first argument is at position 1, while in setHSV the
    // colour itself takes that place and the last value moves to 4.
    const LuaCase cases[] = {
        {"ColorHSV(1, 1)", "", "not enough arguments, expected a value of type 'float' at stack position 3"},
        {"ColorHSV()", "", "not enough arguments, expected a value of type 'float' at stack position 3"},
        {"ColorARGB(1, 1)", "", "not enough arguments, expected a value of type 'float' at stack position 4"},
        {"ColorRGB(1)", "", "not enough arguments, expected a value of type 'float' at stack position 3"},
        {"ColorInt()", "", "not enough arguments, expected a value of type 'int' at stack position 1"},
        {"Color():setHSV(1)", "", "not enough arguments, expected a value of type 'float' at stack position 4"},
        {"local c = Color() return c.toInt()", "",
         "not enough arguments, expected a value of type 'Color' at stack position 1"},
        {"return Color().foo", "", "property not found or not readable: Color.foo"},
        {"local c = Color() c.foo = 1", "", "property not found or not writable: Color.foo"},
        {"local c = Color() c.toInt = 1", "", "property not found or not writable: Color.toInt"},
        // Keys that are no text are refused by Lua's own check, whatever they are.
        {"return Color()[true]", "", "(string expected, got boolean)"},
        {"return Color()[{}]", "", "(string expected, got table)"},
    };
    for (const LuaCase& c : cases)
        expectCase(c);
}

TEST(ScriptColor, HueOfAnySizeGivesAColourAtOnce)
{
    // Any finite hue wraps in one step; one that is not finite counts as 0 (red).
    const LuaCase cases[] = {
        {"return ColorHSV(0/0, 1, 1):toInt()", "number -65536"},
        {"return ColorHSV(1/0, 1, 1):toInt()", "number -65536"},
        // -1e30 in single precision lies 240 degrees past a whole number of turns: blue.
        {"return ColorHSV(-1e30, 1, 1):toInt()", "number -16776961"},
        {"local c = ColorRGB(0, 1, 0) c.hue = 0/0 return tostring(c)", "string (a255r255g0b0)"},
    };
    for (const LuaCase& c : cases)
        expectCase(c);
}

TEST(ScriptColor, CountsConstructionsPushesAndCollections)
{
    // A colour made by calling the type raises the second count, while one returned by ColorRGB()
    // leaves it at 0. The third number counts the objects freed.
    expectCounts({
        {"kept = Color()", 1, 1, 0},
        {"kept = ColorRGB(1, 0, 0)", 1, 0, 0},
        {"kept = nil collectgarbage()", 0, 0, 1},
        // An explicit second "__gc" frees nothing; collection later neither.
        {"do local c = Color() local collect = c.__gc collect(c) collect(c) end collectgarbage()", 1, 1, 1},
    });
}

TEST(ScriptColor, FreedObjectIsRefusedAfterwards)
{
    // The local c still refers to the userdata after the object behind it is freed, so the method
    // call has to notice this and raise an error.
    const LuaCase freed = {"local c = ColorRGB(1, 0, 0) local collect = c.__gc collect(c) return c:toInt()", "",
                           "invalid userobject of type Color at stack position 1"};
    expectCase(freed);
}

TEST(ScriptColor, FunctionListServesABareState)
{
    // A state made by hand shows that the type and the function list work without the rest of the
    // script API.
    lua_State* state = luaL_newstate();
    Scripting::openStandardLibraries(state);
    // The type has to be registered before the snippet runs, since the functions return colours
    // and toInt comes from their type.
    scriptTypeInfo<ScriptColor>()->registerTo(state);
    Scripting::setGlobalFunctions(state, colorScriptFunctions());
    // The stack is empty before this call, so the four results land at positions 1 to 4. On an
    // error a message would be there instead, so the test stops here. ColorInt(5) has alpha 0 and
    // must come back unchanged.
    ASSERT_EQ(luaL_dostring(state, "return ColorHSV(120, 1, 1):toInt(), ColorARGB(1, 0, 0, 1):toInt(), "
                                   "ColorRGB(1, 0, 0):toInt(), ColorInt(5):toInt()"),
              LUA_OK);
    EXPECT_EQ(lua_tointegerx(state, 1, nullptr), -16711936); // 0xFF00FF00
    EXPECT_EQ(lua_tointegerx(state, 2, nullptr), -16776961); // 0xFF0000FF
    EXPECT_EQ(lua_tointegerx(state, 3, nullptr), -65536);    // 0xFFFF0000
    EXPECT_EQ(lua_tointegerx(state, 4, nullptr), 5);
    lua_close(state);
}

TEST(ScriptColor, StoresTheFourByteForm)
{
    DataStream stream;
    ScriptColor(Color(0x80102030u)).serialize(stream);
    // The lowest byte comes first: 0x80102030 is stored as blue 0x30, green 0x20, red 0x10 and
    // alpha 0x80. A change of this order would make stored colours unreadable.
    EXPECT_EQ(bytesOf(stream), (std::vector<uint8_t>{0x30, 0x20, 0x10, 0x80}));

    // The same stream is read again, which needs bytesOf() to leave its content in place.
    ScriptColor read;
    read.deserialize(stream);
    EXPECT_EQ(read.toInt(), 0x80102030u);
}
