/*
 * Checks how a ShipArm turns a seed into nodes and attach rules, both as a chain of containers and
 * as pieces around a hub. ArmRun builds the generator and the arm, a test generates, and the
 * helpers then look nodes up by name and use the arm's connectors to tell side containers from
 * main ones. replayArm repeats the draws on a second Random with the same seed, so its order of
 * calls has to match the arm's. Where a test needs a certain shape, it tries seeds until one
 * produces it.
 */
#include "Generation/ShipArm.h"

#include "ElementTesting.h"
#include "Generation/CraftStyleNode.h"
#include "Generation/ShipContainerElement.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// A seeded generator and an arm made on it.
struct ArmRun
{
    // Members are initialised in this order and each one is built on the one before: the generator
    // draws from random, and the arm gets the generator's address. Reordering them would hand a
    // constructor an object that does not exist yet.
    Random random;
    CraftStyleGenerator generator;
    ShipArm arm;

    // The default size has a different y, so a stretch along the wrong axis shows, and the default
    // weight of 5 is the number the rule checks below expect on links to main containers.
    ArmRun(uint64_t seed, const CraftStyleDescription& description, Direction direction,
           const glm::vec3& size = {2.0f, 3.0f, 2.0f}, int weight = 5)
        : random(Seed(seed)), generator(random, description), arm(&generator, direction, size, weight)
    {
    }
};

CraftStyleDescription armDescription(bool allowRings = false)
{
    CraftStyleDescription description = testDescription();
    description.allowRings = allowRings;
    description.ringScale = 0.5f;
    return description;
}

// The main nodes of the arm's containers, split into those the arm offers on
// its sides and the others, each in creation order.
struct Containers
{
    // The nodes belong to the generator, so these pointers hold just as long as the ArmRun they
    // were taken from.
    std::vector<CraftStyleNode*> mains;
    std::vector<CraftStyleNode*> sides;
};

// Works on an arm that has already been generated, since it asks for its connectors. One
// perpendicular direction is enough to find the side containers, because the arm offers them on
// all four sides. A ring arm offers ring nodes there too, but these are not named armMainNode and
// so end up in neither list.
Containers containersOf(ArmRun& run)
{
    const ShipElement::NodeList offered = run.arm.connectors(run.arm.direction.getPerpendiculars().front());
    Containers containers;
    for (CraftStyleNode* node : nodesNamed(run.generator, "armMainNode"))
    {
        const bool side = std::find(offered.begin(), offered.end(), node) != offered.end();
        (side ? containers.sides : containers.mains).push_back(node);
    }
    return containers;
}

// The rules of node that the arm added after the container's own ones.
std::vector<AttachRule> lastRules(const CraftStyleNode& node, size_t count)
{
    // The count may not exceed the number of rules, or the range would start before the vector.
    // With 7 rules and a count of 4 it returns rules 3 to 6.
    return {node.rules.end() - std::ptrdiff_t(count), node.rules.end()};
}

// The children a container's main node allows for its own pieces: one per
// thruster or sub node rule (no antennas in these styles).
uint32_t ownChildren(const CraftStyleNode& main, size_t armRules)
{
    // The subtraction is unsigned, so armRules has to be at most the number of rules. A main node
    // with 7 rules, 4 of them added by the arm, has 3 children of its own.
    return uint32_t(main.rules.size() - armRules);
}

