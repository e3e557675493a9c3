// The XML form of craft styles, which hand-written and modded style files
// use. Reading never fails on content: a missing or unreadable value takes a
// default, and validation judges the result. Counts are read as signed 32-bit
// integers, vectors as "(x, y, z)" (anything else gives (0, 0, 0)), colours as
// leading hexadecimal digits, directions by their texts in any case.

#include "Generation/CraftStyle.h"

#include "Plans/XmlAttributes.h"
#include "Utilities/Format.h"
#include "Utilities/NumberParsing.h"
#include "Utilities/ValueText.h"

#include <boost/property_tree/ptree.hpp>

using boost::property_tree::ptree;
using plan_xml::attribute;

namespace
{

// Boost keeps the attributes of an element in a child called <xmlattr>, and the dot separates the
// steps of the path. The fallback applies only when the attribute is missing; one that is present
// but empty is returned as it is.
std::string textAttribute(const ptree& element, const char* name, const std::string& fallback)
{
    return element.get(std::string("<xmlattr>.") + name, fallback);
}

// A missing attribute and one that cannot be read as a number both give the fallback.
int32_t intAttribute(const ptree& element, const char* name, int32_t fallback)
{
    return attribute<int32_t>(element, name).value_or(fallback);
}

// Above the largest int32 the text is unreadable and gives 0.
uint32_t countAttribute(const ptree& element, const char* name)
{
    // The conversion to unsigned wraps a negative number: -1 becomes 4294967295.
    return uint32_t(intAttribute(element, name, 0));
}

bool boolAttribute(const ptree& element, const char* name)
{
    return attribute<bool>(element, name).value_or(false);
}

glm::vec3 vectorAttribute(const ptree& element, const char* name)
{
    return parseVec3(textAttribute(element, name, ""));
}

void putVector(ptree& element, const char* name, const glm::vec3& vector)
{
    element.put(std::string("<xmlattr>.") + name, ut::toString(vector));
}

// Every value is set again, from the attribute or the reader's default, so
// that a second "specifics" element overrides the first completely.
void readSpecifics(CraftStyleNode& node, const ptree& element)
{
    // The fallback 0 differs from the 1 that a new node holds, so a "specifics" element without a
    // type does not give the same node as a missing "specifics" element.
    node.type = intAttribute(element, "type", 0);
    node.index = intAttribute(element, "index", 0);
    node.maxChildren = countAttribute(element, "maxChildren");
    node.minChildren = countAttribute(element, "minChildren");
    node.maxRepetitions = intAttribute(element, "maxRepetitions", 0);
    // The fallback is opaque white, written in the same form that writeSpecifics produces.
    node.color = Color(parseHexInt(textAttribute(element, "color", "0xffffffff")));
    node.look.fromString(textAttribute(element, "look", "z"));
    node.up.fromString(textAttribute(element, "up", "y"));
    node.sizeFrom = vectorAttribute(element, "sizeFrom");
    node.sizeTo = vectorAttribute(element, "sizeTo");
    node.parentPositionFactor = vectorAttribute(element, "parentPositionFactor");
    node.parentSizeFactor = vectorAttribute(element, "parentSizeFactor");
}

// Each attribute name must match the one in readSpecifics, since a misspelt name is not an error
// there but silently gives the default.
void writeSpecifics(const CraftStyleNode& node, ptree& element)
{
    element.put("<xmlattr>.type", node.type);
    element.put("<xmlattr>.index", node.index);
    element.put("<xmlattr>.maxChildren", node.maxChildren);
    element.put("<xmlattr>.minChildren", node.minChildren);
    element.put("<xmlattr>.maxRepetitions", node.maxRepetitions);
    // The digits are hexadecimal in the order AARRGGBB; the cast to a signed integer keeps the
    // bits, so alpha values of 80 and above survive.
    element.put("<xmlattr>.color", "0x" + toHexString(int32_t(node.color.toInt())));
    element.put("<xmlattr>.look", node.look.toString());
    element.put("<xmlattr>.up", node.up.toString());
    putVector(element, "sizeFrom", node.sizeFrom);
    putVector(element, "sizeTo", node.sizeTo);
    putVector(element, "parentPositionFactor", node.parentPositionFactor);
    putVector(element, "parentSizeFactor", node.parentSizeFactor);
}

// An omitted probability becomes 0, which validation reports, so a forgotten weight comes to light
// instead of passing as a small one.
AttachRule readRule(const ptree& element)
{
    AttachRule rule;
    rule.index = intAttribute(element, "index", 0);
    rule.minNumber = countAttribute(element, "minNumber");
    rule.maxNumber = countAttribute(element, "maxNumber");
    rule.probability = intAttribute(element, "probability", 0);
    rule.noIntersection = boolAttribute(element, "noIntersection");
    rule.mirrorDirection = intAttribute(element, "mirrorDirection", -1);
    for (const auto& [name, child] : element)
    {
        // The test by name also skips the <xmlattr> child, which Boost lists among the ordinary
        // children. The directions keep the order of the file.
        if (name == "direction")
            rule.directions.emplace_back(vectorAttribute(child, "from"), vectorAttribute(child, "to"));
    }
    return rule;
}

void writeRule(const AttachRule& rule, ptree& element)
{
    element.put("<xmlattr>.index", rule.index);
    element.put("<xmlattr>.minNumber", rule.minNumber);
    element.put("<xmlattr>.maxNumber", rule.maxNumber);
    element.put("<xmlattr>.probability", rule.probability);
    element.put("<xmlattr>.noIntersection", rule.noIntersection);
    element.put("<xmlattr>.mirrorDirection", rule.mirrorDirection);
    for (const AttachDirection& direction : rule.directions)
    {
        // add_child appends even if a child of that name exists, which lets several directions
        // stand side by side. It returns the stored child, so the values must go into that
        // reference and not into a copy.
        ptree& child = element.add_child("direction", ptree());
        putVector(child, "from", direction.from);
        putVector(child, "to", direction.to);
    }
}

} // namespace

void CraftStyleNode::toXml(ptree& element) const
{
    element.put("<xmlattr>.name", name);
    writeSpecifics(*this, element.add_child("specifics", ptree()));
    // The rules are written in list order and read back in the same order, which the comparison of
    // nodes depends on.
    for (const AttachRule& rule : rules)
        writeRule(rule, element.add_child("attachRule", ptree()));
}

// The name is replaced but the rules are appended to those already held, so a full replacement
// needs a fresh node. Without a "specifics" child the other values stay as they were.
void CraftStyleNode::fromXml(const ptree& element)
{
    name = textAttribute(element, "name", "");
    for (const auto& [childName, child] : element)
    {
        if (childName == "specifics")
            readSpecifics(*this, child);
        else if (childName == "attachRule")
            rules.push_back(readRule(child));
    }
}

void CraftStyle::toXml(ptree& element) const
{
    element.put("<xmlattr>.createEngines", createEngines);
    element.put("<xmlattr>.createDocks", createDocks);
    for (const CraftStyleNode& node : nodes)
        node.toXml(element.add_child("node", ptree()));
}

// The two flags are overwritten, while the nodes read are added behind those the style already
// has. Other child elements are ignored.
void CraftStyle::fromXml(const ptree& element)
{
    createEngines = boolAttribute(element, "createEngines");
    createDocks = boolAttribute(element, "createDocks");
    for (const auto& [name, child] : element)
    {
        if (name != "node")
            continue;
        // A new node for each element keeps the rules of one from running into the next, because
        // reading a node appends its rules.
        CraftStyleNode node;
        node.fromXml(child);
        nodes.push_back(std::move(node));
    }
}
