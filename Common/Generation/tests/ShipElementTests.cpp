/*
 * Checks how a ShipElement keeps its nodes, its input nodes and its connectors by direction, and
 * how it links a child element to itself. Each test builds elements on a seeded generator, which
 * owns the nodes; the elements hold only pointers to them. Where a choice is random, a second
 * Random with the same seed replays the draws, and the number of draws is asserted as well, since
 * an extra or missing draw would shift everything generated afterwards.
 */
#include "Generation/ShipElement.h"

#include "ElementTesting.h"
#include "Generation/AttachRule.h"
#include "Generation/CraftStyleNode.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// A generator with some nodes made, so that indices run 0, 1, 2, ...
class ShipElementTest : public ::testing::Test
{
protected:
    // Declared before generator because members are initialised in declaration order and the
    // generator's constructor takes this object.
    Random random{Seed(31)};
    CraftStyleGenerator generator{random, testDescription()};

    std::vector<CraftStyleNode*> makeNodes(int count)
    {
        std::vector<CraftStyleNode*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(generator.newNode());
        return made;
    }
};

// A rule with every tested field set. The index 77 matches no node in these tests, so a rule that
// still carries it was not pointed at its target.
AttachRule ruleTemplate()
{
    AttachRule rule;
    rule.index = 77;
    rule.minNumber = 0;
    rule.maxNumber = 1;
    rule.probability = 1;
    rule.noIntersection = true;
    rule.mirrorDirection = 2;
    rule.directions = {{{0, 0, 1}, {0, 0, 1}}};
    return rule;
}

} // namespace

TEST_F(ShipElementTest, StartsEmptyAndTheBaseGenerateMakesNothing)
{
    // The base generate adds no nodes, so a derived element starts from empty sets, and firstNode
    // answers null instead of failing on an empty set.
    ShipElement element(&generator, y);
    element.generate();
    EXPECT_EQ(element.generator, &generator);
    EXPECT_EQ(element.random, &random);
    EXPECT_EQ(element.direction, y);
    EXPECT_EQ(element.mirrorAxis, -1);
    EXPECT_TRUE(element.nodes.empty());
    EXPECT_TRUE(element.inputNodes.empty());
    EXPECT_TRUE(element.connectorsByDirection.empty());
    EXPECT_TRUE(generator.nodes.empty());
    EXPECT_EQ(element.firstNode(), nullptr);
}

TEST_F(ShipElementTest, AvailableDirectionsAscendWhateverTheOrderOfAdding)
{
    ShipElement element(&generator, z);
    CraftStyleNode* node = element.createNode();
    element.addConnector(node, z);
    element.addConnector(node, negativeX);
    element.addConnector(node, y);
    // This read leaves an empty entry for negativeZ in the map, so the next check also proves that
    // availableDirections skips directions whose list is empty.
    EXPECT_TRUE(element.connectors(negativeZ).empty());
    EXPECT_EQ(element.availableDirections(), (std::list<Direction>{negativeX, y, z}));
}

TEST_F(ShipElementTest, ConnectorsOfAnUnusedDirectionAreAnEmptyEntry)
{
    ShipElement element(&generator, z);
    // connectors inserts the missing key when it is read, so a query changes the map's size. Code
    // that walks connectorsByDirection must therefore expect empty lists.
    EXPECT_TRUE(element.connectors(x).empty());
    ASSERT_EQ(element.connectorsByDirection.count(x), 1u);
    EXPECT_TRUE(element.connectorsByDirection.at(x).empty());
    EXPECT_TRUE(element.availableDirections().empty());
}

TEST_F(ShipElementTest, ConnectorsAreCopiesThatKeepRepeats)
{
    ShipElement element(&generator, z);
    const auto nodes = makeNodes(2);
    element.addConnector(nodes[0], x);
    element.addConnector(nodes[1], x);
    element.addConnector(nodes[0], x);
    // The list comes back by value: clearing the copy leaves the three stored entries in place.
    ShipElement::NodeList copy = element.connectors(x);
    EXPECT_EQ(copy, (ShipElement::NodeList{nodes[0], nodes[1], nodes[0]}));
    copy.clear();
    EXPECT_EQ(element.connectors(x).size(), 3u);

    // One removal drops each occurrence of the node, not just the first: node 0, node 1, node 0
    // becomes node 1 alone.
    element.removeConnector(nodes[0], x);
    EXPECT_EQ(element.connectors(x), (ShipElement::NodeList{nodes[1]}));
}

