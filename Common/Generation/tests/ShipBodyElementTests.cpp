/*
 * Checks that a ShipBodyElement builds one main node, a set of sub nodes attached to it and a
 * final rule that lets the main node repeat itself. Tests build a body on a seeded generator,
 * generate it and read the result from the generator's nodes, found by index through the attach
 * rules. Some replay the draws on a twin Random with the same seed, in the order the body makes
 * them, so a step added or moved in the body has to be repeated there. Others go over several
 * seeds and check rules that hold whatever is drawn.
 */
#include "Generation/ShipBodyElement.h"

#include "ElementTesting.h"
#include "Generation/CraftStyleNode.h"

#include <gtest/gtest.h>
#include <map>

TEST(ShipBodyElement, ASeededBodyComesOutTheSameEveryRun)
{
    // A decorated body with antennas.
    CraftStyleDescription description = testDescription(1);
    description.maxAntennas = 2;
    description.allowDecorations = true;
    expectReproducible(
        3, description,
        [](CraftStyleGenerator& generator)
        {
            ShipBodyElement body(&generator, Direction(DirectionType::NegativeZ), generator.randomSize());
            body.generate();
        },
        1936349344109937687);
}

// Replays every draw of a free body without antennas or decorations on a twin.
TEST(ShipBodyElement, AFreeBodyVariesItsSizeAndCarriesSubNodes)
{
    Random random{Seed(61)};
    CraftStyleDescription description = testDescription();
    description.allowDecorations = true; // no mirror axis, so still no decorations
    CraftStyleGenerator generator(random, description);
    ShipBodyElement body(&generator, x, {10.0f, 4.0f, 6.0f});
    body.generate();

    Random twin{Seed(61)};
    // The two colours come from overlapping pairs, color1 or color2 for the main node and color2
    // or color3 for the sub nodes, so both can end up as color2.
    const Color mainColor = twin.getInt(0, 1) == 0 ? description.color1 : description.color2;
    const Color subColor = twin.getInt(0, 1) == 0 ? description.color2 : description.color3;
    // The result is not needed, but the body makes this draw too, and leaving it out would shift
    // the count and everything after it.
    twin.getBool();
    const int count = twin.getInt(4, 15);

    ASSERT_EQ(generator.nodes.size(), size_t(count + 1));
    const auto nodes = nodesOf(generator);
    const CraftStyleNode& main = *nodes.at(0);
    EXPECT_EQ(main.name, "BodyMain");
    EXPECT_EQ(main.type, 1);
    EXPECT_EQ(main.color, mainColor);
    // Without symmetry the size may vary by a fifth either way: 10 becomes 8 to 12, and 4 becomes
    // 3.2 to 4.8.
    expectNear(main.sizeFrom, {8.0f, 3.2f, 4.8f});
    expectNear(main.sizeTo, {12.0f, 4.8f, 7.2f});
    EXPECT_EQ(body.mirrorAxis, -1);
    // Each sub node makes room for two children though its rule places just one, and the repeated
    // main node takes the remaining one. Four sub nodes give 1 + 2 * 4 = 9.
    EXPECT_EQ(main.maxChildren, uint32_t(1 + 2 * count));
    ASSERT_EQ(main.rules.size(), size_t(count + 1));

    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE("sub node " + std::to_string(i));
        const CraftStyleNode& sub = *nodes.at(i + 1);
        const bool thruster = twin.getInt(0, 1) == 1;
        const bool noIntersection = twin.getBool();
        // The range comes from the sub node's own size, not the main node's. The halving comes
        // before one coordinate is set to zero: {2, -1, 3} without intersection becomes {1, -0.5,
        // 1.5}, and with axis 1 drawn {1, 0, 1.5}.
        glm::vec3 point = twin.getVector(-sub.sizeFrom, sub.sizeFrom);
        if (noIntersection)
            point *= 0.5f;
        point[twin.getInt(0, 2)] = 0.0f;

        EXPECT_EQ(sub.name, "bodySubNode");
        EXPECT_EQ(sub.type, thruster ? 7 : 5);
        EXPECT_EQ(sub.color, subColor);
        EXPECT_EQ(sub.maxChildren, 0u);
        EXPECT_TRUE(sub.rules.empty());
        const AttachRule& rule = main.rules[size_t(i)];
        EXPECT_EQ(rule.index, sub.index);
        EXPECT_EQ(rule.minNumber, 1u);
        EXPECT_EQ(rule.maxNumber, 1u);
        EXPECT_EQ(rule.probability, 1);
        EXPECT_EQ(rule.noIntersection, noIntersection);
        EXPECT_EQ(rule.mirrorDirection, -1);
        // From and to are the same point, so the sub node has a fixed place instead of a range.
        EXPECT_EQ(rule.directions, (std::vector<AttachDirection>{{point, point}}));
    }

    // The last rule points from the main node to itself along the body's direction. Its minimum of
    // 0 makes the repetition optional, and maxRepetitions limits how often it may happen.
    const AttachRule& repeat = main.rules.back();
    EXPECT_EQ(repeat.index, main.index);
    EXPECT_EQ(repeat.minNumber, 0u);
    EXPECT_EQ(repeat.maxNumber, 1u);
    EXPECT_EQ(repeat.probability, 1);
    EXPECT_TRUE(repeat.noIntersection);
    EXPECT_EQ(repeat.directions, (std::vector<AttachDirection>{{x.toVector(), x.toVector()}}));
    // The repetition limit is the last draw, made after all sub nodes, so it has to be read from
    // the twin after the loop.
    EXPECT_EQ(main.maxRepetitions, twin.getInt(2, 3));
    EXPECT_EQ(random.next(), twin.next()) << "the same number of draws";

    EXPECT_EQ(body.getRandomInputNode(), &main);
    EXPECT_EQ(body.nodes.size(), size_t(count + 1));
    for (Direction direction : Direction::all())
        EXPECT_EQ(body.connectors(direction), ShipElement::NodeList{generator.nodes.front().get()})
            << direction.toString();
}

