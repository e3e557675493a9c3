// The one folder below which the system keeps every file it writes for the
// user (logs, settings, saved ships, galaxies).
//
// The base folder is set once during start-up on the main thread, from the
// "datapath" option or by the first search, and only read afterwards; no lock
// is taken.
#pragma once

#include <boost/filesystem/path.hpp>
#include <vector>

// Logs "using settings folder: " with the absolute path and stores the path
// unchanged as the base folder, replacing any stored one. An empty path is
// no folder: std::invalid_argument "unusable settings folder: \"\"", nothing
// stored.
void setSettingsFolder(const boost::filesystem::path& path);
// The stored base folder; searches the platform's candidates first when none
// is stored yet.
boost::filesystem::path findSettingsFolder();
// Stores and returns the first writable candidate. When none is, prints a
// "tried path " line per candidate and throws std::runtime_error; nothing is
// stored then.
boost::filesystem::path findSettingsFolderAmong(const std::vector<boost::filesystem::path>& candidates);
// The probe: creates the folder and an empty "vantreltestfile" in it, which
// is removed again. True when the probe file could be created. An entry that
// has the probe's name already (a file, a link, a FIFO) is neither opened nor
// removed; the folder then passes when the system grants writing to it.
bool isWritableFolder(const boost::filesystem::path& folder);

namespace gut
{

// The base folder's subfolder "Vantrel", created (and logged) on every call.
boost::filesystem::path getSettingsFolder();
// The settings folder's subfolder "galaxies", created on every call.
boost::filesystem::path getGalaxiesFolder();

} // namespace gut