// Removing a connector from a side on the mirror axis also removes that node from the opposite
// side, but leaves other nodes there.
TEST_F(ShipElementTest, RemovalOnTheMirrorAxisClearsBothSides)
{
    struct Case
    {
        int mirrorAxis;
        bool oppositeKept;
    };
    // The removal is always along x, which is axis 0. Only mirrorAxis 0 therefore clears negativeX
    // too; -1 means no mirroring, and axes 1 and 2 do not concern x.
    const Case cases[] = {{-1, true}, {0, false}, {1, true}, {2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mirror axis " + std::to_string(c.mirrorAxis));
        ShipElement element(&generator, z);
        CraftStyleNode* node = element.createNode();
        CraftStyleNode* other = element.createNode();
        element.mirrorAxis = c.mirrorAxis;
        element.addConnector(node, x);
        element.addConnector(node, negativeX);
        element.addConnector(other, negativeX);
        element.removeConnector(node, x);
        EXPECT_TRUE(element.connectors(x).empty());
        const ShipElement::NodeList expected =
            c.oppositeKept ? ShipElement::NodeList{node, other} : ShipElement::NodeList{other};
        EXPECT_EQ(element.connectors(negativeX), expected);
    }
}

TEST_F(ShipElementTest, NodeSetsFollowCreationOrder)
{
    ShipElement element(&generator, z);
    const auto nodes = makeNodes(3);
    // The sets sort by index, not by address or order of insertion, so the expected order is 1, 2,
    // 5. The index must be changed before the node is added, because altering the sort key of an
    // element already in a set breaks its ordering.
    nodes[0]->index = 5; // made first, numbered last
    element.addNode(nodes[0]);
    // An input node is entered in both sets, which is why nodes ends up with three members after a
    // single addNode.
    element.addInputNode(nodes[2]);
    element.addInputNode(nodes[1]);
    EXPECT_EQ(element.firstNode(), nodes[1]);
    EXPECT_EQ(std::vector<CraftStyleNode*>(element.nodes.begin(), element.nodes.end()),
              (std::vector<CraftStyleNode*>{nodes[1], nodes[2], nodes[0]}));
    EXPECT_EQ(std::vector<CraftStyleNode*>(element.inputNodes.begin(), element.inputNodes.end()),
              (std::vector<CraftStyleNode*>{nodes[1], nodes[2]}));
}

TEST_F(ShipElementTest, CreatedNodesJoinTheirSets)
{
    ShipElement element(&generator, z);
    // Created nodes are made by the generator, which numbers them, so the plain node gets 0 and
    // the input node 1.
    CraftStyleNode* plain = element.createNode();
    CraftStyleNode* input = element.createInputNode();
    EXPECT_EQ(plain->index, 0);
    EXPECT_EQ(input->index, 1);
    EXPECT_EQ(element.nodes.size(), 2u);
    EXPECT_EQ(element.inputNodes.size(), 1u);
    EXPECT_EQ(element.inputNodes.count(input), 1u);
    EXPECT_EQ(generator.nodes.size(), 2u);
}

TEST_F(ShipElementTest, ASingleInputNodeIsPickedWithoutADraw)
{
    ShipElement element(&generator, z);
    element.createNode();
    CraftStyleNode* input = element.createInputNode();
    EXPECT_EQ(element.getRandomInputNode(), input);
    // With one candidate there is nothing to choose, so the random stream must still stand where
    // seed 31 starts it.
    expectDrawn(random, 31, 0);
}

TEST_F(ShipElementTest, SeveralInputNodesArePickedByOneDrawInCreationOrder)
{
    ShipElement element(&generator, z);
    const auto nodes = makeNodes(3);
    // Added out of order on purpose of the check below: the drawn number counts through the set by
    // index, not by order of adding.
    for (CraftStyleNode* node : {nodes[2], nodes[0], nodes[1]})
        element.addInputNode(node);
    CraftStyleNode* picked = element.getRandomInputNode();

    Random twin{Seed(31)};
    // The upper bound of getInt is inclusive, so getInt(2) covers the three positions 0, 1 and 2.
    EXPECT_EQ(picked, nodes[size_t(twin.getInt(2))]);
    expectDrawn(random, 31, 1);
}

TEST_F(ShipElementTest, AnElementWithoutInputNodesCannotBePicked)
{
    ShipElement element(&generator, z);
    element.createNode();
    // A plain node does not count as a candidate; with no input node the pick throws instead of
    // returning null.
    EXPECT_EQ(messageOf<std::invalid_argument>([&] { element.getRandomInputNode(); }), "collection is empty");
}

// Linking uses up one connector on each side: the parent's in the given direction and the child's
// in the opposite one. The target is picked from the child's input nodes.
TEST_F(ShipElementTest, AttachRuleLinksAConnectorToTheChildsInputNode)
{
    ShipElement parent(&generator, z);
    ShipElement child(&generator, y);
    CraftStyleNode* connector = parent.createInputNode();
    CraftStyleNode* spare = parent.createNode();
    CraftStyleNode* target = child.createInputNode();
    connector->maxChildren = 2;
    parent.addConnector(connector, y);
    parent.addConnector(spare, y);
    parent.addConnector(connector, negativeX);
    child.addConnector(target, Direction(DirectionType::NegativeY));
    child.addConnector(target, y);

    parent.addAttachRule(connector, &child, ruleTemplate(), y, 10);

    // The rule is stored as a copy of the template in which only the index is replaced by the
    // target's.
    AttachRule expected = ruleTemplate();
    expected.index = target->index;
    EXPECT_EQ(connector->rules, std::vector<AttachRule>{expected});
    // The last argument is added to the existing limit, 2 + 10 = 12, and does not replace it.
    EXPECT_EQ(connector->maxChildren, 12u);
    // Only the used connector leaves the y list. The same node remains available along negativeX,
    // and the child's own y connector stays too.
    EXPECT_EQ(parent.connectors(y), ShipElement::NodeList{spare});
    EXPECT_EQ(parent.connectors(negativeX), ShipElement::NodeList{connector});
    EXPECT_TRUE(child.connectors(Direction(DirectionType::NegativeY)).empty());
    EXPECT_EQ(child.connectors(y), ShipElement::NodeList{target});
    expectDrawn(random, 31, 0);
}

// The target has to be drawn before a duplicate can be recognised, so a refused call still moves
// the random stream by one. Rules, child limit and connectors must stay as they were.
TEST_F(ShipElementTest, ASecondRuleToTheSameTargetIsRefusedAfterTheDraw)
{
    // Node 4 of the parent; the child offers nodes 8 and 9 and the draw picks 9.
    const uint64_t seed = seedWhere([](Random& random) { return random.getInt(1) == 1; });
    // The outcome depends on the draw, so this test needs a generator on the seed found above
    // instead of the fixture's fixed one.
    Random seeded{Seed(seed)};
    CraftStyleGenerator seededGenerator(seeded, testDescription());
    std::vector<CraftStyleNode*> nodes;
    for (int i = 0; i < 10; ++i)
        nodes.push_back(seededGenerator.newNode());
    ShipElement parent(&seededGenerator, z);
    ShipElement child(&seededGenerator, z);
    parent.addInputNode(nodes[4]);
    child.addInputNode(nodes[8]);
    child.addInputNode(nodes[9]);
    nodes[4]->rules.push_back(ruleTemplate());
    nodes[4]->rules.back().index = 9;
    nodes[4]->maxChildren = 3;
    parent.addConnector(nodes[4], z);
    child.addConnector(nodes[9], negativeZ);
    const std::vector<AttachRule> rulesBefore = nodes[4]->rules;

    EXPECT_EQ(messageOf<std::invalid_argument>([&] { parent.addAttachRule(nodes[4], &child, ruleTemplate(), z, 10); }),
              "Node 4 already has an attachment rule for node 9.");
    EXPECT_EQ(nodes[4]->rules, rulesBefore);
    EXPECT_EQ(nodes[4]->maxChildren, 3u);
    EXPECT_EQ(parent.connectors(z), ShipElement::NodeList{nodes[4]});
    EXPECT_EQ(child.connectors(negativeZ), ShipElement::NodeList{nodes[9]});
    expectDrawn(seeded, seed, 1);
}
