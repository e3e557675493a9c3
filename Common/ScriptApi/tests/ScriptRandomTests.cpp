/*
 * Checks the random generator that scripts use against a std::mt19937_64 run side by side in C++.
 * The helpers turn raw engine values into the numbers each script call should return, so the tests
 * fix the exact formulas and how many raw values a call consumes, not just the ranges. Each helper
 * call starts a new script with a new generator, which makes every expected value depend only on
 * the seed and the number of draws before it. Other cases cover seeding, copying and refused
 * arguments.
 */
#include "ScriptApiTesting.h"

#include "ScriptApi/ScriptRandom.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace
{

// The first raw values of the engine that a Random() starts with.
std::vector<uint64_t> rawValues(size_t count, uint64_t seed = 5489)
{
    // The default argument 5489 is the standard's default seed for this engine, so the values
    // match a generator that was given no seed.
    std::mt19937_64 engine(seed);
    std::vector<uint64_t> values(count);
    for (uint64_t& value : values)
        value = engine();
    return values;
}

// (low 32 bits) mod 1000000, as a float.
float sixDigits(uint64_t raw)
{
    // The remainder is below 2^24, so the conversion to float is exact and rounding enters only in
    // the later multiplication.
    return float(uint32_t(raw) % 1000000u);
}

int32_t lowBits(uint64_t raw)
{
    return int32_t(uint32_t(raw));
}

// The one number that the code returns in a new script.
double numberOf(const std::string& code)
{
    const std::vector<ScriptValue> results = runWith(defaultScriptAPI(), code);
    // A wrong count or type is recorded as a failure and -1 is returned, so the caller can go on
    // without reading through a null pointer.
    const auto* number = results.size() == 1 ? std::get_if<double>(&results[0]) : nullptr;
    EXPECT_NE(number, nullptr) << code;
    return number != nullptr ? *number : -1.0;
}

// The three components that the code's vector holds, read in a new script.
glm::vec3 vectorOf(const std::string& code)
{
    // The code is wrapped in a function so that its own return statement still works. It runs
    // three times, once per component; that gives one consistent vector only because each run
    // starts from the same generator state.
    const std::string read = "local v = (function() " + code + " end)() return ";
    return {float(numberOf(read + "v.x")), float(numberOf(read + "v.y")), float(numberOf(read + "v.z"))};
}

} // namespace

