// Where saved ships lie: the folder "ships" of the settings folder, one XML
// file of a block plan per ship, named ship0.xml, ship1.xml, ... when the
// user saves one (the building mode's automatic saves choose their own names).
//
// The functions create the folder (and the settings folder) when it is
// missing, on every call. findFreeFileName's std::runtime_error "no name
// found: " + the folder and why (all of ship0.xml to ship99999.xml taken, or
// the folder cannot be searched) leaves makeShipFileName; listShipFiles lets
// the error of a folder that cannot be listed through.
// Threads: the main thread; no lock (the file system decides a race).
#pragma once

#include <boost/filesystem/path.hpp>
#include <string>
#include <vector>

boost::filesystem::path getShipsFolder();
// The first of ship0.xml, ship1.xml, ... in the ships folder whose name is
// free: a link of that name, even one that leads nowhere, takes it.
boost::filesystem::path makeShipFileName();
// The ship files of the ships folder: regular files whose extension is
// ".xml" in any case, in directory order. The side files that a save killed
// before its file was made left behind are settled first (a status file
// alone is removed, a copy restores its file), so that none outlives the
// session; other files and folders are not read.
std::vector<boost::filesystem::path> listShipFiles();
// The log line of a save into the ships or styles folder that failed:
// "Could not save the " + what + " " + the quoted path + ": " + the reason;
// without the path when no name could be had (the reason names the folder).
std::string failedSaveLine(const std::string& what, const boost::filesystem::path& path, const std::string& reason);
