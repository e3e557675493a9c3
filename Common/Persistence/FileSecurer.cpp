#include "FileSecurer.h"

#include "DiskSync.h"
#include "FileHelpers.h"
#include "IoLog.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <array>
#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>

namespace fs = boost::filesystem;

namespace
{

enum WritingStatus : int32_t
{
    CopyStarted = 1,
    CopyComplete = 2,
    WriteFinished = 3,
};

fs::path withSuffix(const fs::path& target, const char* suffix)
{
    return fs::path(target.native() + suffix);
}

[[noreturn]] void fail(const std::string& what, const fs::path& target)
{
    throw std::runtime_error("FileSecurer: " + what + ": " + quotedPath(target));
}

} // namespace

void FileSecurer::beginWrite(const fs::path& target, bool secure)
{
    recover(target);
    if (!secure)
        return;

    recordStatus(target, CopyStarted);
    // A missing target has nothing to keep: no copy comes into being.
    if (fileExists(target))
        copyAside(target);
    recordStatus(target, CopyComplete);
}

void FileSecurer::endWrite(const fs::path& target, bool secure)
{
    if (!secure)
        return;

    // Status 3 lets the next access drop the copy, so the new content must be
    // on the disk before it is recorded.
    if (fileExists(target) && !syncToDisk(target))
        fail("could not flush the written file to disk", target);
    writeStatus(target, WriteFinished);
    removeFile(getCopyPath(target));
    removeFile(getStatusPath(target));
}

void FileSecurer::abortWrite(const fs::path& target, bool targetWasNew)
{
    try
    {
        const bool withoutCopy = !fileExists(getCopyPath(target)) && readStatus(target) == CopyComplete;
        if (withoutCopy)
        {
            if (targetWasNew)
                removeFile(target);
            removeFile(getStatusPath(target));
            return;
        }
        recover(target);
    }
    catch (const std::exception&)
    {
        // The side files are still there; the next access repairs the target.
    }
}

void FileSecurer::recover(const fs::path& target)
{
    if (fileExists(getCopyPath(target)))
    {
        const int32_t status = readStatus(target);
        switch (status)
        {
        case CopyComplete:
            logIo("FileSecurer: writing was not yet finished, the file must be restored: " + quotedPath(target));
            // No status 3: the copy it would mark as no longer needed is the
            // target now. Killed before the status file is removed below, the
            // next access finds it without a copy and only removes it.
            restoreCopy(target);
            break;
        case WriteFinished:
            logIo("FileSecurer: writing was finished, but the copy was not yet deleted: " + quotedPath(target));
            break;
        case CopyStarted:
            logIo("FileSecurer: copy was being created but original file was not modified yet -> just delete copy: " +
                  quotedPath(target));
            break;
        default:
            dropStrayCopy(target, status);
            return;
        }
        removeFile(getCopyPath(target));
    }
    removeFile(getStatusPath(target));
}

// A copy whose status names no step of a rewrite (none at all, or a number
// no rewrite writes) was not left by one: the target counts as whole and the
// copy as a leftover. Where the target is gone, the copy is all there is and
// takes its place.
void FileSecurer::dropStrayCopy(const fs::path& target, int32_t status)
{
    const bool targetExists = fileExists(target);
    consoleLog << "FileSecurer: unknown file writing status " << status << " beside " << quotedPath(target)
               << (targetExists ? ": the file is kept, its stray copy removed" : ": the file is restored from its copy")
               << std::endl;
    if (targetExists)
        removeFile(getCopyPath(target));
    else
        restoreCopy(target);
    removeFile(getStatusPath(target));
}

int32_t FileSecurer::readStatus(const fs::path& target)
{
    const fs::path statusPath = getStatusPath(target);
    if (!fileExists(statusPath))
        return 0;

    // A short last read overwrites only the first (low-order) bytes. A file
    // that cannot be read ends the loop at once and reads as 0.
    std::array<unsigned char, 4> bytes = {};
    std::ifstream file(statusPath.string(), std::ios::binary);
    while (file.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
    {
    }
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

bool FileSecurer::writeStatus(const fs::path& target, int32_t value)
{
    const fs::path statusPath = getStatusPath(target);
    const auto bits = uint32_t(value);
    const std::array<char, 4> bytes = {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
    std::ofstream file(statusPath.string(), std::ios::binary | std::ios::app);
    file.write(bytes.data(), bytes.size());
    file.close();
    return !file.fail() && syncToDisk(statusPath);
}

fs::path FileSecurer::getStatusPath(const fs::path& target)
{
    return withSuffix(target, "._st_");
}

fs::path FileSecurer::getCopyPath(const fs::path& target)
{
    return withSuffix(target, "._sec_");
}

void FileSecurer::copyAside(const fs::path& target)
{
    // Status 2 promises a complete copy, so it has to be on the disk first.
    const fs::path copy = getCopyPath(target);
    if (!copyFile(target, copy) || !syncToDisk(copy))
    {
        removeSideFiles(target);
        fail("could not copy the file before writing", target);
    }
}

void FileSecurer::restoreCopy(const fs::path& target)
{
    // Renaming needs no room on the disk, which the failed save may have
    // filled, and puts the whole old content in place in one step. A failed
    // rename leaves the copy for the next access.
    boost::system::error_code error;
    fs::rename(getCopyPath(target), target, error);
    if (error)
        fail("could not restore the file", target);
    // The copy's content reached the disk when it was made; a file that
    // cannot be opened (one its owner may not read) cannot be flushed again,
    // yet it is restored all the same.
    if (!syncToDisk(target))
        consoleLog << "FileSecurer: the file is restored, but could not be flushed to disk: " << quotedPath(target)
                   << std::endl;
}

void FileSecurer::recordStatus(const fs::path& target, int32_t value)
{
    if (!writeStatus(target, value))
    {
        removeSideFiles(target);
        fail("could not record the writing status", target);
    }
}

void FileSecurer::removeSideFiles(const fs::path& target)
{
    removeFile(getCopyPath(target));
    removeFile(getStatusPath(target));
}
