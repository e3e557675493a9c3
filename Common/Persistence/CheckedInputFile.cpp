#include "CheckedInputFile.h"

#include <cerrno>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// What a refused open says about the entry. The path's own check passed just
// before, so these name what was put in the file's place meanwhile.
FileCheck checkOfRefusedOpen(int cause)
{
    switch (cause)
    {
    case ENOENT:
        return FileCheck::Missing;
    case ELOOP:  // a link that leads round in a loop
    case ENXIO:  // a socket, a device without its driver
    case ENODEV: // a device without its driver
    case EISDIR:
        return FileCheck::NotRegularFile;
    default:
        return FileCheck::CannotOpen;
    }
}

FileCheck checkOfOpenedFile(int descriptor, std::uintmax_t maximumSize)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return FileCheck::NotRegularFile;
    return std::uintmax_t(status.st_size) > maximumSize ? FileCheck::TooLarge : FileCheck::Readable;
}

// Reads of a regular file wait for the disk as usual from here on.
bool restoreBlockingReads(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags != -1 && ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

} // namespace

CheckedInputFile::CheckedInputFile(const boost::filesystem::path& path, std::uintmax_t maximumSize)
    : check(checkFile(path, maximumSize)), stream(nullptr)
{
    if (check == FileCheck::Readable)
        open(path, maximumSize);
}

CheckedInputFile::~CheckedInputFile() = default;

void CheckedInputFile::open(const boost::filesystem::path& path, std::uintmax_t maximumSize)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
    {
        cause = errno;
        check = checkOfRefusedOpen(cause);
        return;
    }
    check = checkOfOpenedFile(descriptor, maximumSize);
    if (check == FileCheck::Readable && !restoreBlockingReads(descriptor))
    {
        cause = errno;
        check = FileCheck::CannotOpen;
    }
    if (check != FileCheck::Readable)
    {
        ::close(descriptor);
        return;
    }
    // The buffer owns the descriptor from here on and closes it.
    auto opened = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(descriptor, std::ios::in | std::ios::binary);
    if (!opened->is_open())
    {
        cause = errno;
        check = FileCheck::CannotOpen;
        ::close(descriptor);
        return;
    }
    buffer = std::move(opened);
    stream.rdbuf(buffer.get());
}
