#include "FileSecurer.h"

#include "DiskSync.h"
#include "FileHelpers.h"
#include "FreeNameSearch.h"
#include "IoLog.h"
#include "OpenedFile.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <algorithm>
#include <array>
#include <boost/filesystem/operations.hpp>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = boost::filesystem;

namespace
{

enum WritingStatus : int32_t
{
    CopyStarted = 1,
    CopyComplete = 2,
    WriteFinished = 3,
};

// A rewrite appends three numbers. A status file much longer was left by
// none, and a device behind its name would never end.
constexpr std::size_t maximumStatusFileSize = 64;

fs::path withSuffix(const fs::path& target, const char* suffix)
{
    return fs::path(target.native() + suffix);
}

[[noreturn]] void fail(const std::string& what, const fs::path& target)
{
    throw std::runtime_error("FileSecurer: " + what + ": " + quotedPath(target));
}

[[noreturn]] void failWithCause(const std::string& what, const fs::path& target, const std::string& cause)
{
    throw std::runtime_error("FileSecurer: " + what + ": " + quotedPath(target) + ": " + cause);
}

// Whether any entry stands at the path itself, a link that leads nowhere
// included. A path that cannot be looked at (its folder is a file, or may not
// be searched) holds none that a repair could act on.
bool entryStandsAt(const fs::path& path)
{
    return tryFreeName(path) == std::errc::file_exists;
}

// Whether a regular file stands at the path itself: a link is not followed.
bool standsAsRegularFile(const fs::path& path)
{
    boost::system::error_code error;
    return fs::symlink_status(path, error).type() == fs::regular_file;
}

bool isLinkToRegularFile(const fs::path& path)
{
    boost::system::error_code error;
    return isSymbolicLink(path) && fs::is_regular_file(fs::status(path, error));
}

// Whether the target's file is reached by a name other than the target's
// own entry: the target is a link to it, or the file has more than one hard
// link. Renaming the copy over the target would part that name from the
// restored content.
bool fileHasAnotherName(const fs::path& target)
{
    if (isLinkToRegularFile(target))
        return true;
    if (!standsAsRegularFile(target))
        return false;
    boost::system::error_code error;
    const std::uintmax_t names = fs::hard_link_count(target, error);
    return !error && names > 1;
}

// Removes the regular file that a link leads to, through however many
// links; the links themselves stay. Nothing is removed where the links lead
// to no file, or to something other than a regular file.
void removeRegularFileAtLinksEnd(const fs::path& link)
{
    boost::system::error_code error;
    const fs::path end = fs::canonical(link, error);
    if (!error && standsAsRegularFile(end))
        removeFile(end);
}

// Copies the target's bytes into a new copy file, made where nothing stands;
// a link at the target is followed, so the copy holds the bytes of the file
// it leads to. The cause of a failure, empty on success.
std::string copyIntoNewSideFile(const fs::path& target, const fs::path& copy)
{
    OpenedFile source = OpenedFile::openRegularFile(target, O_RDONLY);
    if (!source.isOpen())
        return source.failure();
    OpenedFile copied = OpenedFile::makeNewSideFile(copy, source.permissions());
    if (!copied.isOpen())
        return quotedPath(copy) + ": " + copied.failure();
    if (!source.copyInto(copied))
        return source.failure();
    if (!copied.close())
        return copied.failure();
    if (!syncToDisk(copy))
        return "the copy could not be flushed to disk";
    return {};
}

// A file that may not be written (read-only, or another user's) was not
// written by the failed save either: it still holds the copy's bytes and is
// whole. Without this, every later load would fail to restore it.
bool holdsTheCopy(const fs::path& target, OpenedFile& copy)
{
    OpenedFile file = OpenedFile::openRegularFile(target, O_RDONLY);
    return file.isOpen() && file.holdsSameBytesAs(copy);
}

} // namespace

void FileSecurer::beginWrite(const fs::path& target, bool secure)
{
    recover(target);
    if (!secure)
        return;

    // The repair removed the side files, so both are made new: whatever
    // stands at their names now was put there since and is not written.
    recordStatus(target, CopyStarted, true);
    // A missing target has nothing to keep: no copy comes into being.
    if (fileExists(target))
        copyAside(target);
    recordStatus(target, CopyComplete, false);
}

void FileSecurer::endWrite(const fs::path& target, bool secure)
{
    if (!secure)
        return;

    // Status 3 lets the next access drop the copy, so the new content must be
    // on the disk before it is recorded.
    if (fileExists(target) && !syncToDisk(target))
        fail("could not flush the written file to disk", target);
    markCopyAsSpent(target);
    removeFile(getCopyPath(target));
    removeFile(getStatusPath(target));
}

