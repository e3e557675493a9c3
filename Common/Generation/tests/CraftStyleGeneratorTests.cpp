/*
 * Checks a generator of craft style nodes against a second random source, the twin, that starts
 * from the same seed. A test lets the generator run, repeats by hand the draws it should have
 * made, and compares the results. The order and number of draws are therefore part of the tested
 * behaviour: an added, dropped or swapped draw shifts the values after it. Tests end with
 * expectDrawn where the number of draws used since the seed matters, including the cases that must
 * use none.
 */
#include "Generation/CraftStyleGenerator.h"

#include "ElementTesting.h"

#include <array>
#include <gtest/gtest.h>

TEST(CraftStyleGenerator, NewNodesAreGreyAndNumberedInCreationOrder)
{
    Random random{Seed(1)};
    CraftStyleGenerator generator(random, testDescription());
    // Counting starts at 0 and goes up by one per node, so here the index equals the node's
    // position in the generator's list.
    for (int32_t expected = 0; expected < 3; ++expected)
    {
        const CraftStyleNode* node = generator.newNode();
        EXPECT_EQ(node->index, expected);
        EXPECT_EQ(node->color.toInt(), 0xFFCCCCCCu);
        EXPECT_EQ(node->type, 1);
        EXPECT_TRUE(node->rules.empty());
        EXPECT_EQ(generator.nodes.back().get(), node);
    }
    EXPECT_EQ(generator.nodes.size(), 3u);
    // Neither the constructor nor newNode may touch the random source. The draws expected by the
    // other tests are counted from the seed on that basis.
    expectDrawn(random, 1, 0);
}

TEST(CraftStyleGenerator, KeepsACopyOfTheDescription)
{
    Random random{Seed(1)};
    CraftStyleDescription description = testDescription(1, 2);
    description.kinds = {0, 4};
    CraftStyleGenerator generator(random, description);
    // Emptying the caller's list after construction must not reach the generator. The random
    // source is the opposite case: the generator refers to the caller's object, as the address
    // comparison below shows.
    description.kinds.clear();
    EXPECT_EQ(generator.kinds, (std::list<int>{0, 4}));
    EXPECT_EQ(generator.mirrorAxis, 2);
    EXPECT_EQ(&generator.random, &random);
}

TEST(CraftStyleGenerator, RandomSizeScalesAVectorByAFactorInFourDraws)
{
    Random random{Seed(7)};
    CraftStyleGenerator generator(random, testDescription());
    const glm::vec3 size = generator.randomSize();

    // The vector takes three draws and the factor one, in this order. With base (1, 2, 3) the x
    // value lies between 0.8 and 1.25 before scaling, and the factor between 1.6 and 2.5. One
    // factor serves all three axes.
    Random twin{Seed(7)};
    const glm::vec3 base(1.0f, 2.0f, 3.0f);
    const glm::vec3 vector = twin.getVector(base / 1.25f, base * 1.25f);
    const float factor = twin.getFloat(2.0f / 1.25f, 2.0f * 1.25f);
    EXPECT_EQ(size, vector * factor);
    expectDrawn(random, 7, 4);
}

TEST(CraftStyleGenerator, SymmetricPerpendicularsAreFixedAtTheFirstPick)
{
    Random random{Seed(11)};
    CraftStyleGenerator generator(random, testDescription(1));
    Random twin{Seed(11)};
    // The first pick draws one bool per axis in the order x, y, z, even if it asks about a single
    // axis. A true picks the first candidate of the axis, a false the second.
    const bool forX = twin.getBool();
    const bool forY = twin.getBool();
    const bool forZ = twin.getBool();
    const std::array<Direction, 3> fixed = {forX ? y : z, forY ? x : z, forZ ? y : x};

    // Two rounds over six directions make twelve picks, yet the total stays at the three draws of
    // the first pick. Both directions of an axis share an answer: values 4 and 5 both give
    // fixed[2].
    for (int round = 0; round < 2; ++round)
        for (int value = 0; value < 6; ++value)
        {
            SCOPED_TRACE("direction " + std::to_string(value) + ", round " + std::to_string(round));
            const Direction answer = generator.pickPerpendicular(Direction(value));
            EXPECT_EQ(answer, fixed[size_t(value / 2)]);
            EXPECT_EQ(answer.value % 2, 1) << "always a positive direction";
        }
    expectDrawn(random, 11, 3);
}

