// Where building mode's automatic saves go: files of the ships folder named
// after the craft (or "autosave"), autosave.xml, autosave2.xml, ... up to the
// number 99999, whose root element "auto_<hash>" marks the file as the save
// of a plan with that hash (signed decimal, so auto_-42 is a name).
//
// A name comes from scripts and saves, so it is made harmless before it
// becomes a file name: every path separator ('/', '\'), every ".." and every
// control character (NUL included) turns into '_', and an empty name into
// "autosave"; a candidate must lie directly in the folder.
//
// A candidate is taken as the earlier save when one of its first two lines
// holds the marker as the whole name of an element: "<auto_123" followed by
// '>', '/', a blank or the line's end (so "<auto_1234" is another plan's
// file). Only a regular file is looked into, and only its first 4 KiB: a
// FIFO, a device or anything else that is no regular file is never opened
// for reading (a FIFO would hold the game until a writer came, "/dev/zero"
// be read until the memory runs out). Like a file that cannot be read, or
// one whose start holds no marker however large it is, it carries no marker:
// its name is taken, and the save goes to the next. A name is free only when
// nothing has it (isFreeName): a link that leads nowhere or in a loop takes
// its name, so no save follows it out of the folder or fails on it.
//
// Threads: any; no lock (the file system decides a race).
#pragma once

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <optional>
#include <string>

namespace autosaveFiles
{

constexpr int lastCandidate = 99999;

// "auto_" followed by the hash as a signed decimal number.
std::string makeMarker(uint64_t hash);
// The name with separators, ".." and control characters replaced by '_';
// "autosave" for an empty name.
std::string makeFileStem(const std::string& name);
bool carriesMarker(const boost::filesystem::path& file, const std::string& marker);
// The first candidate whose name is free or that carries the marker of
// lastHash; none when all are taken by other entries. A folder that cannot
// be searched ends the search at once: std::runtime_error with the search's
// failure ("the folder \"...\" cannot be searched: ...", FreeNameSearch.h).
std::optional<boost::filesystem::path> chooseFile(const boost::filesystem::path& folder, const std::string& name,
                                                  uint64_t lastHash);

} // namespace autosaveFiles
