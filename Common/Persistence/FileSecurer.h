// Crash-safe rewriting of one file.
//
// Before a file is rewritten its old content is copied aside (target + "._sec_")
// and each step is appended to a status file (target + "._st_") as a 32-bit
// little-endian number: 1 while the copy is made, 2 once the copy is complete
// and the target is being rewritten, 3 once the rewrite is finished. The next
// beginWrite of the same target (saves and loads both call it) finds what an
// interrupted rewrite left and repairs it, so the file always ends up with its
// old or its new content.
//
// Usage: beginWrite(target, secure), write or read the target, endWrite(target,
// secure). Saves pass true; loads pass false, which only repairs.
//
// Side files are made new and never through a link: whatever stands at their
// names once the repair is done (a link, a FIFO, a folder put there since)
// makes the save fail instead of being written, and only regular side files
// are read, a bounded amount. A link at the target itself is followed: the
// file it leads to is what is copied, rewritten and restored. A file that is
// reached by other names too (through a link at the target, or by hard
// links) is restored in place, so that every name finds the old content.
//
// All state lives in the side files; no lock is taken, so two threads or two
// processes must not rewrite the same target at once.
#pragma once

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <string>

class FileSecurer
{
public:
    // Repairs the target; when secure, also copies it aside (flushed to disk)
    // and records the statuses 1 and 2. Throws std::runtime_error, leaving the
    // target untouched, when the copy or a status cannot be made:
    // "FileSecurer: could not copy the file before writing: " or "FileSecurer:
    // could not record the writing status: ", the quoted target, ": " and the
    // cause (the side file's quoted path and what stands at its name, as "a
    // symbolic link stands at its name", or the system's cause).
    static void beginWrite(const boost::filesystem::path& target, bool secure);
    // When secure: flushes the new target to disk, records status 3 and removes
    // both side files (the status file first where 3 cannot be recorded).
    // Throws when the flush fails; the old content is then still recoverable.
    static void endWrite(const boost::filesystem::path& target, bool secure);
    // After a rewrite that failed between beginWrite and endWrite: puts the old
    // content back at once, or removes a new file that was never finished.
    // fileWasNew tells that the target led to no file before beginWrite
    // (fileExists was false). Where a link stands at the target, the rewrite
    // made only the regular file at the link's end: that file is removed and
    // the link stays, as does a link that led to no file the rewrite could
    // make (one into a missing folder or in a loop). Never throws; what
    // cannot be repaired now stays for the next access.
    static void abortWrite(const boost::filesystem::path& target, bool fileWasNew);

    // Renames the copy over a target whose rewrite was interrupted (no room on
    // the disk needed), then removes the side files. A file reached by
    // another name too (a link at the target that leads to a regular file,
    // or a file with more than one hard link) keeps its names: the copy's
    // bytes are written back into it and flushed, status 3 is recorded, and
    // only then are the side files removed. Status 2 without a copy beside a
    // link tells of a first save through the link that a kill cut short:
    // the regular file at the link's end, which that save made, is removed
    // with the io line "FileSecurer: the first save through a link was not
    // finished, the file it made is removed: " + quoted target, and the
    // link stays. A new file in the target's own
    // place stays, as a restore by renaming, cut short before the status
    // file went, leaves the same side files. A copy beside a status that no
    // rewrite writes (none, or a number outside 1 to 3) was left by none:
    // with one log line it is removed, or renamed over a missing target. A
    // copy that is not a regular file (a link, a FIFO) is never read nor
    // restored: with one log line it is removed with the status file. When
    // the restore fails, the error keeps both side files; a restored file
    // that cannot be flushed to disk again (its owner may not open it) costs
    // one log line.
    static void recover(const boost::filesystem::path& target);

    // The last complete number of the status file; 0 when there is none. A
    // torn last number replaces only the low-order bytes of the one before.
    // Also 0, as no rewrite writes it, when the status file is not a regular
    // file itself (a link, a FIFO) or holds more than a few numbers.
    static int32_t readStatus(const boost::filesystem::path& target);
    // Appends the number to the status file and flushes it to disk; false on
    // failure, also when there is no status file (it is made by beginWrite)
    // or something other than a regular file stands at its name.
    static bool writeStatus(const boost::filesystem::path& target, int32_t value);

    static boost::filesystem::path getStatusPath(const boost::filesystem::path& target);
    static boost::filesystem::path getCopyPath(const boost::filesystem::path& target);

private:
    static void copyAside(const boost::filesystem::path& target);
    static void restoreCopy(const boost::filesystem::path& target);
    static void writeCopyBack(const boost::filesystem::path& target);
    static void markCopyAsSpent(const boost::filesystem::path& target);
    static void removeUnfinishedNewFile(const boost::filesystem::path& target);
    static void dropFileMadeBehindLink(const boost::filesystem::path& target);
    // Appends the number, or makes the status file new with it; the cause of
    // a failure, empty on success.
    static std::string storeStatus(const boost::filesystem::path& target, int32_t value, bool makesNewFile);
    static void recordStatus(const boost::filesystem::path& target, int32_t value, bool makesNewFile);
    static void removeSideFiles(const boost::filesystem::path& target);
    static void dropStrayCopy(const boost::filesystem::path& target, int32_t status);
    static void dropIrregularCopy(const boost::filesystem::path& target);
};
