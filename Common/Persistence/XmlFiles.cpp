#include "XmlFiles.h"

#include "IoLog.h"
#include "SecureFileAccess.h"
#include "Utilities/Logger.h"
#include "XmlNestingScanner.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace pt = boost::property_tree;

namespace
{

// The whole text is measured before the XML reader sees any of it.
void readXml(std::istream& file, pt::ptree& tree, const boost::filesystem::path& path)
{
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.good())
        throw pt::xml_parser_error("read error", path.string(), 0);
    if (XmlNestingScanner::deepestNesting(text) > maximumXmlNesting)
        throw std::runtime_error("XML nesting deeper than " + std::to_string(maximumXmlNesting) +
                                 " levels: " + quotedPath(path));
    std::istringstream in(std::move(text));
    try
    {
        pt::read_xml(in, tree, pt::xml_parser::trim_whitespace);
    }
    catch (const pt::xml_parser_error& error)
    {
        // Read from a stream, the error knows no file; whoever edits the
        // file by hand needs its name.
        throw pt::xml_parser_error(error.message(), path.string(), error.line());
    }
}

} // namespace

void saveXmlFile(const pt::ptree& tree, const boost::filesystem::path& path)
{
    logIo("Saving xml file: " + quotedPath(path));
    const auto settings = pt::xml_writer_make_settings<std::string>('\t', 1, "utf-8");
    writeFileSecurely(path, std::ios::out, [&](std::ostream& file) { pt::write_xml(file, tree, settings); });
}

int loadXmlFile(pt::ptree& tree, const boost::filesystem::path& path)
{
    logIo("Loading xml file: " + quotedPath(path));
    if (!existsAfterRepair(path))
    {
        logIo("Xml file not found: " + quotedPath(path));
        return 1;
    }
    readFileSecurely(path, std::ios::in, [&](std::istream& file) { readXml(file, tree, path); });
    return 0;
}
