/*
 * Checks the short arm: a start node, a chain of container segments and an end node that any
 * segment may lead to. One draw decides between two kinds of chain, in which segments follow each
 * other directly or have a hub before each of them. Tests on the whole arm call generate and
 * replay its draws on a twin, while tests on one kind call its method directly. The rules on the
 * nodes show how the chain is linked.
 */
#include "Generation/ShortArmElement.h"

#include "ElementTesting.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/ShipContainerElement.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// Three different lengths, so a mixed-up axis shows in the sizes.
const glm::vec3 armSize(2.0f, 1.0f, 3.0f);

// A seeded generator and a short arm made on it.
struct ShortArmRun
{
    Random random;
    CraftStyleGenerator generator;
    ShortArmElement arm;

    // Only constructs the arm. The caller then runs generate or one of the two chain methods,
    // which lets a test choose the kind of chain.
    ShortArmRun(uint64_t seed, Direction direction, int maxSegments)
        : random(Seed(seed)), generator(random, testDescription()), arm(&generator, direction, armSize, maxSegments)
    {
    }
};

// Replays the draws of a short arm on a twin; the containers replay their own
// on a twin generator.
void replayShortArm(Random& twin, Direction direction, int maxSegments)
{
    // This generator draws from the twin itself, so the containers made on it move the twin on
    // just as the real ones do.
    CraftStyleGenerator generator(twin, testDescription());
    const bool containerChain = twin.getBool();
    // The values are thrown away; only the position in the random stream matters, so the order and
    // the ranges have to match the arm's.
    twin.getInt(0, 2); // start colour
    twin.getInt(0, 2); // end colour
    // Both bounds are inclusive: a maximum of 1 gives one or two segments, a maximum of 3 up to
    // four.
    const int segments = twin.getInt(1, maxSegments + 1);
    for (int i = 0; i < segments; ++i)
    {
        if (!containerChain)
            twin.getBool(); // hub colour
        twin.getInt(0, 5);
        // The second segment always gets thrusters, so the short circuit skips the draw for i ==
        // 1. For the others, the flag is drawn before the container makes its own draws, because
        // arguments are evaluated first.
        ShipContainerElement(&generator, direction, armSize, 0, i == 1 || twin.getBool()).generate();
    }
}

// The first seeded run of the variant along x whose chain has at least three segments.
std::unique_ptr<ShortArmRun> runWithThreeSegments(void (ShortArmElement::*variant)())
{
    for (uint64_t seed = 1; seed < 500; ++seed)
    {
        // Kept on the heap because the arm points to the generator beside it, so the run must not
        // move when it is returned.
        auto run = std::make_unique<ShortArmRun>(seed, x, 3);
        (run->arm.*variant)();
        // Each segment makes one main node, so their number is the length of the chain.
        if (nodesNamed(run->generator, "armMainNode").size() >= 3)
            return run;
    }
    throw std::logic_error("no seed below 500 gives three segments");
}

} // namespace

TEST(ShortArmElement, ASeededShortArmComesOutTheSameEveryRun)
{
    // Symmetric, with antennas, up to five segments.
    CraftStyleDescription description = testDescription(1);
    description.maxAntennas = 2;
    // The four arms share one generator, so each depends on the draws of those before it. A change
    // in the order or number of draws can alter the result, and the expected value then has to be
    // renewed deliberately.
    expectReproducible(
        4, description,
        [](CraftStyleGenerator& generator)
        {
            for (int i = 0; i < 4; ++i)
            {
                // Directions 5, 4, 3 and 2 with maxima of 1 to 4.
                ShortArmElement arm(&generator, Direction(5 - i), armSize, 1 + i);
                arm.generate();
            }
        },
        4147061104887737321);
}

