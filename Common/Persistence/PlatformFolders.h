// Where the operating system lets a program keep its files for the user.
// Reads the environment only; any thread may call it.
#pragma once

#include <boost/filesystem/path.hpp>
#include <vector>

// The folders that may hold the settings, in the order to try them: the
// user's own data folder ($XDG_DATA_HOME, else $HOME/.local/share; left out
// when neither is set), the data folder of all users (/var/lib), then "./save"
// below the working directory.
std::vector<boost::filesystem::path> getSettingsFolderCandidates();