TEST(CraftStyleGenerator, FreePerpendicularsDrawOneOfTwoCandidates)
{
    // Indexed by axis, that is by value / 2. The order inside a pair matters, because a true draw
    // takes the first entry and a false one the second.
    const std::array<std::array<Direction, 2>, 3> candidates = {{{y, z}, {x, z}, {y, x}}};
    Random random{Seed(12)};
    CraftStyleGenerator generator(random, testDescription(0));
    Random twin{Seed(12)};
    // The three fixed answers are drawn at the first pick even when symmetry is off, so the twin
    // has to skip them before its draws line up with the picks.
    for (int i = 0; i < 3; ++i)
        twin.next();

    for (int value = 0; value < 6; ++value)
    {
        SCOPED_TRACE("direction " + std::to_string(value));
        const auto& pair = candidates[size_t(value / 2)];
        EXPECT_EQ(generator.pickPerpendicular(Direction(value)), twin.getBool() ? pair[0] : pair[1]);
    }
    // Three draws for the fixed answers plus one for each of the six picks, nine in all.
    expectDrawn(random, 12, 3 + 6);
}

TEST(CraftStyleGenerator, AnOutOfRangeDirectionGetsTheFixedXAnswerWithoutADraw)
{
    for (const int symmetric : {0, 1})
    {
        SCOPED_TRACE("symmetric " + std::to_string(symmetric));
        Random random{Seed(13)};
        CraftStyleGenerator generator(random, testDescription(symmetric));
        Direction broken;
        // A value of 9 gives 9 / 2 = 4, which is none of the axes 0 to 2. The pick then falls back
        // to the answer fixed for x.
        broken.value = 9;
        const Direction answer = generator.pickPerpendicular(broken);

        Random twin{Seed(13)};
        EXPECT_EQ(answer, twin.getBool() ? y : z);
        // The count is 3 in both modes: without symmetry a valid direction would have cost a
        // fourth draw, the fallback does not.
        expectDrawn(random, 13, 3);
        EXPECT_EQ(generator.pickPerpendicular(broken), answer);
    }
}

TEST(CraftStyleGenerator, EqualSourcesGiveEqualPerpendicularsWhateverRanBefore)
{
    // The values are out of order and mix axes and signs, so the answers cannot depend on x being
    // asked for first.
    const auto answers = [](CraftStyleGenerator& generator)
    {
        std::vector<Direction> result;
        for (int value : {5, 0, 3, 1})
            result.push_back(generator.pickPerpendicular(Direction(value)));
        return result;
    };
    for (const int symmetric : {0, 1})
    {
        SCOPED_TRACE("symmetric " + std::to_string(symmetric));
        Random first{Seed(21)};
        CraftStyleGenerator early(first, testDescription(symmetric));
        const auto earlyAnswers = answers(early);

        Random other{Seed(99)};
        CraftStyleGenerator unrelated(other, testDescription(1));
        // The answers are dropped. This run is there to disturb any state that generators might
        // share: if the fixed perpendiculars were kept outside the object, the late generator
        // would answer differently from the early one.
        answers(unrelated);

        Random second{Seed(21)};
        CraftStyleGenerator late(second, testDescription(symmetric));
        EXPECT_EQ(answers(late), earlyAnswers);
        // Equal next values show that both generators also used up the same number of draws.
        EXPECT_EQ(first.next(), second.next());
    }
}

