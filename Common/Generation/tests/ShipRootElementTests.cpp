/*
 * Checks the root element from which a ship starts: a single node of random size that offers a
 * connector in each direction. It takes its mirror axis from the generator, and a second generator
 * on the same seed supplies the expected size.
 */
#include "Generation/ShipRootElement.h"

#include "ElementTesting.h"
#include "Generation/CraftStyleNode.h"

#include <gtest/gtest.h>

TEST(ShipRootElement, TakesTheMirrorAxisOfASymmetricGeneratorOnly)
{
    struct Case
    {
        int symmetric;
        int generatorAxis;
        int expectedAxis;
    };
    // The generator's axis counts only when symmetric is 1; with 0, axis 2 turns into -1. A
    // symmetric generator without an axis also leaves -1.
    const Case cases[] = {{1, 2, 2}, {1, 0, 0}, {0, 2, -1}, {1, -1, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("symmetric " + std::to_string(c.symmetric) + ", axis " + std::to_string(c.generatorAxis));
        Random random{Seed(41)};
        CraftStyleGenerator generator(random, testDescription(c.symmetric, c.generatorAxis));
        ShipRootElement root(&generator);
        root.generate();
        EXPECT_EQ(root.mirrorAxis, c.expectedAxis);
    }
}

TEST(ShipRootElement, IsOneRandomlySizedNodeConnectedEverywhere)
{
    Random random{Seed(42)};
    CraftStyleGenerator generator(random, testDescription(1, 1));
    ShipRootElement root(&generator);
    root.generate();

    ASSERT_EQ(generator.nodes.size(), 1u);
    CraftStyleNode* node = generator.nodes.front().get();
    EXPECT_EQ(root.direction, Direction(DirectionType::PositiveZ));
    EXPECT_EQ(node->name, "root");
    EXPECT_EQ(node->index, 0);
    EXPECT_EQ(node->maxChildren, 2u);
    EXPECT_EQ(node->type, 1);
    EXPECT_EQ(node->color.toInt(), 0xFFCCCCCCu);
    EXPECT_TRUE(node->rules.empty());
    // Being the only input node, it is picked without a draw, so the count checked below is not
    // disturbed.
    EXPECT_EQ(root.getRandomInputNode(), node);

    Random twin{Seed(42)};
    CraftStyleGenerator twinGenerator(twin, testDescription(1, 1));
    // The size must come from the first draws of the stream, as this twin has made no others.
    const glm::vec3 size = twinGenerator.randomSize();
    EXPECT_EQ(node->sizeFrom, size);
    EXPECT_EQ(node->sizeTo, size);
    // One random size takes four draws, so nothing else about the root is random.
    expectDrawn(random, 42, 4);

    // The node is listed exactly once for each direction.
    for (Direction direction : Direction::all())
        EXPECT_EQ(root.connectors(direction), ShipElement::NodeList{node}) << direction.toString();
}
