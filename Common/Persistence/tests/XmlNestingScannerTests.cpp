/*
 * Checks the element depth that XmlNestingScanner finds in raw text, without building a tree. One
 * test uses a table of hand-counted texts, one compares the scanner with the depth of the tree
 * that Boost's reader builds from the same text, and one uses nesting far too deep for a recursive
 * reader.
 */
#include "Persistence/XmlNestingScanner.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <gtest/gtest.h>
#include <sstream>

namespace
{

// The tags are repeated as given, so an opening tag may carry attributes while the closing one
// stays plain.
std::string nested(int levels, const std::string& open = "<a>", const std::string& close = "</a>")
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// How deep the XML reader itself nests the text, when it reads it.
int readerNesting(const std::string& text)
{
    namespace pt = boost::property_tree;
    pt::ptree tree;
    std::istringstream in(text);
    pt::read_xml(in, tree, pt::xml_parser::trim_whitespace);
    int deepest = 0;
    // Open nodes are kept in a list of their own, not on the call stack. The tree itself has depth
    // 0 because it stands for the document, so a top element counts as 1.
    std::vector<std::pair<const pt::ptree*, int>> open = {{&tree, 0}};
    while (!open.empty())
    {
        const auto [element, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        for (const auto& [key, child] : *element)
        {
            // The reader stores attributes and comments as child nodes too; counting them would
            // give "<a x='1'/>" a depth of 3 instead of 1.
            if (key != "<xmlattr>" && key != "<xmlcomment>")
                open.emplace_back(&child, depth + 1);
        }
    }
    return deepest;
}

} // namespace

TEST(XmlNestingScanner, CountsElementsTheReaderDescendsInto)
{
    struct Case
    {
        const char* name;
        std::string text;
        int nesting;
    };
    // The result is the deepest point, not the number of elements: among the siblings, b closes
    // before c opens, so a, c and d make 3. The row with the zero byte passes its length, 13,
    // because a plain literal would end at that byte; c and d come after it and do not count.
    const Case cases[] = {
        {"empty", "", 0},
        {"declaration only", "<?xml version=\"1.0\"?>\n", 0},
        {"one element", "<a/>", 1},
        {"child", "<a><b/></a>", 2},
        {"siblings", "<a><b></b><c><d/></c></a>", 3},
        {"text between", "<a> x > y <b>t</b> z </a>", 2},
        {"closing name is not compared", "<a><b></x></y>", 2},
        // None of these hide an element from the reader, nor make one up.
        {"comment", "<a><!-- <b><c><d> --></a>", 1},
        {"cdata", "<a><![CDATA[<b><c>]]></a>", 1},
        {"processing instruction", "<a><?pi <b><c> ?></a>", 1},
        {"doctype subset", "<!DOCTYPE a [<!ELEMENT a (b)> [<b><c>]]><a/>", 1},
        {"other markup", "<a><!b <c></a>", 1},
        {"quoted >", "<a t='>'><b/></a>", 2},
        {"quoted />", "<a t=\"/>\"><b><c/></b></a>", 3},
        {"quote in a name", "<a x\"y=\"1\"><b><c/></b></a>", 3},
        {"byte order mark", "\xEF\xBB\xBF<a><b/></a>", 2},
        {"white space in tags", "<a \t x = '1' \n><b\n/></a >", 2},
        // The reader stops at the first zero byte and at broken markup.
        {"zero byte", std::string("<a><b>\0<c><d>", 13), 2},
        {"unclosed quote", "<a x='1><b><c>", 1},
        {"text at the top", "x<a><b/></a>", 0},
        {"unclosed comment", "<a><!-- <b>", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlNestingScanner::deepestNesting(c.text), c.nesting);
    }
}

TEST(XmlNestingScanner, AgreesWithTheReaderOnWhatItReads)
{
    const std::string texts[] = {
        "<plan accumulateHealth=\"true\"><item parent=\"-1\" index=\"0\"><block look=\"1\"/></item></plan>",
        "<a><b c='x'><!-- n --><d><![CDATA[<e>]]></d></b><f/></a>",
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"<x>\">]><r><s t=\"&amp;<\"><u/></s></r>",
        nested(40),
    };
    for (const std::string& text : texts)
        EXPECT_EQ(XmlNestingScanner::deepestNesting(text), readerNesting(text)) << text;
}

TEST(XmlNestingScanner, MeasuresDeepTextsWithoutRecursion)
{
    // A million levels would overflow any stack through recursion.
    EXPECT_EQ(XmlNestingScanner::deepestNesting(nested(1000000)), 1000000);
    // Attributes take the scanner through quoted values on each level, which the plain tags above
    // do not.
    EXPECT_EQ(XmlNestingScanner::deepestNesting(nested(1000000, "<a x='1'>", "</a>")), 1000000);
}
