#include "SettingsFolder.h"

#include "FileHelpers.h"
#include "IoLog.h"
#include "PlatformFolders.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace
{

// Empty until the first setSettingsFolder.
fs::path& storedBaseFolder()
{
    static fs::path folder;
    return folder;
}

} // namespace

void setSettingsFolder(const fs::path& path)
{
    // An empty path would stand for "none given" and silently send the files
    // to the searched folder instead.
    if (path.empty())
        throw std::invalid_argument("unusable settings folder: \"\"");
    logIo("using settings folder: " + quotedPath(fs::absolute(path)));
    storedBaseFolder() = path;
}

fs::path findSettingsFolder()
{
    if (storedBaseFolder().empty())
        return findSettingsFolderAmong(getSettingsFolderCandidates());
    return storedBaseFolder();
}

fs::path findSettingsFolderAmong(const std::vector<fs::path>& candidates)
{
    for (const fs::path& candidate : candidates)
    {
        if (isWritableFolder(candidate))
        {
            setSettingsFolder(candidate);
            return storedBaseFolder();
        }
    }
    for (const fs::path& tried : candidates)
        consoleLog << "tried path " << quotedPath(fs::absolute(tried)) << std::endl;
    throw std::runtime_error("Could not find a suitable folder for saving files.");
}

bool isWritableFolder(const fs::path& folder)
{
    createFolder(folder);
    const fs::path probe = folder / "vantreltestfile";
    const bool writable = std::ofstream(probe.string(), std::ios::binary | std::ios::trunc).is_open();
    removeFile(probe);
    return writable;
}

namespace gut
{

fs::path getSettingsFolder()
{
    const fs::path folder = findSettingsFolder() / "Vantrel";
    createFolder(folder);
    return folder;
}

fs::path getGalaxiesFolder()
{
    const fs::path folder = getSettingsFolder() / "galaxies";
    createFolder(folder);
    return folder;
}

} // namespace gut
