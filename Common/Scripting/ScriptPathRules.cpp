/*
 * Decides whether a script path may be loaded, in two stages: rules on the text, then checks of
 * the file itself. isAllowedScriptPath joins both for paths kept for later, while
 * requireConfinedScriptFile asks about the file alone and throws on refusal.
 */
#include "ScriptPathRules.h"

#include "Persistence/CheckedFile.h"
#include "Utilities/Format.h"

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
    // Whole elements are compared, so "a..b" passes, while "a/../b" is refused although it would
    // stay inside.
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
    // "data/./scripts/x.lua" leaves three elements and passes; "data/scripts/" leaves two and
    // fails, since it names the folder itself.
    return elements.size() >= 3 && elements[0] == "data" && elements[1] == "scripts";
}

bool isConfinedScriptFile(const std::string& path)
{
    return !path.empty() && checkConfinedFile(path, "data/scripts", anyFileSize) == FileCheck::Readable;
}

bool isMissingPath(const std::string& path)
{
    return checkFile(path, anyFileSize) == FileCheck::Missing;
}

bool isAllowedScriptPath(const std::string& path)
{
    // The text rule runs first, so the file system is not asked about a path outside the folder. A
    // missing file needs its own test because it cannot pass as Readable.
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
