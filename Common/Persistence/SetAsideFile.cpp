#include "SetAsideFile.h"

#include "CheckedFile.h"
#include "FileHelpers.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <system_error>

namespace fs = boost::filesystem;

namespace
{

// 0 when renamed, else the cause: EEXIST when something has the new name.
int renameWithoutReplacing(const fs::path& from, const fs::path& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    // A file system that cannot be asked not to replace: the name is looked
    // at first, a dangling link included.
    if (!isFreeName(to))
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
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
    int cause = EEXIST;
    for (int number = 1; number <= setAsideNameCount && cause == EEXIST; ++number)
    {
        const fs::path copy = setAsideName(file, number);
        cause = renameWithoutReplacing(file, copy);
        if (cause == 0)
        {
            consoleLog << reason << "; the file is kept as " << quotedPath(copy) << std::endl;
            return copy;
        }
    }
    consoleLog << reason << "; the file could not be set aside: " << std::generic_category().message(cause)
               << std::endl;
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
