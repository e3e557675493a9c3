/*
 * Checks that a ShipContainerElement builds a main node and attaches the requested thrusters and
 * sub nodes to it, leaving links to other elements to its user. Each test generates a container on
 * a seeded generator and follows the main node's rules to the pieces by index. The draws run in a
 * fixed order: type, colour, the mirror axis if symmetric, the antenna test, the sub colour, then
 * the thrusters and the sub nodes. Tests that replay or count draws, or search for a seed, depend
 * on that order.
 */
#include "Generation/ShipContainerElement.h"

#include "ElementTesting.h"
#include "Generation/CraftStyleNode.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// The drawn number has to be 0, 1 or 2, as getInt(0, 2) gives it; it is used as an index without a
// check.
Color colorOf(const CraftStyleDescription& description, int drawn)
{
    const Color colors[] = {description.color1, description.color2, description.color3};
    return colors[drawn];
}

} // namespace

TEST(ShipContainerElement, ASeededContainerComesOutTheSameEveryRun)
{
    // Symmetric, with antennas, thrusters and sub nodes.
    CraftStyleDescription description = testDescription(1);
    description.maxAntennas = 3;
    expectReproducible(
        5, description,
        [](CraftStyleGenerator& generator)
        {
            ShipContainerElement container(&generator, Direction(DirectionType::NegativeX), {3.0f, 2.0f, 5.0f}, 3,
                                           true);
            container.generate();
        },
        -3115036953429043925);
}

TEST(ShipContainerElement, ABareContainerIsItsMainNodeAlone)
{
    struct Case
    {
        int symmetric;
        int draws; // type, colour, [mirror axis], antenna test, sub colour
    };
    // The sub colour is drawn even with no pieces to paint, so a bare container takes four draws,
    // and symmetry adds one for the mirror axis.
    for (const Case c : {Case{0, 4}, Case{1, 5}})
    {
        SCOPED_TRACE("symmetric " + std::to_string(c.symmetric));
        const uint64_t seed = 17;
        Random random{Seed(seed)};
        const CraftStyleDescription description = testDescription(c.symmetric);
        CraftStyleGenerator generator(random, description);
        ShipContainerElement container(&generator, z, {4.0f, 4.0f, 8.0f}, 0, false);
        container.generate();

        Random twin{Seed(seed)};
        const int type = twin.getInt(0, 1) == 0 ? 5 : 6;
        const Color color = colorOf(description, twin.getInt(0, 2));

        ASSERT_EQ(generator.nodes.size(), 1u);
        CraftStyleNode* main = generator.nodes.front().get();
        EXPECT_EQ(container.getMainNode(), main);
        EXPECT_EQ(container.mainNode, main);
        EXPECT_EQ(container.inputNodes, ShipElement::NodeSet{main});
        EXPECT_EQ(main->name, "armMainNode");
        EXPECT_EQ(main->type, type);
        EXPECT_EQ(main->color, color);
        // With no sub nodes, thrusters or antennas the main node allows no children. A user that
        // links it to something has to raise this number itself, as an arm does.
        EXPECT_EQ(main->maxChildren, 0u);
        EXPECT_TRUE(main->rules.empty());
        // The container offers no connectors of its own; whoever uses it gets at the main node
        // through getMainNode.
        EXPECT_TRUE(container.availableDirections().empty());
        EXPECT_TRUE(container.connectorsByNode().empty());
        expectDrawn(random, seed, c.draws);
    }
}

