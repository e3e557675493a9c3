#include "ScriptPathRules.h"

#include <boost/filesystem/path.hpp>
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

} // namespace Scripting