// Replays the draws of an arm on a twin; the containers replay their own on a
// twin generator. Returns whether a side piece drew the ring choice.
bool replayArm(Random& twin, const CraftStyleDescription& description, Direction direction, const glm::vec3& size)
{
    // The generator draws from twin itself, so the containers generated on it advance the same
    // stream as the explicit draws here. Building it draws nothing.
    CraftStyleGenerator generator(twin, description);
    // The stretch is the arm's first draw, made by its constructor before any variant is chosen.
    const glm::vec3 stretched = size * (1.0f + twin.getFloat(0.25f, 1.0f) * direction.getAxis());
    const bool containerArm = twin.getBool();
    if (!containerArm)
        twin.getBool(); // hub colour
    twin.getInt(0, 2);  // start colour
    twin.getInt(0, 2);  // end colour
    auto container = [&](bool second)
    {
        // The draw picks a table entry rather than the count itself, which makes small counts
        // likelier. A draw of 3 means one sub node in a container arm and two for a main container
        // of a connector arm.
        const int subCount = twin.getInt(0, 5);
        // The second container has thrusters without a draw. The short circuit matters: drawing
        // the bool there as well would shift the later draws by one.
        const bool thrusters = second || twin.getBool();
        const std::array<int, 6> few = {0, 0, 0, 1, 1, 2};
        const std::array<int, 6> more = {0, 1, 1, 2, 2, 3};
        ShipContainerElement(&generator, direction, stretched,
                             containerArm ? few[size_t(subCount)] : more[size_t(subCount)], thrusters)
            .generate();
    };
    const int mains = twin.getInt(1, 3);
    for (int i = 0; i < mains; ++i)
        container(i == 1);
    const int sides = twin.getInt(1, 2);
    bool ringDrawn = false;
    for (int i = 0; i < sides; ++i)
    {
        if (containerArm)
        {
            // Side containers of a container arm go through the same steps as the main ones,
            // including the forced thrusters on the second.
            container(i == 1);
            continue;
        }
        const std::array<int, 6> few = {0, 0, 0, 1, 1, 2};
        // Side pieces of a connector arm draw from the smaller table, unlike its main containers,
        // and they draw the sub node count before the ring choice.
        const int subCount = few[size_t(twin.getInt(0, 5))];
        const bool ring = twin.getBool();
        ringDrawn |= ring;
        // With rings allowed, a true ring choice would build a ring, whose draws are not repeated
        // here, so the twin would fall out of step.
        EXPECT_FALSE(ring && description.allowRings) << "replays arms without rings only";
        ShipContainerElement(&generator, direction, stretched, subCount, i == 1 || twin.getBool()).generate();
    }
    // Each side container picks the main container it hangs from after all containers are built.
    // The draw is also made when there is just one main container to pick.
    if (containerArm)
        for (int i = 0; i < sides; ++i)
            twin.getInt(mains - 1);
    return ringDrawn;
}

} // namespace

TEST(ShipArm, ASeededArmComesOutTheSameEveryRun)
{
    // Symmetric, with antennas and rings.
    CraftStyleDescription description = armDescription(true);
    description.symmetric = 1;
    description.maxAntennas = 2;
    description.armWeight = 4;
    expectReproducible(
        9, description,
        [](CraftStyleGenerator& generator)
        {
            // The four arms share one generator, so each continues the random stream where the one
            // before it stopped, and a changed number of draws in one arm affects the arms after
            // it.
            for (int i = 0; i < 4; ++i)
            {
                ShipArm arm(&generator, Direction(i), {2.0f, 2.5f, 3.0f}, generator.armWeight);
                arm.generate();
            }
        },
        5865754351996850942);
}

