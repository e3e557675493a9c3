/*
 * Runs whole generations from a random source and a description to the finished CraftStyle, and
 * checks the result as a graph of named, indexed nodes with rules. Drawn styles are also validated
 * and compared with pinned hashes, once forwards and once backwards through the list. Other tests
 * use one generator twice, since generateCraftStyle has to leave it empty both after success and
 * after an exception. The comparisons rest on the seed: the same seed and description must give
 * the same draws, which is also how a style with cross connections is matched with one without
 * them.
 */
#include "Generation/GenerateCraftStyle.h"

#include "ElementTesting.h"
#include "GeneratedStyleTesting.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace
{

// Bodies may grow anywhere, arms only towards -z, engines where they like.
CraftStyleDescription elementDescription(std::list<int> kinds)
{
    CraftStyleDescription description = testDescription();
    description.bodyScale = 1.0f;
    description.armScale = 1.0f;
    description.engineScale = 1.0f;
    description.armWeight = 2;
    description.createEngines = true;
    description.kinds = std::move(kinds);
    description.directionsByKind[1] = {DirectionType::NegativeZ};
    return description;
}

// Matches the whole name. The tests pass the name of a node that occurs once per element, so the
// result counts elements of a kind.
size_t countNamed(const CraftStyle& style, const std::string& name)
{
    return size_t(std::count_if(style.nodes.begin(), style.nodes.end(),
                                [&name](const CraftStyleNode& node) { return node.name == name; }));
}

// The validation report's lines but those of the outermost slices of discs
// and spindles, which keep room for a child that only a later element may
// give them.
std::vector<std::string> problemsOf(const CraftStyle& style)
{
    // validate() writes one line per problem and returns their number. The slice lines are matched
    // as whole lines and only counted, the others are kept.
    std::ostringstream report;
    const int count = style.validate(report);
    std::istringstream lines(report.str());
    std::vector<std::string> problems;
    int slices = 0;
    for (std::string line; std::getline(lines, line);)
        if (line == "node cylindricalSub: no children can be attached although maxChildren is > 0")
            ++slices;
        else
            problems.push_back(line);
    // Both groups together must add up to the returned count, so no problem can get lost in the
    // filtering: two slice lines and one other need a count of 3.
    EXPECT_EQ(int(problems.size()) + slices, count);
    return problems;
}

} // namespace

TEST(GenerateCraftStyle, DrawnStylesAreValidGrowIntoPlansAndKeepTheirPinnedHashes)
{
    for (const PinnedStyle& pinned : pinnedStyles)
    {
        SCOPED_TRACE(nameOf(pinned.kind) + ", seed " + std::to_string(pinned.seed));
        const CraftStyle style = inventStyle(pinned.kind, pinned.seed);
        EXPECT_EQ(problemsOf(style), std::vector<std::string>{});
        // Stations get docks and no engines, the other kinds engines and no docks.
        EXPECT_EQ(style.createEngines, pinned.kind != StyleKind::Station);
        EXPECT_EQ(style.createDocks, pinned.kind == StyleKind::Station);

        const GeneratedHashes hashes = hashesOf(pinned.kind, pinned.seed);
        EXPECT_EQ(hashes.style, pinned.hashes.style);
        EXPECT_EQ(hashes.plan, pinned.hashes.plan);
        // Another seed has to give another style, which shows that the seed really reaches the
        // generation.
        EXPECT_NE(hashesOf(pinned.kind, pinned.seed + 10).style, hashes.style);
    }
}

TEST(GenerateCraftStyle, TheOrderOfGenerationDoesNotChangeAStyle)
{
    // Goes through the list backwards, so state left behind by one generation would meet different
    // successors than in a forward run and change a hash.
    for (auto pinned = pinnedStyles.rbegin(); pinned != pinnedStyles.rend(); ++pinned)
    {
        SCOPED_TRACE(nameOf(pinned->kind) + ", seed " + std::to_string(pinned->seed));
        EXPECT_EQ(hashesOf(pinned->kind, pinned->seed), pinned->hashes);
    }
}

TEST(GenerateCraftStyle, AGeneratorBuildsOneStyleAfterAnother)
{
    Random random{Seed(5)};
    // The description is drawn from the same source that the generator then goes on using, so both
    // styles depend on the draws made here.
    CraftStyleGenerator generator(random, drawDescription(StyleKind::ShipWithFlag, random));
    const CraftStyle first = generateCraftStyle(generator);
    EXPECT_TRUE(generator.nodes.empty());
    const CraftStyle second = generateCraftStyle(generator);
    EXPECT_TRUE(generator.nodes.empty());

    // The description stays the same, but the random source runs on, so the second style differs.
    EXPECT_NE(first, second);
    for (const CraftStyle* style : {&first, &second})
    {
        ASSERT_FALSE(style->nodes.empty());
        EXPECT_EQ(style->nodes.front().name, "root");
        // Each index equals the node's position. For the second style this holds only if numbering
        // starts again at 0.
        for (size_t i = 0; i < style->nodes.size(); ++i)
            EXPECT_EQ(style->nodes[i].index, int32_t(i));
    }
}

