/*
 * Grows plans from small hand-built styles with fixed seeds and checks the result in three ways:
 * the blocks of the returned plan, the node index that getNodeOfItem records for each grown item,
 * and the number of random values consumed. The draw counts matter because a seed must keep giving
 * the same plan, so one additional or missing draw shifts everything that follows it. The later
 * tests skip growth: they assemble a BlockPlan by hand and run single steps on it, such as
 * correctInefficiencies and createDocks. Generators keep a record of their last run, so
 * getNodeOfItem and getRandom are read after generate.
 */
#include "Generation/PlanGenerator.h"

#include "Generation/tests/PlanGeneratorTesting.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"
#include "Persistence/SettingsFolder.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace
{

namespace fs = boost::filesystem;

// Far above the volume the styles here can reach, so growth given this limit ends by its rules or
// by the block count instead.
constexpr float unlimitedVolume = 1e9f;
constexpr int crewQuarters = 6;

// The pinned cruiserHashes were taken with hash seed 0 over the serialized plan. Changing either
// the seed or the stream form invalidates all of them at once, even if the plans stay the same.
uint64_t planHash(const BlockPlan& plan)
{
    DataStream stream;
    plan.serialize(stream);
    return uint64_t(hashDataStream(stream, 0).value);
}

// The index must belong to an item that is still in the plan: getItem gives null for a removed
// one, and the result is dereferenced unchecked.
glm::vec3 positionOf(const BlockPlan& plan, int32_t index)
{
    return plan.getItem(index)->block.box.position;
}

glm::vec3 sizeOf(const BlockPlan& plan, int32_t index)
{
    return plan.getItem(index)->block.box.size;
}

// Compares each axis on its own, so a failure names the component that is off. A NaN component
// fails too, because no comparison with NaN holds.
void expectVectorNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A root that always takes another unit cube, spread along z.
CraftStyle endlessStyle()
{
    // The limit of 100000 children lies above every block count used in these tests, so the root
    // never fills up and only the volume or maxBlocks can end growth.
    CraftStyleNode root = fixedNode("root", 0, crewQuarters, {1, 1, 1}, 100000);
    AttachRule toLeaf = fixedRule(1, {2, 0, 0});
    // Replaces the fixed offset by a range from z -1000 to 1000, while x stays at 2 and keeps each
    // leaf beside the root.
    toLeaf.directions = {{{2, 0, -1000}, {2, 0, 1000}}};
    root.rules = {toLeaf};
    return styleOf({root, fixedNode("leaf", 1, crewQuarters, {1, 1, 1})});
}

CraftStyle rootWithoutRules()
{
    return styleOf({fixedNode("root", 0, crewQuarters, {1, 1, 1}, 4)});
}

// The root itself uses up the one repetition, so the style that would otherwise grow without end
// stops at a single block.
CraftStyle rootRepeatedOnce()
{
    CraftStyle style = endlessStyle();
    style.nodes[0].maxRepetitions = 1;
    return style;
}

// Root, then links that hang one below the other.
CraftStyle chainStyle()
{
    // Each link leads to its own node again, so only maxRepetitions ends the chain: the root and
    // three links make four items.
    CraftStyleNode root = fixedNode("root", 0, crewQuarters, {1, 1, 1}, 1);
    root.rules = {fixedRule(1, {0, 0, 3}, 0, 1)};
    CraftStyleNode link = fixedNode("link", 1, crewQuarters, {1, 1, 1}, 1);
    link.maxRepetitions = 3;
    link.rules = {fixedRule(1, {0, 0, 3}, 0, 1)};
    return styleOf({root, link});
}

// The root and a child whose rule asks for a mirror copy along the axis.
CraftStyle mirroredChildStyle(const glm::vec3& offset, int axis)
{
    // Both the root and its rule allow just one child, so any third item in the plan can only be
    // the mirror copy. An axis of -1 asks for no mirror at all.
    CraftStyleNode root = fixedNode("root", 0, crewQuarters, {1, 1, 1}, 1);
    root.rules = {fixedRule(1, offset, 0, 1)};
    root.rules[0].mirrorDirection = axis;
    return styleOf({root, fixedNode("child", 1, crewQuarters, {0.5f, 0.5f, 0.5f})});
}

// A root whose rules lead, with the weights in turn, to leaves 1, 2, 3 ...
// placed beside it.
CraftStyle weightedLeavesStyle(const std::vector<int32_t>& weights)
{
    std::vector<CraftStyleNode> nodes = {fixedNode("root", 0, crewQuarters, {1, 1, 1}, 100)};
    for (size_t rule = 0; rule < weights.size(); ++rule)
    {
        // Node 0 is the root, so the rule at position 0 leads to node 1, and a value in
        // getNodeOfItem directly names the rule that was drawn.
        const auto target = int32_t(rule + 1);
        nodes[0].rules.push_back(fixedRule(target, {2, 0, 0}));
        nodes[0].rules.back().probability = weights[rule];
        nodes.push_back(fixedNode("leaf", target, crewQuarters, {1, 1, 1}));
    }
    return styleOf(nodes);
}

// Drops the plan and returns the generator it was given, for tests that only look at the record of
// the run. Seed 1 and no scaling are fixed here.
PlanGenerator* generated(PlanGenerator& generator, float volume = unlimitedVolume, unsigned maxBlocks = 7500)
{
    generator.generate(Seed(uint64_t(1)), volume, maxBlocks, false);
    return &generator;
}

// Runs the action with standard output captured and returns what it wrote.
std::string coutOf(const std::function<void()>& action)
{
    std::ostringstream captured;
    // The buffer belongs to the local stream, so it must be taken out of std::cout on both ways
    // out. Otherwise later output would be written to a destroyed object.
    std::streambuf* original = std::cout.rdbuf(captured.rdbuf());
    try
    {
        action();
    }
    catch (...)
    {
        std::cout.rdbuf(original);
        throw;
    }
    std::cout.rdbuf(original);
    return captured.str();
}

} // namespace

