/*
 * Both path lookups fetch a status, one through links and one of the entry itself, and ofStatus
 * builds the identity from it.
 */
#include "FileIdentity.h"

#include <optional>
#include <sys/stat.h>

std::optional<FileIdentity> FileIdentity::ofFile(const boost::filesystem::path& path)
{
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return ofStatus(status);
}

std::optional<FileIdentity> FileIdentity::ofEntry(const boost::filesystem::path& path)
{
    struct stat status = {};
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    return ofStatus(status);
}

FileIdentity FileIdentity::ofStatus(const struct stat& status)
{
    // Inode numbers are unique only within one device, so both are kept.
    return FileIdentity(status.st_dev, status.st_ino);
}