void FileSecurer::abortWrite(const fs::path& target, bool fileWasNew)
{
    try
    {
        const bool withoutCopy = !entryStandsAt(getCopyPath(target)) && readStatus(target) == CopyComplete;
        if (withoutCopy)
        {
            if (fileWasNew)
                removeUnfinishedNewFile(target);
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
    if (entryStandsAt(getCopyPath(target)))
    {
        if (!standsAsRegularFile(getCopyPath(target)))
        {
            dropIrregularCopy(target);
            return;
        }
        const int32_t status = readStatus(target);
        switch (status)
        {
        case CopyComplete:
            logIo("FileSecurer: writing was not yet finished, the file must be restored: " + quotedPath(target));
            // Renamed over the target, the copy is the target now and needs
            // no status 3: killed before the status file is removed below,
            // the next access finds it without a copy and only removes it.
            // Written back, the copy stays until status 3 marks it as spent.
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
    else if (readStatus(target) == CopyComplete)
    {
        // The rewrite began where no file was.
        dropFileMadeBehindLink(target);
    }
    removeFile(getStatusPath(target));
}

// Status 2 without a copy: the rewrite began where no file was. Behind a
// link, the file found now is the one the rewrite made, which a kill left
// torn: the link was there before, and a restore in place records status 3
// before its copy goes. A file in the target's own place may instead be a
// copy that a restore renamed over it before being cut short, and stays.
void FileSecurer::dropFileMadeBehindLink(const fs::path& target)
{
    if (!isLinkToRegularFile(target))
        return;
    logIo("FileSecurer: the first save through a link was not finished, the file it made is removed: " +
          quotedPath(target));
    removeRegularFileAtLinksEnd(target);
}

// A link at the target was there before the rewrite and stays: what the
// rewrite made is the file at the link's end. Anything else at the target's
// name is the rewrite's new file.
void FileSecurer::removeUnfinishedNewFile(const fs::path& target)
{
    if (isSymbolicLink(target))
        removeRegularFileAtLinksEnd(target);
    else
        removeFile(target);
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

// A copy is only ever made as a regular file. Anything else at its name (a
// link, a FIFO, a folder) was left by no rewrite: it is never read nor put
// in the target's place, and the target stays as it is.
void FileSecurer::dropIrregularCopy(const fs::path& target)
{
    consoleLog << "FileSecurer: the copy is not a regular file and is not restored: " << quotedPath(getCopyPath(target))
               << std::endl;
    removeSideFiles(target);
}

int32_t FileSecurer::readStatus(const fs::path& target)
{
    // Only a regular file of a few numbers is read: a FIFO at its name would
    // wait for a writer, a link to a device would never end. Whatever cannot
    // be read reads as 0.
    OpenedFile file = OpenedFile::openSideFile(getStatusPath(target), O_RDONLY);
    const std::optional<std::string> bytes = file.isOpen() ? file.readAtMost(maximumStatusFileSize) : std::nullopt;
    if (!bytes)
        return 0;

    // A short last number overwrites only the first (low-order) bytes.
    std::array<unsigned char, 4> last = {};
    for (std::size_t start = 0; start < bytes->size(); start += last.size())
        std::copy_n(bytes->data() + start, std::min(last.size(), bytes->size() - start), last.begin());
    return int32_t(uint32_t(last[0]) | uint32_t(last[1]) << 8 | uint32_t(last[2]) << 16 | uint32_t(last[3]) << 24);
}

bool FileSecurer::writeStatus(const fs::path& target, int32_t value)
{
    return storeStatus(target, value, false).empty();
}

std::string FileSecurer::storeStatus(const fs::path& target, int32_t value, bool makesNewFile)
{
    const fs::path statusPath = getStatusPath(target);
    OpenedFile file = makesNewFile ? OpenedFile::makeNewSideFile(statusPath, 0644)
                                   : OpenedFile::openSideFile(statusPath, O_WRONLY | O_APPEND);
    const auto bits = uint32_t(value);
    const std::array<char, 4> bytes = {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
    if (!file.isOpen() || !file.writeAll(std::string_view(bytes.data(), bytes.size())) || !file.close())
        return quotedPath(statusPath) + ": " + file.failure();
    if (!syncToDisk(statusPath))
        return quotedPath(statusPath) + ": could not be flushed to disk";
    return {};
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
    const std::string cause = copyIntoNewSideFile(target, getCopyPath(target));
    if (!cause.empty())
    {
        removeSideFiles(target);
        failWithCause("could not copy the file before writing", target, cause);
    }
}

void FileSecurer::restoreCopy(const fs::path& target)
{
    if (fileHasAnotherName(target))
    {
        writeCopyBack(target);
        markCopyAsSpent(target);
        return;
    }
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

// A link at the target (a settings file kept in another folder) stays, and
// so does a second hard link of the file: renaming the copy over the target
// would put a new file in its place and leave the file that the other name
// leads to, which the failed save wrote, torn. The copy's bytes go back into
// that file instead. This needs room on the disk, which the failed save may
// have filled; without it the restore fails and the copy is kept for the
// next access.
void FileSecurer::writeCopyBack(const fs::path& target)
{
    OpenedFile copy = OpenedFile::openSideFile(getCopyPath(target), O_RDONLY);
    OpenedFile file = OpenedFile::openRegularFile(target, O_WRONLY);
    if (!file.isOpen() && copy.isOpen() && holdsTheCopy(target, copy))
        return;
    const bool restored =
        copy.isOpen() && file.isOpen() && file.truncate() && copy.copyInto(file) && file.flush() && file.close();
    if (!restored)
        fail("could not restore the file", target);
}

// Status 3 marks the copy as no longer needed before it goes. Where 3
// cannot be appended, the status file goes first: a kill before the copy
// goes then leaves a copy without a status, which is dropped beside its
// file, never status 2 without a copy, which beside a link would remove the
// file.
void FileSecurer::markCopyAsSpent(const fs::path& target)
{
    if (!writeStatus(target, WriteFinished))
        removeFile(getStatusPath(target));
}

void FileSecurer::recordStatus(const fs::path& target, int32_t value, bool makesNewFile)
{
    const std::string cause = storeStatus(target, value, makesNewFile);
    if (!cause.empty())
    {
        removeSideFiles(target);
        failWithCause("could not record the writing status", target, cause);
    }
}

void FileSecurer::removeSideFiles(const fs::path& target)
{
    removeFile(getCopyPath(target));
    removeFile(getStatusPath(target));
}
