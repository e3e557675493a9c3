// Small helpers for single files: existence, folders, removal, copies, whole
// file reads and writes, free numbered names and the executable's own path.
//
// None of them takes a lock. Those that return bool report every failure as
// false and never throw; readFile, readFileToString and findFreeFileName throw
// std::runtime_error as noted.
#pragma once

#include <boost/filesystem/path.hpp>
#include <string>
#include <sys/types.h>
#include <system_error>
#include <vector>

// True when anything (file, folder or other) exists at the path; false when it
// is missing or its status cannot be read.
bool fileExists(const boost::filesystem::path& path);
// True when no entry of any kind has the name in its folder. A link is not
// followed: one that leads nowhere or in a loop takes its name. A name whose
// status cannot be read (its folder may not be searched, or its path runs
// through a link in a loop or a file) is not free either. For choosing the
// name of a new file, where fileExists would take such a link as free and a
// write would follow it (tryFreeName, FreeNameSearch.h).
bool isFreeName(const boost::filesystem::path& path);
// True when the entry at the path is itself a symbolic link, wherever it
// leads (nowhere included); false when it is none or its status cannot be read.
bool isSymbolicLink(const boost::filesystem::path& path);
// What kind of entry the mode names, for a message: "a symbolic link", "a
// folder", "a FIFO", "a device", "a socket" or "a file".
std::string describeEntryKind(mode_t mode);
// Why a save must leave what stands at the path alone, in words for a log
// line: "a FIFO stands at its name", "a symbolic link to a device stands at
// its name", "a symbolic link that cannot be followed stands at its name:
// Too many levels of symbolic links". Empty where a save may write: at a
// regular file (links followed), where nothing stands, and at a symbolic
// link that leads to no file yet, whose file the save makes at its end (a
// player who keeps the settings in another folder links them before the
// file exists there). Empty too where the path cannot be looked at (its
// folder is a file, or may not be searched): the save fails there itself,
// with the system's cause.
std::string describeHindranceToSaving(const boost::filesystem::path& path);
// Where the path's links end: each link at the last name is followed by hand
// (a relative one against its own folder) until a name that is no link, an
// entry of another kind or one where nothing stands yet, which is where a new
// file made through the links would lie. Unlike the canonical path, it is
// found for a link that leads nowhere. Empty, with the cause, where the
// chain runs in a loop (ELOOP after as many links as the system follows), a
// link cannot be read, or a name's status cannot be told (its folder may not
// be searched, or its path runs through a file).
boost::filesystem::path endOfLinks(const boost::filesystem::path& path, std::error_code& cause);
// Logs "Creating folder: " with the absolute path, then creates the folder and
// its missing parents. True also when the folder already existed; the second
// form gives the cause of a failure (for a link in a loop at the path, ELOOP
// rather than EEXIST).
bool createFolder(const boost::filesystem::path& path);
bool createFolder(const boost::filesystem::path& path, std::error_code& cause);
// Removing a missing entry counts as success.
bool removeFile(const boost::filesystem::path& path);
// Removes the entry only when it is a regular file of one name (a single
// hard link), the entry itself and never what a link leads to; false when
// anything else stands there, nothing does, or the removal failed. For
// files this process made under a name of its own: a second hard link means
// the file is someone else's too. The removal unlinks the name, so whatever
// was put there after the look (an empty folder) is at most another file,
// never a folder.
bool removeLoneFile(const boost::filesystem::path& path);
// Replaces the target by a copy of the source.
bool copyFile(const boost::filesystem::path& source, const boost::filesystem::path& target);
// Fails when the target exists.
bool copyFileNoOverwrite(const boost::filesystem::path& source, const boost::filesystem::path& target);
// Creates or truncates the file and writes the bytes; failures are silent.
void writeFile(const boost::filesystem::path& path, const std::string& bytes);

// The full path of the running executable; empty when it cannot be found.
std::wstring getExecutablePath();

// The first of base + "0" + suffix, base + "1" + suffix, ... up to 99999 that
// is a free name (isFreeName); throws "no name found: " + the search's
// failure (FreeNameSearch.h), which names the folder and why: every name
// taken, or the folder cannot be searched.
boost::filesystem::path findFreeFileName(const boost::filesystem::path& base, const std::string& suffix);
// The last number that findFreeFileName tries.
constexpr int lastFreeFileNumber = 99999;

// The whole content of the file. A missing file throws "File does not exist: "
// with the absolute path; anything but a regular file (a folder, a FIFO, a
// device such as "/dev/zero") and a file that cannot be opened throw "Could
// not open file: " before a byte is read, a failed read "Could not read
// file: ".
std::vector<char> readFile(const boost::filesystem::path& path);
std::string readFileToString(const boost::filesystem::path& path);
