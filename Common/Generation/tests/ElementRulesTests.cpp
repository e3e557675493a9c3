/*
 * Checks the helpers that build attach rules, sizes and random choices for the elements.
 */
#include "Generation/ElementRules.h"

#include "ElementTesting.h"
#include "Generation/CraftStyleNode.h"

#include <gtest/gtest.h>

TEST(ElementRules, RulesHaveOneRangeNoOverlapAndNoMirror)
{
    CraftStyleNode target;
    target.index = 12;
    struct Case
    {
        std::string name;
        AttachRule rule;
        AttachDirection range;
    };
    // The counts 1, 2 and 3 differ so that swapped arguments show. A direction or a point becomes
    // a range whose two ends are equal; only the box has distinct corners.
    const Case cases[] = {
        {"along -y",
         elements::ruleAlong(target, Direction(DirectionType::NegativeY), 1, 2, 3),
         {{0, -1, 0}, {0, -1, 0}}},
        {"at a point", elements::ruleAt(target, {1, 2, 3}, 1, 2, 3), {{1, 2, 3}, {1, 2, 3}}},
        {"over a box", elements::ruleOver(target, {-1, 0, -2}, {1, 0, 2}, 1, 2, 3), {{-1, 0, -2}, {1, 0, 2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule.index, 12);
        EXPECT_EQ(c.rule.minNumber, 1u);
        EXPECT_EQ(c.rule.maxNumber, 2u);
        EXPECT_EQ(c.rule.probability, 3);
        EXPECT_TRUE(c.rule.noIntersection);
        EXPECT_EQ(c.rule.mirrorDirection, -1);
        EXPECT_EQ(c.rule.directions, std::vector<AttachDirection>{c.range});
    }
}

TEST(ElementRules, SizeHasItsLengthOnTheDirectionsAxis)
{
    // Only the axis counts, not the sign: -x still gives a positive 5.
    EXPECT_EQ(elements::sizeAlong(Direction(DirectionType::NegativeX), 5, 2), glm::vec3(5, 2, 2));
    EXPECT_EQ(elements::sizeAlong(Direction(DirectionType::PositiveY), 5, 2), glm::vec3(2, 5, 2));
    EXPECT_EQ(elements::sizeAlong(Direction(DirectionType::NegativeZ), 5, 2), glm::vec3(2, 2, 5));
}

TEST(ElementRules, RandomColourIsOneOfTheThreeByOneDraw)
{
    Random random{Seed(71)};
    // The twin repeats each choice with a plain getInt, call for call.
    Random twin{Seed(71)};
    CraftStyleDescription description = testDescription();
    CraftStyleGenerator generator(random, description);
    const Color colors[] = {description.color1, description.color2, description.color3};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(elements::randomColor(generator, random), colors[twin.getInt(0, 2)]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(elements::drawZeroOrOne(random), twin.getInt(0, 1));
    // Equal next values show that the helpers drew neither more nor less than the twin did.
    EXPECT_EQ(random.next(), twin.next());
}
