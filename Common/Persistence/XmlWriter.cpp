#include "XmlWriter.h"

#include <boost/property_tree/ptree.hpp>
#include <string_view>

namespace pt = boost::property_tree;

// What decides the shape of an element: an element of attributes only is
// written as "<name .../>", and one with child elements puts its text and
// closing tag on lines of their own.
struct XmlWriter::ElementShape
{
    bool hasChildElements = false;
    bool hasAttributesOnly = false;
};

namespace
{

const std::string xmlWriterAttributes = "<xmlattr>";
const std::string xmlWriterComment = "<xmlcomment>";
const std::string xmlWriterText = "<xmltext>";

// The characters that neither side of the reader keeps as they are: every
// control character but those given.
bool needsCharacterReference(char character, std::string_view keptControls)
{
    const auto code = static_cast<unsigned char>(character);
    return code < 0x20 && keptControls.find(character) == std::string_view::npos;
}

std::string escapeXmlValue(const std::string& value, std::string_view keptControls)
{
    if (value.empty())
        return value;
    // The reader trims a text of spaces only to nothing; with its first space
    // as a reference a text of two or more spaces comes back as one space
    // (one space alone still as none).
    if (value.find_first_not_of(' ') == std::string::npos)
        return "&#32;" + std::string(value.size() - 1, ' ');
    std::string escaped;
    escaped.reserve(value.size());
    for (const char character : value)
    {
        switch (character)
        {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            if (needsCharacterReference(character, keptControls))
                escaped += "&#" + std::to_string(static_cast<unsigned char>(character)) + ";";
            else
                escaped += character;
        }
    }
    return escaped;
}

} // namespace

XmlWriter::XmlWriter(std::ostream& stream, char indentChar, int indentCount)
    : stream(stream), indentChar(indentChar), indentCount(indentCount)
{
}

XmlWriter::ElementShape XmlWriter::shapeOf(const pt::ptree& element)
{
    ElementShape shape;
    shape.hasAttributesOnly = element.data().empty();
    for (const auto& [key, child] : element)
    {
        if (key == xmlWriterAttributes)
            continue;
        shape.hasAttributesOnly = false;
        if (key != xmlWriterText)
        {
            shape.hasChildElements = true;
            break;
        }
    }
    return shape;
}

void XmlWriter::write(const pt::ptree& tree)
{
    stream << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    writeElement(std::string(), tree, -1);
}

std::string XmlWriter::escapeAttributeValue(const std::string& value)
{
    return escapeXmlValue(value, "\t\n\r");
}

std::string XmlWriter::escapeText(const std::string& text)
{
    return escapeXmlValue(text, "");
}

// Level -1 is the tree's top, which has no tags of its own.
void XmlWriter::writeElement(const std::string& name, const pt::ptree& element, int level)
{
    if (element.data().empty() && element.empty())
    {
        if (level < 0)
            return;
        writeIndentation(level);
        stream << '<' << name << "/>";
        endLine();
        return;
    }
    const ElementShape shape = shapeOf(element);
    const bool textOnItsOwnLine = shape.hasChildElements && indentCount > 0;
    if (level >= 0)
        writeOpeningTag(name, element, shape, level);
    if (!element.data().empty())
        writeText(element.data(), level + 1, textOnItsOwnLine);
    for (const auto& [key, child] : element)
    {
        if (key == xmlWriterAttributes)
            continue;
        if (key == xmlWriterComment)
            writeComment(child.data(), level + 1);
        else if (key == xmlWriterText)
            writeText(child.data(), level + 1, textOnItsOwnLine);
        else
            writeElement(key, child, level + 1);
    }
    if (level < 0 || shape.hasAttributesOnly)
        return;
    if (shape.hasChildElements)
        writeIndentation(level);
    stream << "</" << name << '>';
    endLine();
}

void XmlWriter::writeOpeningTag(const std::string& name, const pt::ptree& element, const ElementShape& shape, int level)
{
    writeIndentation(level);
    stream << '<' << name;
    if (const auto attributes = element.get_child_optional(xmlWriterAttributes))
        for (const auto& [attribute, value] : *attributes)
            stream << ' ' << attribute << "=\"" << escapeAttributeValue(value.data()) << '"';
    if (shape.hasAttributesOnly)
    {
        stream << "/>";
        endLine();
        return;
    }
    stream << '>';
    if (shape.hasChildElements && indentCount > 0)
        stream << '\n';
}

void XmlWriter::writeText(const std::string& text, int level, bool onItsOwnLine)
{
    if (onItsOwnLine)
        writeIndentation(level);
    stream << escapeText(text);
    if (onItsOwnLine)
        stream << '\n';
}

// Comments are always on lines of their own when indenting.
void XmlWriter::writeComment(const std::string& comment, int level)
{
    if (indentCount > 0)
        writeIndentation(level);
    stream << "<!--" << comment << "-->";
    endLine();
}

void XmlWriter::writeIndentation(int level)
{
    stream << std::string(std::size_t(level) * std::size_t(indentCount), indentChar);
}

void XmlWriter::endLine()
{
    if (indentCount > 0)
        stream << '\n';
}