TEST(PlanGenerator, FixtureStyleGivesPinnedPlansForItsSeeds)
{
    const CraftStyle style(planGeneratorFixture("mirrored-cruiser.xml"));
    std::ostringstream report;
    // Checked first with ASSERT, so a fixture that no longer validates stops the test with the
    // validator's report instead of a list of differing hashes.
    ASSERT_EQ(style.validate(report), 0) << report.str();

    PlanGenerator generator(style);
    for (const auto& [seed, expected] : cruiserHashes)
    {
        SCOPED_TRACE(seed);
        const BlockPlan plan = generator.generate(Seed(seed), cruiserVolume, cruiserBlocks, true);
        // The plan is hashed with scaling on, so the pin covers the whole run and not only growth.
        // The two counts below add that the pinned plan holds docks (type 11) and engines (type
        // 3).
        EXPECT_EQ(planHash(plan), expected);
        EXPECT_GT(countBlocksOfType(plan, 11), 0);
        EXPECT_GT(countBlocksOfType(plan, 3), 0);
        // The same generator again, as the menus reuse theirs.
        EXPECT_EQ(planHash(generator.generate(Seed(seed), cruiserVolume, cruiserBlocks, true)), expected);
    }
}

TEST(PlanGenerator, GrowthStopsByRulesBlockCountAndVolume)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        CraftStyle style;
        float volume;
        unsigned maxBlocks;
        // Expected entries in getNodeOfItem, with the root counted as one.
        size_t items;
    };
    // The limits are tested only from 20 blocks on, so a maxBlocks of 10 and a volume of 5 both
    // end at 20. All blocks are unit cubes: 25 of them stay below 25.5, and the 26th reaches it. A
    // NaN volume compares false with everything, which leaves maxBlocks to stop growth at 30.
    const Case cases[] = {
        {"a root without rules grows nothing", rootWithoutRules(), unlimitedVolume, 7500, 1},
        {"a root repeated once is full at once", rootRepeatedOnce(), unlimitedVolume, 7500, 1},
        {"a chain of links ends after three", chainStyle(), unlimitedVolume, 7500, 4},
        {"at least 20 blocks before maxBlocks counts", endlessStyle(), unlimitedVolume, 10, 20},
        {"at least 20 blocks before the volume counts", endlessStyle(), 5, 7500, 20},
        {"the first step that reaches the volume ends growth", endlessStyle(), 25.5f, 7500, 26},
        {"maxBlocks beyond 20 ends growth", endlessStyle(), unlimitedVolume, 30, 30},
        {"an unordered volume counts as not reached", endlessStyle(), nan, 30, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlanGenerator generator(c.style);
        generator.generate(Seed(uint64_t(7)), c.volume, c.maxBlocks, false);
        EXPECT_EQ(generator.getNodeOfItem().size(), c.items);
    }
}

TEST(PlanGenerator, ObligatoryChildrenComeFirstWithoutDraws)
{
    CraftStyleNode root = fixedNode("root", 0, crewQuarters, {1, 1, 1}, 3);
    // The weighted rule stands first in the list and the obligatory one second, so the expected
    // order of nodes cannot come from the order of the list. The root takes three children: two
    // obligatory ones by minNumber 2, then one for the weighted rule.
    AttachRule weighted = fixedRule(2, {-3, 0, 0}, 0, 1);
    AttachRule obligatory = fixedRule(1, {3, 0, 0}, 2, 2);
    obligatory.directions = {{{3, 0, -5}, {3, 0, 5}}};
    root.rules = {weighted, obligatory};
    const CraftStyle style = styleOf(
        {root, fixedNode("first", 1, crewQuarters, {1, 1, 1}), fixedNode("second", 2, crewQuarters, {1, 1, 1})});

    PlanGenerator generator(style);
    const Seed seed(uint64_t(5));
    // With one open parent, one usable rule and one direction, each choice has a single outcome
    // and costs no random value. Position and size are still drawn although from equals to, which
    // gives 3 + 18 = 21 draws.
    generator.generate(seed, unlimitedVolume, 7500, false);
    EXPECT_EQ(generator.getNodeOfItem(), (std::vector<int>{0, 1, 1, 2}));
    // The root's size, then per child its position and size: no parent, rule or direction draw.
    EXPECT_EQ(countDraws(*generator.getRandom(), seed), 3 + 3 * 6);
}

