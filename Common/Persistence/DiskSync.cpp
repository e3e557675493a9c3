#include "DiskSync.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{

bool syncEntry(const boost::filesystem::path& path, int flags)
{
    // Not waiting: a FIFO put at the name meanwhile would wait for a writer.
    const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL; // EINVAL: nothing to flush here
    ::close(descriptor);
    return synced;
}

} // namespace

bool syncToDisk(const boost::filesystem::path& path)
{
    const boost::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // The entry is flushed even when the file cannot be: a rename is then
    // on the disk at least.
    const bool fileSynced = syncEntry(path, O_RDONLY);
    return syncEntry(folder, O_RDONLY | O_DIRECTORY) && fileSynced;
}
