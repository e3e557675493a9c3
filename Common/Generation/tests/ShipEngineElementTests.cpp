/*
 * Checks the engine element: a main node, an optional set of nozzles or one sub node, and four
 * thrusters around it. The first random draw picks one of four variants, so the tests search for a
 * seed that gives the variant they need. The rules of the main node follow the order of creation,
 * nozzles or sub node first and thrusters after, and the tests index them on that basis. Draw
 * counts are asserted because each variant takes its own number.
 */
#include "Generation/ShipEngineElement.h"

#include "ElementTesting.h"
#include "Generation/CraftStyleNode.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

namespace
{

// A seed whose first draw, the variant, is the given one.
uint64_t seedForVariant(int variant)
{
    // Both bounds are inclusive, so the variants run from 0 to 3.
    return seedWhere([variant](Random& random) { return random.getInt(0, 3) == variant; });
}

// Builds and generates an engine in one step. The member order matters: the generator needs
// random, and the element needs the generator's address, so the object has to stay where it was
// constructed.
struct Engine
{
    Random random;
    CraftStyleGenerator generator;
    ShipEngineElement element;

    Engine(uint64_t seed, const glm::vec3& size, int symmetric = 1)
        : random(Seed(seed)), generator(random, testDescription(symmetric)), element(&generator, size)
    {
        element.generate();
    }

    // The engine makes its main node before any other, so it is the first one in the generator.
    CraftStyleNode& main() const { return *generator.nodes.front(); }
};

} // namespace

TEST(ShipEngineElement, NozzleGridsFitColumnsAndStaggeredRowsIntoTheGrownMainNode)
{
    struct Case
    {
        glm::vec3 size;
        int32_t mainType;
        // x and y of every nozzle, rows from the bottom, each row from the left.
        std::vector<glm::vec2> nozzles;
    };
    // The factor 1.3888888 is 1 / 0.72, and 0.72 is the distance between neighbouring nozzles, 1.2
    // times their width of 0.6. Two columns therefore lie at -0.36 and 0.36. Fractions are cut
    // off: 0.6 × 1.3888888 = 0.83 gives zero columns. An odd row is shifted by half a step and
    // holds one nozzle fewer than an even one.
    const Case cases[] = {
        // 1.5 × 1.3888888 = 2.08: two columns, two rows; the odd row holds one nozzle.
        {{1, 1, 1}, 1, {{-0.36f, -0.36f}, {0.36f, -0.36f}, {0, 0.36f}}},
        // 0.75 gives one column, 3 gives four rows: the odd rows are empty.
        {{0.5f, 2, 2}, 1, {{0, -1.08f}, {0, 0.36f}}},
        // 0.6 gives no column: the main node is the engine itself.
        {{0.4f, 3, 3}, 3, {}},
    };
    // Variant 3 is the grid of nozzles.
    const uint64_t seed = seedForVariant(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "size " << c.size.x << ", " << c.size.y);
        Engine engine(seed, c.size);
        CraftStyleNode& main = engine.main();
        EXPECT_EQ(main.name, "EngineMain");
        EXPECT_EQ(main.type, c.mainType);
        EXPECT_EQ(main.color, engine.generator.color1);
        // The main node of this variant is grown by half in each dimension, and the grid is
        // measured on the grown size.
        EXPECT_EQ(main.sizeFrom, 1.5f * c.size);
        EXPECT_EQ(main.sizeTo, 1.5f * c.size);
        // One child for each nozzle plus the four thrusters: 7, 6 and 4 in the three cases.
        EXPECT_EQ(main.maxChildren, uint32_t(c.nozzles.size() + 4));

        const std::vector<CraftStyleNode*> nozzles = nodesNamed(engine.generator, "multiEngineNode");
        ASSERT_EQ(nozzles.size(), c.nozzles.size());
        ASSERT_EQ(main.rules.size(), c.nozzles.size() + 4);
        for (size_t i = 0; i < nozzles.size(); ++i)
        {
            SCOPED_TRACE("nozzle " + std::to_string(i));
            EXPECT_EQ(nozzles[i]->type, 3);
            EXPECT_EQ(nozzles[i]->maxChildren, 0u);
            EXPECT_EQ(nozzles[i]->color, engine.generator.color2);
            EXPECT_EQ(nozzles[i]->sizeFrom, glm::vec3(0.6f, 0.6f, 0.27f));
            EXPECT_EQ(nozzles[i]->sizeTo, glm::vec3(0.6f, 0.6f, 0.33f));
            // Nozzle rules come first, in the order in which the nozzles were made, so rule i
            // belongs to nozzle i.
            const AttachRule& rule = main.rules[i];
            EXPECT_EQ(rule.index, nozzles[i]->index);
            // No mirroring here, because the grid already places nozzles on both sides of the
            // centre.
            EXPECT_EQ(rule.mirrorDirection, -1);
            ASSERT_EQ(rule.directions.size(), 1u);
            expectNear(rule.directions[0].from, glm::vec3(c.nozzles[i], -1000.0f));
            // Equal ends leave no range to choose from, so each nozzle has a fixed place.
            EXPECT_EQ(rule.directions[0].to, rule.directions[0].from);
        }
        // Only the variant is drawn; the colours and places of the nozzles follow from the size.
        expectDrawn(engine.random, seed, 1);
    }
}

