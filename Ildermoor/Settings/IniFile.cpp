#include "IniFile.h"

#include "Persistence/SecureFileAccess.h"

#include <boost/property_tree/ini_parser.hpp>
#include <exception>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace pt = boost::property_tree;

namespace ini_file
{

// Editors on some systems start a UTF-8 text with these bytes.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The file's text after the repair of an interrupted save; nothing when it is
// missing or cannot be read.
std::optional<std::string> readText(const boost::filesystem::path& path)
{
    try
    {
        if (!existsAfterRepair(path))
            return std::nullopt;
        std::optional<std::string> text;
        readFileSecurely(path, std::ios::in,
                         [&](std::istream& file)
                         {
                             if (!file)
                                 return;
                             std::string read{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
                             if (!file.bad())
                                 text = std::move(read);
                         });
        return text;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

std::string textOf(const pt::ptree& tree)
{
    std::ostringstream text;
    pt::write_ini(text, tree);
    return text.str();
}

void writeText(const boost::filesystem::path& path, const std::string& text)
{
    writeFileSecurely(path, std::ios::out, [&](std::ostream& file) { file << text; });
}

} // namespace ini_file

pt::ptree readIniFileOrEmpty(const boost::filesystem::path& path)
{
    std::optional<std::string> text = ini_file::readText(path);
    if (!text)
        return {};
    if (text->starts_with(ini_file::byteOrderMark))
        text->erase(0, ini_file::byteOrderMark.size());
    pt::ptree tree;
    try
    {
        std::istringstream stream(*text);
        pt::read_ini(stream, tree);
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
    // Formatted first: a tree the INI form cannot hold leaves the file alone.
    ini_file::writeText(path, ini_file::textOf(tree));
}

bool updateIniFile(const boost::filesystem::path& path, const pt::ptree& tree)
{
    const std::string text = ini_file::textOf(tree);
    if (ini_file::readText(path) == text)
        return false;
    ini_file::writeText(path, text);
    return true;
}
