// Crash-safe rewriting of one file.
//
// Before a file is rewritten its old content is copied aside (target + "._sec_")
// and each step is appended to a status file (target + "._st_") as a 32-bit
// little-endian number: 1 while the copy is made, 2 once the copy is complete
// and the target is being rewritten, 3 once the rewrite is finished. A file
// saved for the first time (the target, links followed, leads to no file) is
// never written at its name: its content goes into a new file beside the
// place it will take (the end of the target's links, with "._new_" and a
// number appended to its name), which is renamed into that place once it is
// whole and on the disk. Its status file holds 1, then 4 followed by that
// number as one more 32-bit number, recorded before the new file is made,
// then 3. The next beginWrite of the same target (saves and loads both call
// it) finds what an interrupted save left and repairs it, so the file always
// ends up with its old or its new content, and a first save with no file or
// a whole one.
//
// Usage: a save calls beginWrite(target, true), writes the file that
// openFileToWrite(target) gives and ends with endWrite(target, the opened
// file's identity); a save that fails in between calls abortWrite(target).
// A load calls beginWrite(target, false), which only repairs, and reads the
// target.
//
// Side files are made new and never through a link: whatever stands at their
// names once the repair is done (a link, a FIFO, a folder put there since)
// makes the save fail instead of being written, and only regular side files
// are read, a bounded amount. A link at the target itself is followed: the
// file it leads to is what is copied, rewritten and restored, and the link
// stays a link. A file that is reached by other names too (through a link at
// the target, or by hard links) is restored in place, so that every name
// finds the old content. A link whose end cannot be reached (a drive not
// mounted yet) is never replaced: its restore waits until the end is back.
//
// All state lives in the side files; no lock is taken, so two threads or two
// processes must not rewrite the same target at once. A save ends only when
// the file at the target, links followed, is the very file it wrote and its
// own status is still there: another process's repair of the file while it
// was written (a second start that loads it) puts the old content back or
// removes a first save's new file, and the save then fails.
#pragma once

#include "FileIdentity.h"
#include "OpenedFile.h"

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

class FileSecurer
{
public:
    // Repairs the target; when secure, also records status 1 and, for a file
    // that exists, copies it aside (flushed to disk) and records status 2.
    // Throws std::runtime_error, leaving the target untouched, when the copy
    // or a status cannot be made: "FileSecurer: could not copy the file
    // before writing: " or "FileSecurer: could not record the writing
    // status: ", the quoted target, ": " and the cause (the side file's quoted
    // path and what stands at its name, as "a symbolic link stands at its
    // name", or the system's cause). A save while a restore waits (recover)
    // throws "FileSecurer: not written while its restore waits for the file
    // behind the link: " + the quoted target and leaves every side file as
    // it is; a load logs the waiting line and finds no file there.
    static void beginWrite(const boost::filesystem::path& target, bool secure);
    // After a secure beginWrite: the file to write, opened for writing and
    // empty. A rewrite writes the target itself, links followed. A first
    // save gets a new file beside the place the file will take, made where
    // nothing stands, with status 4 and its number recorded before it is
    // made. A file that cannot be had is given closed, its failure() saying
    // why: the system's cause ("Too many levels of symbolic links" for
    // links in a loop, "No such file or directory" for a link into a
    // missing folder) or the name search's failure (FreeNameSearch.h).
    // Throws as beginWrite does when status 4 cannot be recorded.
    static OpenedFile openFileToWrite(const boost::filesystem::path& target);
    // Ends a save whose file openFileToWrite opened; `written` is that
    // file's identity (OpenedFile::identity). Flushes the written file to
    // disk (a first save's new file is renamed into place in between, and its
    // folder flushed after), records status 3 and removes both side files
    // (the status file first where 3 cannot be recorded). Throws
    // std::runtime_error:
    // - "FileSecurer: could not flush the written file to disk: " + quoted
    //   target when a flush fails;
    // - "FileSecurer: could not put the new file in place: " + quoted target
    //   + ": " + the system's cause when the rename fails;
    // - "FileSecurer: the written file is not in its place: " + quoted target
    //   when the file at the target (links followed), or the new file that
    //   a first save's status names, is not the one written (the copy put
    //   back, another start's own save), or when the save's status is gone
    //   (another start's repair removed it with a first save's new file, or
    //   wrote the copy back into the written file itself, under the bytes
    //   written since). Nothing is then renamed.
    // A single writer's old content is then still recoverable, and a first
    // save's file is either not in place or in place whole.
    static void endWrite(const boost::filesystem::path& target, const FileIdentity& written);
    // After a save that failed between beginWrite and endWrite: puts the old
    // content back at once, or removes a first save's new file; the target
    // of a first save was never written. Never throws; what cannot be
    // repaired now stays for the next access.
    static void abortWrite(const boost::filesystem::path& target);