TEST(PlanGenerator, StylesThatCannotGrowThrowTheirError)
{
    // Index 0 alone does not make a node the root.
    CraftStyle noRoot = styleOf({fixedNode("hull", 0, 1, {1, 1, 1})});
    CraftStyle missingTarget = endlessStyle();
    missingTarget.nodes[0].rules[0].index = 7;
    CraftStyle noDirections = endlessStyle();
    noDirections.nodes[0].rules[0].directions.clear();
    CraftStyle noWeight = endlessStyle();
    noWeight.nodes[0].rules[0].probability = 0;
    CraftStyle parallelAxes = endlessStyle();
    // Two equal axes span no plane, so no orientation can be built from them.
    parallelAxes.nodes[1].up = parallelAxes.nodes[1].look;
    // Weights that validation refuses: their sum is no 32-bit draw.
    CraftStyle overweight = endlessStyle();
    overweight.nodes[0].rules[0].probability = 2000000000;
    // The rule is copied with its weight, so the sum becomes 4000000000. Each weight fits into 32
    // bits on its own, and only the total does not.
    overweight.nodes[0].rules.push_back(overweight.nodes[0].rules[0]);

    struct Case
    {
        CraftStyle style;
        // Tells the two error types apart. An invalid_argument only has to contain the text, while
        // a runtime_error must match it completely.
        bool invalidArgument;
        std::string text;
    };
    const Case cases[] = {
        {noRoot, true, "no root node was found"},
        {missingTarget, true, "rule index 7 does not exist"},
        {noDirections, false, ": Root has no directions for node 1 defined"},
        {noWeight, true, "collection is empty"},
        {parallelAxes, false, "invalid axis configuration"},
        {overweight, true, "node root: sum of the probabilities of its attachmentRules exceeds 2147483647"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        PlanGenerator generator(c.style);
        // The two types are unrelated below std::exception, so neither handler can take the
        // other's error. The ADD_FAILURE after generate catches a style that grows after all.
        try
        {
            generator.generate(Seed(uint64_t(1)), unlimitedVolume, 7500, false);
            ADD_FAILURE() << "no error";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_TRUE(c.invalidArgument);
            EXPECT_NE(std::string(error.what()).find(c.text), std::string::npos) << error.what();
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_FALSE(c.invalidArgument);
            EXPECT_EQ(error.what(), c.text);
        }
    }
}

TEST(PlanGenerator, RulesAreDrawnAsPositionsInTheListOfTheirWeightedTargets)
{
    // The weights stand for the list 1, 1, 2, 2, 2, 3, 3, 3, 3, 3. The order of the rules thus
    // decides which target a given draw selects, and reordering them changes plans even if the
    // chances stay equal.
    const std::vector<int32_t> weights = {2, 3, 5};
    const CraftStyle style = weightedLeavesStyle(weights);
    PlanGenerator generator(style);
    generator.generate(Seed(uint64_t(7)), unlimitedVolume, 25, false);
    const std::vector<int>& grown = generator.getNodeOfItem();
    // The loop below reads items 1 to 24, so a shorter record has to stop the test here.
    ASSERT_GE(grown.size(), 25u);

    std::vector<int32_t> list;
    for (int32_t target = 1; target <= 3; ++target)
        list.insert(list.end(), size_t(weights[size_t(target - 1)]), target);
    // The leaves close at once, so the root is the only parent: per leaf one
    // draw of the rule, then three of the position and three of the size; the
    // root's size drew three before.
    Random replay(Seed(uint64_t(7)));
    for (int draw = 0; draw < 3; ++draw)
        replay.next();
    for (size_t item = 1; item < 25; ++item)
    {
        // The argument is the last valid position, here 9. A draw of 4, for example, selects
        // list[4], which is node 2.
        EXPECT_EQ(grown[item], list[size_t(replay.getInt(int32_t(list.size()) - 1))]) << item;
        for (int draw = 0; draw < 6; ++draw)
            replay.next();
    }
}

TEST(PlanGenerator, WeightsOfBillionsNeedNoMemoryOfTheirSize)
{
    // As a list of entries, these weights took gigabytes.
    const CraftStyle style = weightedLeavesStyle({1500000000, 1, 600000000});
    // The sum of 2100000001 is still below 2147483647, so the style is accepted where the
    // overweight one is refused.
    PlanGenerator generator(style);
    const BlockPlan plan = generator.generate(Seed(uint64_t(7)), unlimitedVolume, 25, false);
    EXPECT_GT(plan.size(), 0u);
    const std::vector<int>& grown = generator.getNodeOfItem();
    ASSERT_GE(grown.size(), 25u);
    // Item 0 is the root and is left out. Leaves 1 and 3 hold nearly all of the weight, so both
    // must turn up among 24 children, while leaf 2 with its weight of 1 is not expected.
    EXPECT_NE(std::find(grown.begin() + 1, grown.begin() + 25, 1), grown.begin() + 25);
    EXPECT_NE(std::find(grown.begin() + 1, grown.begin() + 25, 3), grown.begin() + 25);
}

TEST(PlanGenerator, SizesThatAreNoNumbersGrowWithoutUndefinedArithmetic)
{
    // The crew corrections count mechanics and quarters from the volumes.
    CraftStyle style = endlessStyle();
    // Only one end of the range is NaN, so the sizes drawn from it for the leaves are what carries
    // the bad value into the volumes.
    style.nodes[1].sizeFrom = glm::vec3(std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f);
    PlanGenerator generator(style);
    // Nothing is asserted about the plan: returning and throwing a standard exception both pass,
    // and only a crash or a foreign exception fails.
    try
    {
        static_cast<void>(generator.generate(Seed(uint64_t(1)), 1000.0f, 30, true));
    }
    catch (const std::exception&)
    {
        // Refusing such a style is fine too.
    }
}

TEST(PlanGenerator, BrokenBlockIsReportedDumpedAndThrown)
{
    // The random part of the name keeps test runs at the same time from sharing a folder. The
    // generator finds its dump path through the settings folder, so that must be set before
    // generate runs.
    const fs::path base = fs::temp_directory_path() / fs::unique_path("plan-generator-%%%%%%%%");
    setSettingsFolder(base);
    const fs::path dump = base / "Vantrel" / "badstyledump.xml";

    // Two ways to break a block: a size of zero, and a position 2000000 away from the root. Each
    // child gets its own name, which must come back in the printed report.
    CraftStyle zeroSize = mirroredChildStyle({0, 2, 0}, -1);
    zeroSize.nodes[1].sizeFrom = zeroSize.nodes[1].sizeTo = glm::vec3(0.0f);
    zeroSize.nodes[1].name = "flat";
    CraftStyle farAway = mirroredChildStyle({2000000, 0, 0}, -1);
    farAway.nodes[1].name = "far";

    for (const CraftStyle& style : {zeroSize, farAway})
    {
        SCOPED_TRACE(style.nodes[1].name);
        // Without this, the dump of the first style would still be there and could pass for that
        // of the second.
        fs::remove(dump);
        PlanGenerator generator(style);
        std::string message;
        const std::string printed = coutOf(
            [&]
            {
                // Caught inside the action, because coutOf would pass the exception on and the
                // captured text would be lost.
                try
                {
                    generator.generate(Seed(uint64_t(1)), unlimitedVolume, 7500, false);
                }
                catch (const std::runtime_error& error)
                {
                    message = error.what();
                }
            });
        // Found at position 0, so the message has to begin with these words and not merely contain
        // them.
        EXPECT_EQ(message.rfind("broken block", 0), 0u) << message;
        EXPECT_NE(message.find(dump.string()), std::string::npos) << message;
        for (const char* line : {"size: (", "position: (", "index: 1\n", "from: (", "to: ("})
            EXPECT_NE(printed.find(line), std::string::npos) << line;
        EXPECT_NE(printed.find("name: " + style.nodes[1].name + "\n"), std::string::npos);

        boost::property_tree::ptree written;
        // Throws if the file is missing or is no well-formed XML, so reading it already proves
        // that the dump was written completely.
        boost::property_tree::read_xml(dump.string(), written);
        EXPECT_EQ(written.front().first, "style");
    }
    fs::remove_all(base);
}

TEST(PlanGenerator, NoIntersectionPushesTheChildOntoTheParentsFace)
{
    struct Case
    {
        const char* name;
        glm::vec3 offset;
        glm::vec3 expected;
    };
    // The parent is 2 wide on every axis, the child (1, 0.4, 1).
    const Case cases[] = {
        {"inside, largest offset +y", {0.1f, 0.5f, 0.2f}, {0.1f, 1.2f, 0.2f}},
        {"inside, largest offset -z", {0.1f, 0.2f, -0.5f}, {0.1f, 0.2f, -1.5f}},
        {"on the +x face plane counts as outside", {1, 0.5f, 0}, {1.5f, 0.5f, 0}},
        {"outside on two axes, x the larger", {3, 2, 0}, {1.5f, 2, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CraftStyleNode root = fixedNode("root", 0, crewQuarters, {2, 2, 2}, 1);
        root.rules = {fixedRule(1, c.offset, 0, 1)};
        root.rules[0].noIntersection = true;
        const CraftStyle style = styleOf({root, fixedNode("child", 1, crewQuarters, {1, 0.4f, 1})});
        PlanGenerator generator(style);
        const BlockPlan plan = generator.generate(Seed(uint64_t(3)), unlimitedVolume, 7500, false);
        expectVectorNear(positionOf(plan, 1) - positionOf(plan, 0), c.expected);
    }
}

TEST(PlanGenerator, MirrorCopiesSkipThePlaneAndMultiplyByLevel)
{
    struct Case
    {
        glm::vec3 offset;
        int axis;
        size_t items;
    };
    // A child lying on the mirror plane would coincide with its copy, so none is made: 0.0005 and
    // even 0.001 count as on the plane, 0.5 does not. For axis 3 the copy is left out only if the
    // child is near zero on all three axes, since the last case still gets one with z at 0.
    const Case cases[] = {{{0.0005f, 2, 0}, 0, 2},
                          {{0.5f, 2, 0}, 0, 3},
                          {{0.5f, 2, 0}, 1, 3},
                          {{0, 2, 0.001f}, 2, 2},
                          {{0.0005f, 0.0005f, 0.0005f}, 3, 2},
                          {{0.5f, 2, 0}, 3, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.axis);
        const CraftStyle style = mirroredChildStyle(c.offset, c.axis);
        PlanGenerator generator(style);
        generated(generator);
        EXPECT_EQ(generator.getNodeOfItem().size(), c.items);
    }
}

TEST(PlanGenerator, XMirroredNodeUnderYMirroredParentGivesFourBlocks)
{
    // The y mirror doubles the arm, and the x mirror then doubles the pod under each arm: 1 root,
    // 2 arms and 4 pods are 7 items. The pods take indices 3 to 6.
    CraftStyleNode root = fixedNode("root", 0, crewQuarters, {1, 1, 1}, 1);
    root.rules = {fixedRule(1, {0, 2, 0}, 0, 1)};
    root.rules[0].mirrorDirection = 1;
    CraftStyleNode arm = fixedNode("arm", 1, crewQuarters, {1, 1, 1}, 1);
    arm.rules = {fixedRule(2, {2, 0, 0}, 0, 1)};
    arm.rules[0].mirrorDirection = 0;
    const CraftStyle style = styleOf({root, arm, fixedNode("pod", 2, crewQuarters, {0.5f, 0.5f, 0.5f})});
    PlanGenerator generator(style);
    const BlockPlan plan = generator.generate(Seed(uint64_t(2)), unlimitedVolume, 7500, false);

    const std::vector<int>& nodes = generator.getNodeOfItem();
    ASSERT_EQ(nodes, (std::vector<int>{0, 1, 1, 2, 2, 2, 2}));
    std::set<std::pair<float, float>> corners;
    for (int32_t index = 3; index < 7; ++index)
    {
        const glm::vec3 pod = positionOf(plan, index) - positionOf(plan, 0);
        const BlockPlanItem* parent = plan.getItem(index)->parent;
        // Rounded so that small float errors do not split a corner. The set drops duplicates, so
        // four pods can only give the four expected pairs if each stands in its own corner.
        corners.emplace(std::round(pod.x), std::round(pod.y));
        // Each pod hangs from the arm on its own side of the y mirror.
        EXPECT_EQ(nodes[size_t(parent->index)], 1);
        // The product is positive only if the pod and its parent arm lie on the same side of the
        // root in y.
        EXPECT_GT((parent->block.box.position.y - positionOf(plan, 0).y) * pod.y, 0.0f);
    }
    EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{-2, -2}, {-2, 2}, {2, -2}, {2, 2}}));
}

