/*
 * Checks the nodes that a ring element makes: a centre, four spokes, a side on each spoke and
 * edges on two of the sides. The tests repeat the ring's draws on a twin generator with the same
 * seed and work out the drawn sizes, types and antenna counts from them, so the twin's calls have
 * to keep the element's order. The draw count at the end shows that nothing more was taken.
 */
#include "Generation/RingElement.h"

#include "ElementTesting.h"
#include "Generation/CraftStyleNode.h"

#include <gtest/gtest.h>
#include <vector>

// Replays the ring's draws on a twin and checks every piece of the frame.
TEST(RingElement, ARingAlongZFramesTheAxis)
{
    const uint64_t seed = 12;
    Random random{Seed(seed)};
    const CraftStyleDescription description = testDescription();
    CraftStyleGenerator generator(random, description);
    RingElement ring(&generator, z, 2.0f);
    ring.generate();

    Random twin{Seed(seed)};
    const float u = twin.getFloat(2.0f, 6.0f);
    const float v = twin.getFloat(0.2f, 0.4f);
    // Both thicknesses are 0.6 to 1 times the 2 given to the ring.
    const float along = twin.getFloat(0.6f, 1.0f) * 2.0f;
    const float across = twin.getFloat(0.6f, 1.0f) * 2.0f;
    // The fifth draw picks one type that all four sides share.
    const int32_t sideType = std::vector<int32_t>{5, 6, 1}[size_t(twin.getInt(0, 2))];

    const std::vector<CraftStyleNode*> nodes = nodesInOrder(generator);
    ASSERT_EQ(nodes.size(), 13u) << "centre, four spokes, four sides, four edges";
    CraftStyleNode& center = *nodes[0];
    EXPECT_EQ(ring.getMainNode(), &center);
    EXPECT_EQ(ring.inputNodes, ShipElement::NodeSet{&center});
    EXPECT_EQ(center.name, "ringCenter");
    EXPECT_EQ(center.type, 1);
    EXPECT_EQ(center.color, description.color1);
    EXPECT_EQ(center.sizeFrom, glm::vec3(1.0f));
    EXPECT_EQ(center.maxChildren, 4u);
    ASSERT_EQ(center.rules.size(), 4u);

    struct Side
    {
        Direction outward;
        size_t spoke;       // the spoke's position among the nodes; the side follows it
        glm::vec3 sideSize; // thin along z and outwards, 2u + 1 long
        std::vector<Direction> edgeUps;
    };
    // A side spans two spokes and the centre of size 1 between them; with u = 3 that is 3 + 1 + 3
    // = 7.
    const float length = 2.0f * u + 1.0f;
    // Each spoke is followed by its side and then by the side's edges. The two edges of the first
    // side take places 3 and 4, so the next spoke is 5; the side at 6 has no edges, which puts the
    // third spoke at 7. Only the y sides carry edges, one at each end along x.
    const Side sides[] = {
        {y, 1, {length, across, along}, {x, negativeX}},
        {x, 5, {across, length, along}, {}},
        {negativeY, 7, {length, across, along}, {x, negativeX}},
        {negativeX, 11, {across, length, along}, {}},
    };
    std::vector<CraftStyleNode*> sideNodes;
    for (size_t i = 0; i < 4; ++i)
    {
        const Side& s = sides[i];
        SCOPED_TRACE("side " + s.outward.toString());
        CraftStyleNode& spoke = *nodes[s.spoke];
        CraftStyleNode& side = *nodes[s.spoke + 1];
        sideNodes.push_back(&side);
        // The centre's rules stand in the order of sides, so rule i leads to spoke i.
        expectRuleAlong(center.rules[i], spoke, s.outward, 1, 1, 1);

        EXPECT_EQ(spoke.name, "connectorNode");
        EXPECT_EQ(spoke.type, 1);
        EXPECT_EQ(spoke.color, description.color2);
        EXPECT_EQ(spoke.maxChildren, 1u);
        EXPECT_EQ(spoke.sizeFrom, s.outward.getAxis() * u + s.outward.getPlaneMask() * v);
        ASSERT_EQ(spoke.rules.size(), 1u);
        expectRuleAlong(spoke.rules[0], side, s.outward, 1, 1, 1);

        EXPECT_EQ(side.name, "ringNode");
        EXPECT_EQ(side.type, sideType);
        EXPECT_EQ(side.color, description.color2);
        EXPECT_EQ(side.sizeFrom, s.sideSize);
        EXPECT_EQ(side.maxChildren, uint32_t(s.edgeUps.size()));
        ASSERT_EQ(side.rules.size(), s.edgeUps.size());
        for (size_t k = 0; k < s.edgeUps.size(); ++k)
        {
            const CraftStyleNode& edge = *nodes[s.spoke + 2 + k];
            expectRuleAlong(side.rules[k], edge, s.edgeUps[k], 1, 1, 1);
            EXPECT_EQ(edge.name, "ringedge");
            EXPECT_EQ(edge.type, 100);
            EXPECT_EQ(edge.maxChildren, 0u);
            // An edge looks inwards, while its up points away from the side it sits on.
            EXPECT_EQ(edge.look, s.outward.opposite());
            EXPECT_EQ(edge.up, s.edgeUps[k]);
            EXPECT_EQ(edge.sizeFrom, glm::vec3(across, across, along));
        }
        EXPECT_EQ(ring.connectors(s.outward), ShipElement::NodeList{&side});
    }
    // Along the axis only the ring's own direction offers a node, the centre.
    EXPECT_EQ(ring.connectors(z), ShipElement::NodeList{&center});
    EXPECT_TRUE(ring.connectors(z.opposite()).empty());

    // One direction per side, the sides in the order they were made.
    const InnerArmElement::NodeDirections offered = ring.connectorsByNode();
    ASSERT_EQ(offered.size(), 4u);
    // i walks sides in step with the offered list, which checks the order as well as the content.
    size_t i = 0;
    for (const auto& [node, directions] : offered)
    {
        EXPECT_EQ(node, sideNodes[i]);
        EXPECT_EQ(directions, std::list<Direction>{sides[i].outward});
        ++i;
    }
    // Measures (4), side type (1), four antenna tests.
    expectDrawn(random, seed, 9);
}