TEST(ScriptRandom, FirstDrawsFollowTheEngineThroughTheFormulas)
{
    const uint64_t raw = rawValues(1)[0];
    const float u = sixDigits(raw);
    struct Case
    {
        const char* code;
        double expected;
    };
    // Bounds may come in either order and both ends count: getInt(3, -2) has 6 possible values, so
    // low bits of 10 give -2 + 10 % 6 = 2. A single argument spans from 0 to that number, also
    // downwards. The float products keep their brackets because u * (10.0f * 1e-6f) can round
    // differently from multiplying step by step, and the comparison is exact.
    const Case cases[] = {
        {"return Random():getInt()", double(lowBits(raw))},
        // Every int32: the lowest value plus the raw 32 bits, without a division.
        {"return Random():getInt(-2147483648, 2147483647)", double(int32_t(uint32_t(raw) + 0x80000000u))},
        {"return Random():getInt(3, -2)", double(-2 + int(uint32_t(raw) % 6u))},
        {"return Random():getInt(-5)", double(-5 + int(uint32_t(raw) % 6u))},
        {"return Random():getInt('7')", double(uint32_t(raw) % 8u)},
        {"return Random():getBool()", (raw & 1) == 0 ? 1.0 : 0.0},
        {"return Random():getFloat()", u * 1e-6f},
        {"return Random():getFloat(10)", u * (10.0f * 1e-6f)},
        {"return Random():getFloat(4, 2)", 2.0f + u * (2.0f * 1e-6f)},
        {"return Random():getFloat(nil, 3)", u * 1e-6f}, // a second argument alone is ignored
        {"return Random():test(0.5)", 0.5f > u * 1e-6f ? 1.0 : 0.0},
        {"return Random():createSeed().value", double(int64_t(raw))},
        {"return Random():createSeed().int32", double(int32_t(uint32_t(raw) ^ uint32_t(raw >> 32)))},
        {"return Random(Seed(42)):getInt()", double(lowBits(rawValues(1, 42)[0]))},
        {"return Random(Seed(-1)):getInt()", double(lowBits(rawValues(1, ~uint64_t(0))[0]))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(numberOf(c.code), c.expected);
    }
    // A double holds whole numbers exactly only up to 2^53, so the seed is compared once more as
    // text to check its full 64 bits.
    EXPECT_EQ(resultOf("return tostring(Random():createSeed())", defaultScriptAPI()),
              "string " + std::to_string(int64_t(raw)));
}

TEST(ScriptRandom, VectorsDrawZThenYThenX)
{
    const std::vector<uint64_t> raw = rawValues(3);
    const float z = sixDigits(raw[0]), y = sixDigits(raw[1]), x = sixDigits(raw[2]);
    struct Case
    {
        const char* code;
        glm::vec3 expected;
    };
    // Ranges are ordered per component: (4, 0, 1) and (2, 0, 3) give x from 2 to 4 and z from 1 to
    // 3. The y range there is empty but still uses up its draw, since x is computed from the third
    // raw value. A second argument that is no vector is ignored after a vector.
    const Case cases[] = {
        {"return Random():getVector(vec3(1, 2, 3))", {x * (1e-6f), y * (2.0f * 1e-6f), z * (3.0f * 1e-6f)}},
        {"return Random():getVector(vec3(1, 2, 3), 9)", {x * (1e-6f), y * (2.0f * 1e-6f), z * (3.0f * 1e-6f)}},
        {"return Random():getVector(vec3(4, 0, 1), vec3(2, 0, 3))",
         {2.0f + x * (2.0f * 1e-6f), 0.0f, 1.0f + z * (2.0f * 1e-6f)}},
        {"return Random():getVector(3, 1)",
         {1.0f + x * (2.0f * 1e-6f), 1.0f + y * (2.0f * 1e-6f), 1.0f + z * (2.0f * 1e-6f)}},
        {"return Random():getVector(5)", {x * (5.0f * 1e-6f), y * (5.0f * 1e-6f), z * (5.0f * 1e-6f)}},
        {"return Random():getVector(nil, 5)", {x * (5.0f * 1e-6f), y * (5.0f * 1e-6f), z * (5.0f * 1e-6f)}},
        {"return Random():getVector()", {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(vectorOf(c.code), c.expected);
    }
}

TEST(ScriptRandom, ReturnsWithoutADrawWhereNothingIsLeftToChoose)
{
    const int32_t first = lowBits(rawValues(1)[0]);
    // If one of the three earlier calls used a raw value, the last getInt would return the second
    // one instead of the first.
    EXPECT_EQ(numberOf("local r = Random() r:getInt(1, 1) r:getInt(0) r:getVector() return r:getInt()"), first);
    EXPECT_EQ(numberOf("return Random():getInt(5, 5)"), 5);
    // A direction takes three draws.
    EXPECT_EQ(numberOf("local r = Random() r:getDirection() return r:getInt()"), lowBits(rawValues(4)[3]));
}

TEST(ScriptRandom, KeepsItsRanges)
{
    // Each loop returns the index of the first bad draw, so a failure shows when it happened; 0
    // means none. The largest fraction is 0.999999, so test(1) succeeds on each draw and a float
    // range of 5 stays below 5, while getInt includes both of its ends.
    expectCases(
        {
            {"local r = Random() for i = 1, 1000 do if r:test(0) ~= 0 or r:test(1) ~= 1 or r:test('x') ~= 0 "
             "then return i end end return 0",
             "number 0"},
            {"local r = Random() for i = 1, 1000 do local v = r:getVector(nil, 5) "
             "if v.x < 0 or v.x >= 5 or v.y < 0 or v.y >= 5 or v.z < 0 or v.z >= 5 then return i end end return 0",
             "number 0"},
            {"local r = Random() for i = 1, 1000 do local d = r:getDirection() "
             "if math.abs(length(d) - 1) > 1e-6 then return i end end return 0",
             "number 0"},
            {"local r = Random() for i = 1, 1000 do local n = r:getInt(-3, 3) "
             "if n < -3 or n > 3 or n % 1 ~= 0 then return i end end return 0",
             "number 0"},
            {"return type(Random():getBool()) .. type(Random():test(1))", "string numbernumber"}, // not booleans
        },
        defaultScriptAPI());
}

TEST(ScriptRandom, EqualSeedsGiveEqualSequences)
{
    // The second case draws once before setSeed, so it passes only if reseeding discards the old
    // state completely. In the copy case both generators advance in turn, which would fail if they
    // shared one state.
    expectCases(
        {
            {"local a, b = Random(Seed(42)), Random(Seed(42)) for i = 1, 100 do "
             "if a:getInt() ~= b:getInt() or a:getFloat(3) ~= b:getFloat(3) then return i end end return 0",
             "number 0"},
            {"local a, b = Random(Seed(7)), Random() b:getInt() b:setSeed(Seed(7)) for i = 1, 100 do "
             "if a:getInt() ~= b:getInt() then return i end end return 0",
             "number 0"},
            {"local r = Random() r:getInt() local c = copy(r) for i = 1, 100 do "
             "if r:getInt() ~= c:getInt() then return i end end return 0",
             "number 0"},
            {"return Random(Seed(1)):getInt() ~= Random(Seed(2)):getInt()", "boolean true"},
        },
        defaultScriptAPI());
}

TEST(ScriptRandom, ACopyPushedIntoAScriptContinuesTheSequence)
{
    ScriptRandom random;
    // Two draws move the generator off its starting state, so a push that made a fresh generator
    // would give the first value and not the third.
    random.getInt({}, {});
    random.getInt({}, {});

    ApiScript script(defaultScriptAPI());
    script.setGlobal("r", ScriptValue(&random));
    const std::vector<ScriptValue> results = script.run("return r:getInt()");
    ASSERT_EQ(results.size(), 1u);
    // The C++ generator also yields its third value here, after the script has drawn: the script's
    // draw did not advance it.
    EXPECT_EQ(results[0], ScriptValue(double(random.getInt({}, {}))));
    EXPECT_EQ(results[0], ScriptValue(double(lowBits(rawValues(3)[2]))));
}

TEST(ScriptRandom, RefusesBadArguments)
{
    // Text is accepted only if it parses as a number, so 'x' fails where '7' works in getInt.
    // Reading an unknown field gives nil, but writing one is an error.
    expectCases(
        {
            {"return Random():getInt(vec3())", "", "tried converting user data to int"},
            {"return Random():getInt('x')", "", "stoi"},
            {"return Random():getFloat(vec3())", "", "tried converting user data to float"},
            {"return Random():getVector(5, vec3())", "", "tried converting user data to float"},
            {"return Random():test()", "",
             "not enough arguments, expected a value of type 'float' at stack position 2"},
            {"Random():setSeed(5)", "", "invalid type 'number' at stack position 2, expected 'Seed'"},
            {"local r = Random() return r.getInt()", "",
             "not enough arguments, expected a value of type 'Random' at stack position 1"},
            {"local r = Random() r.foo = 1", "", "attempt to index local 'r' (a userdata value)"},
            {"local r = Random() return r.foo", "nil nil"},
            {"return Random().__vantreltype", "string Random"},
        },
        defaultScriptAPI());
}

TEST(ScriptRandom, AFailedConstructionLogsOneLineAndGivesNil)
{
    // The vec3 is at position 2 because calling the class table passes the table itself as
    // position 1.
    expectFailedConstruction("Random(vec3())", "error constructing Random: error: std::bad_cast invalid type "
                                               "'vec3' at stack position 2, expected 'Seed'");
}

TEST(ScriptRandom, EveryScriptHasSeedsAndGenerators)
{
    EXPECT_EQ(resultOf("return type(Seed) .. type(Random) .. type(SeedStr)", defaultScriptAPI()),
              "string tabletablefunction");
}
