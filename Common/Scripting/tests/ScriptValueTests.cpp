/*
 * Fixes the rules by which script values convert, compare, reach Lua and turn into bytes.
 * Comparisons convert the right operand to the kind of the left one, so they are not symmetric and
 * can throw, and the keys of a ScriptTable inherit this. Values leave through pushValue onto the
 * Lua stack or through operator<< into a DataStream. failureText and bytesOf turn these outcomes
 * into text and bytes that the tests can compare.
 */
#include "LuaTesting.h"

#include "Persistence/DataStream.h"
#include "Scripting/ScriptTableValue.h"
#include "Scripting/ScriptTypeRegistry.h"
#include "Scripting/ScriptValue.h"
#include "Scripting/ScriptValueEncoding.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using namespace Scripting;

namespace
{

// Nil is the user object kind, index 4, without an object.
const ScriptValue nil;

// Catches the named exception type and those derived from it. Another type passes through and
// fails the test, so each check also fixes the type: the errors of stoi and stof are no
// std::runtime_error.
template <typename Exception, typename Action> std::string failureText(Action action)
{
    try
    {
        action();
    }
    catch (const Exception& error)
    {
        return error.what();
    }
    return "no failure";
}

std::vector<unsigned char> bytesOf(const ScriptTableValue& value)
{
    DataStream stream;
    stream << value;
    // Sized before reading, because the read uses up the bytes that getBytesLeft counts.
    std::vector<unsigned char> bytes(stream.getBytesLeft());
    stream.read(bytes.data(), uint32_t(bytes.size()));
    return bytes;
}

std::vector<unsigned char> bytesOfDouble(double value)
{
    std::vector<unsigned char> bytes(sizeof(double));
    std::memcpy(bytes.data(), &value, sizeof(double));
    return bytes;
}

} // namespace

TEST(ScriptValue, KindsFollowTheAlternativesAndDefaultIsNil)
{
    EXPECT_EQ(ScriptValue(5).index(), 0u);
    EXPECT_EQ(ScriptValue(5u).index(), 1u);
    EXPECT_EQ(ScriptValue(2.5).index(), 2u);
    EXPECT_EQ(ScriptValue("text").index(), 3u);
    EXPECT_EQ(ScriptValue().index(), 4u);
    EXPECT_TRUE(isNil(nil));
    EXPECT_FALSE(isNil(ScriptValue(0)));
    Probe probe;
    EXPECT_FALSE(isNil(ScriptValue(static_cast<UserObject*>(&probe))));
}

TEST(ScriptValue, ToStringOfEachKind)
{
    EXPECT_EQ(toString(-5), "-5");
    EXPECT_EQ(toString(4294967295u), "4294967295");
    EXPECT_EQ(toString(2.0), "2");
    // Doubles are written with six significant digits, so 1234567 loses its last one and
    // converting the text back does not restore the number.
    EXPECT_EQ(toString(1234567.0), "1.23457e+06");
    EXPECT_EQ(toString(0.1), "0.1");
    EXPECT_EQ(toString("as is"), "as is");
    EXPECT_EQ(failureText<std::runtime_error>([] { toString(nil); }), "tried converting user data to string");
}

