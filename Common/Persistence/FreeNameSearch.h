// The search for a free numbered name in a folder (a screenshot, a log, a
// saved ship, a copy set aside): the candidates of the numbers first to last,
// each named by a function of its number, are tried in turn, and the search
// ends at the first one chosen, after the last, or at once when a trial
// gives a cause that no further candidate could change.
//
// A trial answers no error to choose the candidate, std::errc::file_exists
// when the name is taken (the next one is tried), and anything else to end
// the search with that cause. The plain trial, tryFreeName, chooses a name
// that nothing has: the status of the entry itself (links not followed) is
// "no such entry". Any entry takes its name, a link that leads nowhere or in
// a loop included, so no new file is written through it. Every other answer
// of the status query (EACCES: the folder may not be searched; ELOOP or
// ENOTDIR: its path runs through a link in a loop or through a file) would
// be the same for every name of the folder: the search ends with it, after
// one look rather than one for each number.
//
// Failures are results, never exceptions; the text of each names the folder
// (absolute, quoted) and the reason, or the candidate where its name is what
// the file system refuses (ENAMETOOLONG, which a longer number cannot mend):
//   the folder "<folder>" cannot be made: <cause>
//   the folder "<folder>" cannot be searched: <cause>
//   the folder "<folder>" has no free name up to <last candidate's file name>
//   the name "<candidate>" cannot be had: File name too long
//
// Threads: any; no lock. The file system decides a race: a name found free
// may be taken before the caller makes its file, unless the trial itself
// makes the entry (a rename that refuses to replace one).
#pragma once

#include <boost/filesystem/path.hpp>
#include <functional>
#include <string>
#include <system_error>

struct FreeName
{
    // The chosen name; empty when none was chosen.
    boost::filesystem::path path;
    // The chosen name's number; -1 when none was chosen.
    int number = -1;
    // Why none was: std::errc::file_exists when every candidate was taken,
    // else the cause that ended the search.
    std::error_code cause;
    // The log text of the failure (above); empty when a name was chosen.
    std::string failure;

    explicit operator bool() const { return !path.empty(); }
};

using NumberedName = std::function<boost::filesystem::path(int number)>;
using NameTrial = std::function<std::error_code(const boost::filesystem::path& candidate)>;

// No error when nothing has the name; std::errc::file_exists when any entry
// has it; the status query's cause when that cannot tell.
std::error_code tryFreeName(const boost::filesystem::path& candidate);

// The first candidate of first..last that the trial chooses.
FreeName findFreeName(const NumberedName& nameOf, int first, int last, const NameTrial& trial = tryFreeName);
// findFreeName in the folder, made first when missing (createFolder).
FreeName findFreeNameInNewFolder(const boost::filesystem::path& folder, const NumberedName& nameOf, int first,
                                 int last);
