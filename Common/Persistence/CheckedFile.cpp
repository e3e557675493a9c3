/*
 * Sorts a path into Readable or the first refusal found, asking the file system for existence,
 * then kind, then size, and for confined files the real location last. The confined checks build
 * on the plain one, and the describe functions put the outcome into words. Reading is separate:
 * readAtMost takes an open stream and holds the limit against the bytes that arrive, whatever size
 * was reported before.
 */
#include "CheckedFile.h"

#include <array>
#include <boost/filesystem/operations.hpp>
#include <istream>

namespace fs = boost::filesystem;

FileCheck checkFile(const fs::path& path, std::uintmax_t maximumSize)
{
    boost::system::error_code error;
    // symlink_status looks at the link itself, so a dangling link passes this test and is refused
    // as NotRegularFile by the next one, which follows links.
    if (fs::symlink_status(path, error).type() == fs::file_not_found)
        return FileCheck::Missing;
    if (!fs::is_regular_file(path, error))
        return FileCheck::NotRegularFile;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return FileCheck::NotRegularFile;
    return size > maximumSize ? FileCheck::TooLarge : FileCheck::Readable;
}

FileCheck checkConfinedFile(const fs::path& path, const fs::path& folder, std::uintmax_t maximumSize)
{
    const FileCheck check = checkFile(path, maximumSize);
    if (check != FileCheck::Readable)
        return check;
    return liesInsideFolder(path, folder) ? FileCheck::Readable : FileCheck::OutsideFolder;
}

FileCheck checkDataFile(const fs::path& path, std::uintmax_t maximumSize)
{
    return checkConfinedFile(path, dataFolderName, maximumSize);
}

bool liesInsideFolder(const fs::path& path, const fs::path& folder)
{
    boost::system::error_code error;
    const fs::path realFolder = fs::canonical(folder, error);
    if (error)
        return false;
    const fs::path realPath = fs::canonical(path, error);
    if (error)
        return false;
    // Real paths have no "." or ".." and no links left: element by element,
    // the folder must be a proper beginning of the path.
    auto element = realPath.begin();
    for (const fs::path& folderElement : realFolder)
    {
        // Whole elements are compared, so with the folder /g/data the path /g/database/x fails at
        // the last element, where a text prefix test would accept it.
        if (element == realPath.end() || *element != folderElement)
            return false;
        ++element;
    }
    // Nothing left means that the path is the folder itself, which does not count as inside.
    return element != realPath.end();
}

std::string describeFileSize(std::uintmax_t size)
{
    constexpr std::uintmax_t mebibyte = std::uintmax_t(1) << 20;
    // Without the zero test a limit of 0 would read "0 MiB".
    if (size != 0 && size % mebibyte == 0)
        return std::to_string(size / mebibyte) + " MiB";
    return std::to_string(size) + " bytes";
}

std::string describeFileCheck(FileCheck check, std::uintmax_t maximumSize, const fs::path& folder)
{
    switch (check)
    {
    case FileCheck::Readable:
        return "";
    case FileCheck::Missing:
        return "no such file";
    case FileCheck::NotRegularFile:
        return "not a regular file";
    case FileCheck::TooLarge:
        return "larger than " + describeFileSize(maximumSize);
    case FileCheck::OutsideFolder:
        return "outside \"" + folder.generic_string() + "/\"";
    case FileCheck::CannotOpen:
        return "cannot be opened";
    }
    return "";
}

std::optional<std::string> readAtMost(std::istream& stream, std::uintmax_t maximumSize)
{
    std::string text;
    std::array<char, 65536> buffer;
    for (;;)
    {
        // One byte beyond the limit tells a file of exactly the limit from a longer one.
        const std::uintmax_t room = maximumSize - text.size();
        // With a limit of 65536, a full first round leaves room 0, so the second asks for one
        // byte: getting it means too long, getting none ends the loop.
        const std::size_t wanted = room >= buffer.size() ? buffer.size() : std::size_t(room) + 1;
        stream.read(buffer.data(), std::streamsize(wanted));
        const std::size_t got = std::size_t(stream.gcount());
        text.append(buffer.data(), got);
        if (text.size() > maximumSize)
            return std::nullopt;
        if (got < wanted)
            break;
    }
    if (stream.bad())
        return std::nullopt;
    return text;
}
