// Styles and XML helpers shared by the craft style tests.
#pragma once

#include "Generation/CraftStyle.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <sstream>
#include <string>

inline AttachRule ruleTo(int32_t index, int32_t probability = 1, uint32_t minNumber = 0)
{
    AttachRule rule;
    rule.index = index;
    rule.probability = probability;
    rule.minNumber = minNumber;
    return rule;
}

inline CraftStyleNode styleNode(const std::string& name, int32_t index, uint32_t maxChildren = 0)
{
    CraftStyleNode node;
    node.name = name;
    node.index = index;
    node.maxChildren = maxChildren;
    return node;
}

// Every field away from its default, negative numbers and every kind of
// value included; floats exact in six significant digits, so that the XML
// form keeps them too.
inline CraftStyle richStyle()
{
    CraftStyle style;
    style.createEngines = true;
    style.createDocks = true;

    CraftStyleNode root = styleNode("root", -3, 7);
    root.type = 52;
    root.minChildren = 2;
    root.maxRepetitions = -4;
    root.sizeFrom = {0.5f, -1.25f, 2};
    root.sizeTo = {1.5f, 3, 4.75f};
    root.parentSizeFactor = {0.25f, 0, 1};
    root.parentPositionFactor = {1, 0.5f, -2};
    root.color = Color(0x80a1b2c3u);
    root.look = Direction(DirectionType::NegativeX);
    root.up = Direction(DirectionType::NegativeZ);
    AttachRule toHull = ruleTo(12, 5, 1);
    toHull.maxNumber = 3;
    toHull.noIntersection = true;
    toHull.mirrorDirection = 2;
    toHull.directions = {{{-1, 0, 0.5f}, {1, 0.125f, 0.75f}}, {{0, -2, 0}, {0, -1, 0}}};
    root.rules = {toHull, ruleTo(-3, 2)};

    CraftStyleNode hull = styleNode("hull plate", 12);
    hull.type = 100;
    hull.look = Direction(DirectionType::PositiveY);
    hull.up = Direction(DirectionType::NegativeY);

    style.nodes = {root, hull};
    return style;
}

inline boost::property_tree::ptree parseXml(const std::string& text)
{
    std::istringstream input(text);
    boost::property_tree::ptree tree;
    boost::property_tree::read_xml(input, tree, boost::property_tree::xml_parser::trim_whitespace);
    return tree;
}

// The object's element under the given name, as XML text without a declaration.
template <typename Object> std::string xmlTextOf(const Object& object, const std::string& elementName)
{
    boost::property_tree::ptree tree;
    object.toXml(tree.add_child(elementName, boost::property_tree::ptree()));
    std::ostringstream text;
    boost::property_tree::write_xml(text, tree);
    const std::string whole = text.str();
    return whole.substr(whole.find('\n') + 1);
}

template <typename Object> Object fromXmlText(const std::string& text)
{
    Object object;
    object.fromXml(parseXml(text).front().second);
    return object;
}

// Failed comparisons show the XML form, which holds every field but the
// digits beyond six of floats.
inline void PrintTo(const CraftStyle& style, std::ostream* out)
{
    *out << xmlTextOf(style, "style");
}

inline void PrintTo(const CraftStyleNode& node, std::ostream* out)
{
    *out << xmlTextOf(node, "node");
}
