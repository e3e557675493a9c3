// Checks made before reading a file that the program does not control: a
// settings file edited by hand, a shader include, a font, an image that a
// script names. Reading a device such as "/dev/zero" never ends, opening a
// FIFO waits for a writer, and a huge file exhausts memory; so only a regular
// file of bounded size is read, and a file named from outside can be confined
// to a folder (a script's icon to the data folder).
//
// The checks ask the file system for the file's status only: nothing is
// opened, so a FIFO or a device is refused without blocking. Symbolic links
// are followed. What stands at the path may change before it is opened: a
// reader opens the file through CheckedInputFile, which checks the opened
// file again. A file that grows between the check and the read is read
// through readAtMost, which stops at the limit all the same.
//
// Threads: plain functions without state; relative paths are taken from the
// working folder.
#pragma once

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>

enum class FileCheck
{
    Readable,
    Missing,        // nothing at the path, not even a dangling link
    NotRegularFile, // a folder, a FIFO, a device, a dangling link
    TooLarge,
    OutsideFolder, // its real path does not lie inside the folder's
    CannotOpen,    // the system refused to open it (one the user may not read)
};

// No limit on the size: for files whose readers bound what they take.
constexpr std::uintmax_t anyFileSize = std::numeric_limits<std::uintmax_t>::max();

// Whether the path names a regular file (links followed) of at most
// maximumSize bytes.
FileCheck checkFile(const boost::filesystem::path& path, std::uintmax_t maximumSize);
// checkFile, and then whether the file's real path (every link followed, no
// "." or "..") lies inside the real path of the folder.
FileCheck checkConfinedFile(const boost::filesystem::path& path, const boost::filesystem::path& folder,
                            std::uintmax_t maximumSize);
// The game's data folder, relative to the working folder: shader includes,
// fonts and the images that scripts name must lie inside it.
constexpr const char* dataFolderName = "data";
// checkConfinedFile in the data folder.
FileCheck checkDataFile(const boost::filesystem::path& path, std::uintmax_t maximumSize);
// Whether the real path of path lies strictly inside the real path of folder;
// false when either cannot be resolved (nothing there).
bool liesInsideFolder(const boost::filesystem::path& path, const boost::filesystem::path& folder);

// The refusal in words, for log lines and error messages: "no such file",
// "not a regular file", "larger than 16 MiB" (whole MiB when the limit is a
// multiple of one, else bytes), "outside \"data/\"" (the folder as given,
// with a "/" after it), "cannot be opened"; empty for Readable.
std::string describeFileCheck(FileCheck check, std::uintmax_t maximumSize, const boost::filesystem::path& folder = {});
// The limit in words: "16 MiB", "1000 bytes".
std::string describeFileSize(std::uintmax_t size);

// The rest of the stream when it holds at most maximumSize bytes. Nothing
// when it holds more (at most maximumSize + 1 bytes are read) or when a read
// fails; the stream's bad() tells the two apart.
std::optional<std::string> readAtMost(std::istream& stream, std::uintmax_t maximumSize);
