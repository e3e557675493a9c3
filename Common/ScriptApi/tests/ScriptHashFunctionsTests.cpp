/*
 * Checks the script hash functions against fixed numbers and against CityHash. Each test calls the
 * C++ function first and then passes matching input through Lua, so a failure shows whether the
 * hash itself or its script binding has changed.
 */
#include "ScriptApiTesting.h"

#include "ScriptApi/ScriptHashFunctions.h"
#include "Utilities/CityHash.h"

#include <gtest/gtest.h>
#include <string>

TEST(ScriptHashFunctions, MixesThreeIntegersIn32Bits)
{
    EXPECT_EQ(fastHashMix(0), 0u);
    EXPECT_EQ(fastHashMix(1), 316017654u);
    EXPECT_EQ(makeFastHash(1, 2, 3), 460159553);
    // Whole numbers wrap to 32 bits before mixing: 1 + 4294967296 becomes 1 and 2 - 4294967296
    // becomes 2, so these cases share the hash of (1, 2, 3). With arguments missing, the error
    // names position 3 even when none was given.
    expectCases(
        {
            {"return makeFastHash(0, 0, 0)", "number 0"},
            {"return makeFastHash(1, 2, 3)", "number 460159553"},
            {"return makeFastHash(-1, 0, 1)", "number 209695653"},
            {"return makeFastHash(1 + 4294967296, 2, 3)", "number 460159553"},
            {"return makeFastHash(1, 2 - 4294967296, 3 + 8589934592)", "number 460159553"},
            {"return makeFastHash('1', 2, 3)", "number 460159553"},
            {"return makeFastHash(1, 2)", "",
             "not enough arguments, expected a value of type 'int' at stack position 3"},
            {"return makeFastHash()", "", "not enough arguments, expected a value of type 'int' at stack position 3"},
        },
        defaultScriptAPI());
}

TEST(ScriptHashFunctions, HashesTextsUpToTheFirstZeroByte)
{
    // The explicit length 5 keeps the zero byte and "cd" in the string. Without it the constructor
    // would stop at "ab" and both sides would be the same text.
    EXPECT_EQ(makeHash32(std::string("ab\0cd", 5)), makeHash32("ab"));
    EXPECT_EQ(makeHash32("abc"), int32_t(city::CityHash32("abc", 3)));
    expectCases(
        {
            {"return makeHash32(12) == makeHash32('12')", "boolean true"},
            {"return makeHash32('ab\\0cd') == makeHash32('ab')", "boolean true"},
            {"return makeHash64('ab\\0cd') == makeHash64('ab')", "boolean true"},
            {"return makeHash32('abc') == makeHash32('abd')", "boolean false"},
            {"return makeHash32()", "", "not enough arguments, expected a value of type 'string' at stack position 1"},
            {"return makeHash64({})", "", "invalid type 'table' at stack position 1, expected string"},
        },
        defaultScriptAPI());
}

TEST(ScriptHashFunctions, HandsThe64BitHashOverAsTheNearestDouble)
{
    // The second key's hash has its top bit set, so the script sees a negative number.
    for (const std::string key : {"abc", "KEY_WITH_TOP_BIT"})
    {
        SCOPED_TRACE(key);
        const int64_t hash = int64_t(city::CityHash64WithSeed(key.data(), key.size(), 0));
        EXPECT_EQ(makeHash64(key), hash);
        // A double holds 53 significant bits, so a 64-bit hash may be rounded on its way to Lua.
        // The expected value goes through the same conversion instead of being compared as an
        // integer.
        EXPECT_EQ(runWith(defaultScriptAPI(), "return makeHash64('" + key + "')"),
                  std::vector<ScriptValue>{ScriptValue(double(hash))});
        EXPECT_EQ(runWith(defaultScriptAPI(), "return makeHash32('" + key + "')"),
                  std::vector<ScriptValue>{ScriptValue(double(makeHash32(key)))});
    }
    // Guards the choice of the second key: with a key whose hash is positive, the loop above would
    // no longer cover negative results.
    EXPECT_LT(makeHash64("KEY_WITH_TOP_BIT"), 0);
}
