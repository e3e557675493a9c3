// Generators and draw counting shared by the style generator and element tests.
#pragma once

#include "Generation/CraftStyleGenerator.h"
#include "Generation/CraftStyleNode.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"
#include "Plans/tests/AxisDirections.h"
#include "Utilities/Random.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

// Within a millionth or so of the expected size, relative to its magnitude.
inline void expectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-5f * (1.0f + std::abs(expected[axis]))) << "axis " << axis;
}

// The generator's nodes by index.
inline std::map<int32_t, const CraftStyleNode*> nodesOf(const CraftStyleGenerator& generator)
{
    std::map<int32_t, const CraftStyleNode*> byIndex;
    for (const auto& node : generator.nodes)
        byIndex[node->index] = node.get();
    return byIndex;
}

// The generator's nodes of the given name, in creation order.
inline std::vector<CraftStyleNode*> nodesNamed(const CraftStyleGenerator& generator, const std::string& name)
{
    std::vector<CraftStyleNode*> named;
    for (const auto& node : generator.nodes)
        if (node->name == name)
            named.push_back(node.get());
    return named;
}

// The rule shape every element writes between two of its nodes: to target
// along direction with the given counts, noIntersection, no mirroring.
inline void expectRuleAlong(const AttachRule& rule, const CraftStyleNode& target, Direction direction,
                            uint32_t minNumber, uint32_t maxNumber, int32_t probability)
{
    EXPECT_EQ(rule.index, target.index);
    EXPECT_EQ(rule.minNumber, minNumber);
    EXPECT_EQ(rule.maxNumber, maxNumber);
    EXPECT_EQ(rule.probability, probability);
    EXPECT_TRUE(rule.noIntersection);
    EXPECT_EQ(rule.mirrorDirection, -1);
    EXPECT_EQ(rule.directions, (std::vector<AttachDirection>{{direction.toVector(), direction.toVector()}}));
}

// The generator's nodes in creation order.
inline std::vector<CraftStyleNode*> nodesInOrder(const CraftStyleGenerator& generator)
{
    std::vector<CraftStyleNode*> nodes;
    for (const auto& node : generator.nodes)
        nodes.push_back(node.get());
    return nodes;
}

// Whether one of the rules of an arm piece's main node leads to a thruster.
inline bool hasThrusters(const CraftStyleGenerator& generator, const CraftStyleNode& main)
{
    const auto nodes = nodesOf(generator);
    for (const AttachRule& rule : main.rules)
        if (nodes.at(rule.index)->name == "armThrusterNode")
            return true;
    return false;
}

using MakeElements = std::function<void(CraftStyleGenerator&)>;

// The hash of the stream form of every node that make adds to a new
// generator of the seed and description.
inline int64_t madeNodesHash(uint64_t seed, const CraftStyleDescription& description, const MakeElements& make)
{
    Random random{Seed(seed)};
    CraftStyleGenerator generator(random, description);
    make(generator);
    DataStream bytes;
    for (const auto& node : generator.nodes)
        node->serialize(bytes);
    return hashDataStream(bytes, 0).value;
}

// The seed gives the same nodes twice and the next seed others; the pinned
// hash changes only with a deliberate change of what is made or drawn.
inline void expectReproducible(uint64_t seed, const CraftStyleDescription& description, const MakeElements& make,
                               int64_t pinned)
{
    const int64_t first = madeNodesHash(seed, description, make);
    EXPECT_EQ(madeNodesHash(seed, description, make), first);
    EXPECT_NE(madeNodesHash(seed + 1, description, make), first);
    EXPECT_EQ(first, pinned);
}