TEST(PlanGenerator, WithoutCreateEnginesNoEngineOrThrusterRemains)
{
    // The types come straight from the style, engine 3 as the root and thruster 7 as its child, so
    // the flag must also act on blocks that were not added by the generator itself.
    CraftStyleNode root = fixedNode("root", 0, 3, {1, 1, 1}, 1);
    root.rules = {fixedRule(1, {0, 3, 0}, 0, 1)};
    const CraftStyle style = styleOf({root, fixedNode("thruster", 1, 7, {1, 1, 1})});
    PlanGenerator generator(style);
    const BlockPlan plan = generator.generate(Seed(uint64_t(1)), unlimitedVolume, 7500, false);
    EXPECT_EQ(countBlocksOfType(plan, 3), 0);
    EXPECT_EQ(countBlocksOfType(plan, 7), 0);
}

TEST(PlanGenerator, EnginesNeedAFreeRearAndEvenProportions)
{
    struct Case
    {
        glm::vec3 size;
        bool engine;
    };
    // Only width against height counts: 1.5 to 1 is accepted, 3 to 1 and 1 to 2 are not. The
    // length of 4 in the last case does no harm.
    const Case cases[] = {{{1, 1, 1}, true}, {{3, 1, 1}, false}, {{1, 2, 1}, false}, {{1.5f, 1, 4}, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size.x + 10 * c.size.y);
        const CraftStyle style = styleOf({fixedNode("root", 0, crewQuarters, c.size)}, true);
        PlanGenerator generator(style);
        const Seed seed(uint64_t(4));
        const BlockPlan plan = generator.generate(seed, unlimitedVolume, 7500, false);
        // The root's size, the engine limit, then one length per engine.
        EXPECT_EQ(countDraws(*generator.getRandom(), seed), 3 + 1 + (c.engine ? 1 : 0));
        EXPECT_EQ(plan.getItem(0)->block.blockIndex, c.engine ? 3 : crewQuarters);
        // A block turned into an engine also becomes between 0.1 and 0.2 longer along z, which is
        // what the additional draw is for. A block that stays as it was must fall outside that
        // range.
        const float growth = sizeOf(plan, 0).z - c.size.z;
        EXPECT_EQ(growth >= 0.1f && growth <= 0.2f, c.engine) << growth;
    }
}

