#include "ScriptPathRules.h"

#include "Utilities/Format.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <stdexcept>
#include <vector>

namespace Scripting
{

bool isContainedPath(const std::string& text)
{
    const boost::filesystem::path path(text);
    if (path.has_root_path())
        return false;
    for (const boost::filesystem::path& element : path)
        if (element == "..")
            return false;
    return true;
}

bool liesBelowScriptFolder(const std::string& text)
{
    if (!isContainedPath(text))
        return false;
    std::vector<std::string> elements;
    for (const boost::filesystem::path& element : boost::filesystem::path(text))
        if (!element.empty() && element != ".")
            elements.push_back(element.string());
    return elements.size() >= 3 && elements[0] == "data" && elements[1] == "scripts";
}

bool isConfinedScriptFile(const std::string& path)
{
    namespace fs = boost::filesystem;
    boost::system::error_code error;
    const fs::path folder = fs::canonical("data/scripts", error);
    if (error || path.empty())
        return false;
    const fs::path file = fs::canonical(path, error);
    if (error || !fs::is_regular_file(file, error))
        return false;
    // Canonical paths have no "." or ".." and no links left: element by
    // element, the folder must be a proper beginning of the file.
    auto fileElement = file.begin();
    for (const fs::path& folderElement : folder)
    {
        if (fileElement == file.end() || *fileElement != folderElement)
            return false;
        ++fileElement;
    }
    return fileElement != file.end();
}

bool isMissingPath(const std::string& path)
{
    boost::system::error_code error;
    return boost::filesystem::symlink_status(path, error).type() == boost::filesystem::file_not_found;
}

bool isAllowedScriptPath(const std::string& path)
{
    return liesBelowScriptFolder(path) && (isMissingPath(path) || isConfinedScriptFile(path));
}

void refuseScriptPath(const std::string& path)
{
    throw std::invalid_argument(
        ut::format("script path '%s' refused: scripts must be regular files inside \"data/scripts/\"", path));
}

void requireConfinedScriptFile(const std::string& path)
{
    if (!isConfinedScriptFile(path))
        refuseScriptPath(path);
}

} // namespace Scripting
