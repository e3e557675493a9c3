/*
 * Checks the chains of nodes that a CylindricalElement adds to a generator for a disc and for a
 * spindle. The fixture gives each test a fresh random source and generator, make() hands out
 * elements that write into that generator, and the tests read its nodes back in creation order.
 * That order matters, because the expected sizes, heights and rules are looked up by position. The
 * two detailed shape tests end by showing that no random value was drawn; that check takes a value
 * from the source itself, so it has to come last.
 */
#include "Generation/CylindricalElement.h"

#include "ElementTesting.h"
#include "Generation/CraftStyleNode.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{

const Color centerColor(0xFF445566u);
const Color sliceColor(0xFF778899u);

// The circle's height at 0, 1/3 and 2/3 of the radius.
constexpr float atZero = 1.0f;
// The height over a unit circle is sqrt(1 - x * x): at x = 1/3 that is sqrt(8/9) = 0.942809, at x
// = 2/3 it is sqrt(5/9) = 0.745356.
constexpr float atThird = 0.942809f;
constexpr float atTwoThirds = 0.745356f;

class CylindricalElementTest : public ::testing::Test
{
protected:
    static constexpr uint64_t seed = 8;
    Random random{Seed(seed)};
    // Members are initialised in declaration order, so random has to stay above the generator that
    // is built from it.
    CraftStyleGenerator generator{random, testDescription()};

    CylindricalElement make(Direction direction, float length)
    {
        // Centre radius 2, centre length 1.5, radius 3.
        return CylindricalElement(&generator, direction, 2.0f, 1.5f, 3.0f, length, centerColor, sliceColor);
    }
};

// Expects a slice of fixed size: length on the axis of along, and on both other axes the diameter
// 6, twice the radius 3 set in make(), times height. A length of 2.5 / 3 at atThird gives about
// 0.833 by 5.657 by 5.657. Another radius in make() would need another factor here.
void expectSlice(const CraftStyleNode& slice, Direction along, float length, float height)
{
    EXPECT_EQ(slice.name, "cylindricalSub");
    EXPECT_EQ(slice.type, 1);
    EXPECT_EQ(slice.color, sliceColor);
    expectNear(slice.sizeFrom, along.getAxis() * length + along.getPlaneMask() * (6.0f * height));
    EXPECT_EQ(slice.sizeTo, slice.sizeFrom);
}

} // namespace

TEST_F(CylindricalElementTest, ADiscGrowsTwoStacksOfSlicesStepByStep)
{
    const Direction along(DirectionType::NegativeX);
    // Length 2.5 gives three slices per stack, since 2.5 + 1 = 3.5 truncates to 3, and each slice
    // is 2.5 / 3 long.
    CylindricalElement disc = make(along, 2.5f);
    disc.generateDisc();

    const std::vector<CraftStyleNode*> nodes = nodesInOrder(generator);
    // A wrong count has to stop the test here, as the lookups below index up to node 6.
    ASSERT_EQ(nodes.size(), 7u) << "the centre and three slices per stack";
    const CraftStyleNode& center = *nodes[0];
    EXPECT_EQ(center.name, "cylindricalCenter");
    EXPECT_EQ(center.type, 1);
    EXPECT_EQ(center.color, centerColor);
    // The centre's length 1.5 lies on x and its diameter 2 * 2 = 4 on y and z; the negative
    // direction leaves the size positive.
    expectNear(center.sizeFrom, {1.5f, 4.0f, 4.0f});
    EXPECT_EQ(center.maxChildren, 2u);
    ASSERT_EQ(center.rules.size(), 2u);
    expectRuleAlong(center.rules[0], *nodes[1], along, 1, 1, 1);
    expectRuleAlong(center.rules[1], *nodes[2], along.opposite(), 1, 1, 1);

    // Slices alternate between the stacks: 1, 3, 5 along, 2, 4, 6 against.
    const float heights[] = {atZero, atThird, atTwoThirds};
    for (size_t step = 0; step < 3; ++step)
        for (size_t stack = 0; stack < 2; ++stack)
        {
            SCOPED_TRACE("step " + std::to_string(step) + " of stack " + std::to_string(stack));
            const Direction outward = stack == 0 ? along : along.opposite();
            // Step 1 of stack 1 is node 1 + 2 + 1 = 4, and its child, two places on in the same
            // stack, is node 6.
            const CraftStyleNode& slice = *nodes[1 + 2 * step + stack];
            expectSlice(slice, outward, 2.5f / 3.0f, heights[step]);
            const bool outermost = step == 2;
            EXPECT_EQ(slice.maxChildren, outermost ? 1u : 2u);
            ASSERT_EQ(slice.rules.size(), outermost ? 0u : 1u);
            if (!outermost)
                expectRuleAlong(slice.rules[0], *nodes[3 + 2 * step + stack], outward, 1, 1, 1);
        }

    EXPECT_EQ(disc.inputNodes, ShipElement::NodeSet{nodes[0]});
    EXPECT_EQ(disc.nodes.size(), 7u);
    // A finished disc leaves no direction open, unlike the spindle, which keeps five connectors.
    EXPECT_TRUE(disc.availableDirections().empty());
    expectDrawn(random, seed, 0);
}

