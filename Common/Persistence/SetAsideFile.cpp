#include "SetAsideFile.h"

#include "CheckedFile.h"
#include "FileHelpers.h"
#include "FreeNameSearch.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <system_error>

namespace fs = boost::filesystem;

namespace
{

// No error when renamed, else the cause: file_exists when something has the
// new name.
std::error_code renameWithoutReplacing(const fs::path& from, const fs::path& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL)
        return {errno, std::generic_category()};
    // A file system that cannot be asked not to replace: the name is looked
    // at first, a dangling link included.
    if (const std::error_code taken = tryFreeName(to))
        return taken;
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return {};
    return {errno, std::generic_category()};
}

// Why the file stays where it is, naming the folder: every name taken (or
// too long) as the search says it, else the cause that refused the move.
std::string setAsideFailure(const fs::path& file, const FreeName& copy)
{
    if (copy.cause == std::errc::file_exists || copy.cause == std::errc::filename_too_long)
        return ": " + copy.failure;
    return " in the folder " + quotedPath(fs::absolute(file).parent_path()) + ": " + copy.cause.message();
}

} // namespace

fs::path setAsideName(const fs::path& file, int number)
{
    std::string name = file.native() + ".broken";
    if (number > 1)
        name += std::to_string(number);
    return fs::path(name);
}

std::optional<fs::path> setFileAside(const fs::path& file, const std::string& reason)
{
    const FileCheck check = checkFile(file, anyFileSize);
    if (check != FileCheck::Readable)
    {
        consoleLog << reason << std::endl;
        return std::nullopt;
    }
    // The rename is the trial: it takes the name, or finds it taken, in one step.
    const auto nameOf = [&file](int number) { return setAsideName(file, number); };
    const auto moveThere = [&file](const fs::path& copy) { return renameWithoutReplacing(file, copy); };
    const FreeName copy = findFreeName(nameOf, 1, setAsideNameCount, moveThere);
    if (copy)
    {
        consoleLog << reason << "; the file is kept as " << quotedPath(copy.path) << std::endl;
        return copy.path;
    }
    consoleLog << reason << "; the file could not be set aside" << setAsideFailure(file, copy) << std::endl;
    return std::nullopt;
}

bool setAsideBeforeSaving(const fs::path& file, const std::string& reason)
{
    // Once nothing stands at the path, a save loses nothing of the player's.
    // Whatever else stands there is the player's as well and stays: a save
    // would wait on a FIFO for a reader, write into a device or fail on a
    // folder.
    return setFileAside(file, reason).has_value() || isFreeName(file);
}
