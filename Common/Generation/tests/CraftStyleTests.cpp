/*
 * Checks a whole craft style: its validation report, the lookups for nodes and the root, copying,
 * and its XML and stream forms. Validation cases pair a small style with the exact text and number
 * of problems, which fixes the order of the checks as well as their wording. The two written forms
 * are compared with literal text and bytes, then read back and compared with the original. The
 * readers differ: XML adds nodes to those present, a stream replaces them.
 */
#include "Generation/CraftStyle.h"

#include "Persistence/ColorEncoding.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/PlanValueEncoding.h"

#include "StyleTesting.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace
{

struct ValidationCase
{
    const char* name;
    // A function instead of a finished style, because the test needs two equal ones: one to
    // validate and a fresh one to compare it with afterwards.
    std::function<CraftStyle()> style;
    std::string report;
    int problems;
};

CraftStyle styleOf(std::vector<CraftStyleNode> nodes)
{
    CraftStyle style;
    style.nodes = std::move(nodes);
    return style;
}

// A root that reaches the node of index target through one rule.
CraftStyleNode rootTo(int32_t target)
{
    // The child limit of 1 goes with the single rule. It keeps the root free of other problems, so
    // a case reports what it is meant to show.
    CraftStyleNode root = styleNode("root", 0, 1);
    root.rules = {ruleTo(target)};
    return root;
}

CraftStyleNode withRules(CraftStyleNode node, std::vector<AttachRule> rules)
{
    node.rules = std::move(rules);
    return node;
}

CraftStyle viaStream(const CraftStyle& style)
{
    DataStream stream;
    style.serialize(stream);
    CraftStyle read;
    read.deserialize(stream);
    // The reader must consume exactly what the writer produced. Without this check, a field left
    // unread at the end could go unnoticed.
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    return read;
}

} // namespace