TEST(ShipArm, TheConstructorStretchesTheSizeAlongTheDirection)
{
    struct Case
    {
        Direction direction;
        glm::vec3 stretchedAxis;
    };
    // The negative direction expects a positive axis: a direction's sign must not shrink the arm.
    // With b at 0.5, an arm along y would grow from {2, 3, 2} to {2, 4.5, 2}.
    const Case cases[] = {{y, {0, 1, 0}}, {Direction(DirectionType::PositiveX), {1, 0, 0}}, {negativeZ, {0, 0, 1}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("along " + c.direction.toString());
        ArmRun run(3, armDescription(), c.direction);
        Random twin{Seed(3)};
        const float b = twin.getFloat(0.25f, 1.0f);
        EXPECT_EQ(run.arm.baseSize, glm::vec3(2.0f, 3.0f, 2.0f));
        EXPECT_EQ(run.arm.size, glm::vec3(2.0f, 3.0f, 2.0f) * (glm::vec3(1.0f) + b * c.stretchedAxis));
        EXPECT_EQ(run.arm.start, nullptr);
        EXPECT_TRUE(run.generator.nodes.empty());
        // Constructing the generator and the arm takes exactly one draw, the stretch. Nodes and
        // further draws wait for generate.
        expectDrawn(run.random, 3, 1);
    }
}

TEST(ShipArm, DrawsFollowTheVariantsSteps)
{
    for (uint64_t seed = 1; seed <= 16; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const CraftStyleDescription description = armDescription(false);
        ArmRun run(seed, description, negativeZ);
        run.arm.generate();
        Random twin{Seed(seed)};
        replayArm(twin, description, negativeZ, {2.0f, 3.0f, 2.0f});
        // Comparing the next number of both streams shows whether the arm and the replay consumed
        // equally many draws; it does not compare the nodes.
        EXPECT_EQ(run.random.next(), twin.next()) << "the same number of draws";
    }
}

// Every main container may follow any container; side containers hang from a main one.
TEST(ShipArm, AContainerArmLinksItsContainers)
{
    std::unique_ptr<ArmRun> run;
    Containers containers;
    // The test for a null run comes first so that the body runs at least once before containers is
    // looked at. The variant is called directly, so the draw that chooses between the variants is
    // skipped and these seeds do not match those of generate.
    for (uint64_t seed = 1; !run || containers.mains.size() != 2 || containers.sides.size() != 1; ++seed)
    {
        ASSERT_LT(seed, 500u) << "no container arm with two main containers and one side container";
        // Replacing the run destroys the previous generator and its nodes, so containers has to be
        // filled again before the loop condition reads it.
        run = std::make_unique<ArmRun>(seed, armDescription(), y);
        run->arm.generateContainerArm();
        containers = containersOf(*run);
    }
    ShipArm& arm = run->arm;
    const auto nodes = nodesOf(run->generator);
    const CraftStyleNode& start = *nodesNamed(run->generator, "armStart").at(0);
    const CraftStyleNode& end = *nodesNamed(run->generator, "armEnd").at(0);
    const CraftStyleNode& main0 = *containers.mains[0];
    const CraftStyleNode& main1 = *containers.mains[1];
    const CraftStyleNode& side = *containers.sides[0];

    ASSERT_EQ(start.rules.size(), 2u);
    expectRuleAlong(start.rules[0], main0, y, 0, 0, 1);
    expectRuleAlong(start.rules[1], main1, y, 0, 0, 1);
    // Two rules but one child: the start leads to either main container, not to both.
    EXPECT_EQ(start.maxChildren, 1u);
    EXPECT_EQ(start.sizeFrom, arm.size);
    EXPECT_TRUE(end.rules.empty());
    EXPECT_EQ(end.maxChildren, 0u);
    EXPECT_EQ(end.sizeTo, arm.size);

    for (const CraftStyleNode* main : containers.mains)
    {
        SCOPED_TRACE("main container " + std::to_string(main->index));
        // The arm adds a rule for each main container, then for each side container, then for the
        // end, here 2 + 1 + 1 = 4.
        const std::vector<AttachRule> added = lastRules(*main, 4);
        expectRuleAlong(added[0], main0, y, 0, 0, 5);
        expectRuleAlong(added[1], main1, y, 0, 0, 5);
        expectRuleAlong(added[2], side, y, 0, 0, 2);
        expectRuleAlong(added[3], end, y, 0, 0, 1);
        // Whatever the container needs for its own pieces, the arm adds room for one more child,
        // so just one of the four added links can be followed.
        EXPECT_EQ(main->maxChildren, ownChildren(*main, 4) + 1);
        // The containers get the stretched size, and a container without symmetry starts at three
        // quarters of what it is given.
        EXPECT_EQ(main->sizeFrom, 0.75f * arm.size);
    }
    EXPECT_TRUE(hasThrusters(run->generator, main1)) << "the second main container";

    const AttachRule& back = side.rules.back();
    // Which main container the side piece hangs from is drawn, so either is accepted, and the link
    // is then checked against the one found.
    EXPECT_TRUE(back.index == main0.index || back.index == main1.index);
    expectRuleAlong(back, *nodes.at(back.index), y, 1, 1, 5);
    EXPECT_EQ(side.maxChildren, ownChildren(side, 1) + 1);

    EXPECT_EQ(arm.start->firstNode(), &start);
    EXPECT_EQ(arm.inputNodes, ShipElement::NodeSet{const_cast<CraftStyleNode*>(&start)});
    EXPECT_EQ(arm.nodes, arm.inputNodes);
    EXPECT_EQ(arm.connectors(y), ShipElement::NodeList{const_cast<CraftStyleNode*>(&end)});
    EXPECT_TRUE(arm.connectors(y.opposite()).empty());
    for (Direction outward : y.getPerpendiculars())
        EXPECT_EQ(arm.connectors(outward), ShipElement::NodeList{const_cast<CraftStyleNode*>(&side)});
}

TEST(ShipArm, SidePiecesWeighHalfTheArmAndAtLeastTwo)
{
    struct Case
    {
        int weight;
        int32_t side;
    };
    // A weight of 6 gives 3. Half of 3 and half of 1 lie below two, so both come out as 2.
    for (const Case c : {Case{3, 2}, Case{4, 2}, Case{6, 3}, Case{1, 2}})
    {
        SCOPED_TRACE("weight " + std::to_string(c.weight));
        ArmRun run(2, armDescription(), y, {2.0f, 3.0f, 2.0f}, c.weight);
        run.arm.generateContainerArm();
        const Containers containers = containersOf(run);
        ASSERT_FALSE(containers.sides.empty());
        const CraftStyleNode& main = *containers.mains.front();
        // Rules for the container's own pieces and for the end match neither list and are passed
        // over.
        for (const AttachRule& rule : main.rules)
        {
            const bool toSide = std::any_of(containers.sides.begin(), containers.sides.end(),
                                            [&](const CraftStyleNode* s) { return s->index == rule.index; });
            const bool toMain = std::any_of(containers.mains.begin(), containers.mains.end(),
                                            [&](const CraftStyleNode* m) { return m->index == rule.index; });
            if (toSide)
            {
                EXPECT_EQ(rule.probability, c.side);
            }
            if (toMain)
            {
                EXPECT_EQ(rule.probability, c.weight);
            }
        }
    }
}

// The hub carries the containers and rings; each of them leads back to it once.
TEST(ShipArm, AConnectorArmHangsItsPiecesFromAHub)
{
    std::unique_ptr<ArmRun> run;
    // An arm has at most two side pieces, so a ring together with a side container means exactly
    // one of each.
    for (uint64_t seed = 1;
         !run || nodesNamed(run->generator, "ringCenter").empty() || containersOf(*run).sides.empty(); ++seed)
    {
        ASSERT_LT(seed, 500u) << "no connector arm with a ring and a side container";
        run = std::make_unique<ArmRun>(seed, armDescription(true), y);
        run->arm.generateConnectorArm();
    }
    ShipArm& arm = run->arm;
    const auto nodes = nodesOf(run->generator);
    const CraftStyleNode& hub = *nodesNamed(run->generator, "armConnector").at(0);
    const CraftStyleNode& start = *nodesNamed(run->generator, "armStart").at(0);
    const CraftStyleNode& end = *nodesNamed(run->generator, "armEnd").at(0);
    const CraftStyleNode& ring = *nodesNamed(run->generator, "ringCenter").at(0);
    const Containers containers = containersOf(*run);

    // The hub is half the size passed in, {2, 3, 2}, and not half the stretched one, so it does
    // not depend on the seed.
    EXPECT_EQ(hub.sizeFrom, glm::vec3(1.0f, 1.5f, 1.0f));
    EXPECT_TRUE(hub.color == run->generator.color1 || hub.color == run->generator.color2);
    EXPECT_EQ(hub.maxChildren, 1u);
    ASSERT_EQ(start.rules.size(), 1u);
    expectRuleAlong(start.rules[0], hub, y, 0, 0, 1);

    // Main containers first, then the side pieces in the order they were made, then the end.
    std::vector<const CraftStyleNode*> pieces(containers.mains.begin(), containers.mains.end());
    for (const CraftStyleNode* side : containers.sides)
        pieces.push_back(side);
    pieces.push_back(&ring);
    // The side container and the ring were found by separate searches, so their order is restored
    // from the index, which grows with creation. Sorting starts behind the main containers, which
    // stay in front.
    std::sort(pieces.begin() + std::ptrdiff_t(containers.mains.size()), pieces.end(),
              [](const CraftStyleNode* a, const CraftStyleNode* b) { return a->index < b->index; });
    ASSERT_EQ(hub.rules.size(), pieces.size() + 1);
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        SCOPED_TRACE(pieces[i]->name + " " + std::to_string(pieces[i]->index));
        const AttachRule& rule = hub.rules[i];
        const bool main = i < containers.mains.size();
        const bool isRing = pieces[i] == &ring;
        EXPECT_EQ(rule.index, pieces[i]->index);
        if (main)
        {
            EXPECT_EQ(rule.probability, 5);
        }
        else if (isRing)
        {
            EXPECT_TRUE(rule.probability == 1 || rule.probability == 2);
        }
        else
        {
            EXPECT_EQ(rule.probability, 2);
        }
        expectRuleAlong(rule, *pieces[i], y, 0, 0, rule.probability);
        // The link to the hub is the last rule on every piece, behind the rules for the piece's
        // own parts.
        expectRuleAlong(pieces[i]->rules.back(), hub, y, 1, 1, 1);
    }
    expectRuleAlong(hub.rules.back(), end, y, 0, 0, 1);
    EXPECT_EQ(ring.maxChildren, 5u);
    EXPECT_EQ(ring.rules.size(), 5u);
    if (containers.mains.size() > 1)
    {
        EXPECT_TRUE(hasThrusters(run->generator, *containers.mains[1]));
    }

    // The ring's sides on their outward sides, the side containers on all four.
    EXPECT_EQ(arm.connectors(y), ShipElement::NodeList{const_cast<CraftStyleNode*>(&end)});
    EXPECT_TRUE(arm.connectors(y.opposite()).empty());
    const auto ringSides = nodesNamed(run->generator, "ringNode");
    for (Direction outward : y.getPerpendiculars())
    {
        SCOPED_TRACE("side " + outward.toString());
        size_t fromRing = 0;
        for (CraftStyleNode* node : arm.connectors(outward))
        {
            const bool side =
                std::find(containers.sides.begin(), containers.sides.end(), node) != containers.sides.end();
            const auto found = std::find(ringSides.begin(), ringSides.end(), node);
            EXPECT_TRUE(side || found != ringSides.end());
            fromRing += found != ringSides.end();
        }
        // The ring's sides are spread evenly over the four perpendicular directions, so each
        // direction gets a quarter of them.
        EXPECT_EQ(fromRing, ringSides.size() / 4) << "one side of each ring";
    }
    EXPECT_EQ(arm.inputNodes, ShipElement::NodeSet{const_cast<CraftStyleNode*>(&start)});
}

// Without rings a side piece is always a container, though the choice is drawn.
TEST(ShipArm, WithoutRingsTheRingChoiceIsStillDrawn)
{
    const CraftStyleDescription description = armDescription(false);
    const uint64_t seed = seedWhere(
        [&](Random& random)
        {
            // The peek works on a copy, because replayArm needs the stream from its very start.
            // The skipped number is the stretch, and the bool after it chooses the variant.
            Random copy = random;
            copy.next();
            if (copy.getBool())
                return false; // a container arm
            // A seed fits when at least one side piece drew the ring choice as true, the case
            // where turning rings off changes what is built.
            return replayArm(random, description, y, {2.0f, 3.0f, 2.0f});
        });
    ArmRun run(seed, description, y);
    run.arm.generate();
    EXPECT_TRUE(nodesNamed(run.generator, "ringCenter").empty());
    EXPECT_FALSE(nodesNamed(run.generator, "armConnector").empty());
    Random twin{Seed(seed)};
    replayArm(twin, description, y, {2.0f, 3.0f, 2.0f});
    EXPECT_EQ(run.random.next(), twin.next()) << "the same number of draws";
}