TEST(ScriptValue, NumberConversions)
{
    EXPECT_EQ(toInt(3.99), 3);
    EXPECT_EQ(toInt(-3.99), -3);
    EXPECT_EQ(toInt("42"), 42);
    // Leading blanks are skipped, and parsing stops at the first character that does not belong to
    // the number.
    EXPECT_EQ(toInt("  7 apples"), 7);
    // The 32 bits are kept and read as signed: 4294967295 is 0xFFFFFFFF, which is -1.
    EXPECT_EQ(toInt(4294967295u), -1);
    EXPECT_EQ(toUInt(-1), 4294967295u);
    EXPECT_EQ(toUInt(-1.0), 4294967295u);
    // Unsigned results wrap at 2^32: 4294967301 - 4294967296 = 5.
    EXPECT_EQ(toUInt(4294967296.0 + 5), 5u);
    // Text is parsed as a signed int first, then wrapped: 4294967296 - 2 = 4294967294.
    EXPECT_EQ(toUInt("-2"), 4294967294u);
    // Text passes through a float even when a double is wanted, so the result is the float nearest
    // to 0.1, widened.
    EXPECT_EQ(toDouble("0.1"), double(0.1f));
    EXPECT_NE(toDouble("0.1"), 0.1);
    EXPECT_EQ(toDouble(4294967295u), 4294967295.0);
    // 2^24 + 1 has no float of its own and rounds to 2^24.
    EXPECT_EQ(toFloat(16777217), 16777216.0f);
    EXPECT_EQ(toFloat("2.5x"), 2.5f);

    EXPECT_EQ(failureText<std::invalid_argument>([] { toInt("apples"); }), "stoi");
    EXPECT_EQ(failureText<std::invalid_argument>([] { toDouble("apples"); }), "stof");
    // 1e39 would fit a double but exceeds the largest float, about 3.4e38.
    EXPECT_EQ(failureText<std::out_of_range>([] { toDouble("1e39"); }), "stof");
    // The error names stoi for unsigned targets as well, so the limit for text is that of a signed
    // int.
    EXPECT_EQ(failureText<std::out_of_range>([] { toUInt("99999999999"); }), "stoi");
    EXPECT_EQ(failureText<std::runtime_error>([] { toDouble(nil); }), "tried converting user data to double");
    EXPECT_EQ(failureText<std::runtime_error>([] { toFloat(nil); }), "tried converting user data to float");
    EXPECT_EQ(failureText<std::runtime_error>([] { toInt(nil); }), "tried converting user data to int");
    EXPECT_EQ(failureText<std::runtime_error>([] { toUInt(nil); }), "tried converting user data to uint");
}