TEST(CraftStyleGenerator, NoAntennasWithoutAMaximum)
{
    Random random{Seed(3)};
    CraftStyleGenerator generator(random, testDescription());
    CraftStyleNode* node = generator.newNode();
    // A nonzero start value makes a reset to zero visible as well as an increase.
    node->maxChildren = 5;
    generator.addAntennas(*node);
    EXPECT_EQ(generator.nodes.size(), 1u);
    EXPECT_TRUE(node->rules.empty());
    EXPECT_EQ(node->maxChildren, 5u);
    expectDrawn(random, 3, 0);
}

TEST(CraftStyleGenerator, AntennasStandOnTheUpperFace)
{
    // The number of antennas is drawn from 0 to the maximum. Searching for a seed whose first such
    // draw is 2 fixes the outcome without depending on what a particular seed yields.
    const uint64_t seed = seedWhere([](Random& random) { return random.getInt(0, 2) == 2; });
    Random random{Seed(seed)};
    CraftStyleDescription description = testDescription();
    description.maxAntennas = 2;
    CraftStyleGenerator generator(random, description);
    CraftStyleNode* node = generator.newNode();
    node->color = Color(0xFF123456u);
    node->sizeFrom = {2.0f, 4.0f, 6.0f};
    node->maxChildren = 3;
    generator.addAntennas(*node);

    // Two antennas still need just one new node. The number is carried by the rule, whose minimum
    // and maximum are both 2.
    ASSERT_EQ(generator.nodes.size(), 2u);
    const CraftStyleNode& antenna = *generator.nodes.back();
    EXPECT_EQ(antenna.name, "antenna");
    EXPECT_EQ(antenna.index, 1);
    EXPECT_EQ(antenna.type, 1);
    EXPECT_EQ(antenna.color, node->color);
    EXPECT_EQ(antenna.sizeFrom, glm::vec3(0.01f, 1.0f, 0.01f));
    EXPECT_EQ(antenna.sizeTo, glm::vec3(0.04f, 3.0f, 0.04f));
    // The node's own limit of 3 grows by the 2 antennas, so they take no places from its other
    // children.
    EXPECT_EQ(node->maxChildren, 5u);

    ASSERT_EQ(node->rules.size(), 1u);
    const AttachRule& rule = node->rules[0];
    EXPECT_EQ(rule.index, 1);
    EXPECT_EQ(rule.minNumber, 2u);
    EXPECT_EQ(rule.maxNumber, 2u);
    EXPECT_EQ(rule.probability, 1);
    EXPECT_TRUE(rule.noIntersection);
    EXPECT_EQ(rule.mirrorDirection, -1);
    // The x and z ranges reach half the node's size to both sides, 2 / 2 = 1 and 6 / 2 = 3. With y
    // at 4 in both corners, a position drawn between them varies in x and z alone.
    EXPECT_EQ(rule.directions, (std::vector<AttachDirection>{{{-1.0f, 4.0f, -3.0f}, {1.0f, 4.0f, 3.0f}}}));
    expectDrawn(random, seed, 1);
}

TEST(CraftStyleGenerator, DecorationsNeedAnAlongDirectionAcrossTheSide)
{
    for (const DirectionType along : {DirectionType::PositiveX, DirectionType::NegativeX})
    {
        Random random{Seed(4)};
        CraftStyleGenerator generator(random, testDescription());
        CraftStyleNode* node = generator.newNode();
        node->sizeFrom = glm::vec3(4.0f);
        // Side and along share the x axis here, whatever the sign, so no row can run across the
        // side. The call must return before its first draw and leave the node as it was.
        generator.addDecorations(*node, x, along);
        EXPECT_EQ(generator.nodes.size(), 1u);
        EXPECT_TRUE(node->rules.empty());
        EXPECT_EQ(node->maxChildren, 0u);
        expectDrawn(random, 4, 0);
    }
}

