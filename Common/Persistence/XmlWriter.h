// Writes a property tree as XML text that the game's own XML reader
// (loadXmlFile) reads back to the same tree, but for the spaces of a text
// (an element's value), which the reader does not keep: it drops a text's
// leading and trailing spaces and collapses each run of spaces inside it
// into one, so that a text of spaces only comes back as one space, and a
// text of one space as none, as after write_xml. Attribute values keep
// their spaces.
//
// The layout is that of boost's write_xml with the same settings, byte for
// byte: the declaration, then each element on a line of its own indented by
// indentCount indentChars per level when indentCount > 0, all on one line
// otherwise; an element without text or children as "<name/>", a text beside
// child elements on a line of its own. Values are escaped as write_xml
// escapes them ("&lt;", "&gt;", "&amp;", "&quot;", "&apos;", and a text of
// spaces only begins with "&#32;"), and further where its text would not read
// back: a control character (below 0x20) as a decimal character reference
// ("&#0;" ... "&#31;"), which the reader expands; in an attribute value tab,
// line feed and carriage return stay as they are, since the reader keeps them
// there, whereas in a text, where it turns them into spaces, they become
// "&#9;", "&#10;" and "&#13;" too. A tree without control characters in its
// values is written as write_xml writes it. Element names, attribute names and
// comments are written as they are.
//
// Errors: none of its own; the stream's state tells whether the text landed.
// Threads: no state beyond the call; the caller guards the stream and tree.
#pragma once

#include <boost/property_tree/ptree_fwd.hpp>
#include <ostream>
#include <string>

class XmlWriter
{
public:
    XmlWriter(std::ostream& stream, char indentChar, int indentCount);

    // The declaration with encoding "utf-8", then the tree's children; the
    // top level's own text and attributes are not written, as write_xml does.
    void write(const boost::property_tree::ptree& tree);

    static std::string escapeAttributeValue(const std::string& value);
    static std::string escapeText(const std::string& text);

private:
    struct ElementShape;
    static ElementShape shapeOf(const boost::property_tree::ptree& element);

    void writeElement(const std::string& name, const boost::property_tree::ptree& element, int level);
    void writeOpeningTag(const std::string& name, const boost::property_tree::ptree& element, const ElementShape& shape,
                         int level);
    void writeText(const std::string& text, int level, bool onItsOwnLine);
    void writeComment(const std::string& comment, int level);
    void writeIndentation(int level);
    void endLine();

    std::ostream& stream;
    char indentChar;
    int indentCount;
};
