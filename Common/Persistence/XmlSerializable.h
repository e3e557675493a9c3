// An object that is written to and read from an XML element of a property tree.
//
// Each implementing class chooses its own element and attribute names. The
// ready-made save and load wrap the object in a file of its own. No state, no
// lock: the object's owner guards it.
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/property_tree/ptree_fwd.hpp>
#include <iosfwd>
#include <string>

class XmlSerializable
{
public:
    virtual ~XmlSerializable() = default;

    virtual void toXml(boost::property_tree::ptree& element) const = 0;
    virtual void fromXml(const boost::property_tree::ptree& element) = 0;
    // The object's XML text, declaration first, without indentation.
    virtual void print(std::ostream& stream) const;

    // Saves the object as the single top-level element rootName (a dotted
    // name nests one element per part).
    void save(const boost::filesystem::path& path, const std::string& rootName) const;
    // True when the file does not exist (the object is unchanged); false when
    // the first top-level element, whatever its name, was read (comments
    // before it do not count).
    bool load(const boost::filesystem::path& path);

    // Multi-line text as "line" children of the element, one per line.
    static std::string readXmlLines(const boost::property_tree::ptree& element);
    static void writeXmlLines(boost::property_tree::ptree& element, const std::string& text);
};
