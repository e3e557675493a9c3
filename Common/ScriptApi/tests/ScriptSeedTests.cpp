/*
 * Checks the 64-bit seed that scripts see as an object, because a Lua number cannot hold each
 * 64-bit value. Numbers are cut towards zero and held to the signed range on the way in, while
 * arithmetic on an existing seed wraps around. The operand of that arithmetic is narrower, as just
 * its low 32 bits count. The same rules are then checked on the native methods, followed by the
 * eight stored bytes and the tagged form used for script values.
 */
#include "ScriptApiTesting.h"

#include "Persistence/tests/StreamTesting.h"
#include "ScriptApi/ScriptSeed.h"
#include "Scripting/ScriptValueDecoding.h"
#include "Scripting/ScriptValueEncoding.h"
#include "Utilities/Hashing.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

TEST(ScriptSeed, MakesAndReadsSeeds)
{
    // Where digits matter the cases use tostring, which prints the whole integer, while value
    // passes through a double. Input that is no number, such as true or 0/0, gives 0. The int32
    // property folds both halves together with XOR, so the high half also has a say: 2^32 + 2
    // gives 2 XOR 1 = 3.
    expectCases(
        {
            {"return Seed().value", "number 0"}, // not the clock
            {"return tostring(Seed())", "string 0"},
            {"return Seed(-1.9).value", "number -1"},
            {"return Seed(1.9).value", "number 1"},
            {"return Seed:new(9).value", "number 9"},
            {"return Seed.new(9).value", "number 0"}, // 9 sits at position 1, which is not read
            {"return Seed('12').value", "number 12"},
            {"return Seed(true).value", "number 0"},
            {"return tostring(Seed(-5))", "string -5"},
            {"return tostring(Seed(2^53 + 2))", "string 9007199254740994"},
            {"return tostring(Seed(0/0))", "string 0"},
            {"return tostring(Seed(2^63))", "string 9223372036854775807"}, // the nearer end of the range
            {"return tostring(Seed(-1e300))", "string -9223372036854775808"},
            {"return Seed(2^32 + 2).int32", "number 3"},                  // low 2 XOR high 1
            {"return Seed(-1).int32", "number 0"},                        // 0xFFFFFFFF XOR 0xFFFFFFFF
            {"return Seed(2^32 * 5 + 2^31).int32", "number -2147483643"}, // 0x80000000 XOR 5, signed
            {"local s = Seed() s.value = -3.7 return tostring(s)", "string -3"},
            {"local s = Seed() s.value = 2^70 return tostring(s)", "string 9223372036854775807"},
            {"local s = Seed(4) s.value = 0/0 return s.value", "number 0"},
            {"return Seed().__vantreltype", "string Seed"},
        },
        defaultScriptAPI());
}

TEST(ScriptSeed, ComputesWithTheLowThirtyTwoBitsOfTheOperand)
{
    // The operand 2^32 has only zeros in its low half and adds nothing. For 2^32 + 2^31 the low
    // half is 0x80000000, read as -2147483648, and adding 1 gives -2147483647. Seed(2^63) is first
    // held at the largest value, so adding 1 wraps to the smallest one. 2^62 * 4 is 2^64, which
    // leaves 0.
    expectCases(
        {
            {"return tostring(Seed(5) + 2.9)", "string 7"}, // truncated, not rounded
            {"return tostring(Seed(5) - 7)", "string -2"},
            {"return tostring(Seed(3) * -4)", "string -12"},
            {"return tostring(Seed(7) / 2)", "string 3"},
            {"return tostring(Seed(-7) / 2)", "string -3"},
            {"return tostring(Seed(5) + Seed(3))", "string 5"}, // a Seed operand reads as 0
            {"return tostring(Seed(5) + '3')", "string 8"},
            {"return tostring(Seed(1) + 2^32)", "string 1"},
            {"return tostring(Seed(1) + (2^32 + 2^31))", "string -2147483647"}, // the low bits read as signed
            {"return tostring(-Seed(4))", "string -4"},
            {"local s = Seed(4) local t = s * 2 return tostring(s) .. ' ' .. tostring(t)", "string 4 8"},
            // The ends of the range wrap around.
            {"return tostring(-Seed(-2^63))", "string -9223372036854775808"},
            {"return tostring(Seed(-2^63) / -1)", "string -9223372036854775808"},
            {"return tostring(Seed(-2^63) - 1)", "string 9223372036854775807"},
            {"return tostring(Seed(2^63) + 1)", "string -9223372036854775808"},
            {"return tostring(Seed(2^62) * 4)", "string 0"},
        },
        defaultScriptAPI());
}

TEST(ScriptSeed, ComparesSignedValues)
{
    // A number given to SeedStr is turned into its text first, so 5 and '5' hash alike.
    expectCases(
        {
            {"return Seed(1) == Seed(1)", "boolean true"},
            {"return Seed(1) == Seed(2)", "boolean false"},
            {"return Seed(-1) < Seed(0)", "boolean true"}, // signed, not the unsigned bits
            {"return Seed(2) < Seed(2)", "boolean false"},
            {"return Seed(2) <= Seed(2)", "boolean true"},
            {"return Seed(3) <= Seed(2)", "boolean false"},
            {"return Seed(1) == 1", "boolean false"}, // Lua calls "__eq" for two userdata only
            {"return SeedStr(5) == SeedStr('5')", "boolean true"},
        },
        defaultScriptAPI());
}

