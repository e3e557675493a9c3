/*
 * Checks how arguments on a Lua stack are counted, read and refused. Each test runs a Lua chunk
 * through the fixture, so a stack position is the place of a value in the chunk's return list, and
 * then compares the value read or the full text of the error. The functions are called straight
 * from C++ here, so their errors arrive as C++ exceptions and not as failed Lua calls. Some tests
 * also look at the stack afterwards, because reading an argument must not change it.
 */
#include "LuaTesting.h"

#include "Scripting/ArgumentChecks.h"
#include "Scripting/ScriptValue.h"

#include <gtest/gtest.h>

using namespace Scripting;

namespace
{

// The message of the script error that the action raises, without the traceback.
template <typename Action> std::string scriptErrorOf(Action action)
{
    // Only traced_error is caught. Another exception type leaves the helper and fails the test,
    // and an action that raises nothing gives "no error", which matches no expected message.
    try
    {
        action();
    }
    catch (const traced_error& error)
    {
        const std::string text = error.what();
        // Without the traceback mark find returns npos, and substr then keeps the whole text.
        return text.substr(0, text.find("\nstack traceback:\n"));
    }
    return "no error";
}

// A fresh state whose stack holds what the code returns.
class ArgumentChecks : public ::testing::Test
{
protected:
    void stack(const std::string& code)
    {
        // Drops what an earlier chunk left, so that position 1 is the first value of this one.
        lua_settop(lua, 0);
        // A failed ASSERT returns from this helper only; the calling test goes on with whatever is
        // on the stack.
        ASSERT_EQ(lua.run(code), LUA_OK) << lua.error;
    }

    LuaState lua;
};

} // namespace

TEST_F(ArgumentChecks, CountCheck)
{
    stack("return 1, 2");
    EXPECT_EQ(scriptErrorOf([&] { checkArgumentCount(lua, 3, "Entity"); }),
              "not enough arguments, expected a value of type 'Entity' at stack position 3");
    // Positions within the stack, negative ones and 0 all pass, and the result is the number of
    // values (2), not the position asked for.
    EXPECT_EQ(checkArgumentCount(lua, 2, "Entity"), 2);
    EXPECT_EQ(checkArgumentCount(lua, -1, "Entity"), 2);
    EXPECT_EQ(checkArgumentCount(lua, 0, "Entity"), 2);
}

// From top to bottom the stacks get past one more check each time: the value is missing, is nil,
// is no userdata, is a user object of another class, and at last is of the right class but no
// longer alive.
TEST_F(ArgumentChecks, UserObjectMessagesComeInTheirOrder)
{
    stack("return Probe(1)");
    EXPECT_EQ(scriptErrorOf([&] { checkUserObject<Probe>(lua, 2); }),
              "not enough arguments, expected a value of type 'Probe' at stack position 2");

    stack("return nil");
    EXPECT_EQ(scriptErrorOf([&] { checkUserObject<Probe>(lua, 1); }),
              "invalid argument 'nil' at stack position 1, expected 'Probe'");

    stack("return 5");
    EXPECT_EQ(scriptErrorOf([&] { getUserObject<Probe>(lua, 1); }),
              "invalid type 'number' at stack position 1, expected 'Probe'");

    stack("return Line()");
    {
        // The failed cast also prints the two type names to the console, so the output is captured
        // and compared.
        CoutCapture output;
        EXPECT_EQ(scriptErrorOf([&] { checkUserObject<Probe>(lua, 1); }),
                  "error: std::bad_cast invalid type 'Line' at stack position 1, expected 'Probe'");
        EXPECT_EQ(output.str(), "actual type: Line\ncouldn't be casted to: Probe\n");
    }

    stack("return 0, FragileProbe()");
    lua_settop(lua, 2);
    // The userdata block holds a UserObject*, so the first dereference gives that pointer and the
    // second the object.
    auto** slot = static_cast<UserObject**>(lua_touserdata(lua, 2));
    dynamic_cast<FragileProbe&>(**slot).alive = false;
    EXPECT_EQ(scriptErrorOf([&] { checkUserObject<FragileProbe>(lua, 2); }),
              "invalid userobject of type FragileProbe at stack position 2");
}