TEST(ShipBodyElement, ASymmetricBodyDrawsItsMirrorAxis)
{
    for (uint64_t seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random{Seed(seed)};
        CraftStyleGenerator generator(random, testDescription(1));
        ShipBodyElement body(&generator, x, {8.0f, 8.0f, 8.0f});
        body.generate();

        Random twin{Seed(seed)};
        // The mirror axis is drawn before the colours, and just for symmetric bodies. Draws 0 to 2
        // name an axis and 3 to 6 mean no mirror, so a symmetric style still gives an unmirrored
        // body in four of seven cases.
        const int drawn = twin.getInt(0, 6);
        EXPECT_EQ(body.mirrorAxis, drawn <= 2 ? drawn : -1);
        const CraftStyleNode& main = *generator.nodes.front();
        // A symmetric body keeps the exact size it was given, whether or not an axis was drawn.
        EXPECT_EQ(main.sizeFrom, glm::vec3(8.0f));
        EXPECT_EQ(main.sizeTo, glm::vec3(8.0f));
    }
}

TEST(ShipBodyElement, SubNodeSizesFollowTheMainNodeAndTheirType)
{
    std::map<int32_t, int> seen;
    for (uint64_t seed = 1; seed <= 5; ++seed)
    {
        Random random{Seed(seed)};
        // The symmetric style keeps the main node at exactly 8, so the sub node sizes can be
        // checked as fixed numbers.
        CraftStyleGenerator generator(random, testDescription(1));
        ShipBodyElement body(&generator, x, {8.0f, 8.0f, 8.0f});
        body.generate();
        for (const auto& node : generator.nodes)
        {
            if (node->name != "bodySubNode")
                continue;
            SCOPED_TRACE("type " + std::to_string(node->type));
            ++seen[node->type];
            const bool thruster = node->type == 7;
            // A thruster takes a quarter to two fifths of the main size, 8 giving 2 to 3.2, and
            // the other type a half to four fifths, giving 4 to 6.4.
            expectNear(node->sizeFrom, glm::vec3(thruster ? 2.0f : 4.0f));
            expectNear(node->sizeTo, glm::vec3(thruster ? 3.2f : 6.4f));
        }
    }
    EXPECT_GT(seen[5], 0);
    EXPECT_GT(seen[7], 0);
    // Both keys are present by now, so a size of two means that no third type was seen.
    EXPECT_EQ(seen.size(), 2u) << "types 5 and 7 only";
}

