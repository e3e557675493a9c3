// The client's log files in the settings folder: one per start, named after
// the local time of the start, of which the three newest are kept.
//
// A name is "clientlog " + the time in the C library's asctime form, trimmed,
// with every ':' made '-', + ".txt" ("clientlog Sat Jun 18 14-03-07 2016.txt";
// on the 4th the day reads " 4"). A second start within the same second gets
// " 2", " 3" ... up to " 99999" before ".txt" rather than replacing the first
// one's log.
//
// Errors: pruning lets boost::filesystem's error through for a folder that
// cannot be listed; a file that cannot be removed stays. Threads: any thread;
// nothing is shared.
#pragma once

#include "Persistence/FreeNameSearch.h"
#include "Utilities/NewFile.h"

#include <boost/filesystem/path.hpp>
#include <ctime>
#include <optional>
#include <string>

// The file name for a start at the local time.
std::string clientLogFileName(const std::tm& localTime);
// The last number a log's name takes.
constexpr int lastClientLogNumber = 99999;
// This start's log file, made new (NewFile.h) under the first name of the
// start's time, up to the number last, that no entry of the folder has, not
// even a link that leads nowhere or in a loop. A name that another start
// takes between the look and the making (two starts in one second) is passed
// over for the next number. Without a file the name has no path but the
// failure's text: the search's (FreeNameSearch.h) where the folder cannot be
// searched or its names are all taken, else NewFile's ("the file "<absolute
// path>" cannot be made: <cause>").
struct ClientLogFile
{
    FreeName name;
    std::optional<NewFile> file;
};
ClientLogFile makeClientLogFile(const boost::filesystem::path& folder, const std::tm& localTime,
                                int last = lastClientLogNumber);
// Whether the file name begins with "clientlog " and ends with ".txt".
bool isClientLogFile(const boost::filesystem::path& path);
// Removes all but the three newest client logs directly in the folder, the
// current one (the running client's, by its name) always among them: the
// other logs rank by last write time, which counts whole seconds and follows
// the clock (set back, or files restored), and where those tie by the start
// time and number in their names. Other files and subfolders stay.
void pruneClientLogs(const boost::filesystem::path& folder, const boost::filesystem::path& current);