// Both variants: one or two plain segments, the second with thrusters, and
// the same connectors.
TEST(ShortArmElement, OneOrTwoSegmentsAndConnectorsAtBothEnds)
{
    // Collected over all seeds, so that the checks after the loop can prove that both lengths
    // really occurred.
    std::vector<size_t> counts;
    for (uint64_t seed = 1; seed <= 16; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ShortArmRun run(seed, negativeY, 1);
        run.arm.generate();

        const auto mains = nodesNamed(run.generator, "armMainNode");
        counts.push_back(mains.size());
        ASSERT_TRUE(mains.size() == 1 || mains.size() == 2);
        if (mains.size() == 2)
        {
            EXPECT_TRUE(hasThrusters(run.generator, *mains[1]));
        }
        EXPECT_TRUE(nodesNamed(run.generator, "armSubNode").empty());

        CraftStyleNode* start = nodesNamed(run.generator, "shortStart").at(0);
        CraftStyleNode* end = nodesNamed(run.generator, "shortEnd").at(0);
        EXPECT_EQ(start->maxChildren, 1u);
        EXPECT_EQ(end->maxChildren, 0u);
        EXPECT_EQ(start->sizeFrom, armSize);
        EXPECT_EQ(end->sizeTo, armSize);
        EXPECT_TRUE(end->rules.empty());
        EXPECT_EQ(run.arm.start->firstNode(), start);
        EXPECT_EQ(run.arm.inputNodes, ShipElement::NodeSet{start});
        // The arm itself lists only its start node; the end node and the containers are found
        // through the generator and the rules.
        EXPECT_EQ(run.arm.nodes, run.arm.inputNodes);
        // The end carries the arm onward, nothing is offered backwards, and both ends offer the
        // sides, start first.
        EXPECT_EQ(run.arm.connectors(negativeY), ShipElement::NodeList{end});
        EXPECT_TRUE(run.arm.connectors(negativeY.opposite()).empty());
        for (Direction side : negativeY.getPerpendiculars())
            EXPECT_EQ(run.arm.connectors(side), (ShipElement::NodeList{start, end}));

        Random twin{Seed(seed)};
        replayShortArm(twin, negativeY, 1);
        // Equal next values show that arm and replay stopped at the same place in the stream.
        EXPECT_EQ(run.random.next(), twin.next()) << "the same number of draws";
    }
    EXPECT_NE(std::count(counts.begin(), counts.end(), 1u), 0);
    EXPECT_NE(std::count(counts.begin(), counts.end(), 2u), 0);
}

// Each container follows the one before and may end the arm.
TEST(ShortArmElement, AContainerChainLinksEachSegmentToTheNext)
{
    const auto run = runWithThreeSegments(&ShortArmElement::generateContainerChain);
    const CraftStyleNode& start = *nodesNamed(run->generator, "shortStart").at(0);
    const CraftStyleNode& end = *nodesNamed(run->generator, "shortEnd").at(0);
    const auto mains = nodesNamed(run->generator, "armMainNode");

    ASSERT_EQ(start.rules.size(), 1u);
    expectRuleAlong(start.rules[0], *mains[0], x, 0, 0, 2);
    for (size_t i = 0; i < mains.size(); ++i)
    {
        SCOPED_TRACE("segment " + std::to_string(i));
        const CraftStyleNode& main = *mains[i];
        const bool last = i + 1 == mains.size();
        // Every segment has a rule to the end node, and all but the last also have one to the next
        // segment. These are appended after the container's own rules, so they are found from the
        // back: of seven rules, number 5 leads to the end and number 6 to the next segment.
        const size_t added = last ? 1 : 2;
        ASSERT_GE(main.rules.size(), added);
        const AttachRule* rule = &main.rules[main.rules.size() - added];
        expectRuleAlong(*rule, end, x, 0, 0, 1);
        if (!last)
            expectRuleAlong(*(rule + 1), *mains[i + 1], x, 1, 1, 2);
        // The rule to the end does not raise the limit. With five rules of its own, a middle
        // segment allows six children and the last one five.
        EXPECT_EQ(main.maxChildren, uint32_t(main.rules.size() - added) + (last ? 0u : 1u));
    }
    EXPECT_TRUE(nodesNamed(run->generator, "shortConnector").empty());
}

// A hub before each container may end the arm; the container leads to the next hub.
TEST(ShortArmElement, AConnectorChainPutsAHubBeforeEachSegment)
{
    const auto run = runWithThreeSegments(&ShortArmElement::generateConnectorChain);
    const CraftStyleNode& start = *nodesNamed(run->generator, "shortStart").at(0);
    const CraftStyleNode& end = *nodesNamed(run->generator, "shortEnd").at(0);
    const auto mains = nodesNamed(run->generator, "armMainNode");
    const auto hubs = nodesNamed(run->generator, "shortConnector");
    ASSERT_EQ(hubs.size(), mains.size());

    ASSERT_EQ(start.rules.size(), 1u);
    expectRuleAlong(start.rules[0], *hubs[0], x, 0, 0, 2);
    for (size_t i = 0; i < hubs.size(); ++i)
    {
        SCOPED_TRACE("segment " + std::to_string(i));
        const CraftStyleNode& hub = *hubs[i];
        EXPECT_EQ(hub.sizeFrom, armSize / 2.0f);
        EXPECT_TRUE(hub.color == run->generator.color1 || hub.color == run->generator.color2);
        // Two rules but room for one child: a hub leads either to the end or to its container.
        EXPECT_EQ(hub.maxChildren, 1u);
        ASSERT_EQ(hub.rules.size(), 2u);
        expectRuleAlong(hub.rules[0], end, x, 0, 0, 1);
        expectRuleAlong(hub.rules[1], *mains[i], x, 0, 0, 2);

        const CraftStyleNode& main = *mains[i];
        // The last container has no next hub to lead to; the arm can still finish through the end
        // rule of its hub.
        const bool last = i + 1 == mains.size();
        if (!last)
            expectRuleAlong(main.rules.back(), *hubs[i + 1], x, 1, 1, 2);
        // One child per piece of its own and one for the next hub.
        EXPECT_EQ(main.maxChildren, uint32_t(main.rules.size()));
    }
}
