/*
 * Checks the text that XmlWriter produces and that it survives a round trip through saveXmlFile
 * and loadXmlFile. For trees without special control characters, Boost's own writer gives the
 * expected output. Where the two differ, a table fixes the escaped forms, and the last two tests
 * save and load such values and compare the trees.
 */
#include "Persistence/XmlFiles.h"
#include "Persistence/XmlWriter.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace fs = boost::filesystem;
namespace pt = boost::property_tree;

namespace
{

// Covers codes 1 to 31. Zero is left out, so the tests put it in through strings of explicit
// length.
std::string everyControlCharacterButNul()
{
    std::string characters;
    for (int code = 1; code < 0x20; ++code)
        characters += char(code);
    return characters;
}

std::string writtenByXmlWriter(const pt::ptree& tree, char indentChar, int indentCount)
{
    std::ostringstream text;
    XmlWriter(text, indentChar, indentCount).write(tree);
    return text.str();
}

std::string writtenByBoost(const pt::ptree& tree, char indentChar, int indentCount)
{
    std::ostringstream text;
    pt::write_xml(text, tree, pt::xml_writer_make_settings<std::string>(indentChar, indentCount, "utf-8"));
    return text.str();
}

pt::ptree treeOf(const std::string& xml)
{
    std::istringstream text(xml);
    pt::ptree tree;
    pt::read_xml(text, tree);
    return tree;
}

} // namespace

TEST(XmlWriter, WritesTreesWithoutControlCharactersAsBoostsWriterDoes)
{
    pt::ptree mixed;
    mixed.add("root.<xmlattr>.a", "1 < 2 & \"x\" 'y' > 0\t\r\n");
    mixed.add("root.<xmlcomment>", " a comment ");
    mixed.add("root.text", "  two  words ");
    mixed.add("root.spaces", "   ");
    mixed.add("root.empty", "");
    mixed.add("root.attributesOnly.<xmlattr>.b", "");
    // The element has text, children, an extra text node and an attribute that is added last, so
    // the writer cannot count on attributes being the first child.
    pt::ptree& withText = mixed.add("root.withText", "text beside children");
    withText.add("child", "c");
    withText.add("<xmltext>", "more text");
    withText.add("<xmlattr>.c", "3");
    mixed.add("<xmlcomment>", "top comment");
    mixed.add("second", "top-level sibling");

    const struct
    {
        const char* name;
        pt::ptree tree;
    } cases[] = {
        {"empty tree", pt::ptree()},
        {"one empty element", treeOf("<a/>")},
        {"the key layout's shape", treeOf("<Controls usedStyle=\"1\"><style type=\"0\"><controls>"
                                          "<binding name=\"Turn Up\" action=\"1\"/></controls></style></Controls>")},
        {"every kind of node", mixed},
        {"a top level with text", pt::ptree("top text")},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // The three settings cover one tab, four spaces and a count of 0, which turns indentation
        // off.
        EXPECT_EQ(writtenByXmlWriter(testCase.tree, '\t', 1), writtenByBoost(testCase.tree, '\t', 1));
        EXPECT_EQ(writtenByXmlWriter(testCase.tree, ' ', 4), writtenByBoost(testCase.tree, ' ', 4));
        EXPECT_EQ(writtenByXmlWriter(testCase.tree, ' ', 0), writtenByBoost(testCase.tree, ' ', 0));
    }
}

TEST(XmlWriter, ControlCharactersBecomeReferencesWhereTheReaderWouldNotKeepThem)
{
    // Tab, line feed and carriage return stay as they are in attributes but become references in
    // texts, where trimming would lose them. A value of spaces alone gets a reference for its
    // first space only. Bytes from 0x7f up must pass unchanged, which a comparison of signed chars
    // with 0x20 would break, since 0xc3 is negative there. The literal with \x01 is split because
    // a "b" right after it would be read as another hex digit.
    const struct
    {
        std::string value;
        std::string attribute;
        std::string text;
    } cases[] = {
        {std::string(1, '\0'), "&#0;", "&#0;"},
        {"a\x01"
         "b\x1f",
         "a&#1;b&#31;", "a&#1;b&#31;"},
        {"\t\n\r", "\t\n\r", "&#9;&#10;&#13;"},
        {"<\x0b&", "&lt;&#11;&amp;", "&lt;&#11;&amp;"},
        {"  ", "&#32; ", "&#32; "},
        {"\x7f\xc3\xa9 ok", "\x7f\xc3\xa9 ok", "\x7f\xc3\xa9 ok"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.attribute);
        EXPECT_EQ(XmlWriter::escapeAttributeValue(testCase.value), testCase.attribute);
        EXPECT_EQ(XmlWriter::escapeText(testCase.value), testCase.text);
    }
}

TEST(XmlWriter, EveryControlCharacterInAnAttributeAndATextLoadsBackEqual)
{
    TemporaryFolder folder;
    const fs::path path = folder / "controls.xml";
    const std::string characters = everyControlCharacterButNul();
    // The characters include tab and line ends, which a load would trim or merge if they stood
    // unescaped in a text.
    pt::ptree tree;
    // A text beside child elements stands on a line of its own.
    pt::ptree& root = tree.add("root", std::string("x\0y", 3) + characters);
    root.add("<xmlattr>.name", std::string("a\0b", 3));
    // The add call returns the new "value" element, so this name belongs to it and not to the
    // root.
    root.add("value", characters).add("<xmlattr>.name", characters);

    saveXmlFile(tree, path);
    pt::ptree loaded;
    ASSERT_EQ(loadXmlFile(loaded, path), 0);

    EXPECT_EQ(loaded.get<std::string>("root.value.<xmlattr>.name"), characters);
    EXPECT_EQ(loaded.get<std::string>("root.value"), characters);
    EXPECT_EQ(loaded.get<std::string>("root.<xmlattr>.name"), std::string("a\0b", 3));
    EXPECT_EQ(loaded.get<std::string>("root"), std::string("x\0y", 3) + characters);
    // Comparing whole trees also catches extra nodes and a changed order, which the single lookups
    // above would miss.
    EXPECT_EQ(loaded, tree);
}

TEST(XmlWriter, AReferenceToCharacterZeroThatALoadExpandedIsSavedAsThatReference)
{
    TemporaryFolder folder;
    const fs::path path = folder / "controls.xml";
    // Written by hand, so that the test starts from a reference in the file and not from the
    // writer's own output.
    std::ofstream(path.string())
        << "<?xml version=\"1.0\"?>\n<Controls><binding name=\"&#0;\" key=\"&#31;\"/></Controls>";
    pt::ptree first;
    ASSERT_EQ(loadXmlFile(first, path), 0);
    // The load has turned the reference into a real zero byte, so the save below has to create the
    // reference anew.
    ASSERT_EQ(first.get<std::string>("Controls.binding.<xmlattr>.name"), std::string(1, '\0'));

    saveXmlFile(first, path);
    std::ifstream saved(path.string());
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Controls>\n"
                     "\t<binding name=\"&#0;\" key=\"&#31;\"/>\n</Controls>\n");
    pt::ptree second;
    ASSERT_EQ(loadXmlFile(second, path), 0);
    EXPECT_EQ(second, first);
}