    // Renames the copy over a target whose rewrite was interrupted (no room on
    // the disk needed), then removes the side files. A file reached by
    // another name too (a link at the target that leads to a regular file,
    // or a file with more than one hard link) keeps its names: the copy's
    // bytes are written back into it and flushed, status 3 is recorded, and
    // only then are the side files removed. A link at the target whose end
    // cannot be reached (it leads nowhere, in a loop, or to no regular file)
    // is never replaced: the restore waits, with one line "FileSecurer: the
    // file behind the link cannot be reached, its restore waits: " + quoted
    // target, keeping the link, the copy and the status for the first access
    // that reaches the end. Status 4 tells of an unfinished first save: the
    // new file it names, found at the end of the target's links, is removed
    // when it is still a regular file of one name there, and the file at
    // the target, whoever made it, stays. A file beside that place with the
    // name of a first save's new file that no status names (its status
    // went: a repair by another start, or by hand) is removed too, with the
    // line "FileSecurer: a first save's new file that no status names is
    // removed: " + its quoted path, when the listing of its folder that this
    // process made found it (NewFileLeftovers.h: once per folder) and it is
    // still a regular file of one name; a link, folder, FIFO or second hard
    // link of that name stays. A status without a copy (status 2 of an older
    // build's first save, a copy deleted by hand) leaves the file as it is.
    // A copy beside a status that leaves no copy (none, 4, or a number
    // outside 1 to 4) was left by no save: with one log line it is removed,
    // or restored over a missing target. A copy that is not a regular file
    // (a link, a FIFO) is never read nor restored: with one log line it is
    // removed with the status file. When the restore fails, the error keeps
    // both side files; a restored file that cannot be flushed to disk again
    // (its owner may not open it) costs one log line.
    static void recover(const boost::filesystem::path& target);

    // The last status of the status file; 0 when there is none. The number
    // after a status 4 is no status. A torn last number replaces only the
    // low-order bytes of the status before it. Also 0, as no save writes
    // it, when the status file is not a regular file itself (a link, a FIFO)
    // or holds more than a few numbers.
    static int32_t readStatus(const boost::filesystem::path& target);
    // Appends the number to the status file and flushes it to disk; false on
    // failure, also when there is no status file (it is made by beginWrite)
    // or something other than a regular file stands at its name.
    static bool writeStatus(const boost::filesystem::path& target, int32_t value);

    static boost::filesystem::path getStatusPath(const boost::filesystem::path& target);
    static boost::filesystem::path getCopyPath(const boost::filesystem::path& target);
    // The file whose first save the path names as its new file ("T.xml" in
    // the same folder for "T.xml._new_3"); empty for any other name. The
    // number is one that a first save gives: 0 to 999, without leading zeros.
    static boost::filesystem::path fileOfNewFile(const boost::filesystem::path& path);

private:
    // Repairs as recover does; false when the restore waits.
    static bool repair(const boost::filesystem::path& target);
    static void copyAside(const boost::filesystem::path& target);
    static void restoreCopy(const boost::filesystem::path& target);
    static void writeCopyBack(const boost::filesystem::path& target);
    static void markCopyAsSpent(const boost::filesystem::path& target);
    static OpenedFile makeNewFile(const boost::filesystem::path& target);
    static void putNewFileInPlace(const boost::filesystem::path& target, int32_t number, const FileIdentity& written);
    static void finishRewrite(const boost::filesystem::path& target, int32_t status, const FileIdentity& written);
    static void removeNewFiles(const boost::filesystem::path& target, std::optional<int32_t> namedNumber);
    // Appends the numbers, or makes the status file new with them; the cause
    // of a failure, empty on success.
    static std::string storeStatus(const boost::filesystem::path& target, std::initializer_list<int32_t> values,
                                   bool makesNewFile);
    static void recordStatus(const boost::filesystem::path& target, std::initializer_list<int32_t> values,
                             bool makesNewFile);
    static void removeSideFiles(const boost::filesystem::path& target);
    // False when the stray copy would be restored over a link whose end
    // cannot be reached: it then waits, and nothing is removed.
    static bool dropStrayCopy(const boost::filesystem::path& target, int32_t status);
    static void dropIrregularCopy(const boost::filesystem::path& target);
};
