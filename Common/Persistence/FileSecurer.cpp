#include "FileSecurer.h"

#include "DiskSync.h"
#include "FileHelpers.h"
#include "FileIdentity.h"
#include "FreeNameSearch.h"
#include "IoLog.h"
#include "NewFileLeftovers.h"
#include "OpenedFile.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <algorithm>
#include <array>
#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = boost::filesystem;

namespace
{

enum WritingStatus : int32_t
{
    CopyStarted = 1,
    CopyComplete = 2,
    WriteFinished = 3,
    // A first save makes its new file; the number after it is the file's.
    NewFileBegun = 4,
};

// A save appends at most four numbers. A status file much longer was left by
// none, and a device behind its name would never end.
constexpr std::size_t maximumStatusFileSize = 64;

// The numbers that a first save's new file may have: the search for a free
// one ends after them.
constexpr int lastNewFileNumber = 999;

// What the status file tells: the last status and, where that is status 4,
// the number of the new file that the first save makes.
struct WritingRecord
{
    int32_t status = 0;
    std::optional<int32_t> newFileNumber;
};

int32_t littleEndianNumber(const std::array<unsigned char, 4>& bytes)
{
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

// The numbers in order. A status 4 takes the whole number after it as its new
// file's; without one (a kill while it was written) no new file was made yet.
// A short last number overwrites only the first (low-order) bytes of the
// status before it, as in the files that older builds left, which hold
// statuses only.
WritingRecord parseRecord(const std::string& bytes)
{
    WritingRecord record;
    std::array<unsigned char, 4> status = {};
    std::size_t start = 0;
    while (start < bytes.size())
    {
        const std::size_t count = std::min(status.size(), bytes.size() - start);
        std::copy_n(bytes.data() + start, count, status.begin());
        start += count;
        record.status = littleEndianNumber(status);
        record.newFileNumber.reset();
        if (record.status != NewFileBegun)
            continue;
        std::array<unsigned char, 4> number = {};
        if (bytes.size() - start < number.size())
            break;
        std::copy_n(bytes.data() + start, number.size(), number.begin());
        start += number.size();
        record.newFileNumber = littleEndianNumber(number);
    }
    return record;
}

// Only a regular file of a few numbers is read: a FIFO at its name would
// wait for a writer, a link to a device would never end. Whatever cannot be
// read reads as no status.
WritingRecord readRecord(const fs::path& statusPath)
{
    OpenedFile file = OpenedFile::openSideFile(statusPath, O_RDONLY);
    const std::optional<std::string> bytes = file.isOpen() ? file.readAtMost(maximumStatusFileSize) : std::nullopt;
    return bytes ? parseRecord(*bytes) : WritingRecord();
}

fs::path withSuffix(const fs::path& target, const std::string& suffix)
{
    return fs::path(target.native() + suffix);
}

const std::string newFileSuffix = "._new_";

// Why a save fails whose file is not the one at the name when it ends.
const char* const writtenFileNotInPlace = "the written file is not in its place";

// A first save's new file lies beside the place the file will take, the end
// of the links at the target: the rename into place then stays on one file
// system and leaves the links as they are.
fs::path newFileBeside(const fs::path& end, int32_t number)
{
    return withSuffix(end, newFileSuffix + std::to_string(number));
}

// Whether the text is a number that a first save gives its new file, in the
// form it is written: decimal, without leading zeros.
bool isNewFileNumber(const std::string& text)
{
    const bool digits = !text.empty() && text.size() <= std::to_string(lastNewFileNumber).size() &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits && (text == "0" || text.front() != '0') && std::stoi(text) <= lastNewFileNumber;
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

// A link at the target whose end is no regular file that can be reached: it
// leads nowhere (a drive or share not mounted yet), in a loop, or to a
// folder or FIFO. Renaming the copy over the link would part the name from
// the file it keeps elsewhere, which would come back torn and unused; the
// restore waits for that file instead.
bool restoreMustWait(const fs::path& target)
{
    return isSymbolicLink(target) && !isLinkToRegularFile(target);
}

void logRestoreWaits(const fs::path& target)
{
    consoleLog << "FileSecurer: the file behind the link cannot be reached, its restore waits: " << quotedPath(target)
               << std::endl;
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
    const bool restoreWaits = !repair(target);
    // The save would make the side files new, and the waiting restore
    // needs them.
    if (restoreWaits && secure)
        fail("not written while its restore waits for the file behind the link", target);
    if (restoreWaits)
        logRestoreWaits(target);
    if (!secure)
        return;

    // The repair removed the side files, so both are made new: whatever
    // stands at their names now was put there since and is not written.
    recordStatus(target, {CopyStarted}, true);
    // A first save has nothing to keep: its new file comes with
    // openFileToWrite.
    if (!fileExists(target))
        return;
    copyAside(target);
    recordStatus(target, {CopyComplete}, false);
}

OpenedFile FileSecurer::openFileToWrite(const fs::path& target)
{
    if (readStatus(target) != CopyComplete)
        return makeNewFile(target);
    // The opened file is checked (the entry may have been replaced since it
    // was looked at) and only then cut to nothing. One that went meanwhile
    // is made anew: its copy restores it after a kill.
    OpenedFile file = OpenedFile::openRegularFile(target, O_WRONLY | O_CREAT);
    if (file.isOpen() && !file.truncate())
        file.close(); // closed, it keeps the truncation's cause
    return file;
}

void FileSecurer::endWrite(const fs::path& target, const FileIdentity& written)
{
    const WritingRecord record = readRecord(getStatusPath(target));
    if (record.newFileNumber)
        putNewFileInPlace(target, *record.newFileNumber, written);
    else
        finishRewrite(target, record.status, written);
    markCopyAsSpent(target);
    removeFile(getCopyPath(target));
    removeFile(getStatusPath(target));
}

void FileSecurer::abortWrite(const fs::path& target)
{
    try
    {
        recover(target);
    }
    catch (const std::exception&)
    {
        // The side files are still there; the next access repairs the target.
    }
}

void FileSecurer::recover(const fs::path& target)
{
    if (!repair(target))
        logRestoreWaits(target);
}

bool FileSecurer::repair(const fs::path& target)
{
    const WritingRecord record = readRecord(getStatusPath(target));
    removeNewFiles(target, record.newFileNumber);
    if (!entryStandsAt(getCopyPath(target)))
    {
        // Nothing to restore, whatever the status says (2 of an older
        // build's first save, or beside a copy deleted by hand): the file
        // stays as it is.
        removeFile(getStatusPath(target));
        return true;
    }
    if (!standsAsRegularFile(getCopyPath(target)))
    {
        dropIrregularCopy(target);
        return true;
    }
    switch (record.status)
    {
    case CopyComplete:
        if (restoreMustWait(target))
            return false;
        logIo("FileSecurer: writing was not yet finished, the file must be restored: " + quotedPath(target));
        // Renamed over the target, the copy is the target now and needs no
        // status 3: killed before the status file is removed below, the
        // next access finds it without a copy and only removes it. Written
        // back, the copy stays until status 3 marks it as spent.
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
        return dropStrayCopy(target, record.status);
    }
    removeSideFiles(target);
    return true;
}

// A first save writes its content into a new file under a name that nothing
// has, and that name's number is on the disk before the file is made: a
// repair then removes this file and no other, and the file's own name never
// holds a torn file.
OpenedFile FileSecurer::makeNewFile(const fs::path& target)
{
    std::error_code cause;
    const fs::path end = endOfLinks(target, cause);
    if (end.empty())
        return OpenedFile::failed(cause.message(), cause.value());
    const FreeName name = findFreeName([&](int number) { return newFileBeside(end, number); }, 0, lastNewFileNumber);
    if (!name)
        return OpenedFile::failed(name.failure, name.cause.value());
    recordStatus(target, {NewFileBegun, name.number}, false);
    OpenedFile made = OpenedFile::makeNewSideFile(name.path, 0666);
    if (made.isOpen())
        return made;
    // Whatever took the name meanwhile is not this save's new file, so the
    // status must not name it; a regular file there is a leftover to a later
    // start's repair like any other. It is what stands in the way, so its name
    // goes with the words that say what it is: the target itself may well
    // be written.
    removeFile(getStatusPath(target));
    if (made.openingCause() != EEXIST)
        return made;
    return OpenedFile::failed(quotedPath(name.path) + ": " + made.failure(), made.openingCause());
}

// The new file's content reaches the disk before the file takes its name,
// and its name after: a crash of the machine leaves no file or the whole
// one, never a name that came back without its content.
void FileSecurer::putNewFileInPlace(const fs::path& target, int32_t number, const FileIdentity& written)
{
    std::error_code cause;
    const fs::path end = endOfLinks(target, cause);
    if (end.empty())
        failWithCause("could not put the new file in place", target, cause.message());
    const fs::path made = newFileBeside(end, number);
    // The status may be another start's: its repair removed this save's new
    // file and its own first save made one of the same name, which must not
    // take the file's name half written.
    if (FileIdentity::ofEntry(made) != written)
        fail(writtenFileNotInPlace, target);
    if (!syncToDisk(made))
        fail("could not flush the written file to disk", target);
    boost::system::error_code error;
    fs::rename(made, end, error);
    if (error)
        failWithCause("could not put the new file in place", target, error.message());
    if (!syncToDisk(end))
        fail("could not flush the written file to disk", target);
}

// A rewrite ends with its status 2. Another process's repair of the file
// while it was written (a second start that loads it) takes the status
// away: the copy went back over the name, or into this very file where it
// has other names, under the bytes written since; a first save's new file
// was removed, and a file at the name is another start's own. A status that
// is there may be another start's too, whose save began after such a
// repair. Either way the file at the name, links followed, holds none or
// only part of this save's bytes.
void FileSecurer::finishRewrite(const fs::path& target, int32_t status, const FileIdentity& written)
{
    if (status != CopyComplete || FileIdentity::ofFile(target) != written)
        fail(writtenFileNotInPlace, target);
    // Status 3 lets the next access drop the copy, so the new content must be
    // on the disk before it is recorded.
    if (!syncToDisk(target))
        fail("could not flush the written file to disk", target);
}

// A first save's new files lie beside the place the file takes, the end of
// the target's links. The one its status names goes silently. Any other
// that a listing of the folder found goes with a line: its first save's
// status went (another start's repair took it, or it was removed by hand),
// so no later repair would take it, and such files piled up until a first
// save found no free name. Only a regular file of one name goes, as a first
// save makes it: never a link, a folder or a FIFO put at such a name, nor a
// second name of someone else's file, nor the file at the target, whoever
// made that one since.
void FileSecurer::removeNewFiles(const fs::path& target, std::optional<int32_t> namedNumber)
{
    std::error_code cause;
    const fs::path end = endOfLinks(target, cause);
    if (end.empty())
        return;
    if (namedNumber)
        removeLoneFile(newFileBeside(end, *namedNumber));
    for (const fs::path& leftover : NewFileLeftovers::take(end))
    {
        if (removeLoneFile(leftover))
            consoleLog << "FileSecurer: a first save's new file that no status names is removed: "
                       << quotedPath(leftover) << std::endl;
    }
}

fs::path FileSecurer::fileOfNewFile(const fs::path& path)
{
    const std::string name = path.filename().string();
    const std::size_t suffix = name.rfind(newFileSuffix);
    if (suffix == std::string::npos || suffix == 0 || !isNewFileNumber(name.substr(suffix + newFileSuffix.size())))
        return {};
    return path.parent_path() / name.substr(0, suffix);
}

// A copy whose status names no step of a rewrite that leaves a copy (none
// at all, 4, or a number no save writes) was not left by one: the target
// counts as whole and the copy as a leftover. Where the target is gone, the
// copy is all there is and takes its place, except behind a link whose end
// cannot be reached, where it waits for that end.
bool FileSecurer::dropStrayCopy(const fs::path& target, int32_t status)
{
    const bool targetExists = fileExists(target);
    if (!targetExists && restoreMustWait(target))
        return false;
    consoleLog << "FileSecurer: unknown file writing status " << status << " beside " << quotedPath(target)
               << (targetExists ? ": the file is kept, its stray copy removed" : ": the file is restored from its copy")
               << std::endl;
    if (targetExists)
        removeFile(getCopyPath(target));
    else
        restoreCopy(target);
    removeFile(getStatusPath(target));
    return true;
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
    return readRecord(getStatusPath(target)).status;
}

bool FileSecurer::writeStatus(const fs::path& target, int32_t value)
{
    return storeStatus(target, {value}, false).empty();
}

std::string FileSecurer::storeStatus(const fs::path& target, std::initializer_list<int32_t> values, bool makesNewFile)
{
    const fs::path statusPath = getStatusPath(target);
    OpenedFile file = makesNewFile ? OpenedFile::makeNewSideFile(statusPath, 0644)
                                   : OpenedFile::openSideFile(statusPath, O_WRONLY | O_APPEND);
    // All numbers in one write: a number that follows a status is whole on
    // the disk with it, or a kill left it torn and it was never used.
    std::string bytes;
    for (const int32_t value : values)
    {
        const auto bits = uint32_t(value);
        bytes += {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
    }
    if (!file.isOpen() || !file.writeAll(bytes) || !file.close())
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

// A link is never renamed over: where its end cannot be reached the restore
// waits instead of coming here, so a link met here leads to a regular file,
// which gets the copy's bytes back.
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
// file, rather than status 2 beside a copy that is spent.
void FileSecurer::markCopyAsSpent(const fs::path& target)
{
    if (!writeStatus(target, WriteFinished))
        removeFile(getStatusPath(target));
}

void FileSecurer::recordStatus(const fs::path& target, std::initializer_list<int32_t> values, bool makesNewFile)
{
    const std::string cause = storeStatus(target, values, makesNewFile);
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