TEST_F(ArgumentChecks, DerivedClassesPassTheCast)
{
    stack("return Turret(), Probe(4)");
    TurretProbe* turret = checkUserObject<TurretProbe>(lua, 1);
    // With two values on the stack, -2 is position 1. Both calls read the same object, once as its
    // own class and once as a base, and the pointers must agree.
    EXPECT_EQ(checkUserObject<ArmedProbe>(lua, -2), turret);
    EXPECT_EQ(getUserObject<Probe>(lua, 2)->value, 4);
    EXPECT_EQ(lua_gettop(lua), 2);
}

TEST_F(ArgumentChecks, UserdataOfOtherCodeIsNoUserObject)
{
    stack("return io.stdout");
    // A file handle is a full userdata without the type tag. The two functions word the type
    // differently, 'userdata' here and 'user data' in getValue, and both texts are pinned.
    EXPECT_EQ(scriptErrorOf([&] { checkUserObject<Probe>(lua, 1); }),
              "invalid type 'userdata' at stack position 1, expected 'Probe'");
    EXPECT_EQ(scriptErrorOf([&] { getValue(lua, 1); }), "invalid type 'user data' at stack position 1");

    // A foreign block of pointer size with an untagged metatable.
    lua_settop(lua, 0);
    *static_cast<void**>(lua_newuserdata(lua, sizeof(void*))) = lua;
    // The block has the right size and holds the address of the state, which is no UserObject.
    // Only the missing type tag can stop the check before that pointer is used as an object.
    lua_newtable(lua);
    lua_setmetatable(lua, -2);
    EXPECT_EQ(scriptErrorOf([&] { checkUserObject<Probe>(lua, 1); }),
              "invalid type 'userdata' at stack position 1, expected 'Probe'");
}

TEST_F(ArgumentChecks, GetValueConvertsByLuaType)
{
    stack("return nil, true, 3, 'ab\\0cd', Probe(2), {}, print");
    EXPECT_TRUE(isNil(getValue(lua, 1)));
    // Seven values were returned, so position 8 is empty; getValue reads it as nil and raises no
    // count error.
    EXPECT_TRUE(isNil(getValue(lua, 8)));
    // A boolean comes back as the int 1, while the Lua number below comes back as a double.
    EXPECT_EQ(std::get<int>(getValue(lua, 2)), 1);
    EXPECT_EQ(std::get<double>(getValue(lua, 3)), 3.0);
    // The string ends at its zero byte: of 'ab\0cd' only "ab" remains.
    EXPECT_EQ(std::get<std::string>(getValue(lua, 4)), "ab");
    EXPECT_EQ(userObjectCast<Probe>(getValue(lua, 5))->value, 2);
    EXPECT_EQ(scriptErrorOf([&] { getValue(lua, 6); }), "invalid type 'table' at stack position 6");
    // The error repeats the position as it was passed, -1, and not the absolute position 7.
    EXPECT_EQ(scriptErrorOf([&] { getValue(lua, -1); }), "invalid type 'function' at stack position -1");
    EXPECT_EQ(std::get<double>(getTableValue(lua, 3).plain()), 3.0);
    // The same table that getValue refused above is accepted by getTableValue.
    EXPECT_TRUE(getTableValue(lua, 6).isTable());
}

TEST_F(ArgumentChecks, GetTableReadsEveryPair)
{
    stack("return {10, 20}, {x = true, y = 'a', inner = {1}}");
    const ScriptTable list = getTable(lua, 1);
    ASSERT_EQ(list.size(), 2u);
    // Number keys are looked up as doubles, also for the list part of a table.
    EXPECT_EQ(std::get<double>(list.at(1.0).plain()), 10.0);
    EXPECT_EQ(std::get<double>(list.at(2.0).plain()), 20.0);

    const ScriptTable fields = getTable(lua, -1);
    EXPECT_EQ(std::get<int>(fields.at("x").plain()), 1);
    EXPECT_EQ(std::get<std::string>(fields.at("y").plain()), "a");
    EXPECT_EQ(std::get<double>(fields.at("inner").table().at(1.0).plain()), 1.0);
    // The nested read included, every key and value pushed on the way has to be gone again.
    EXPECT_EQ(lua_gettop(lua), 2);
}

