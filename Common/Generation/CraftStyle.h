// A craft style: the grammar from which the plan generator grows the block
// plan of a ship or a station. It is a flat list of nodes; growth begins at
// the node named "root" and follows the nodes' attach rules.
//
// A style is inert data that generators fill field by field; what a usable
// style must satisfy is what validate checks. Forms, each holding the nodes in
// list order:
// - stream: createEngines and createDocks (1 byte each), the node count int32,
//   then the nodes (CraftStyleNode.h);
// - XML: an element with the attributes createEngines and createDocks and one
//   "node" child per node;
// - tables of a DataBase under a prefix P: P (one row: create_engines,
//   create_docks), P_nodes, P_rules and P_directions, whose rows name their
//   owners by list position.
//
// Style files are loaded through a cache of the whole process that keeps every
// style that loaded and validated, by path. Styles themselves carry no lock
// (one thread per style object); the cache has its own, so styles may be
// loaded on any thread.
#pragma once

#include "Generation/CraftStyleNode.h"
#include "Persistence/Serializable.h"
#include "Persistence/XmlSerializable.h"

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class DataBase;

class CraftStyle : public XmlSerializable, public Serializable
{
public:
    std::vector<CraftStyleNode> nodes;
    // The plan generator adds engines and thrusters; without it their blocks become hull.
    bool createEngines = false;
    // The plan generator adds docks.
    bool createDocks = false;

    CraftStyle() = default;
    // Loads the file through the cache (loadFromFile). An invalid style
    // throws std::runtime_error whose text is the validation report; a file
    // that is not well-formed XML throws the XML reader's error.
    explicit CraftStyle(const boost::filesystem::path& file);
    explicit CraftStyle(const std::string& file);

    // Writes one line per problem to the report, each ended by std::endl, and
    // returns their number (0: valid). Changes nothing.
    int validate(std::ostream& report) const;

    // The index of the first node named "root"; -1 when there is none.
    int32_t getRootIndex() const;
    // The first node with that index; nullptr when there is none.
    CraftStyleNode* getNode(int32_t index);
    const CraftStyleNode* getNode(int32_t index) const;

    void toXml(boost::property_tree::ptree& element) const override;
    // Appends the nodes read to the style's nodes. Never fails on content.
    void fromXml(const boost::property_tree::ptree& element) override;

    // Creates the tables P, P_nodes, P_rules and P_directions in that order
    // and fills them. A name that is taken throws std::runtime_error "table
    // <name> exists already", leaving the tables made before it.
    virtual void saveToTable(DataBase& database, const std::string& prefix) const;
    // Removes all nodes, then reads the four tables. A missing table throws
    // std::runtime_error "table <name> doesn't exist", a column of another
    // element type std::bad_cast, and a row naming a node or rule that was not
    // read std::runtime_error; the style keeps what was read before.
    virtual void loadFromTable(const DataBase& database, const std::string& prefix);

    void serialize(IOutDataStream& stream) const override;
    // Removes all nodes, then reads. A failed read leaves the nodes read before it.
    void deserialize(IInDataStream& stream) override;

    // A path the cache holds (paths compared element by element, never made
    // absolute) is copied from it without touching the disk. Otherwise the
    // file is read as XML (a missing file reads as an empty style) and
    // validated: an invalid style is logged with its report, which is also
    // stored in report when given, and the number of problems is returned; the
    // style keeps what was read. A valid one is stored in the cache when
    // useCache is set, and 0 is returned. Malformed XML throws the XML reader's
    // error, naming the file, and a path that names no regular file ("/dev/zero")
    // or a file above 256 MiB the std::runtime_error of loadXmlFile; nothing is
    // cached then.
    int loadFromFile(const boost::filesystem::path& file, std::string* report, bool useCache);

    // Field-wise, nodes in order.
    bool operator==(const CraftStyle& other) const;
};