TEST(ShipEngineElement, EachVariantShapesTheMainNodeAndItsExhaust)
{
    struct Case
    {
        int variant;
        int32_t mainType;
        uint32_t maxChildren;
        size_t subNodes;
        int draws;
    };
    // The child limit is four thrusters plus the sub node, if there is one. In the sub engine
    // variant, the variant, axis and colour take three of the nine draws, which leaves six for
    // size and point.
    const Case cases[] = {
        {0, 3, 4, 0, 2}, // plain: the variant and the colour
        {1, 1, 5, 1, 9}, // sub engine: variant, axis, size, colour, point
        {2, 1, 5, 1, 2}, // nozzle: the variant and the sub node's colour
    };
    const glm::vec3 size(1.0f, 2.0f, 3.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("variant " + std::to_string(c.variant));
        const uint64_t seed = seedForVariant(c.variant);
        Engine engine(seed, size);
        const CraftStyleNode& main = engine.main();
        EXPECT_EQ(main.type, c.mainType);
        EXPECT_EQ(main.maxChildren, c.maxChildren);
        EXPECT_EQ(main.sizeFrom, size);
        const std::vector<CraftStyleNode*> subs = nodesNamed(engine.generator, "engineSubNode");
        ASSERT_EQ(subs.size(), c.subNodes);
        // The plain variant draws the colour of its main node, so no fixed colour can be expected
        // there.
        if (c.variant != 0)
        {
            EXPECT_EQ(main.color, engine.generator.color2);
        }
        if (c.variant == 2)
        {
            // The sub node is larger than the main node, 1.2, 2.4 and 3.6 here, and sits straight
            // behind it.
            EXPECT_EQ(subs[0]->sizeFrom, 1.2f * size);
            EXPECT_EQ(subs[0]->type, 3);
            const glm::vec3 behind(0.0f, 0.0f, -1.0f);
            EXPECT_EQ(main.rules[0].directions, std::vector<AttachDirection>{AttachDirection(behind, behind)});
        }
        expectDrawn(engine.random, seed, c.draws);
    }
}

TEST(ShipEngineElement, ASubEngineSitsBehindAndOffTheMirrorAxis)
{
    for (const bool alongX : {true, false})
    {
        SCOPED_TRACE(alongX ? "mirror axis x" : "mirror axis y");
        // The condition repeats the first two draws in the element's order, variant and then axis.
        // Swapping them would select seeds for a different engine.
        const uint64_t seed =
            seedWhere([alongX](Random& random) { return random.getInt(0, 3) == 1 && random.test(0.5f) == alongX; });
        Engine engine(seed, {1.0f, 2.0f, 3.0f});
        const int axis = alongX ? 0 : 1;
        EXPECT_EQ(engine.element.mirrorAxis, axis);

        const CraftStyleNode& main = engine.main();
        const CraftStyleNode& sub = *nodesNamed(engine.generator, "engineSubNode").at(0);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(sub.sizeFrom[i], main.sizeFrom[i]);
            EXPECT_LE(sub.sizeFrom[i], main.sizeTo[i]);
        }
        const glm::vec3 point = main.rules.at(0).directions.at(0).from;
        // The centre is at least half the sub engine's width away from the mirror plane, so the
        // sub engine does not cross it. A width of 1 along x means a centre at 0.5 or more.
        EXPECT_GE(point[axis], sub.sizeFrom[axis] / 2.0f);
        // For the two possible axes 0 and 1, 1 - axis is the other one, on which the sub engine
        // stays centred.
        EXPECT_EQ(point[1 - axis], 0.0f);
        EXPECT_LE(point.z, 0.0f);
        // Rule 0 belongs to the sub engine and is not mirrored; the thruster rules start at 1.
        EXPECT_EQ(main.rules[0].mirrorDirection, -1);

        // The thrusters mirror as the element does.
        for (size_t i = 1; i < main.rules.size(); ++i)
            EXPECT_EQ(main.rules[i].mirrorDirection, axis);
    }
}

TEST(ShipEngineElement, FourThrustersAroundTheMainNodeAndNoConnectors)
{
    for (const int symmetric : {1, 0})
    {
        SCOPED_TRACE("symmetric " + std::to_string(symmetric));
        // Variant 0 adds no sub node, so the rules of the main node are exactly those of the
        // thrusters.
        Engine engine(seedForVariant(0), {1.0f, 2.0f, 3.0f}, symmetric);
        const CraftStyleNode& main = engine.main();
        const std::vector<CraftStyleNode*> thrusters = nodesNamed(engine.generator, "engineThrusterNode");
        ASSERT_EQ(thrusters.size(), 4u);
        ASSERT_EQ(main.rules.size(), 4u);

        // The order in which the thrusters are made, and so the order of the rules: top, right,
        // bottom, left.
        const std::vector<Direction> sides = {DirectionType::PositiveY, DirectionType::PositiveX,
                                              DirectionType::NegativeY, DirectionType::NegativeX};
        for (size_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE("thruster " + std::to_string(i));
            EXPECT_EQ(thrusters[i]->type, 7);
            EXPECT_EQ(thrusters[i]->color, engine.generator.color2);
            EXPECT_EQ(thrusters[i]->sizeFrom, main.sizeFrom / 2.0f);
            EXPECT_EQ(thrusters[i]->sizeTo, main.sizeTo / 2.0f);
            // A symmetric generator ties each thruster to one side. Otherwise each may go anywhere
            // in the box of the main node, from (-0.5, -1, -1.5) to (0.5, 1, 1.5).
            if (symmetric == 1)
                expectRuleAlong(main.rules[i], *thrusters[i], sides[i], 1, 1, 1);
            else
                EXPECT_EQ(main.rules[i].directions,
                          std::vector<AttachDirection>{AttachDirection(-main.sizeFrom / 2.0f, main.sizeFrom / 2.0f)});
        }
        EXPECT_EQ(engine.element.direction, Direction(DirectionType::NegativeZ));
        EXPECT_EQ(engine.element.getRandomInputNode(), &main);
        // An engine offers no connectors, so nothing can be chained on behind it.
        EXPECT_TRUE(engine.element.availableDirections().empty());
    }
}
