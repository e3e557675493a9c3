// A file opened by its descriptor and checked to be a regular file, for the
// crash-safe writer's own files: its side files and the file it rewrites.
//
// Opening never waits: a FIFO or a device is opened without blocking
// (O_NONBLOCK) and then refused, as is every other entry that is not a
// regular file, so a hostile entry in the player's folder cannot hang a save
// or a load. Side files never follow a link at their name: a new one is made
// only where no entry of any kind stands (O_EXCL, O_NOFOLLOW), an existing
// one is opened only when it is a regular file itself. The file being
// rewritten follows its links: a link into another folder is a common way to
// keep one's settings, and the file it leads to is what the player saves.
//
// A failed operation leaves failure() saying why, in words for a message:
// the system's cause ("No such file or directory"), "not a regular file", or
// for a side file what stands at its name ("a symbolic link stands at its
// name"). A failed open leaves the object closed.
//
// Threads: one object per thread; no lock.
#pragma once

#include "FileIdentity.h"

#include <boost/filesystem/path.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

class OpenedFile
{
public:
    // Makes the side file new with the given permissions (less the umask);
    // fails when any entry stands at its name, a link that leads nowhere
    // included.
    static OpenedFile makeNewSideFile(const boost::filesystem::path& path, mode_t permissions);
    // Opens an existing side file for reading (O_RDONLY) or appending
    // (O_WRONLY | O_APPEND); never makes one.
    static OpenedFile openSideFile(const boost::filesystem::path& path, int access);
    // Opens the file, links followed, with the given access (O_RDONLY,
    // O_WRONLY, O_WRONLY | O_CREAT, which makes a missing file with the
    // permissions 0666 less the umask). Nothing is truncated.
    static OpenedFile openRegularFile(const boost::filesystem::path& path, int access);
    // A closed object that tells why no file was opened, for a hindrance
    // found before any open was tried (a link in a loop, no free name):
    // failure() is the text and openingCause() the system's cause.
    static OpenedFile failed(std::string failureText, int openingError);

    OpenedFile(OpenedFile&& other) noexcept;
    OpenedFile& operator=(OpenedFile&& other) noexcept;
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile();

    bool isOpen() const { return descriptor >= 0; }
    const std::string& failure() const { return failureText; }
    // The system's cause (errno) of a failed open; 0 when it is open, or when
    // what it opened was refused for not being a regular file.
    int openingCause() const { return openingError; }
    // The permission bits the file had when it was opened.
    mode_t permissions() const { return permissionBits; }
    // Its size in bytes when it was opened.
    std::uintmax_t sizeWhenOpened() const { return openedSize; }
    // Which file was opened; none when none was. It stays known once the
    // descriptor is released or closed.
    const std::optional<FileIdentity>& identity() const { return openedIdentity; }

    // Writes every byte; false when a write fails.
    bool writeAll(std::string_view bytes);
    // The rest of the file when it holds at most maximumSize bytes; nothing
    // when it holds more (at most maximumSize + 1 bytes are read) or a read
    // fails.
    std::optional<std::string> readAtMost(std::size_t maximumSize);
    // Writes the rest of this file into target; false when a read or a write
    // fails (this object's failure() tells which cause).
    bool copyInto(OpenedFile& target);
    // Whether the rest of this file holds the same bytes as the rest of
    // other; false also when a read fails.
    bool holdsSameBytesAs(OpenedFile& other);
    // Cuts the file to no bytes.
    bool truncate();
    // Flushes the file's content to the disk (fsync).
    bool flush();
    // Closes the file; false when the close reports an error (a write that
    // did not reach the file). A closed object stays closed.
    bool close();
    // Hands the descriptor to a new owner (a stream buffer); the object is
    // closed afterwards without closing it.
    int release();

private:
    OpenedFile(int descriptor, std::string failureText, mode_t permissionBits, std::uintmax_t openedSize);
    static OpenedFile failedSideFile(const boost::filesystem::path& path, int cause);
    static OpenedFile checkedRegular(int descriptor, bool isSideFile);
    bool failWith(int cause);
    // Reads until the buffer is full or the file ends: the bytes read, or -1.
    ssize_t readFully(char* buffer, std::size_t size);

    int descriptor = -1;
    std::string failureText;
    int openingError = 0;
    mode_t permissionBits = 0;
    std::uintmax_t openedSize = 0;
    std::optional<FileIdentity> openedIdentity;
};