TEST_F(CylindricalElementTest, TheDiscLengthFixesItsSlicesPerStack)
{
    struct Case
    {
        float length;
        size_t nodes;
        float sliceLength;
    };
    const Case cases[] = {
        {0.0f, 3, 0.0f},   // one slice per stack, flat and of full width
        {0.99f, 3, 0.99f}, // 1.99 truncates to 1
        {-0.5f, 1, 0.0f},  // 0.5 truncates to 0: the centre alone
        {-3.0f, 1, 0.0f},  // n < 0: the centre alone
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("length " + std::to_string(c.length));
        // The cases share the fixture's generator, so the nodes of the previous case must go
        // before the count below means anything.
        generator.nodes.clear();
        CylindricalElement disc = make(z, c.length);
        disc.generateDisc();
        const std::vector<CraftStyleNode*> nodes = nodesInOrder(generator);
        ASSERT_EQ(nodes.size(), c.nodes);
        // There is room for one child per stack: 2 when slices exist, 0 for a lone centre.
        EXPECT_EQ(nodes[0]->maxChildren, uint32_t(c.nodes - 1));
        for (size_t i = 1; i < nodes.size(); ++i)
            expectSlice(*nodes[i], i == 1 ? z : z.opposite(), c.sliceLength, atZero);
    }
}

TEST_F(CylindricalElementTest, ASpindleNarrowsTowardsBothTips)
{
    CylindricalElement spindle = make(z, 1.2f);
    spindle.generateSpindle();

    const std::vector<CraftStyleNode*> nodes = nodesInOrder(generator);
    ASSERT_EQ(nodes.size(), 7u) << "three slices, the centre, three slices";
    // Read from tip to tip. Entry 3 stands for the centre, whose size has its own check, so its 0
    // is not used.
    const float heights[] = {atTwoThirds, atThird, atZero, 0.0f, atZero, atThird, atTwoThirds};
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        SCOPED_TRACE("node " + std::to_string(i));
        const CraftStyleNode& node = *nodes[i];
        const bool last = i + 1 == nodes.size();
        if (i == 3)
        {
            EXPECT_EQ(node.name, "cylindricalCenter");
            EXPECT_EQ(node.type, 6);
            EXPECT_EQ(node.color, centerColor);
            expectNear(node.sizeFrom, {4.0f, 4.0f, 1.5f});
            EXPECT_EQ(node.maxChildren, 1u);
        }
        else
        {
            expectSlice(node, z, 0.4f, heights[i]);
            EXPECT_EQ(node.maxChildren, last ? 1u : 2u);
        }
        // The nodes form one chain from the first tip through the centre to the last, whereas a
        // disc grows outwards from its centre.
        ASSERT_EQ(node.rules.size(), last ? 0u : 1u);
        if (!last)
            expectRuleAlong(node.rules[0], *nodes[i + 1], z, 1, 1, 1);
    }

    EXPECT_EQ(spindle.inputNodes, ShipElement::NodeSet{nodes[0]}) << "the narrow tip";
    using List = ShipElement::NodeList;
    // The far tip continues along z and the centre serves the four sides. The direction against z
    // is missing because the chain is entered there, at node 0.
    EXPECT_EQ(spindle.connectorsByDirection,
              (std::map<Direction, List>{{z, List{nodes[6]}},
                                         {Direction(DirectionType::PositiveY), List{nodes[3]}},
                                         {Direction(DirectionType::PositiveX), List{nodes[3]}},
                                         {Direction(DirectionType::NegativeY), List{nodes[3]}},
                                         {Direction(DirectionType::NegativeX), List{nodes[3]}}}));
    expectDrawn(random, seed, 0);
}

TEST_F(CylindricalElementTest, ASpindleOfLengthZeroHasOneSliceEachSide)
{
    CylindricalElement spindle = make(Direction(DirectionType::NegativeY), 0.0f);
    spindle.generateSpindle();
    const std::vector<CraftStyleNode*> nodes = nodesInOrder(generator);
    ASSERT_EQ(nodes.size(), 3u);
    // Even at length 0 a flat slice of full width remains on either side, which makes the centre
    // node 1 of 3.
    EXPECT_EQ(nodes[1]->type, 6);
    expectSlice(*nodes[0], Direction(DirectionType::NegativeY), 0.0f, atZero);
    expectSlice(*nodes[2], Direction(DirectionType::NegativeY), 0.0f, atZero);
}

TEST_F(CylindricalElementTest, RefusalsMakeNoNode)
{
    CylindricalElement element = make(z, 2.0f);
    EXPECT_EQ(messageOf<std::runtime_error>([&] { element.generate(); }), "not implemented");

    // A spindle refuses a negative length, whereas a disc accepts it and comes out as its centre
    // alone.
    CylindricalElement negative = make(z, -0.25f);
    EXPECT_EQ(messageOf<std::invalid_argument>([&] { negative.generateSpindle(); }),
              "Spindle length must not be negative");

    EXPECT_TRUE(generator.nodes.empty());
    EXPECT_TRUE(element.nodes.empty());
    EXPECT_TRUE(negative.nodes.empty());
}