TEST(CraftStyle, ValidationWritesOneLinePerProblemInCheckOrder)
{
    // Problems are grouped by check, not by node, and a found problem does not stop the checks
    // after it. The last number of a case equals the lines in its report.
    const ValidationCase cases[] = {
        {"empty", [] { return CraftStyle(); }, "no root node was found\n", 1},
        {"lone root", [] { return styleOf({styleNode("root", 0)}); }, "", 0},
        {"second root",
         [] {
             // No rule leads to the second root, yet the sole complaint is the duplicate: nodes
             // named "root" are exempt from having to be attachable.
             return styleOf({styleNode("root", 0), styleNode("root", 1)});
         },
         "node root: root node is already defined\n", 1},
        {"names are exact", [] { return styleOf({styleNode("Root", 0)}); },
         "no root node was found\n"
         "node Root: this node cannot be attached to any other node\n",
         2},
        {"reached only by its own rule",
         [] {
             // The attachment check asks whether some rule names the node's index, not whether the
             // root can reach it. A node's own rule is enough.
             return styleOf({styleNode("root", 0), withRules(styleNode("loop", 1, 1), {ruleTo(1)})});
         },
         "", 0},
        {"shared index",
         [] {
             // Shared indices are reported per pair, with the later node first. Three nodes on
             // index 4 form three pairs: B with A, C with A and C with B.
             return styleOf({rootTo(4), styleNode("A", 4), styleNode("B", 4), styleNode("C", 4)});
         },
         "node B: index 4 is already used by A\n"
         "node C: index 4 is already used by A\n"
         "node C: index 4 is already used by B\n",
         3},
        {"weights",
         [] {
             // Zero and negative weights are both refused. The lines follow the order of the rules
             // in the list, 7 before 0.
             return styleOf({rootTo(7), withRules(styleNode("hull", 7, 2), {ruleTo(7, 0), ruleTo(0, -2)})});
         },
         "node hull: probability of attachmentRule 7 is <= 0\n"
         "node hull: probability of attachmentRule 0 is <= 0\n",
         2},
        // The generator draws below the sum of a node's weights in 32 bits.
        {"weights summing beyond 2^31 - 1",
         []
         {
             // 2000000000 + 147483648 is 2147483648, one above the limit. Adding the -5 as well
             // would give 2147483643 and hide the problem, so weights that are not positive must
             // be left out of the sum.
             return styleOf(
                 {withRules(styleNode("root", 0, 3), {ruleTo(1, 2000000000), ruleTo(2, -5), ruleTo(1, 147483648)}),
                  styleNode("a", 1), styleNode("b", 2)});
         },
         "node root: probability of attachmentRule 2 is <= 0\n"
         "node root: sum of the probabilities of its attachmentRules exceeds 2147483647\n"
         "node root: There are multiple rules for index 1.\n",
         3},
        {"weights summing to 2^31 - 1",
         []
         {
             // 2000000000 + 147483647 is exactly 2147483647, the largest sum that is still
             // accepted.
             return styleOf({withRules(styleNode("root", 0, 3), {ruleTo(1, 2000000000), ruleTo(2, 147483647)}),
                             styleNode("a", 1), styleNode("b", 2)});
         },
         "", 0},
        {"children without rules",
         []
         {
             CraftStyleNode root = styleNode("root", 0, 1);
             // The minimum of 2 is above the maximum of 1, and both are above zero without a rule
             // to fill them, so this node fails three checks at once.
             root.minChildren = 2;
             return styleOf({root});
         },
         "node root: no children can be attached although minChildren is > 0\n"
         "node root: no children can be attached although maxChildren is > 0\n"
         "node root: minChildren > maxChildren\n",
         3},
        {"obligatory children above the maximum",
         []
         {
             // The minimum numbers of the rules add up to 2 + 3 = 5, one more than the 4 children
             // allowed.
             return styleOf({withRules(styleNode("root", 0, 4), {ruleTo(1, 1, 2), ruleTo(2, 1, 3)}), styleNode("a", 1),
                             styleNode("b", 2)});
         },
         "node root: number of obligatory children exceeds max number of children\n", 1},
        {"obligatory children at the maximum",
         []
         {
             // The same rules with a maximum of 5 just fit: the limit may be reached but not
             // passed.
             return styleOf({withRules(styleNode("root", 0, 5), {ruleTo(1, 1, 2), ruleTo(2, 1, 3)}), styleNode("a", 1),
                             styleNode("b", 2)});
         },
         "", 0},
        // Two halves of 2^32 must not add up to nothing.
        {"obligatory children beyond 32 bits",
         []
         {
             // Twice 0x80000000 is 2^32, which is 0 in 32 bits and would pass below the maximum of
             // 5. The sum therefore has to be formed in a wider type.
             return styleOf({withRules(styleNode("root", 0, 5), {ruleTo(1, 1, 0x80000000u), ruleTo(2, 1, 0x80000000u)}),
                             styleNode("a", 1), styleNode("b", 2)});
         },
         "node root: number of obligatory children exceeds max number of children\n", 1},
        {"missing target", [] { return styleOf({rootTo(9)}); }, "node root: rule index 9 does not exist.\n", 1},
        {"repeated rules",
         [] {
             // One line is written for each rule after the first with the same target, so three
             // rules give two lines.
             return styleOf(
                 {withRules(styleNode("root", 0, 3), {ruleTo(2), ruleTo(2), ruleTo(2)}), styleNode("wing", 2)});
         },
         "node root: There are multiple rules for index 2.\n"
         "node root: There are multiple rules for index 2.\n",
         2},
        {"one rule per node for the same target",
         [] {
             // Repeats are counted within one node. Root and wing may both have a rule for index
             // 2.
             return styleOf({rootTo(2), withRules(styleNode("wing", 2, 1), {ruleTo(2)})});
         },
         "", 0},
        {"every check",
         []
         {
             CraftStyleNode lost = styleNode("lost", 5);
             lost.minChildren = 1;
             // Both rules of hull name the missing index 8, which gives two lines for the missing
             // target but one for the repetition. The first has weight 0, and the second demands 2
             // children where 1 is allowed. The node "lost" shares index 5 and has a minimum of 1
             // above its maximum of 0.
             return styleOf({withRules(styleNode("hull", 5, 1), {ruleTo(8, 0), ruleTo(8, 1, 2)}), lost});
         },
         "no root node was found\n"
         "node hull: this node cannot be attached to any other node\n"
         "node lost: this node cannot be attached to any other node\n"
         "node lost: index 5 is already used by hull\n"
         "node hull: probability of attachmentRule 8 is <= 0\n"
         "node lost: no children can be attached although minChildren is > 0\n"
         "node hull: number of obligatory children exceeds max number of children\n"
         "node lost: minChildren > maxChildren\n"
         "node hull: rule index 8 does not exist.\n"
         "node hull: rule index 8 does not exist.\n"
         "node hull: There are multiple rules for index 8.\n",
         11},
    };
    for (const ValidationCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const CraftStyle style = test.style();
        std::ostringstream report;
        EXPECT_EQ(style.validate(report), test.problems);
        EXPECT_EQ(report.str(), test.report);
        EXPECT_EQ(style, test.style()) << "validation changes nothing";
    }
}

TEST(CraftStyle, LookupsTakeTheFirstMatchInListOrder)
{
    CraftStyle style =
        styleOf({styleNode("hull", 4), styleNode("root", 9), styleNode("wing", 4), styleNode("root", 2)});
    // The result is the index stored in the first root, 9, and not its list position, which is 1.
    // Without a root it is -1.
    EXPECT_EQ(style.getRootIndex(), 9);
    EXPECT_EQ(style.getNode(4), &style.nodes[0]);
    EXPECT_EQ(style.getNode(2), &style.nodes[3]);
    // An unknown index gives a null pointer and no exception, so callers have to test the result.
    EXPECT_EQ(style.getNode(3), nullptr);
    EXPECT_EQ(CraftStyle().getRootIndex(), -1);
    EXPECT_EQ(styleOf({styleNode("roots", 1)}).getRootIndex(), -1);
}

