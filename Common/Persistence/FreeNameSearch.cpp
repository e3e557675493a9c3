#include "FreeNameSearch.h"

#include "FileHelpers.h"
#include "Utilities/Logger.h"

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <sys/stat.h>

namespace fs = boost::filesystem;

namespace
{

std::string folderFailure(const fs::path& folder, const std::string& reason)
{
    return "the folder " + quotedPath(fs::absolute(folder)) + " " + reason;
}

FreeName noFreeName(const fs::path& folder, std::error_code cause, const std::string& reason)
{
    return {fs::path(), -1, cause, folderFailure(folder, reason)};
}

// The folder may well be searched; it is the candidate's name that the file
// system refuses, and every later number's name is as long or longer.
FreeName nameTooLong(const fs::path& candidate, std::error_code cause)
{
    return {fs::path(), -1, cause,
            "the name " + quotedPath(fs::absolute(candidate)) + " cannot be had: " + cause.message()};
}

} // namespace

std::error_code tryFreeName(const fs::path& candidate)
{
    struct stat status;
    if (::lstat(candidate.c_str(), &status) == 0)
        return std::make_error_code(std::errc::file_exists);
    if (errno == ENOENT)
        return {};
    return {errno, std::generic_category()};
}

FreeName findFreeName(const NumberedName& nameOf, int first, int last, const NameTrial& trial)
{
    fs::path candidate;
    for (int number = first; number <= last; ++number)
    {
        candidate = nameOf(number);
        const std::error_code cause = trial(candidate);
        if (!cause)
            return {candidate, number, {}, {}};
        if (cause == std::errc::filename_too_long)
            return nameTooLong(candidate, cause);
        if (cause != std::errc::file_exists)
            return noFreeName(candidate.parent_path(), cause, "cannot be searched: " + cause.message());
    }
    return noFreeName(candidate.parent_path(), std::make_error_code(std::errc::file_exists),
                      "has no free name up to " + candidate.filename().string());
}

FreeName findFreeNameInNewFolder(const fs::path& folder, const NumberedName& nameOf, int first, int last)
{
    std::error_code cause;
    if (!createFolder(folder, cause))
        return noFreeName(folder, cause, "cannot be made: " + cause.message());
    return findFreeName(nameOf, first, last);
}