TEST(PlanGenerator, BlockedRearMakesNoEngineAndTurnsAnEngineToHull)
{
    // root, an Engine 5 behind it, another block 5 behind that.
    CraftStyleNode root = fixedNode("root", 0, crewQuarters, {1, 1, 1}, 1);
    root.rules = {fixedRule(1, {0, 0, -5}, 0, 1)};
    CraftStyleNode engine = fixedNode("engine", 1, 3, {1, 1, 1}, 1);
    engine.rules = {fixedRule(2, {0, 0, -5}, 0, 1)};
    const CraftStyle style = styleOf({root, engine, fixedNode("tail", 2, crewQuarters, {1, 1, 1})}, true);
    PlanGenerator generator(style);
    const Seed seed(uint64_t(6));
    const BlockPlan plan = generator.generate(seed, unlimitedVolume, 7500, false);

    // The root takes 3 draws, two children take 6 each, and then come the engine limit and one
    // length for the tail: 17 in all. A blocked block costs no draw.
    EXPECT_EQ(countDraws(*generator.getRandom(), seed), 3 + 6 + 6 + 1 + 1);
    EXPECT_EQ(plan.getItem(0)->block.blockIndex, crewQuarters);
    EXPECT_NE(plan.getItem(1)->block.blockIndex, 3);
    EXPECT_EQ(plan.getItem(2)->block.blockIndex, 3);
}

