// Which file an entry or a descriptor is: its device and inode number, the
// same through every name and every descriptor of one file, and another for
// a file put at the same name since, even one with the same bytes.
//
// Threads: a value; no lock.
#pragma once

#include <boost/filesystem/path.hpp>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

class FileIdentity
{
public:
    // The file the path leads to, links followed; none where no entry can
    // be reached there.
    static std::optional<FileIdentity> ofFile(const boost::filesystem::path& path);
    // The entry at the path itself: a link there is not followed.
    static std::optional<FileIdentity> ofEntry(const boost::filesystem::path& path);
    // The file whose status a stat call gave.
    static FileIdentity ofStatus(const struct stat& status);

    bool operator==(const FileIdentity& other) const = default;

private:
    FileIdentity(dev_t device, ino_t inode) : device(device), inode(inode) {}

    dev_t device;
    ino_t inode;
};
