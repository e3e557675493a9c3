// Forcing written data onto the disk, so that it survives a crash of the
// machine and not only of the process.
#pragma once

#include <boost/filesystem/path.hpp>

// Flushes the file's content and its entry in its folder to the disk. False
// when either flush failed; a file system that cannot flush counts as success.
bool syncToDisk(const boost::filesystem::path& path);