TEST(RingElement, OnlyRingsAlongYCarryAntennas)
{
    struct Case
    {
        Direction direction;
        bool antennas;
    };
    const Case cases[] = {{x, false}, {negativeX, false}, {z, false}, {y, true}, {negativeY, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("along " + c.direction.toString());
        // The first side's antenna test holds and gives antennas.
        const uint64_t seed = seedWhere(
            [](Random& random)
            {
                // The five values skipped are the four measures and the side type.
                for (int i = 0; i < 5; ++i)
                    random.next();
                return random.test(0.5f) && random.getInt(0, 2) > 0;
            });
        Random random{Seed(seed)};
        CraftStyleDescription description = testDescription();
        description.maxAntennas = 2;
        CraftStyleGenerator generator(random, description);
        RingElement ring(&generator, c.direction, 1.0f);
        ring.generate();

        Random twin{Seed(seed)};
        for (int i = 0; i < 5; ++i)
            twin.next();
        // Five draws for measures and type and four antenna tests; each count drawn below adds
        // one.
        int draws = 9;
        size_t expectedAntennas = 0;
        const std::vector<Direction> outward = c.direction.getPerpendiculars();
        for (size_t k = 0; k < 4; ++k)
        {
            CraftStyleNode& side = *ring.connectors(outward[k]).front();
            const uint32_t edges = outward[k].isParallel(outward.front()) ? 2u : 0u;
            uint32_t count = 0;
            // The test is drawn for each side of every ring, so it stands before c.antennas; the
            // other way round, && would skip the draw and put the twin out of step.
            if (twin.test(0.5f) && c.antennas)
            {
                count = uint32_t(twin.getInt(0, 2));
                ++draws;
                // A count of 0 costs a draw but makes no node, and a count of 2 still makes one
                // node and one rule; the count itself goes into the side's maxChildren.
                expectedAntennas += count > 0;
            }
            EXPECT_EQ(side.maxChildren, edges + count);
            EXPECT_EQ(side.rules.size(), edges + (count > 0));
        }
        EXPECT_EQ(nodesNamed(generator, "antenna").size(), expectedAntennas);
        // The chosen seed gives the first side antennas, so a ring along y has at least one and
        // the comparison cannot hold on zeros alone.
        EXPECT_EQ(expectedAntennas > 0, c.antennas);
        expectDrawn(random, seed, draws);
    }
}
