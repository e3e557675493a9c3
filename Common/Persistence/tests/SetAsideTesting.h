// Every name that setFileAside could give a file taken, so that setting it
// aside fails as it does on a mount point: links that lead nowhere, which
// cost no room. Best made in a folder in memory: 99999 entries, which take
// about a second to make and another to remove.
#pragma once

#include "Persistence/SetAsideFile.h"

#include <boost/filesystem/path.hpp>
#include <unistd.h>

inline void takeEverySetAsideName(const boost::filesystem::path& file)
{
    for (int number = 1; number <= setAsideNameCount; ++number)
        (void)::symlink("nowhere", setAsideName(file, number).c_str());
}