TEST(CraftStyle, CopiesOwnTheirNodesRulesAndDirections)
{
    const CraftStyle original = richStyle();
    CraftStyle copy = original;
    // Changes something at each level, a direction, a rule and a node. If a copy shared any of
    // these lists with its source, the original would no longer equal a fresh rich style.
    copy.nodes[0].rules[0].directions[1].to.x = 99;
    copy.nodes[0].rules.pop_back();
    copy.nodes.pop_back();
    EXPECT_EQ(original, richStyle());
}

TEST(CraftStyle, XmlIsWrittenInAttributeOrderWithSixDigitVectors)
{
    CraftStyle style;
    style.createDocks = true;
    CraftStyleNode node = styleNode("root", -2, 4);
    node.minChildren = 1;
    node.maxRepetitions = 3;
    // The leading zero matters: colours are written with all eight digits after 0x, in lower case.
    node.color = Color(0x0a0b0c0du);
    node.look = Direction(DirectionType::NegativeY);
    // Vectors keep six significant digits: 0.1234567 becomes 0.123457, a third becomes 0.333333,
    // and 0.00001 turns into the exponent form 1e-05. Such values do not come back exactly.
    node.sizeFrom = {0.1234567f, 2, 0};
    node.sizeTo = {1.0f / 3.0f, 0.00001f, -1.5f};
    AttachRule rule = ruleTo(-2, 7, 1);
    rule.maxNumber = 2;
    rule.noIntersection = true;
    rule.directions = {{{0, 0, 1}, {0.5f, 0, 1}}};
    node.rules = {rule};
    style.nodes = {node};

    EXPECT_EQ(xmlTextOf(style, "style"),
              "<style createEngines=\"false\" createDocks=\"true\">"
              "<node name=\"root\">"
              "<specifics type=\"1\" index=\"-2\" maxChildren=\"4\" minChildren=\"1\" maxRepetitions=\"3\""
              " color=\"0x0a0b0c0d\" look=\"-y\" up=\"y\" sizeFrom=\"(0.123457, 2, 0)\""
              " sizeTo=\"(0.333333, 1e-05, -1.5)\" parentPositionFactor=\"(1, 1, 1)\" parentSizeFactor=\"(0, 0, 0)\"/>"
              "<attachRule index=\"-2\" minNumber=\"1\" maxNumber=\"2\" probability=\"7\" noIntersection=\"true\""
              " mirrorDirection=\"-1\"><direction from=\"(0, 0, 1)\" to=\"(0.5, 0, 1)\"/></attachRule>"
              "</node></style>");
    // Both flags are written even when false, while a style without nodes gets no child elements.
    EXPECT_EQ(xmlTextOf(CraftStyle(), "style"), "<style createEngines=\"false\" createDocks=\"false\"/>");
}

TEST(CraftStyle, XmlReadsBackWhatItWrites)
{
    const CraftStyle style = richStyle();
    EXPECT_EQ(fromXmlText<CraftStyle>(xmlTextOf(style, "style")), style);
    // The name of the outer element is not checked, so a style can be stored under whatever name
    // its container uses.
    EXPECT_EQ(fromXmlText<CraftStyle>(xmlTextOf(CraftStyle(), "anything")), CraftStyle());
}

TEST(CraftStyle, XmlFlagsAcceptOnlyNumbersAndWordsOfTruth)
{
    struct Case
    {
        const char* text;
        bool value;
    };
    // Spaces around the word are ignored, but case is not. Text that is not understood, including
    // an empty attribute, reads as false instead of raising an error.
    const Case cases[] = {{"1", true}, {" true ", true}, {"0", false}, {"yes", false}, {"TRUE", false}, {"", false}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        const std::string xml =
            std::string("<s createEngines=\"") + test.text + "\" createDocks=\"" + test.text + "\"/>";
        const CraftStyle style = fromXmlText<CraftStyle>(xml);
        EXPECT_EQ(style.createEngines, test.value);
        EXPECT_EQ(style.createDocks, test.value);
    }
    EXPECT_FALSE(fromXmlText<CraftStyle>("<s/>").createEngines);
}

