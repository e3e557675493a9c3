#include "CheckedInputFile.h"

#include "OpenedFile.h"

#include <cerrno>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace
{

// What a refused open says about the entry. The path's own check passed just
// before, so these name what was put in the file's place meanwhile.
FileCheck checkOfRefusedOpen(int cause)
{
    switch (cause)
    {
    case 0:      // opened, and found to be no regular file
    case ELOOP:  // a link that leads round in a loop
    case ENXIO:  // a socket, a device without its driver
    case ENODEV: // a device without its driver
    case EISDIR:
        return FileCheck::NotRegularFile;
    case ENOENT:
        return FileCheck::Missing;
    default:
        return FileCheck::CannotOpen;
    }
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
    OpenedFile file = OpenedFile::openRegularFile(path, O_RDONLY);
    if (!file.isOpen())
    {
        cause = file.openingCause();
        check = checkOfRefusedOpen(cause);
        return;
    }
    if (file.sizeWhenOpened() > maximumSize)
    {
        check = FileCheck::TooLarge;
        return;
    }
    // The buffer owns the descriptor from here on and closes it.
    const int descriptor = file.release();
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