TEST(PlanGenerator, ChildSwallowedByTheRootIsRemovedAndItsChildrenMoveUp)
{
    CraftStyleNode root = fixedNode("root", 0, crewQuarters, {2, 2, 2}, 1);
    root.rules = {fixedRule(1, {0, 0, 0}, 0, 1)};
    // The size of zero plus the parent's size times 1 gives the twin exactly the root's size, and
    // the offset of zero puts it in the same place.
    CraftStyleNode twin = fixedNode("twin", 1, crewQuarters, {0, 0, 0}, 1);
    twin.parentSizeFactor = {1, 1, 1};
    twin.rules = {fixedRule(2, {0, 5, 0}, 0, 1)};
    const CraftStyle style = styleOf({root, twin, fixedNode("top", 2, crewQuarters, {1, 1, 1})});
    PlanGenerator generator(style);
    const BlockPlan plan = generator.generate(Seed(uint64_t(1)), unlimitedVolume, 7500, false);

    // The record of growth keeps its three entries, while the plan loses item 1. The remaining
    // item keeps index 2 and is not renumbered, so getItem may return null between valid indices.
    EXPECT_EQ(generator.getNodeOfItem().size(), 3u);
    EXPECT_EQ(plan.getItem(1), nullptr);
    ASSERT_NE(plan.getItem(2), nullptr);
    EXPECT_EQ(plan.getItem(2)->getParentIndex(), 0);
}

TEST(PlanGenerator, NodesWithCoplanarFacesGrowByTheirOrderInTheCycle)
{
    // Two small blocks of two nodes end 0.0007 below a large block of a third.
    CraftStyleNode root = fixedNode("root", 0, crewQuarters, {1, 1, 1}, 3);
    // The large block's lower face is at y -1. The small ones reach down to -0.7507 - 0.25 =
    // -1.0007, close enough to count as the same plane.
    root.rules = {fixedRule(1, {9.5f, -0.7507f, 0}, 1, 1), fixedRule(2, {10.5f, -0.7507f, 0.5f}, 1, 1),
                  fixedRule(3, {10, 0, 0}, 1, 1)};
    const CraftStyle style = styleOf({root, fixedNode("first", 1, crewQuarters, {0.5f, 0.5f, 0.5f}),
                                      fixedNode("second", 2, crewQuarters, {0.5f, 0.5f, 0.5f}),
                                      fixedNode("large", 3, crewQuarters, {2, 2, 2})});
    PlanGenerator generator(style);
    const BlockPlan plan = generator.generate(Seed(uint64_t(1)), unlimitedVolume, 7500, false);

    // The first node grows by 0.001 and the second by 0.002, which separates the faces from each
    // other, while the large block keeps its size. The root stands far from the others and stays
    // as it is.
    expectVectorNear(sizeOf(plan, 0), glm::vec3(1), 1e-6f);
    expectVectorNear(sizeOf(plan, 1), glm::vec3(0.501f), 1e-6f);
    expectVectorNear(sizeOf(plan, 2), glm::vec3(0.502f), 1e-6f);
    expectVectorNear(sizeOf(plan, 3), glm::vec3(2), 1e-6f);
}

