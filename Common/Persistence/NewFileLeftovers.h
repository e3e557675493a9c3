// The new files of first saves ("T.xml._new_3", FileSecurer.h) that lie in a
// folder, as one listing of the folder found them.
//
// A first save whose status went (another start's repair took it, or it was
// removed by hand) leaves its new file where no status names it, and only a
// look at the folder finds it. Listing the folder at every repair made each
// load cost as much as the folder held entries, and loading a folder of
// files cost the square of their number. So a folder is listed once per
// process, at the first repair of a file in it, and each file's leftovers
// are handed out once, to the first repair of that file that asks. What a
// first save leaves after the listing (another process killed in the
// middle) waits for the next start, or for a sweep of the folder, which
// hands in its own listing.
//
// What stands at a name handed out may have changed since the listing: the
// caller looks before it removes anything.
//
// Threads: any; one lock guards what the listings found.
#pragma once

#include <boost/filesystem/path.hpp>
#include <vector>

class NewFileLeftovers
{
public:
    // The new files named after the file at `end` (where a first save puts
    // its file: the end of the target's links) that the listing of its
    // folder found, listing the folder first where this process has not.
    // A folder that cannot be listed gives none, and is tried again by the
    // next call.
    static std::vector<boost::filesystem::path> take(const boost::filesystem::path& end);
    // Replaces what is known of the folder by what the entries (the paths of
    // a listing of it just made) show.
    static void learn(const boost::filesystem::path& folder, const std::vector<boost::filesystem::path>& entries);
    // Forgets every listing, so that each folder is listed again at its next
    // take, as at a new start of the process.
    static void forgetAll();
};
