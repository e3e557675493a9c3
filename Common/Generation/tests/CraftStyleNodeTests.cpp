/*
 * Checks a single style node on its own: its default values, the lookup of attach rules by index,
 * the random choice of a rule's direction, and reading from XML and from a stream. Two sets of
 * defaults are in play. A node that is merely constructed differs from one whose XML held a
 * "specifics" element, and the helpers nodeWith and specificsDefaults build the expected node for
 * either case. Lookups go by the first rule of an index, and reading adds rules to those already
 * there.
 */
#include "Generation/CraftStyleNode.h"

#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Utilities/Random.h"

#include "StyleTesting.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace
{

// Lets a table entry state an expected node as one expression: it starts from the constructor's
// values and applies the given change.
CraftStyleNode nodeWith(const std::function<void(CraftStyleNode&)>& change)
{
    CraftStyleNode node;
    change(node);
    return node;
}

// A node after an empty "specifics" element: the reader's own defaults.
CraftStyleNode specificsDefaults(const std::function<void(CraftStyleNode&)>& change = {})
{
    CraftStyleNode node;
    // A constructed node has type 1 and position factor (1, 1, 1). These two fields are where an
    // empty element departs from that, so they are set before the caller's change, which may
    // override them.
    node.type = 0;
    node.parentPositionFactor = glm::vec3(0.0f);
    if (change)
        change(node);
    return node;
}

AttachDirection range(float from, float to)
{
    return {glm::vec3(from), glm::vec3(to)};
}

} // namespace

TEST(CraftStyleNode, DefaultsKeepTheTwoFactorsApart)
{
    const CraftStyleNode node;
    EXPECT_EQ(node.type, 1);
    EXPECT_EQ(node.index, 0);
    EXPECT_EQ(node.color.toInt(), 0xFFFFFFFFu);
    // Direction value 5 is +z and 3 is +y, so a new node looks along z with y up.
    EXPECT_EQ(node.look.value, 5);
    EXPECT_EQ(node.up.value, 3);
    // The two factors are easily swapped. Their defaults are opposites, zero for size and one for
    // position, so a mix-up shows here.
    EXPECT_EQ(node.parentSizeFactor, glm::vec3(0, 0, 0));
    EXPECT_EQ(node.parentPositionFactor, glm::vec3(1, 1, 1));
    EXPECT_EQ(AttachRule().mirrorDirection, -1);
    EXPECT_EQ(AttachRule().probability, 0);
}

TEST(CraftStyleNode, GetRuleReturnsTheFirstRuleOfTheIndex)
{
    CraftStyleNode node;
    // Index 3 occurs twice with different weights. Comparing addresses shows which of the two was
    // found, and that the result refers to the node's own rule, not to a copy.
    node.rules = {ruleTo(3, 1), ruleTo(5, 2), ruleTo(3, 4)};
    EXPECT_EQ(&node.getRule(3), &node.rules[0]);
    // Selects the const overload, which has to find the same rule as the one above.
    EXPECT_EQ(&std::as_const(node).getRule(5), &node.rules[1]);
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { node.getRule(4); }), "index does not exist");
    EXPECT_EQ(errorOf<std::invalid_argument>([] { CraftStyleNode().getRule(0); }), "index does not exist");
}

TEST(CraftStyleNode, RandomDirectionsComeFromTheFirstRuleOfTheIndex)
{
    CraftStyleNode node;
    AttachRule single = ruleTo(1);
    single.directions = {range(2, 3)};
    // This first rule of index 2 has no directions and hides the later one that has. The lookup
    // must not move on to the second rule.
    AttachRule empty = ruleTo(2);
    AttachRule laterWithDirections = ruleTo(2);
    laterWithDirections.directions = {range(7, 8)};
    AttachRule three = ruleTo(4);
    three.directions = {range(0, 1), range(10, 11), range(20, 21)};
    node.rules = {single, empty, laterWithDirections, three};

    Random random(Seed(77));
    // The value -1 occurs in none of the ranges, so an output that was left alone can be told from
    // one that was written.
    glm::vec3 from(-1.0f);
    glm::vec3 to(-1.0f);
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_EQ(node.getRandomDirection(1, from, to, random), 0);
        EXPECT_EQ(from, glm::vec3(2));
        EXPECT_EQ(to, glm::vec3(3));
    }

    Random twin(Seed(77));
    // If choosing from a list of one had used the source, five calls would have moved it ahead of
    // the fresh twin.
    EXPECT_EQ(random.next(), twin.next()) << "a single direction draws nothing";

    from = to = glm::vec3(-1.0f);
    // A return value of 1 means that no direction was found and 0 that one was written. An unknown
    // index such as 9 gives 1 too, whereas getRule throws for it.
    EXPECT_EQ(node.getRandomDirection(2, from, to, random), 1);
    EXPECT_EQ(node.getRandomDirection(9, from, to, random), 1);
    EXPECT_EQ(from, glm::vec3(-1)) << "nothing drawn, nothing written";
    EXPECT_EQ(to, glm::vec3(-1));

    Random drawn(Seed(5));
    Random expected(Seed(5));
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_EQ(node.getRandomDirection(4, from, to, drawn), 0);
        // The ranges of the rule start at 0, 10 and 20, so a drawn position of 1 must give from 10
        // and to 11. One draw is used per call.
        const float start = 10.0f * float(expected.getInt(2));
        EXPECT_EQ(from, glm::vec3(start));
        EXPECT_EQ(to, glm::vec3(start + 1));
    }
}

