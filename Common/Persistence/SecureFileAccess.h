// Saving and loading a whole file through FileSecurer.
//
// The caller's function writes or reads the opened stream; everything else
// (repair of an interrupted save, the safety copy, checking the write) is done
// here. No lock is taken.
#pragma once

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <functional>
#include <iosfwd>

class CheckedInputFile;

// Rewrites the file, or makes it, and lets writeContent fill it. A link at
// the path is followed: the file it leads to is written, and the link stays.
// A file saved for the first time is written under a new name beside its
// place and takes its name only once whole (FileSecurer.h), so that no
// failure or kill leaves a torn file at its name.
// When the file cannot be opened, written or closed, or writeContent throws,
// the file keeps its previous content, under each of its names (a link, a
// second hard link), or a first save leaves none. Then the error is thrown:
// writeContent's own, or, when the stream failed or the file could not be
// had, std::runtime_error "Could not write file: " + quoted path + ": " +
// the system's cause ("No space left on device"; "write error" when it gave
// none). A path that names something other than a regular file (a folder, a
// FIFO, a device, links followed, or a link in a loop) is refused before
// anything is written, the cause saying what stands there
// (describeHindranceToSaving, FileHelpers.h: "a FIFO stands at its name").
void writeFileSecurely(const boost::filesystem::path& path, std::ios::openmode mode,
                       const std::function<void(std::ostream&)>& writeContent);

// Whether the file exists once an interrupted save of it is repaired. A first
// save that was killed leaves no file, only side files and its new file,
// which a load that stops at the missing file would otherwise leave behind.
// A restore that waits for the end of a link leaves no file to load either.
// Throws what FileSecurer::recover throws.
bool existsAfterRepair(const boost::filesystem::path& path);

// Settles, as existsAfterRepair does, every side file in the folder whose own
// file is missing: what a killed first save left behind (its status, its new
// file, also one that no status names any more) is removed, and a copy
// stands in for a file a kill left without one.
// Side files beside an existing file wait for its next load or save, which
// finds the new files that no status names in this sweep's listing of the
// folder (NewFileLeftovers.h). A side
// file that cannot be settled is logged in one line ("Could not repair the
// interrupted save of " + quoted path + ": " + the error) and stays; the
// folder's listing lets its error through (FileListing.h).
void repairSideFilesWithoutTheirFile(const boost::filesystem::path& folder);

// Repairs an interrupted save of the file, opens it as CheckedInputFile does
// (only a regular file of at most maximumSize bytes, and never waiting for a
// FIFO's writer) and lets readContent read it. readContent also meets a file
// that was refused: its stream fails, and the file tells why.
void readFileSecurely(const boost::filesystem::path& path, std::uintmax_t maximumSize,
                      const std::function<void(CheckedInputFile&)>& readContent);
