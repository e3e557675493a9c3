/*
 * Builds the list of candidate folders from two environment variables and two fixed paths, without
 * looking at the disk, so a returned folder may not exist.
 */
#include "PlatformFolders.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace
{

// An unset or empty variable counts as missing, as the desktop conventions say.
std::optional<std::string> getEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    // Copied at once, since a later change to the environment may overwrite the text that getenv
    // points to.
    return std::string(value);
}

std::optional<boost::filesystem::path> getUserDataFolder()
{
    if (std::optional<std::string> dataHome = getEnvironment("XDG_DATA_HOME"))
        return boost::filesystem::path(*dataHome);
    // Reached only when XDG_DATA_HOME is unset or empty; HOME=/home/user gives
    // /home/user/.local/share.
    if (std::optional<std::string> home = getEnvironment("HOME"))
        return boost::filesystem::path(*home) / ".local" / "share";
    return std::nullopt;
}

} // namespace

std::vector<boost::filesystem::path> getSettingsFolderCandidates()
{
    std::vector<boost::filesystem::path> candidates;
    if (std::optional<boost::filesystem::path> userFolder = getUserDataFolder())
        candidates.push_back(*userFolder);
    candidates.emplace_back("/var/lib");
    candidates.emplace_back("./save");
    return candidates;
}
