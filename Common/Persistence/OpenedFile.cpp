#include "OpenedFile.h"

#include "FileHelpers.h"
#include "FileIdentity.h"
#include "Utilities/NewFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace
{

const char* const notRegularFileText = "not a regular file";

std::string systemCauseText(int cause)
{
    return std::generic_category().message(cause);
}

// Why a side file could not be made or opened: what stands at its name when
// that is the hindrance, else the system's cause.
std::string describeSideFileHindrance(const boost::filesystem::path& path, int cause)
{
    struct stat entry = {};
    if (::lstat(path.c_str(), &entry) != 0)
        return systemCauseText(cause);
    if (!S_ISREG(entry.st_mode) || cause == EEXIST)
        return describeEntryKind(entry.st_mode) + " stands at its name";
    return systemCauseText(cause);
}

// Why the file (links followed) could not be opened: opening a FIFO without
// a reader for writing fails, which says little, so a file that is not a
// regular one is named as such.
std::string describeRegularFileHindrance(const boost::filesystem::path& path, int cause)
{
    struct stat entry = {};
    if (::stat(path.c_str(), &entry) == 0 && !S_ISREG(entry.st_mode))
        return notRegularFileText;
    return systemCauseText(cause);
}

} // namespace

OpenedFile::OpenedFile(int descriptor, std::string failureText, mode_t permissionBits, std::uintmax_t openedSize)
    : descriptor(descriptor), failureText(std::move(failureText)), permissionBits(permissionBits),
      openedSize(openedSize)
{
}

OpenedFile OpenedFile::failed(std::string failureText, int openingError)
{
    OpenedFile file(-1, std::move(failureText), 0, 0);
    file.openingError = openingError;
    return file;
}

OpenedFile OpenedFile::failedSideFile(const boost::filesystem::path& path, int cause)
{
    return failed(describeSideFileHindrance(path, cause), cause);
}

OpenedFile OpenedFile::makeNewSideFile(const boost::filesystem::path& path, mode_t permissions)
{
    NewFile made = NewFile::make(path, permissions);
    if (!made)
        return failedSideFile(path, made.getCause().value());
    return checkedRegular(made.release(), true);
}

OpenedFile OpenedFile::openSideFile(const boost::filesystem::path& path, int access)
{
    const int opened = ::open(path.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        return failedSideFile(path, errno);
    return checkedRegular(opened, true);
}

OpenedFile OpenedFile::openRegularFile(const boost::filesystem::path& path, int access)
{
    // A terminal opened on the way is refused, but must not become the
    // process's controlling terminal meanwhile.
    const int opened = ::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (opened >= 0)
        return checkedRegular(opened, false);
    const int cause = errno;
    // Told apart before the text moves into the result: the order in which
    // a call's arguments are made is the compiler's.
    std::string hindrance = describeRegularFileHindrance(path, cause);
    const int openingError = hindrance == notRegularFileText ? 0 : cause;
    return failed(std::move(hindrance), openingError);
}

// The opened descriptor is what counts: the entry at the path may have been
// replaced since it was looked at.
OpenedFile OpenedFile::checkedRegular(int opened, bool isSideFile)
{
    struct stat status = {};
    if (::fstat(opened, &status) != 0)
    {
        const int cause = errno;
        ::close(opened);
        return failed(systemCauseText(cause), cause);
    }
    if (!S_ISREG(status.st_mode))
    {
        ::close(opened);
        return failed(isSideFile ? describeEntryKind(status.st_mode) + " stands at its name" : notRegularFileText, 0);
    }
    // Waiting is harmless on a regular file; readers and writers of the
    // descriptor get the usual blocking calls.
    ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    OpenedFile file(opened, std::string(), status.st_mode & 07777, std::uintmax_t(status.st_size));
    file.openedIdentity = FileIdentity::ofStatus(status);
    return file;
}

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), failureText(std::move(other.failureText)),
      openingError(other.openingError), permissionBits(other.permissionBits), openedSize(other.openedSize),
      openedIdentity(other.openedIdentity)
{
}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept
{
    if (this != &other)
    {
        close();
        descriptor = std::exchange(other.descriptor, -1);
        failureText = std::move(other.failureText);
        openingError = other.openingError;
        permissionBits = other.permissionBits;
        openedSize = other.openedSize;
        openedIdentity = other.openedIdentity;
    }
    return *this;
}

OpenedFile::~OpenedFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

bool OpenedFile::failWith(int cause)
{
    failureText = systemCauseText(cause);
    return false;
}

bool OpenedFile::writeAll(std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return failWith(errno);
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

std::optional<std::string> OpenedFile::readAtMost(std::size_t maximumSize)
{
    std::string content;
    std::array<char, 65536> buffer;
    for (;;)
    {
        // One byte beyond the limit tells a file of exactly the limit from a longer one.
        const std::size_t wanted = std::min(buffer.size(), maximumSize - content.size() + 1);
        const ssize_t got = ::read(descriptor, buffer.data(), wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            failWith(errno);
            return std::nullopt;
        }
        if (got == 0)
            return content;
        content.append(buffer.data(), std::size_t(got));
        if (content.size() > maximumSize)
        {
            failureText = "larger than " + std::to_string(maximumSize) + " bytes";
            return std::nullopt;
        }
    }
}

bool OpenedFile::copyInto(OpenedFile& target)
{
    std::array<char, 65536> buffer;
    for (;;)
    {
        const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failWith(errno);
        if (got == 0)
            return true;
        if (!target.writeAll(std::string_view(buffer.data(), std::size_t(got))))
        {
            failureText = target.failureText;
            return false;
        }
    }
}

ssize_t OpenedFile::readFully(char* buffer, std::size_t size)
{
    std::size_t filled = 0;
    while (filled < size)
    {
        const ssize_t got = ::read(descriptor, buffer + filled, size - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            failWith(errno);
            return -1;
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    return ssize_t(filled);
}

bool OpenedFile::holdsSameBytesAs(OpenedFile& other)
{
    std::array<char, 65536> ours;
    std::array<char, 65536> theirs;
    for (;;)
    {
        const ssize_t got = readFully(ours.data(), ours.size());
        const ssize_t otherGot = other.readFully(theirs.data(), theirs.size());
        if (got < 0 || got != otherGot || !std::equal(ours.begin(), ours.begin() + got, theirs.begin()))
            return false;
        if (std::size_t(got) < ours.size())
            return true;
    }
}

bool OpenedFile::truncate()
{
    return ::ftruncate(descriptor, 0) == 0 || failWith(errno);
}

bool OpenedFile::flush()
{
    // EINVAL: a file system that has nothing to flush.
    return ::fsync(descriptor) == 0 || errno == EINVAL || failWith(errno);
}

bool OpenedFile::close()
{
    if (descriptor < 0)
        return true;
    const int closed = ::close(std::exchange(descriptor, -1));
    return closed == 0 || failWith(errno);
}

int OpenedFile::release()
{
    return std::exchange(descriptor, -1);
}