TEST(GenerateCraftStyle, EnginesTakeTheBackAndKindsWithoutAFreeAllowedDirectionAreSkipped)
{
    struct Case
    {
        std::list<int> kinds;
        int preferredDirection;
        size_t arms;
        size_t engines;
    };
    const Case cases[] = {
        // The engine takes the root's back, where alone arms may grow.
        {{3, 1, 1}, -1, 0, 1},
        // Even when the style prefers the front.
        {{3, 1}, 5, 0, 1},
        // An arm may take the back when it is free.
        {{1}, -1, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("first kind " + std::to_string(c.kinds.front()));
        for (uint64_t seed = 1; seed <= 3; ++seed)
        {
            Random random{Seed(seed)};
            CraftStyleDescription description = elementDescription(c.kinds);
            description.preferredDirection = c.preferredDirection;
            CraftStyleGenerator generator(random, description);
            const CraftStyle style = generateCraftStyle(generator);
            EXPECT_EQ(countNamed(style, "armStart"), c.arms);
            EXPECT_EQ(countNamed(style, "EngineMain"), c.engines);
            const CraftStyleNode& root = style.nodes.front();
            // A skipped kind leaves no rule on the root, so one rule remains in each case. With
            // kinds 3, 1, 1 the engine holds the back and both arms are dropped.
            ASSERT_EQ(root.rules.size(), 1u);
            const glm::vec3 back(0.0f, 0.0f, -1.0f);
            EXPECT_EQ(root.rules[0].directions, std::vector<AttachDirection>{AttachDirection(back, back)});
            EXPECT_EQ(root.maxChildren, 12u);
        }
    }
}

TEST(GenerateCraftStyle, CrossConnectionsGiveAtMostSevenElementsASecondParent)
{
    int connected = 0;
    for (uint64_t seed = 1; seed <= 5; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random sourceOfDescription{Seed(seed)};
        CraftStyleDescription description = drawDescription(StyleKind::Station, sourceOfDescription);
        auto styleWith = [&description, seed](bool crossConnect)
        {
            description.crossConnect = crossConnect;
            // Each call starts a new source from the same seed, so both styles share their draws
            // up to the point where cross connections begin. Only the flag in the captured
            // description differs.
            Random random{Seed(seed)};
            CraftStyleGenerator generator(random, description);
            return generateCraftStyle(generator);
        };
        const CraftStyle plain = styleWith(false);
        const CraftStyle crossed = styleWith(true);

        // The cross connections come last: they only append rules.
        ASSERT_EQ(crossed.nodes.size(), plain.nodes.size());
        int added = 0;
        for (size_t i = 0; i < plain.nodes.size(); ++i)
        {
            const std::vector<AttachRule>& before = plain.nodes[i].rules;
            const std::vector<AttachRule>& after = crossed.nodes[i].rules;
            // This has to hold before std::equal runs, because it reads as many rules from after
            // as before has.
            ASSERT_GE(after.size(), before.size());
            ASSERT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
            // Each added rule raises the node's room for children by 10: two new rules mean 20
            // more, none means no change.
            EXPECT_EQ(crossed.nodes[i].maxChildren - plain.nodes[i].maxChildren, 10 * (after.size() - before.size()));
            for (size_t r = before.size(); r < after.size(); ++r)
            {
                const AttachRule& rule = after[r];
                EXPECT_NE(rule.index, 0) << "the root gets no second parent";
                EXPECT_EQ(rule.mirrorDirection, -1);
                // A minimum of 0 makes the second parent optional, so a plan may grow without
                // using the connection.
                EXPECT_EQ(rule.minNumber, 0u);
                EXPECT_EQ(rule.maxNumber, 1u);
                EXPECT_EQ(rule.probability, 1);
                EXPECT_TRUE(rule.noIntersection);
                ++added;
            }
        }
        EXPECT_LE(added, 7);
        connected += added;
    }
    // Without at least one connection over the five seeds, the rule checks in the loop would pass
    // without having tested anything.
    EXPECT_GT(connected, 0);
}

TEST(GenerateCraftStyle, AFailedStyleLeavesTheGeneratorReadyForTheNext)
{
    Random random{Seed(4)};
    // Kind 9 does not exist, so generation ends in an exception with the valid kinds 0 around it.
    CraftStyleGenerator generator(random, elementDescription({0, 9, 0}));
    EXPECT_EQ(messageOf<std::invalid_argument>([&generator] { generateCraftStyle(generator); }),
              "Unknown ship element kind: 9");
    EXPECT_TRUE(generator.nodes.empty());

    // Reuses the same generator after the failure. One body and a root at index 0 show that
    // nothing of the failed style was carried over.
    generator.kinds = {0};
    const CraftStyle style = generateCraftStyle(generator);
    EXPECT_EQ(style.nodes.front().index, 0);
    EXPECT_EQ(style.nodes.front().name, "root");
    EXPECT_EQ(countNamed(style, "BodyMain"), 1u);
}
