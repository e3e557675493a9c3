#include "NewFile.h"

#include "Logger.h"

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

NewFile NewFile::make(const boost::filesystem::path& path, mode_t permissions)
{
    // O_EXCL with O_CREAT fails on any entry of the name, a link included,
    // before anything is followed or opened; O_NOFOLLOW says the same for a
    // system that would not, and O_NONBLOCK keeps a FIFO from waiting.
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, permissions);
    if (descriptor >= 0)
        return NewFile(descriptor, {}, {});
    const std::error_code cause(errno, std::generic_category());
    return NewFile(-1, cause,
                   "the file " + quotedPath(boost::filesystem::absolute(path)) + " cannot be made: " + cause.message());
}

NewFile::NewFile(int descriptor, std::error_code cause, std::string failure)
    : descriptor(descriptor), cause(cause), failure(std::move(failure))
{
}

NewFile::NewFile(NewFile&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), cause(other.cause), failure(std::move(other.failure))
{
}

NewFile& NewFile::operator=(NewFile&& other) noexcept
{
    if (this != &other)
    {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = std::exchange(other.descriptor, -1);
        cause = other.cause;
        failure = std::move(other.failure);
    }
    return *this;
}

NewFile::~NewFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

int NewFile::release()
{
    return std::exchange(descriptor, -1);
}