TEST(ScriptValue, DoublesOutsideTheIntegerRangeSaturate)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // A bare C++ cast of such doubles is undefined, so the conversion has to clamp them first and
    // give NaN a value of its own, 0.
    EXPECT_EQ(toInt(1e10), std::numeric_limits<int>::max());
    EXPECT_EQ(toInt(-1e10), std::numeric_limits<int>::min());
    EXPECT_EQ(toInt(infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(toInt(std::nan("")), 0);
    // Through the saturated 64-bit integer: its low 32 bits.
    EXPECT_EQ(toUInt(1e30), 0xFFFFFFFFu);
    // The smallest 64-bit integer is 0x8000000000000000, and its low 32 bits are 0.
    EXPECT_EQ(toUInt(-infinity), 0u);
    EXPECT_EQ(toUInt(std::nan("")), 0u);
}

TEST(ScriptValue, EqualityConvertsTheRightOperandToTheLeftKind)
{
    // Numbers and text become a null user object next to nil, hence equal to it. With the operands
    // swapped, nil would have to become a number or text, which throws.
    EXPECT_TRUE(nil == ScriptValue(5));
    EXPECT_TRUE(nil == ScriptValue("x"));
    EXPECT_EQ(failureText<std::runtime_error>([] { (void)(ScriptValue(5) == nil); }),
              "tried converting user data to int");
    EXPECT_EQ(failureText<std::runtime_error>([] { (void)(ScriptValue("x") == nil); }),
              "tried converting user data to string");
    // 1.5 is cut to 1 for the int on the left. Swapped, 1 becomes 1.0 and differs from 1.5.
    EXPECT_TRUE(ScriptValue(1) == ScriptValue(1.5));
    EXPECT_FALSE(ScriptValue(1.5) == ScriptValue(1));
    // 2.0 is written as "2" before the texts are compared.
    EXPECT_TRUE(ScriptValue("2") == ScriptValue(2.0));
    EXPECT_TRUE(ScriptValue(4294967295u) == ScriptValue(-1));

    Probe first;
    Probe second;
    const ScriptValue firstValue(static_cast<UserObject*>(&first));
    EXPECT_TRUE(firstValue == ScriptValue(static_cast<UserObject*>(&first)));
    EXPECT_FALSE(firstValue == ScriptValue(static_cast<UserObject*>(&second)));
    // The number 0 turns into a null pointer, which differs from the address of first.
    EXPECT_FALSE(firstValue == ScriptValue(0));
}

TEST(ScriptValue, OrderConvertsTheRightOperandToTheLeftKind)
{
    EXPECT_FALSE(ScriptValue(1) < ScriptValue(1.0));
    EXPECT_FALSE(ScriptValue(1.0) < ScriptValue(1));
    EXPECT_TRUE(ScriptValue("x") < ScriptValue("y"));
    // Compares "x" with "2"; 'x' has the higher character code.
    EXPECT_FALSE(ScriptValue("x") < ScriptValue(2.0));
    EXPECT_EQ(failureText<std::invalid_argument>([] { (void)(ScriptValue(2.0) < ScriptValue("x")); }), "stof");

    // Elements of one array, because their addresses are sure to rise with the index; two separate
    // objects have no such order.
    Probe objects[2];
    const ScriptValue low(static_cast<UserObject*>(&objects[0]));
    const ScriptValue high(static_cast<UserObject*>(&objects[1]));
    EXPECT_TRUE(low < high);
    EXPECT_FALSE(high < low);
    // 1 becomes a null object here, and null is not less than null. A real object is greater than
    // null.
    EXPECT_FALSE(nil < ScriptValue(1));
    EXPECT_TRUE(nil < low);
}

TEST(ScriptValue, UserObjectCastFindsOnlyTheHeldClass)
{
    TurretProbe turret;
    const ScriptValue value(static_cast<UserObject*>(&turret));
    EXPECT_EQ(userObjectCast<TurretProbe>(value), &turret);
    // The class of the held object counts, bases included: a TurretProbe is also found as
    // ArmedProbe. Other classes, numbers and nil give null instead of an error.
    EXPECT_EQ(userObjectCast<ArmedProbe>(value), &turret);
    EXPECT_EQ(userObjectCast<Probe>(value), nullptr);
    EXPECT_EQ(userObjectCast<Probe>(ScriptValue(1.0)), nullptr);
    EXPECT_EQ(userObjectCast<Probe>(nil), nullptr);
}

TEST(ScriptValue, PushGivesOneLuaValuePerKind)
{
    LuaState lua;
    pushValue(lua, ScriptValue(-3));
    pushValue(lua, ScriptValue(4294967295u));
    pushValue(lua, ScriptValue(0.5));
    pushValue(lua, ScriptValue(std::string("ab\0cd", 5)));
    pushValue(lua, nil);
    // Nil takes a stack slot like the other kinds, so the positions match the order of the pushes.
    ASSERT_EQ(lua_gettop(lua), 5);
    EXPECT_EQ(lua_tonumber(lua, 1), -3.0);
    EXPECT_EQ(lua_tonumber(lua, 2), 4294967295.0);
    EXPECT_EQ(lua_tonumber(lua, 3), 0.5);
    // Five bytes went in, but Lua gets the text only up to the first zero byte.
    EXPECT_EQ(lua_rawlen(lua, 4), 2u);
    EXPECT_TRUE(lua_isnil(lua, 5));
}

TEST(ScriptTable, KeysCompareByKindThenValue)
{
    ScriptTable table;
    table[ScriptTable{{1.0, 2.0}}] = 1;
    table[1.0] = 2;
    // Meets the key 1.0, since "1" converts to 1.0 and 1.0 to "1": neither is less, so both name
    // the same entry.
    table["1"] = 3;
    table[ScriptTable{{1.0, 2.0}}] = 4;
    ASSERT_EQ(table.size(), 2u);
    // The plain key kept its first form and took the value written last.
    EXPECT_EQ(std::get<double>(table.begin()->first.plain()), 1.0);
    EXPECT_EQ(std::get<int>(table.begin()->second.plain()), 3);
    EXPECT_TRUE(table.rbegin()->first.isTable());
    EXPECT_EQ(std::get<int>(table.rbegin()->second.plain()), 4);

    ScriptTable numbers{{1.0, 0}, {2.0, 0}};
    // The search for the place compares a number with "x" and throws before anything is inserted,
    // so the table keeps its two entries.
    EXPECT_EQ(failureText<std::invalid_argument>([&] { numbers["x"] = 0; }), "stof");
    EXPECT_EQ(numbers.size(), 2u);

    // Tables: the first entry that differs decides; a prefix is smaller.
    const ScriptTableValue shorter = ScriptTable{{1.0, "a"}};
    const ScriptTableValue longer = ScriptTable{{1.0, "a"}, {2.0, "b"}};
    const ScriptTableValue larger = ScriptTable{{1.0, "b"}};
    EXPECT_TRUE(shorter < longer);
    EXPECT_FALSE(longer < shorter);
    // "a" against "b" in the first entry settles it before the lengths matter.
    EXPECT_TRUE(longer < larger);
    // Plain values come before tables, whatever they contain.
    EXPECT_TRUE(ScriptTableValue("z") < shorter);
}

TEST(ScriptTable, PushBuildsNestedTablesAndRefusesKeysLuaCannotHold)
{
    LuaState lua;
    pushValue(lua, ScriptTableValue(ScriptTable{{"inner", ScriptTable{{1.0, "a"}}}, {"count", 7}}));
    lua_setglobal(lua, "pushed");
    // Lua treats the keys 1.0 and 1 as the same, so inner[1] finds the entry stored under 1.0.
    ASSERT_EQ(lua.run("return pushed.inner[1], pushed.count"), LUA_OK) << lua.error;
    EXPECT_STREQ(lua_tostring(lua, 1), "a");
    EXPECT_EQ(lua_tointeger(lua, 2), 7);

    // Lua tables can hold neither nil nor NaN as a key. The refusal comes as a C++ exception, not
    // as a Lua error, which would end the program outside a protected call.
    EXPECT_THROW(pushValue(lua, ScriptTableValue(ScriptTable{{ScriptValue(), 1}})), std::invalid_argument);
    EXPECT_THROW(pushValue(lua, ScriptTableValue(ScriptTable{{std::nan(""), 1}})), std::invalid_argument);
}

TEST(ScriptValueEncoding, TaggedFormOfEachKind)
{
    using Bytes = std::vector<unsigned char>;
    // -2 is 0xFFFFFFFE, stored low byte first behind the tag 0.
    EXPECT_EQ(bytesOf(-2), (Bytes{0, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytesOf(7u), (Bytes{1, 7, 0, 0, 0}));
    EXPECT_EQ(bytesOf("ab"), (Bytes{3, 2, 0, 0, 0, 'a', 'b'}));
    EXPECT_EQ(bytesOf(ScriptValue()), (Bytes{4}));

    Bytes number{2};
    const Bytes one = bytesOfDouble(1.0);
    number.insert(number.end(), one.begin(), one.end());
    EXPECT_EQ(bytesOf(1.0), number);

    // Tag 5 and the count 1, then the key and the value, each with its own tag and nothing between
    // them.
    Bytes table{5, 1, 0, 0, 0};
    table.insert(table.end(), number.begin(), number.end());
    table.insert(table.end(), {3, 1, 0, 0, 0, 0x61});
    EXPECT_EQ(bytesOf(ScriptTable{{1.0, "a"}}), table);
}

TEST(ScriptValueEncoding, UserObjectsWriteTheirIdAndOwnBytes)
{
    Probe probe(0x0102);
    const int32_t id = getScriptTypeId(probe);
    std::vector<unsigned char> expected{6};
    // Makes room for the four bytes of the id behind the tag.
    expected.resize(5);
    std::memcpy(expected.data() + 1, &id, 4);
    expected.insert(expected.end(), {0x02, 0x01, 0, 0});
    EXPECT_EQ(bytesOf(ScriptValue(static_cast<UserObject*>(&probe))), expected);

    Line line;
    // A stream of its own instead of bytesOf, so that it can still be examined after the
    // exception.
    DataStream stream;
    EXPECT_EQ(failureText<std::runtime_error>(
                  [&] { stream << ScriptTableValue(ScriptValue(static_cast<UserObject*>(&line))); }),
              "type Line is not serializable");
    // The refusal comes before the tag is written, so a failed write leaves no partial value in
    // the stream.
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}
