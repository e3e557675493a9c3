// Generators and draw counting shared by the style generator and element tests.
#pragma once

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Utilities/Random.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

// Sizes that make every product distinct; no antennas, no decorations.
inline CraftStyleDescription testDescription(int symmetric = 0, int mirrorAxis = -1)
{
    CraftStyleDescription description;
    description.symmetric = symmetric;
    description.mirrorAxis = mirrorAxis;
    description.baseSize = {1.0f, 2.0f, 3.0f};
    description.scale = 2.0f;
    description.variation = 1.25f;
    description.spikeScale = 1.0f;
    description.color1 = Color(0xFF111111u);
    description.color2 = Color(0xFF222222u);
    description.color3 = Color(0xFF333333u);
    return description;
}

// Checks that random drew exactly count raw values since it was seeded with
// seed: it goes on like a twin of the same seed that skipped count values.
inline void expectDrawn(Random& random, uint64_t seed, int count)
{
    Random twin{Seed(seed)};
    for (int i = 0; i < count; ++i)
        twin.next();
    EXPECT_EQ(random.next(), twin.next()) << "expected " << count << " raw values drawn";
}

// The first seed from 1 on whose sequence satisfies the test, for cases
// that need a particular draw.
inline uint64_t seedWhere(const std::function<bool(Random&)>& test)
{
    for (uint64_t seed = 1; seed < 10000; ++seed)
    {
        Random random{Seed(seed)};
        if (test(random))
            return seed;
    }
    throw std::logic_error("no seed below 10000 fits");
}

// The message of the exception of type Error that call throws, or "" when it throws none.
template <typename Error, typename Call> std::string messageOf(Call call)
{
    try
    {
        call();
    }
    catch (const Error& error)
    {
        return error.what();
    }
    return "";
}
