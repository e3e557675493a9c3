#include "SettingsFolder.h"

#include "FileHelpers.h"
#include "IoLog.h"
#include "PlatformFolders.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"
#include "Utilities/NewFile.h"

#include <boost/filesystem/operations.hpp>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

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
    // The probe is a new file of its own, made without following a link and
    // without waiting: a FIFO at its name would hold the start until a
    // writer came, and whatever stands there is not the probe's to remove.
    NewFile probeFile = NewFile::make(probe, 0644);
    if (probeFile)
    {
        ::close(probeFile.release());
        removeFile(probe);
        return true;
    }
    // Something has the name already: whether a file could be made beside it.
    return probeFile.getCause() == std::errc::file_exists && ::access(folder.c_str(), W_OK | X_OK) == 0;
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
