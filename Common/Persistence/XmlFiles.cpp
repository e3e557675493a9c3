#include "XmlFiles.h"

#include "FileHelpers.h"
#include "IoLog.h"
#include "SecureFileAccess.h"
#include "Utilities/Logger.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

namespace pt = boost::property_tree;

void saveXmlFile(const pt::ptree& tree, const boost::filesystem::path& path)
{
    logIo("Saving xml file: " + quotedPath(path));
    const auto settings = pt::xml_writer_make_settings<std::string>('\t', 1, "utf-8");
    writeFileSecurely(path, std::ios::out, [&](std::ostream& file) { pt::write_xml(file, tree, settings); });
}

int loadXmlFile(pt::ptree& tree, const boost::filesystem::path& path)
{
    logIo("Loading xml file: " + quotedPath(path));
    if (!fileExists(path))
    {
        logIo("Xml file not found: " + quotedPath(path));
        return 1;
    }
    readFileSecurely(path, std::ios::in,
                     [&](std::istream& file)
                     {
                         try
                         {
                             pt::read_xml(file, tree, pt::xml_parser::trim_whitespace);
                         }
                         catch (const pt::xml_parser_error& error)
                         {
                             // Read from a stream, the error knows no file; whoever edits the
                             // file by hand needs its name.
                             throw pt::xml_parser_error(error.message(), path.string(), error.line());
                         }
                     });
    return 0;
}