TEST(CraftStyleGenerator, DecorationsArePlatesInARowFromTheFarEdge)
{
    struct Case
    {
        Direction side;
        Direction along;
        bool sizeFactor; // drawn along +y only
    };
    const Case cases[] = {
        {x, z, false},
        {z, y, true},
        {z, Direction(DirectionType::NegativeY), false},
        {Direction(DirectionType::NegativeY), Direction(DirectionType::NegativeX), false},
    };
    const glm::vec3 size(10.0f, 20.0f, 30.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("side " + c.side.toString() + ", along " + c.along.toString());
        Random random{Seed(5)};
        CraftStyleGenerator generator(random, testDescription());
        CraftStyleNode* node = generator.newNode();
        node->sizeFrom = size;
        node->color = Color(0xFF654321u);
        node->maxChildren = 1;
        generator.addDecorations(*node, c.side, c.along);

        Random twin{Seed(5)};
        // These draws must keep the generator's order: count, thickness, then the size factor. The
        // factor is drawn for +y but not for -y, so the two z cases differ in their number of
        // draws.
        const int count = twin.getInt(2, 8);
        const float thickness = twin.getFloat(0.05f, 0.1f);
        const float factor = c.sizeFactor ? twin.getFloat(0.8f, 1.2f) : 1.0f;
        const int sideAxis = c.side.value / 2;
        const int alongAxis = c.along.value / 2;
        glm::vec3 plate = 0.9f * size;
        plate[sideAxis] *= thickness;
        // A row of count plates with gaps of the same width, plus a gap at both ends, divides the
        // side into 2 * count + 1 parts. For side x along z with count 2, a plate is 0.9 * 30 / 5
        // = 5.4 long.
        plate[alongAxis] /= float(2 * count + 1);
        glm::vec3 start(0.0f);
        start[sideAxis] = c.side.toVector()[sideAxis] * size[sideAxis] / 2;
        // The minus sign starts the row at the edge opposite to the along direction. In the
        // example it starts at z = -15 and steps by 10.8, which puts the plates at -4.2 and 6.6.
        start[alongAxis] = -c.along.toVector()[alongAxis] * size[alongAxis] / 2;
        const glm::vec3 step = 2.0f * plate[alongAxis] * c.along.toVector();

        ASSERT_EQ(generator.nodes.size(), size_t(1 + count));
        EXPECT_EQ(node->maxChildren, uint32_t(1 + count));
        ASSERT_EQ(node->rules.size(), size_t(count));
        // The first node in the list is the parent, so the plates begin at the second.
        auto decoration = std::next(generator.nodes.begin());
        for (int k = 1; k <= count; ++k, ++decoration)
        {
            SCOPED_TRACE("plate " + std::to_string(k));
            EXPECT_EQ((*decoration)->name, "decoration");
            EXPECT_EQ((*decoration)->color, node->color);
            // The factor changes the size of a plate but not its position: the step above is
            // computed from the unscaled plate.
            expectNear((*decoration)->sizeFrom, plate * factor);
            EXPECT_EQ((*decoration)->sizeTo, (*decoration)->sizeFrom);
            const AttachRule& rule = node->rules[size_t(k - 1)];
            EXPECT_EQ(rule.index, (*decoration)->index);
            EXPECT_EQ(rule.minNumber, 1u);
            EXPECT_EQ(rule.maxNumber, 1u);
            EXPECT_EQ(rule.probability, 1);
            // Unlike antennas, plates are attached without the intersection test being requested.
            EXPECT_FALSE(rule.noIntersection);
            EXPECT_EQ(rule.mirrorDirection, -1);
            ASSERT_EQ(rule.directions.size(), 1u);
            expectNear(rule.directions[0].from, start + float(k) * step);
            EXPECT_EQ(rule.directions[0].to, rule.directions[0].from);
        }
        expectDrawn(random, 5, c.sizeFactor ? 3 : 2);
    }
}