// Without symmetry the container varies in size and its pieces go anywhere inside it.
TEST(ShipContainerElement, AFreeContainerPlacesItsPiecesOverItsBox)
{
    const uint64_t seed = 23;
    Random random{Seed(seed)};
    CraftStyleGenerator generator(random, testDescription());
    ShipContainerElement container(&generator, z, {4.0f, 4.0f, 8.0f}, 3, true);
    container.generate();

    ASSERT_EQ(generator.nodes.size(), 6u) << "the main node, two thrusters, three sub nodes";
    const auto nodes = nodesOf(generator);
    const CraftStyleNode& main = *nodes.at(0);
    // Without symmetry each side may vary by a quarter: 4 becomes 3 to 5, and 8 becomes 6 to 10.
    expectNear(main.sizeFrom, {3.0f, 3.0f, 6.0f});
    expectNear(main.sizeTo, {5.0f, 5.0f, 10.0f});
    EXPECT_EQ(container.mirrorAxis, -1);
    EXPECT_EQ(main.maxChildren, 5u);
    ASSERT_EQ(main.rules.size(), 5u);

    // The box is half the main node's smallest size in both directions, 3 / 2 = 1.5 and 6 / 2 = 3,
    // so a piece's place stays inside the main node whatever size that gets.
    const std::vector<AttachDirection> box = {{{-1.5f, -1.5f, -3.0f}, {1.5f, 1.5f, 3.0f}}};
    for (size_t i = 0; i < main.rules.size(); ++i)
    {
        SCOPED_TRACE("rule " + std::to_string(i));
        const AttachRule& rule = main.rules[i];
        const CraftStyleNode& piece = *nodes.at(rule.index);
        // Pieces are created in the order of their rules, right after the main node with index 0,
        // so rule 0 points to node 1.
        EXPECT_EQ(rule.index, int32_t(i + 1));
        EXPECT_EQ(rule.directions, box);
        EXPECT_EQ(rule.minNumber, 1u);
        EXPECT_EQ(rule.maxNumber, 1u);
        EXPECT_EQ(rule.probability, 1);
        EXPECT_EQ(rule.mirrorDirection, -1);
        EXPECT_EQ(piece.maxChildren, 0u);
        EXPECT_EQ(piece.color, nodes.at(1)->color) << "one sub colour";
        // Thrusters come before the sub nodes, so the first two rules are theirs.
        const bool thruster = i < 2;
        EXPECT_EQ(piece.name, thruster ? "armThrusterNode" : "armSubNode");
        if (thruster)
        {
            EXPECT_EQ(piece.type, 7);
            EXPECT_TRUE(rule.noIntersection);
            // A thruster is half the main node at both ends of the range, 3 to 5 giving 1.5 to
            // 2.5.
            expectNear(piece.sizeFrom, {1.5f, 1.5f, 3.0f});
            expectNear(piece.sizeTo, {2.5f, 2.5f, 5.0f});
            continue;
        }
        EXPECT_TRUE(piece.type == 5 || piece.type == 6);
        // A sub node may be as large as the container itself, so it can stick out of it.
        EXPECT_EQ(piece.sizeFrom, main.sizeFrom);
        EXPECT_EQ(piece.sizeTo, main.sizeTo);
    }
    // Type, colour, antenna test, sub colour, thruster side, per sub node 5.
    expectDrawn(random, seed, 20);
}