TEST(PlanGenerator, ScalingMeetsTheVolumeOrKeepsTheSizeOfAnUnusableTarget)
{
    // Two unit cubes: the generated volume is 2.
    CraftStyleNode root = fixedNode("root", 0, crewQuarters, {1, 1, 1}, 1);
    root.rules = {fixedRule(1, {3, 0, 0}, 0, 1)};
    const CraftStyle style = styleOf({root, fixedNode("child", 1, crewQuarters, {1, 1, 1})});
    PlanGenerator generator(style);
    // The reference uses the same seed without scaling, so its blocks are the ones that every case
    // below must give back multiplied by the factor.
    const BlockPlan unscaled = generator.generate(Seed(uint64_t(1)), 16, 7500, false);

    struct Case
    {
        float volume;
        float factor;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // Reaching 16 from 2 takes eight times the volume, so each length doubles. Targets of zero,
    // below zero, infinite or NaN give no usable factor and leave the plan at 1. Both blocks exist
    // even for volume 0, since the volume stops growth only from 20 blocks on.
    const Case cases[] = {{16, 2}, {2, 1}, {0, 1}, {-5, 1}, {infinity, 1}, {std::nanf(""), 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.volume);
        const BlockPlan plan = generator.generate(Seed(uint64_t(1)), c.volume, 7500, true);
        for (int32_t index : {0, 1})
        {
            expectVectorNear(positionOf(plan, index), positionOf(unscaled, index) * c.factor);
            expectVectorNear(sizeOf(plan, index), sizeOf(unscaled, index) * c.factor);
        }
    }
}

namespace
{

// A plan of unit blocks in a row along x behind the root, which has the given size.
BlockPlan rowOfBlocks(const std::vector<int>& types, const Material& material = Material(0),
                      const glm::vec3& rootSize = glm::vec3(1.0f))
{
    BlockPlan plan;
    for (size_t i = 0; i < types.size(); ++i)
    {
        // Every block after the first hangs directly from the root, and its index equals its
        // position in types, which the tests use to look up a certain block.
        const int32_t parent = i == 0 ? -1 : 0;
        const glm::vec3 size = i == 0 ? rootSize : glm::vec3(1.0f);
        plan.addBlock({float(i) * 3 + rootSize.x, 0, 0}, size, parent, -1, Color(0xff808080u), material, Matrix(),
                      types[i]);
    }
    return plan;
}

std::vector<int> repeated(int type, int count, std::vector<int> first = {})
{
    // The given types come first and the repeated ones after them, so blocks named in first keep
    // their low indices.
    first.insert(first.end(), size_t(count), type);
    return first;
}

} // namespace

TEST(PlanGenerator, ConvertibleBlockIsTheFirstHullLikeOrTheSecondEngine)
{
    struct Case
    {
        std::vector<int> types;
        int expected;
    };
    // Types 1, 2, 5 and 8 count as hull-like. The search takes whichever comes first: in 6, 3, 3,
    // 1 the second engine at position 2 wins over the hull at 3. A single engine is never given
    // up, so 7, 3, 6 has no result.
    const Case cases[] = {
        {{6, 3, 1}, 2}, {{6, 3, 3, 1}, 2}, {{3, 6, 3}, 2}, {{3}, -1},       {{6, 7, 52}, -1},
        {{6, 2, 1}, 1}, {{6, 5}, 1},       {{6, 8}, 1},    {{7, 3, 6}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.types));
        std::vector<BlockPlanItem> items;
        for (int type : c.types)
            items.emplace_back(nullptr, type);
        const BlockPlanItem* found = findConvertibleBlock(items);
        // The pointer leads into items, so subtracting its start gives the position.
        EXPECT_EQ(found == nullptr ? -1 : int(found - items.data()), c.expected);
    }
}

TEST(PlanGenerator, CorrectionsBringThrustersAndEnginesToTwo)
{
    // Starts with one thruster and one engine, and the sixty hull blocks are what the corrections
    // can convert to bring both to two.
    BlockPlan plan = rowOfBlocks(repeated(1, 60, {6, 7, 3}));
    const CraftStyle style = styleOf({}, true);
    PlanGenerator generator(style);
    generator.correctInefficiencies(plan);
    EXPECT_EQ(countBlocksOfType(plan, 7), 2);
    EXPECT_EQ(countBlocksOfType(plan, 3), 2);
    // The engine that was there first is never the one converted.
    EXPECT_EQ(plan.getItem(2)->block.blockIndex, 3);
}