TEST(CraftStyle, XmlReadsNodeElementsInDocumentOrderAndSkipsOthers)
{
    // A node present before reading stays in front of the new ones. Callers that want just the
    // file's nodes have to start with an empty style.
    CraftStyle style = styleOf({styleNode("kept", 8)});
    style.fromXml(
        parseXml("<s><node name=\"a\"/><comment name=\"b\"/><node name=\"c\"><extra/></node></s>").front().second);
    ASSERT_EQ(style.nodes.size(), 3u);
    EXPECT_EQ(style.nodes[0].name, "kept") << "read nodes are appended";
    // An element without "specifics" leaves the constructor's values, so index 0 is expected here.
    EXPECT_EQ(style.nodes[1], styleNode("a", 0));
    EXPECT_EQ(style.nodes[2], styleNode("c", 0));
}

TEST(CraftStyle, StreamFormHoldsEveryFieldInItsOrder)
{
    CraftStyle style;
    style.createEngines = true;
    // Nearly all fields get a value of their own, so that two fields written in swapped order
    // would change the bytes.
    CraftStyleNode node = styleNode("ab", -7, 9);
    node.type = 3;
    node.minChildren = 1;
    node.maxRepetitions = -1;
    node.sizeFrom = {1, 2, 3};
    node.sizeTo = {4, 5, 6};
    node.parentSizeFactor = {7, 8, 9};
    node.parentPositionFactor = {10, 11, 12};
    node.color = Color(0x11223344u);
    node.look = Direction(DirectionType::NegativeZ);
    node.up = Direction(DirectionType::PositiveX);
    AttachRule rule = ruleTo(-7, 6, 2);
    rule.maxNumber = 4;
    rule.noIntersection = true;
    rule.mirrorDirection = 1;
    rule.directions = {{{-1, -2, -3}, {-4, -5, -6}}};
    node.rules = {rule};
    style.nodes = {node};

    DataStream expected;
    expected << true << false << int32_t(1);
    // The minimum number of children comes before the maximum, although the XML form writes them
    // the other way round.
    expected << std::string("ab") << int32_t(3) << int32_t(-7) << uint32_t(1) << uint32_t(9) << int32_t(-1);
    expected << glm::vec3(1, 2, 3) << glm::vec3(4, 5, 6);
    expected << glm::vec3(7, 8, 9) << glm::vec3(10, 11, 12); // size factor before position factor
    // Look and up take one byte each, holding the direction's value: 4 is -z and 1 is +x. The last
    // number is the count of rules.
    expected << uint32_t(0x11223344u) << char(4) << char(1) << int32_t(1);
    // The rule's fields end with its number of directions. Counts stand before their lists, which
    // is how the reader knows where a list ends.
    expected << int32_t(-7) << uint32_t(2) << uint32_t(4) << int32_t(6) << true << int32_t(1) << int32_t(1);
    expected << glm::vec3(-1, -2, -3) << glm::vec3(-4, -5, -6);

    DataStream written;
    style.serialize(written);
    // A node's fixed 82 bytes are 24 for the name's length and five numbers, 48 for four vectors,
    // 6 for colour and directions, and 4 for the rule count. The literal total below also catches
    // a width that changes on both sides of this comparison.
    EXPECT_EQ(bytesOf(written), bytesOf(expected));
    // Style 6 bytes, node 82 + its name's 2, rule 25 + one direction's 24.
    EXPECT_EQ(bytesOf(written).size(), 6u + 84u + 49u);
}

TEST(CraftStyle, StreamFormReadsBackEveryFieldAndDirection)
{
    EXPECT_EQ(viaStream(richStyle()), richStyle());
    EXPECT_EQ(viaStream(CraftStyle()), CraftStyle());

    CraftStyle directions;
    // Runs through all directions so that each value passes the one-byte form, with the opposite
    // one as up to tell the two fields apart. The negated values also send negative indices
    // through the stream.
    for (const Direction& direction : Direction::all())
    {
        CraftStyleNode node = styleNode(direction.toString(), -direction.value);
        node.look = direction;
        node.up = direction.opposite();
        directions.nodes.push_back(node);
    }
    EXPECT_EQ(viaStream(directions), directions);
}

TEST(CraftStyle, ReadingAStreamReplacesTheNodes)
{
    DataStream stream;
    richStyle().serialize(stream);
    // The two old nodes must be gone afterwards, unlike with the XML reader.
    CraftStyle style = styleOf({styleNode("old", 1), styleNode("older", 2)});
    style.deserialize(stream);
    EXPECT_EQ(style, richStyle());
}

TEST(CraftStyle, ATruncatedStreamFailsWithTheStreamError)
{
    DataStream whole;
    richStyle().serialize(whole);
    const std::vector<uint8_t> bytes = bytesOf(whole);
    // Tries each length from nothing up to one byte short of the whole. A cut at any place must
    // raise the stream's error, even between two nodes, because the node count read earlier still
    // promises more.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream stream = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        CraftStyle style;
        EXPECT_NE(accessErrorOf([&] { style.deserialize(stream); }), "");
    }
}