TEST_F(ArgumentChecks, GetTableRefusals)
{
    stack("return 5");
    EXPECT_EQ(scriptErrorOf([&] { getTable(lua, 1); }), "invalid type 'number' at stack position 1, expected table");
    EXPECT_EQ(scriptErrorOf([&] { getTable(lua, 2); }),
              "not enough arguments, expected a value of type 'table' at stack position 2");
    stack("return Probe(1)");
    EXPECT_EQ(scriptErrorOf([&] { getTable(lua, 1); }), "invalid type 'user data' at stack position 1, expected table");

    stack("return {value = print}");
    // The positions in the next two errors are relative to the pair being read: the value lies at
    // -1 and its key at -2.
    EXPECT_EQ(scriptErrorOf([&] { getTable(lua, 1); }), "invalid type 'function' at stack position -1");
    stack("return {[print] = 1}");
    EXPECT_EQ(scriptErrorOf([&] { getTable(lua, 1); }), "invalid type 'function' at stack position -2");

    stack("local t = {}; t.self = t; return t");
    // A table that contains itself would be followed without end; the depth limit turns this into
    // an ordinary script error.
    EXPECT_EQ(scriptErrorOf([&] { getTable(lua, 1); }), "table nested deeper than 200 levels at stack position -1");

    // Ordering a number key against the key "x" throws the conversion's own error.
    stack("return {1, 2, x = 3}");
    EXPECT_THROW(getTable(lua, 1), std::invalid_argument);
    try
    {
        // Position 1 is absolute, so it still names the table whatever the first failed read left
        // above it.
        getTable(lua, 1);
    }
    catch (const traced_error&)
    {
        ADD_FAILURE() << "a conversion error is no script error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "stof");
    }
}

TEST_F(ArgumentChecks, EquivalentKeysShareOneEntry)
{
    stack("return {[1] = 'number', ['1'] = 'string'}, {[{1}] = 'a', [{1}] = 'b'}");
    // The number 1 and the string '1' count as the same key, and so do two different tables. Lua
    // leaves the traversal order open, so the test checks the size and not which value stayed.
    EXPECT_EQ(getTable(lua, 1).size(), 1u);
    EXPECT_EQ(getTable(lua, 2).size(), 1u);
}

TEST_F(ArgumentChecks, GetBool)
{
    stack("return nil, 0, 0.5, -1, 0.7, true, false, 'yes'");
    EXPECT_FALSE(getBool(lua, 1));
    EXPECT_FALSE(getBool(lua, 2));
    // The fraction is dropped before the test for zero: 0.5 and 0.7 both become 0 and give false,
    // while rounding would make 0.7 true. Any sign will do, as -1 shows.
    EXPECT_FALSE(getBool(lua, 3));
    EXPECT_TRUE(getBool(lua, 4));
    EXPECT_FALSE(getBool(lua, 5));
    EXPECT_TRUE(getBool(lua, 6));
    EXPECT_FALSE(getBool(lua, 7));
    EXPECT_EQ(scriptErrorOf([&] { getBool(lua, 8); }), "invalid type 'string' at stack position 8, expected boolean");
    // The nil at position 1 was read as false, but a position past the end is an error.
    EXPECT_EQ(scriptErrorOf([&] { getBool(lua, 9); }),
              "not enough arguments, expected a value of type 'bool' at stack position 9");
}

TEST_F(ArgumentChecks, GetStringTakesStringsAndNumbersOnly)
{
    stack("return 'text', 2.5, nil, {}");
    EXPECT_EQ(getString(lua, 1), "text");
    EXPECT_EQ(getString(lua, 2), "2.5");
    // lua_tolstring turns a number on the stack into a string in place, which would confuse a
    // lua_next loop over that value. After getString the value must still be a number.
    EXPECT_EQ(lua_type(lua, 2), LUA_TNUMBER);
    EXPECT_EQ(scriptErrorOf([&] { getString(lua, 3); }), "invalid type 'nil' at stack position 3, expected string");
    EXPECT_EQ(scriptErrorOf([&] { getString(lua, 4); }), "invalid type 'table' at stack position 4, expected string");
}
