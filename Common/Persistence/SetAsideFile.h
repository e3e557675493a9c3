// A player's file that the program cannot read is kept, never written over:
// before the next save could replace it, it is renamed to the first free name
// of <file>.broken, <file>.broken2, <file>.broken3, ... in its folder, and
// the save then writes a new file in its place. The rename never replaces an
// existing file, so files set aside earlier (by this run or another) stay.
//
// Threads: any; no lock. Two processes setting files aside at once each get
// a name of their own (the rename refuses a name that is taken meanwhile).
#pragma once

#include <boost/filesystem/path.hpp>
#include <optional>
#include <string>

// Sets the file aside and logs one line: the reason, then "; the file is
// kept as " and the copy's quoted path; returns the copy's path. Only a
// regular file (links followed) is moved: anything else at the path (nothing,
// a folder, a FIFO, a device) stays, and the line holds the reason alone.
// When no name can be taken, nothing is returned and the line ends with
// the folder and why:
//   ; the file could not be set aside: the folder "<folder>" has no free name up to <file>.broken99999
//   ; the file could not be set aside in the folder "<folder>": <system's cause of the refused move>
// (the folder absolute and quoted; a name too long is named as
// FreeNameSearch.h does).
std::optional<boost::filesystem::path> setFileAside(const boost::filesystem::path& file, const std::string& reason);

// setFileAside before a save that would replace the file: true when the save
// may go on, because the file was set aside or nothing stands at the path any
// more. False, with setFileAside's line, while the file stands, or anything
// else that is no regular file (a folder, a FIFO, a device, a link that
// leads nowhere): that is the player's too, and no save writes over it.
bool setAsideBeforeSaving(const boost::filesystem::path& file, const std::string& reason);

// How many names are tried: .broken up to .broken99999, as many as
// findFreeFileName tries.
constexpr int setAsideNameCount = 99999;

// The name the file gets when set aside for the given time (1 for the first):
// "<file>.broken", then "<file>.broken2", "<file>.broken3", ...
boost::filesystem::path setAsideName(const boost::filesystem::path& file, int number);