TEST(ScriptSeed, RefusesWhatIsNoSeedOperation)
{
    // Lua passes operands in their written order, so with the number on the left it is position 1
    // that fails. The divisor is checked after truncation, which makes 0.5 a division by zero.
    // SeedStr is a plain function, so its first argument sits at position 1 and not at 2 as with a
    // constructor.
    expectCases(
        {
            {"return 2 + Seed(1)", "", "invalid type 'number' at stack position 1, expected 'Seed'"},
            {"return Seed(1) / 0", "", "division by zero"},
            {"return Seed(1) / 0.5", "", "division by zero"}, // truncated to 0
            {"return Seed(1) < 1", "", "invalid type 'number' at stack position 2, expected 'Seed'"},
            {"return Seed(1) <= Random()", "",
             "error: std::bad_cast invalid type 'Random' at stack position 2, expected 'Seed'"},
            {"local s = Seed() s.int32 = 1", "", "property not found or not writable: Seed.int32"},
            {"return Seed().foo", "", "property not found or not readable: Seed.foo"},
            {"SeedStr()", "", "not enough arguments, expected a value of type 'string' at stack position 1"},
            {"SeedStr({})", "", "invalid type 'table' at stack position 1, expected string"},
        },
        defaultScriptAPI());
}

TEST(ScriptSeed, SeedStrHashesTheText)
{
    // The script function must hash with seed 0 to agree with this value; another hash or seed
    // would change what every text-based seed generates.
    const Hash64 hash = CityHash64WithSeed(std::string_view("abc"), 0);
    EXPECT_EQ(resultOf("return tostring(SeedStr('abc'))", defaultScriptAPI()), "string " + std::to_string(hash.value));

    const std::vector<ScriptValue> value = runWith(defaultScriptAPI(), "return SeedStr('abc').value");
    ASSERT_EQ(value.size(), 1u);
    // Read through value, the hash is rounded to the nearest double, as integers above 2^53 do not
    // all fit, so the expected number takes the same conversion.
    EXPECT_EQ(value[0], ScriptValue(double(hash.value)));
}

TEST(ScriptSeed, NativeOperationsMatchTheScriptOnes)
{
    constexpr int64_t smallest = std::numeric_limits<int64_t>::min();
    constexpr int64_t largest = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(ScriptSeed().signedValue(), 0);
    EXPECT_EQ(ScriptSeed(-2.5).signedValue(), -2);
    EXPECT_EQ(ScriptSeed(std::nan("")).signedValue(), 0);
    EXPECT_EQ(ScriptSeed(HUGE_VAL).signedValue(), largest);
    EXPECT_EQ(ScriptSeed(-HUGE_VAL).signedValue(), smallest);
    // Built from the raw bits, since 2^63 - 1 has no exact double. Adding 1 must wrap to the
    // smallest value.
    EXPECT_EQ(ScriptSeed(Seed(uint64_t(largest))).plus(1).signedValue(), smallest);
    // The true quotient 2^63 does not fit, and a plain signed division would be undefined here, so
    // this case needs its own handling in dividedBy.
    EXPECT_EQ(ScriptSeed(Seed(uint64_t(smallest))).dividedBy(-1).signedValue(), smallest);
    // Natively the zero divisor is a std::domain_error, whose text is the one that scripts see.
    EXPECT_EQ(errorOf<std::domain_error>([] { (void)ScriptSeed(1.0).dividedBy(0); }), "division by zero");

    EXPECT_EQ(ScriptSeed(-1.0).toString(), "-1");
    // The comparison methods answer with 1 or nil instead of a boolean; Lua itself turns the
    // result of a comparison operator into true or false.
    EXPECT_EQ(ScriptSeed(2.0).equals(ScriptSeed(2.0)), ScriptValue(1));
    EXPECT_TRUE(Scripting::isNil(ScriptSeed(2.0).less(ScriptSeed(2.0))));
    EXPECT_EQ(ScriptSeed(2.0).lessOrEqual(ScriptSeed(2.0)), ScriptValue(1));
}

TEST(ScriptSeed, StoresTheEightByteForm)
{
    DataStream stream;
    ScriptSeed(Seed(0x0102030405060708u)).serialize(stream);
    // The lowest byte comes first.
    EXPECT_EQ(bytesOf(stream), (std::vector<uint8_t>{8, 7, 6, 5, 4, 3, 2, 1}));

    ScriptSeed read;
    read.deserialize(stream);
    EXPECT_EQ(read.value, 0x0102030405060708u);
}

TEST(ScriptSeed, TravelsAsATaggedScriptValue)
{
    DataStream stream;
    const ScriptSeed seed(-2.0);
    serializeLuaValue(stream, &seed);
    // The type id lets the reader choose which object to create, so a seed costs 13 bytes in this
    // form against 8 on its own.
    EXPECT_EQ(stream.getBuffer().size(), 1u + 4u + 8u); // tag, type id, value

    LuaValue value;
    // Holds the owning pointers of the objects made while reading; keep it alive as long as the
    // value or a pointer taken from it is in use.
    std::vector<std::unique_ptr<UserObject>> created;
    deserializeLuaValue(stream, value, created);
    const auto* read = Scripting::userObjectCast<ScriptSeed>(value.plain());
    // Stops the test before the pointer is used if the value came back as another type.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->signedValue(), -2);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}