TEST(PlanGenerator, CorrectionsWithoutCreateEnginesAddNoPropulsion)
{
    // The same kind of hull is available for conversion, but the style leaves createEngines off,
    // so both counts must stay at zero.
    BlockPlan plan = rowOfBlocks(repeated(1, 20, {6}));
    const CraftStyle style = styleOf({});
    PlanGenerator generator(style);
    generator.correctInefficiencies(plan);
    EXPECT_EQ(countBlocksOfType(plan, 7), 0);
    EXPECT_EQ(countBlocksOfType(plan, 3), 0);
}

TEST(PlanGenerator, GeneratorsAreUpgradedFromIronAndArmoured)
{
    struct Case
    {
        int tier;
        int generatorTier;
    };
    // Material tier 0 is raised to 1 for the generators, while tier 2 is already enough and is
    // kept.
    for (const Case& c : {Case{0, 1}, Case{2, 2}})
    {
        SCOPED_TRACE(c.tier);
        // Crew quarters large enough to need more energy than a plan starts with.
        BlockPlan plan = rowOfBlocks(repeated(1, 20, {6}), Material(c.tier), glm::vec3(6.0f));
        const CraftStyle style = styleOf({});
        PlanGenerator generator(style);
        generator.correctInefficiencies(plan);

        const std::vector<BlockPlanItem*> generators = plan.getBlocksByType(52);
        // The loop below would pass without checking anything if no generator had been created.
        ASSERT_FALSE(generators.empty());
        for (const BlockPlanItem* generator : generators)
        {
            EXPECT_EQ(generator->block.material.tier, c.generatorTier);
            const Box box = generator->block.box;
            int plates = 0;
            for (const BlockPlanItem* child : generator->children)
            {
                // Other children may hang from a generator, and only armour (type 8) is counted as
                // a plate.
                if (child->block.blockIndex != 8)
                    continue;
                ++plates;
                EXPECT_EQ(child->block.material.tier, c.generatorTier);
                // A plate 0.25 thick, its centre 0.125 outside a face of the generator.
                const glm::vec3 offset = child->block.box.position - box.position;
                const glm::vec3 size = child->block.box.size;
                // The centre of a plate lies off the generator's centre on a single axis, by at
                // least 0.125, so a limit of 0.1 finds the axis of its face. Along that axis the
                // plate is 0.25 thick, and across it matches the generator's size.
                const int axis = std::abs(offset.x) > 0.1f ? 0 : std::abs(offset.y) > 0.1f ? 1 : 2;
                EXPECT_NEAR(std::abs(offset[axis]), box.size[axis] / 2 + 0.125f, 1e-5f);
                EXPECT_NEAR(size[axis], 0.25f, 1e-6f);
                EXPECT_NEAR(size[(axis + 1) % 3], box.size[(axis + 1) % 3], 1e-6f);
            }
            EXPECT_EQ(plates, 6);
        }
    }
}

TEST(PlanGenerator, DocksStandOnFreeSideAndLengthFacesWithoutOverlap)
{
    BlockPlan plan = rowOfBlocks({1});
    const CraftStyle style = styleOf({}, false, true);
    PlanGenerator generator(style);
    generator.createDocks(plan);

    const std::vector<BlockPlanItem*> docks = plan.getBlocksByType(11);
    // A unit block's neighbouring faces give overlapping docking boxes: only
    // opposite faces can both hold a dock.
    ASSERT_EQ(docks.size(), 2u);
    const glm::vec3 centre = positionOf(plan, 0);
    // Docks on opposite faces lie at equal distances on both sides of the centre, so their
    // positions add up to twice the centre whichever pair was chosen.
    expectVectorNear(docks[0]->block.box.position + docks[1]->block.box.position, 2.0f * centre);
    for (const BlockPlanItem* dock : docks)
    {
        const glm::vec3 position = dock->block.box.position - centre;
        EXPECT_EQ(position.y, 0.0f);
        // A dock is 2 long and its centre is half the block plus half that length away: 0.5 + 1 =
        // 1.5. One of x and z is zero, so the sum holds for both kinds of face, as does 2 + 1 = 3
        // for the sizes.
        EXPECT_NEAR(std::abs(position.x) + std::abs(position.z), 1.5f, 1e-6f);
        EXPECT_NEAR(dock->block.box.size.x + dock->block.box.size.z, 3.0f, 1e-6f);
        EXPECT_EQ(dock->getParentIndex(), 0);
    }
}

TEST(PlanGenerator, DocksNeedHullLikeOrCrewBlocks)
{
    // An engine, a thruster and a generator all have free faces, so the missing docks come from
    // the block types and not from a lack of room.
    BlockPlan plan = rowOfBlocks({3, 7, 52});
    const CraftStyle style = styleOf({}, false, true);
    PlanGenerator generator(style);
    generator.createDocks(plan);
    EXPECT_EQ(countBlocksOfType(plan, 11), 0);
}