TEST(ShipBodyElement, SubNodePointsLieOnAPlaneThroughTheCentre)
{
    for (uint64_t seed = 1; seed <= 5; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random{Seed(seed)};
        CraftStyleGenerator generator(random, testDescription(0));
        ShipBodyElement body(&generator, x, {6.0f, 5.0f, 4.0f});
        body.generate();
        const auto nodes = nodesOf(generator);
        const CraftStyleNode& main = *nodes.at(0);
        EXPECT_TRUE(main.maxRepetitions == 2 || main.maxRepetitions == 3);
        // Leaves out the last rule, which repeats the main node and points along the body's
        // direction instead of at a sub node's point.
        for (size_t i = 0; i + 1 < main.rules.size(); ++i)
        {
            const AttachRule& rule = main.rules[i];
            const glm::vec3 point = rule.directions.at(0).from;
            // A sub node that must not intersect stays within half its own size, so a size of 3
            // allows up to 1.5 from the centre on that axis.
            const glm::vec3 reach = nodes.at(rule.index)->sizeFrom * (rule.noIntersection ? 0.5f : 1.0f);
            int zeros = 0;
            for (int axis = 0; axis < 3; ++axis)
            {
                zeros += point[axis] == 0.0f;
                EXPECT_LE(std::abs(point[axis]), reach[axis]);
            }
            EXPECT_GE(zeros, 1);
        }
    }
}

// Antennas and decorations write their rules before the sub nodes' and add a
// child each; only a mirrored body is decorated, on the side of its axis.
TEST(ShipBodyElement, AntennasAndDecorationsComeFirst)
{
    bool decorated = false;
    bool withAntennas = false;
    for (uint64_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random{Seed(seed)};
        CraftStyleDescription description = testDescription(1);
        description.maxAntennas = 2;
        description.allowDecorations = true;
        CraftStyleGenerator generator(random, description);
        ShipBodyElement body(&generator, x, {8.0f, 6.0f, 4.0f});
        body.generate();

        const auto nodes = nodesOf(generator);
        const CraftStyleNode& main = *nodes.at(0);
        const std::vector<std::string> order = {"antenna", "decoration", "bodySubNode", "BodyMain"};
        // The stage moves forward and is never reset. A kind that is absent is skipped, while a
        // kind that turns up after a later one drives the stage past the end and stops the test.
        size_t stage = 0;
        uint32_t children = 1;
        for (const AttachRule& rule : main.rules)
        {
            const std::string& name = nodes.at(rule.index)->name;
            while (stage < order.size() && order[stage] != name)
                ++stage;
            ASSERT_LT(stage, order.size()) << name << " out of order";
            // The starting 1 stands for the repeated main node, so its own rule adds nothing here.
            // One antenna rule with a maximum of 2 and four sub nodes give 1 + 2 + 8 = 11.
            children += name == "bodySubNode" ? 2 : name == "BodyMain" ? 0 : rule.maxNumber;
            withAntennas |= name == "antenna";
            if (name == "decoration")
            {
                decorated = true;
                EXPECT_NE(body.mirrorAxis, -1);
                // The plate sits on the face of the mirror axis' positive side.
                EXPECT_FLOAT_EQ(rule.directions.at(0).from[body.mirrorAxis], main.sizeFrom[body.mirrorAxis] / 2);
            }
        }
        EXPECT_EQ(main.maxChildren, children);
        EXPECT_EQ(main.rules.back().index, main.index);
    }
    // Without these two checks the test would also pass if no seed ever produced a decoration or
    // an antenna.
    EXPECT_TRUE(decorated);
    EXPECT_TRUE(withAntennas);
}
