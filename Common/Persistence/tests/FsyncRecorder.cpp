/*
 * Looks up the path behind each descriptor given to fsync and lets the active recorder decide
 * between the real flush and an EIO failure.
 */
#include "FsyncRecorder.h"

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace
{

// Holds one recorder at a time, so their lifetimes must not overlap: destroying either one clears
// it.
FsyncRecorder* activeRecorder = nullptr;

} // namespace

FsyncRecorder::FsyncRecorder(Observer observer) : observer(std::move(observer))
{
    activeRecorder = this;
}

FsyncRecorder::~FsyncRecorder()
{
    activeRecorder = nullptr;
}

bool FsyncRecorder::observe(const boost::filesystem::path& flushed)
{
    return activeRecorder == nullptr || activeRecorder->observer(flushed);
}

// Defined in the program itself, so it comes before the C library's.
extern "C" int fsync(int descriptor)
{
    using Fsync = int (*)(int);
    // RTLD_NEXT skips this definition; calling fsync by name would recurse.
    static const auto realFsync = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));

    // With an error code, a failed lookup yields an empty path instead of an exception.
    boost::system::error_code error;
    const boost::filesystem::path flushed =
        boost::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    if (!FsyncRecorder::observe(flushed))
    {
        errno = EIO;
        return -1;
    }
    return realFsync(descriptor);
}
