#include "IniFile.h"

#include <boost/property_tree/ini_parser.hpp>
#include <exception>

namespace pt = boost::property_tree;

pt::ptree readIniFileOrEmpty(const boost::filesystem::path& path)
{
    pt::ptree tree;
    try
    {
        pt::read_ini(path.string(), tree);
    }
    catch (const std::exception&)
    {
        // A half-read tree would mix the file's values with defaults, so a
        // file that fails anywhere counts as empty.
        return {};
    }
    return tree;
}

void writeIniFile(const boost::filesystem::path& path, const pt::ptree& tree)
{
    pt::write_ini(path.string(), tree);
}