TEST(CraftStyleNode, XmlReaderFallsBackToItsOwnDefaults)
{
    struct Case
    {
        const char* xml;
        CraftStyleNode expected;
    };
    // The first node has no "specifics" element and keeps the constructor's values. The others
    // start from the reader's defaults, and a value that cannot be read leaves its default in
    // place. "red" gives colour 0 because its first letter is no hexadecimal digit, while "blue"
    // still yields the digit b.
    const Case cases[] = {
        {"<node name=\"hull\"/>", nodeWith([](CraftStyleNode& n) { n.name = "hull"; })},
        {"<node><specifics/></node>", specificsDefaults()},
        {"<node><specifics color=\"red\"/></node>", specificsDefaults([](CraftStyleNode& n) { n.color = Color(0u); })},
        // Read up to the first character that is no hexadecimal digit.
        {"<node><specifics color=\"blue\"/></node>",
         specificsDefaults([](CraftStyleNode& n) { n.color = Color(0x0000000Bu); })},
        {"<node><specifics color=\"ff808080\"/></node>",
         specificsDefaults([](CraftStyleNode& n) { n.color = Color(0xFF808080u); })},
        {"<node><specifics color=\"0XFF808080\"/></node>",
         specificsDefaults([](CraftStyleNode& n) { n.color = Color(0xFF808080u); })},
        {"<node><specifics look=\"q\" up=\"X\"/></node>",
         specificsDefaults([](CraftStyleNode& n) { n.up = Direction(DirectionType::PositiveX); })},
        {"<node><specifics look=\"-Z\" up=\"\"/></node>",
         specificsDefaults([](CraftStyleNode& n) { n.look = Direction(DirectionType::NegativeZ); })},
        {"<node><specifics sizeFrom=\"1, 2, 3\" sizeTo=\"(1, 2)\" parentSizeFactor=\"(0.5,-2, 1e1)\"/></node>",
         specificsDefaults(
             [](CraftStyleNode& n) {
                 // Just this vector is readable: spaces after commas are optional and exponents
                 // are allowed, so 1e1 is 10. The sizes keep their defaults, one for lacking
                 // brackets, the other for having two numbers.
                 n.parentSizeFactor = {0.5f, -2, 10};
             })},
        // Counts are read as signed 32-bit numbers; beyond that they are unreadable.
        {"<node><specifics type=\"11\" index=\" -4 \" maxChildren=\"4294967295\" minChildren=\"3x\""
         " maxRepetitions=\"-1\"/></node>",
         specificsDefaults(
             [](CraftStyleNode& n)
             {
                 n.type = 11;
                 // Spaces around a number are accepted, but trailing letters are not: "3x" leaves
                 // minChildren at its default instead of giving 3.
                 n.index = -4;
                 n.maxRepetitions = -1;
             })},
        // The second element sets every value again, a missing look to z.
        {"<node><specifics type=\"3\" index=\"2\" look=\"x\"/><specifics index=\"5\"/></node>",
         specificsDefaults([](CraftStyleNode& n) { n.index = 5; })},
        {"<node><attachRule/><attachRule index=\"2\" minNumber=\"1\" maxNumber=\"3\" probability=\"4\""
         " noIntersection=\"1\" mirrorDirection=\"0\"><direction from=\"(1, 2, 3)\"/><other/>"
         "<direction to=\"(4, 5, 6)\"/></attachRule></node>",
         nodeWith(
             [](CraftStyleNode& n)
             {
                 // Expected from the second element: index 2, weight 4, minimum 1. The first,
                 // empty element still adds a rule with the constructor's values.
                 AttachRule full = ruleTo(2, 4, 1);
                 full.maxNumber = 3;
                 full.noIntersection = true;
                 full.mirrorDirection = 0;
                 // A missing end of a range reads as the zero vector, and the unknown element
                 // between the two directions adds no entry.
                 full.directions = {{{1, 2, 3}, {0, 0, 0}}, {{0, 0, 0}, {4, 5, 6}}};
                 n.rules = {AttachRule(), full};
             })},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.xml);
        EXPECT_EQ(fromXmlText<CraftStyleNode>(test.xml), test.expected);
    }
}

TEST(CraftStyleNode, ReadingAppendsRulesToThoseItHas)
{
    CraftStyleNode written;
    written.rules = {ruleTo(1), ruleTo(2)};

    CraftStyleNode fromXml;
    // The node already holds a rule before reading. Neither reader clears the list, so a caller
    // that reuses a node gets the old rules first and the read ones after them.
    fromXml.rules = {ruleTo(9)};
    fromXml.fromXml(parseXml(xmlTextOf(written, "node")).front().second);
    EXPECT_EQ(fromXml.rules, (std::vector<AttachRule>{ruleTo(9), ruleTo(1), ruleTo(2)}));

    DataStream stream;
    written.serialize(stream);
    CraftStyleNode fromStream;
    fromStream.rules = {ruleTo(9)};
    fromStream.deserialize(stream);
    EXPECT_EQ(fromStream.rules, (std::vector<AttachRule>{ruleTo(9), ruleTo(1), ruleTo(2)}));
}
