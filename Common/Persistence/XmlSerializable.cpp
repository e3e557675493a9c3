/*
 * Carries an object between its own element layout and XML text: toXml fills a property tree that
 * is then printed or saved, while loading parses a file into a tree and passes its first real
 * element to fromXml. Two helpers keep multi-line text as one child per line.
 */
#include "XmlSerializable.h"

#include "Utilities/StringSplitting.h"
#include "XmlFiles.h"
#include "XmlWriter.h"

#include <boost/property_tree/ptree.hpp>

#include <algorithm>

namespace pt = boost::property_tree;

void XmlSerializable::print(std::ostream& stream) const
{
    // The object fills the tagless top level itself, so attributes it sets directly there are not
    // written.
    pt::ptree tree;
    toXml(tree);
    XmlWriter(stream, ' ', 0).write(tree);
}

void XmlSerializable::save(const boost::filesystem::path& path, const std::string& rootName) const
{
    pt::ptree tree;
    pt::ptree& root = tree.add(rootName, std::string());
    toXml(root);
    saveXmlFile(tree, path);
}

bool XmlSerializable::load(const boost::filesystem::path& path)
{
    pt::ptree tree;
    if (loadXmlFile(tree, path) == 1)
        return true;
    // Comments before the top element (hand-written files have them) are
    // skipped; a document without any element hands over an empty one.
    const auto element =
        std::find_if(tree.begin(), tree.end(), [](const auto& child) { return child.first != "<xmlcomment>"; });
    fromXml(element == tree.end() ? pt::ptree() : element->second);
    return false;
}

std::string XmlSerializable::readXmlLines(const pt::ptree& element)
{
    std::string text;
    // A flag, not text.empty(), decides on the separator: children "" and "b" must give "\nb".
    bool first = true;
    for (const auto& [key, child] : element)
    {
        if (key != "line")
            continue;
        if (!first)
            text += "\n";
        text += child.data();
        first = false;
    }
    return text;
}

void XmlSerializable::writeXmlLines(pt::ptree& element, const std::string& text)
{
    for (const std::string& line : split(text, "\n"))
        element.add("line", line);
}