// Replays every draw of a symmetric container on a twin.
TEST(ShipContainerElement, ASymmetricContainerMirrorsItsPieces)
{
    for (uint64_t seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random{Seed(seed)};
        const CraftStyleDescription description = testDescription(1);
        CraftStyleGenerator generator(random, description);
        const glm::vec3 size(2.0f, 6.0f, 4.0f);
        ShipContainerElement container(&generator, y, size, 2, true);
        container.generate();

        Random twin{Seed(seed)};
        const int type = twin.getInt(0, 1) == 0 ? 5 : 6;
        const Color color = colorOf(description, twin.getInt(0, 2));
        // The axis is 0 or 1 and never 2, so a mirrored container is mirrored along x or y. The
        // draw comes between the colour and the antenna test.
        const int mirrorAxis = twin.getBool() ? 0 : 1;
        // The result does not matter here, but the number has to be taken to keep the twin in
        // step.
        twin.test(0.1f);
        const Color subColor = colorOf(description, twin.getInt(0, 2));
        std::vector<Direction> sides = y.getPerpendiculars();
        // One draw settles both thrusters: the first goes to the drawn side, the second to the
        // opposite one.
        const Direction side = twin.pick(sides);

        const auto nodes = nodesOf(generator);
        ASSERT_EQ(nodes.size(), 5u);
        const CraftStyleNode& main = *nodes.at(0);
        EXPECT_EQ(main.type, type);
        EXPECT_EQ(main.color, color);
        EXPECT_EQ(main.sizeFrom, size);
        EXPECT_EQ(main.sizeTo, size);
        EXPECT_EQ(container.mirrorAxis, mirrorAxis);
        EXPECT_EQ(main.maxChildren, 4u);
        ASSERT_EQ(main.rules.size(), 4u);

        for (int i = 0; i < 2; ++i)
        {
            const AttachRule& rule = main.rules[size_t(i)];
            const CraftStyleNode& thruster = *nodes.at(rule.index);
            const Direction toward = i == 0 ? side : side.opposite();
            EXPECT_EQ(rule.directions, (std::vector<AttachDirection>{{toward.toVector(), toward.toVector()}}));
            EXPECT_EQ(rule.mirrorDirection, mirrorAxis);
            EXPECT_EQ(thruster.color, subColor);
            // Half of {2, 6, 4}, so {1, 3, 2}; symmetry changes where thrusters go, not their
            // share of the size.
            EXPECT_EQ(thruster.sizeFrom, size / 2.0f);
        }
        for (int i = 2; i < 4; ++i)
        {
            const AttachRule& rule = main.rules[size_t(i)];
            const CraftStyleNode& sub = *nodes.at(rule.index);
            // The twin's draws inside the checks are part of the replay: type, point, size, then
            // the intersection test. Moving or removing one of these lines changes what the
            // following ones compare.
            EXPECT_EQ(sub.type, twin.getInt(0, 1) == 0 ? 5 : 6);
            const glm::vec3 point = twin.getVector(-size / 2.0f, size / 2.0f);
            // Both bounds are equal, so the result is always the full size, yet the container
            // makes this draw and the twin has to make it too.
            const glm::vec3 subSize = twin.getVector(size, size);
            EXPECT_EQ(rule.directions, (std::vector<AttachDirection>{{point, point}}));
            EXPECT_EQ(sub.sizeFrom, subSize);
            EXPECT_EQ(sub.sizeTo, subSize);
            EXPECT_EQ(rule.mirrorDirection, mirrorAxis);
            EXPECT_EQ(rule.noIntersection, twin.test(0.75f));
            EXPECT_EQ(sub.color, subColor);
        }
        EXPECT_EQ(random.next(), twin.next()) << "the same number of draws";
    }
}

// Antennas belong to the generator: they add a rule and children to the main node only.
TEST(ShipContainerElement, AntennasAddChildrenToTheMainNode)
{
    // The two skipped numbers are the type and the colour; without symmetry there is no mirror
    // axis draw. The antenna test must then pass and the count come out as 3, the highest this
    // style allows.
    const uint64_t seed = seedWhere(
        [](Random& random)
        {
            random.next();
            random.next();
            return random.test(0.1f) && random.getInt(0, 3) == 3;
        });
    Random random{Seed(seed)};
    CraftStyleDescription description = testDescription();
    description.maxAntennas = 3;
    CraftStyleGenerator generator(random, description);
    ShipContainerElement container(&generator, z, {4.0f, 4.0f, 8.0f}, 1, false);
    container.generate();

    const auto antennas = nodesNamed(generator, "antenna");
    ASSERT_EQ(antennas.size(), 1u);
    const CraftStyleNode& main = *container.mainNode;
    EXPECT_EQ(main.maxChildren, 4u) << "one sub node and three antennas";
    // The three antennas share one node and one rule, so the main node has two rules for four
    // children. The antenna rule comes first, as the generator adds it before the sub node is
    // made.
    ASSERT_EQ(main.rules.size(), 2u);
    EXPECT_EQ(main.rules[0].index, antennas[0]->index);
    // The container lists its main node and its sub node; the antenna's node is kept by the
    // generator alone.
    EXPECT_EQ(container.nodes.size(), 2u);
    EXPECT_EQ(container.nodes.count(antennas[0]), 0u);
}
