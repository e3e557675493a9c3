// Directory listings and the pruning of old files (the log files at start-up).
//
// No lock is taken. A folder that cannot be iterated lets
// boost::filesystem's error through; listFiles of a missing folder is simply
// empty. An entry whose status cannot be read (a symbolic link in a loop) is
// left out of listFolders and listFiles with the log line "Skipped <quoted
// path> in the listing of its folder: <cause>"; the rest is listed. An entry
// that goes between the listing and the look at it (another process removed
// it) is left out without a line.
#pragma once

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <functional>
#include <vector>

// Every entry but "." and "..", in the directory iterator's order.
std::vector<boost::filesystem::path> listDirectory(const boost::filesystem::path& folder);
// The entries that are folders (links followed), in directory order.
std::vector<boost::filesystem::path> listFolders(const boost::filesystem::path& folder);
// Regular files (links followed). Recursive listings go breadth first: the
// folder's own files, then those of its subfolders level by level.
std::vector<boost::filesystem::path> listFiles(const boost::filesystem::path& folder, bool recursive);

// Of the folder's files that the predicate accepts, removes all but the `keep`
// newest by last write time, which counts whole seconds; where those tie,
// newerOnTie(a, b), when given, tells whether a counts as the newer. Removal
// errors are ignored. A file gone since the listing is passed over; one whose
// time cannot be read is too, with the log line "Skipped <quoted path> in the
// pruning of its folder: <cause>".
void pruneOldFiles(
    const boost::filesystem::path& folder, uint32_t keep,
    const std::function<bool(const boost::filesystem::path&)>& matches,
    const std::function<bool(const boost::filesystem::path&, const boost::filesystem::path&)>& newerOnTie = {});
