#include "XmlFiles.h"

#include "CheckedInputFile.h"
#include "IoLog.h"
#include "SecureFileAccess.h"
#include "Utilities/Logger.h"
#include "XmlNestingScanner.h"
#include "XmlWriter.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace pt = boost::property_tree;

namespace
{

[[noreturn]] void refuseLargeFile(const boost::filesystem::path& path)
{
    throw std::runtime_error("XML file larger than " + describeFileSize(maximumXmlFileSize) + ": " + quotedPath(path));
}

// Only a regular file of bounded size is read: reading a device such as
// "/dev/zero" would never end, and opening a FIFO would wait for a writer.
// The opened file tells, so nothing put in its place after a check can slip
// through.
void requireReadableFile(const CheckedInputFile& file, const boost::filesystem::path& path)
{
    switch (file.getCheck())
    {
    case FileCheck::Readable:
        return;
    case FileCheck::TooLarge:
        refuseLargeFile(path);
    case FileCheck::CannotOpen:
        throw pt::xml_parser_error("read error", path.string(), 0);
    default:
        throw std::runtime_error("Not a regular file: " + quotedPath(path));
    }
}

// The whole text is measured before the XML reader sees any of it. A file
// that grows while it is read stops at the limit all the same.
void readXml(CheckedInputFile& file, pt::ptree& tree, const boost::filesystem::path& path)
{
    requireReadableFile(file, path);
    std::optional<std::string> text = readAtMost(file.getStream(), maximumXmlFileSize);
    if (!text && !file.getStream().bad())
        refuseLargeFile(path);
    if (!text)
        throw pt::xml_parser_error("read error", path.string(), 0);
    if (XmlNestingScanner::deepestNesting(*text) > maximumXmlNesting)
        throw std::runtime_error("XML nesting deeper than " + std::to_string(maximumXmlNesting) +
                                 " levels: " + quotedPath(path));
    std::istringstream in(std::move(*text));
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
    writeFileSecurely(path, std::ios::out, [&](std::ostream& file) { XmlWriter(file, '\t', 1).write(tree); });
}

int loadXmlFile(pt::ptree& tree, const boost::filesystem::path& path)
{
    logIo("Loading xml file: " + quotedPath(path));
    if (!existsAfterRepair(path))
    {
        logIo("Xml file not found: " + quotedPath(path));
        return 1;
    }
    readFileSecurely(path, maximumXmlFileSize, [&](CheckedInputFile& file) { readXml(file, tree, path); });
    return 0;
}
