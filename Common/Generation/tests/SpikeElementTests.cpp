/*
 * Checks the spike: a root node followed by two or three segments that get thinner along one
 * direction. Each node has one rule, leading to the next, and the last has none, so the nodes form
 * a simple chain. The root's size range comes from two random sizes, while the segment sizes
 * follow from their number and the scale alone.
 */
#include "Generation/SpikeElement.h"

#include "ElementTesting.h"
#include "Generation/CraftStyleNode.h"

#include <gtest/gtest.h>

namespace
{

// A seed whose segment count, drawn after the two random sizes, is count.
uint64_t seedForSegments(int count)
{
    return seedWhere(
        [count](Random& random)
        {
            // Two random sizes take four draws each, so eight values are skipped before the count
            // is drawn.
            for (int i = 0; i < 8; ++i)
                random.next();
            return random.getInt(2, 3) == count;
        });
}

} // namespace

TEST(SpikeElement, SegmentsTaperAlongTheDirection)
{
    struct Case
    {
        Direction direction;
        float scale;
        std::vector<glm::vec3> sizes;
    };
    // A segment with n segments left, itself included, is 0.1 × n thick and 4 + 0.1 × n long,
    // times the scale. The first of two at scale 2 has n = 2: 2 × 0.2 = 0.4 thick and 2 × 4.2 =
    // 8.4 long, with the length on the x axis.
    const Case cases[] = {
        {Direction(DirectionType::PositiveZ), 1.0f, {{0.3f, 0.3f, 4.3f}, {0.2f, 0.2f, 4.2f}, {0.1f, 0.1f, 4.1f}}},
        {Direction(DirectionType::NegativeX), 2.0f, {{8.4f, 0.4f, 0.4f}, {8.2f, 0.2f, 0.2f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("along " + c.direction.toString());
        const uint64_t seed = seedForSegments(int(c.sizes.size()));
        Random random{Seed(seed)};
        CraftStyleDescription description = testDescription();
        CraftStyleGenerator generator(random, description);
        SpikeElement spike(&generator, c.direction, c.scale);
        spike.generate();

        // The segments and the root.
        ASSERT_EQ(generator.nodes.size(), c.sizes.size() + 1);
        std::vector<CraftStyleNode*> nodes;
        for (const auto& node : generator.nodes)
            nodes.push_back(node.get());
        EXPECT_EQ(nodes[0]->name, "spikeRoot");
        EXPECT_EQ(spike.getRandomInputNode(), nodes[0]);
        EXPECT_EQ(spike.nodes.size(), nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            SCOPED_TRACE("node " + std::to_string(i));
            EXPECT_EQ(nodes[i]->type, 1);
            EXPECT_EQ(nodes[i]->color, description.color2);
            const bool last = i + 1 == nodes.size();
            EXPECT_EQ(nodes[i]->maxChildren, last ? 0u : 1u);
            if (i > 0)
            {
                EXPECT_EQ(nodes[i]->name, "spikeSub");
                expectNear(nodes[i]->sizeFrom, c.sizes[i - 1]);
                EXPECT_EQ(nodes[i]->sizeTo, nodes[i]->sizeFrom);
            }
            if (last)
            {
                EXPECT_TRUE(nodes[i]->rules.empty());
                continue;
            }
            // Exactly one copy of the next node, straight along the spike. Fields not set here are
            // compared at their defaults.
            AttachRule expected;
            expected.index = nodes[i + 1]->index;
            expected.minNumber = 1;
            expected.maxNumber = 1;
            expected.probability = 1;
            expected.noIntersection = true;
            expected.directions = {{c.direction.toVector(), c.direction.toVector()}};
            EXPECT_EQ(nodes[i]->rules, std::vector<AttachRule>{expected});
        }
        EXPECT_TRUE(spike.availableDirections().empty());
        // Eight draws for the two sizes and one for the number of segments; colour and taper take
        // none.
        expectDrawn(random, seed, 9);
    }
}

TEST(SpikeElement, RootSizesComeFromTwoRandomSizes)
{
    Random random{Seed(51)};
    CraftStyleGenerator generator(random, testDescription());
    SpikeElement spike(&generator, Direction(DirectionType::PositiveY), 0.5f);
    spike.generate();

    Random twin{Seed(51)};
    CraftStyleGenerator twinGenerator(twin, testDescription());
    // The order matters: the first size drawn gives the lower end of the range and the second the
    // upper.
    const glm::vec3 from = twinGenerator.randomSize();
    const glm::vec3 to = twinGenerator.randomSize();
    const CraftStyleNode& root = *generator.nodes.front();
    // With scale 0.5 the factors come to 0.375 for the lower size and 0.4 for the upper one.
    expectNear(root.sizeFrom, 0.75f * 0.5f * from);
    expectNear(root.sizeTo, 0.8f * 0.5f * to);
}
