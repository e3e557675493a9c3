// A named list of music: a folder and the file names (last path element) of
// its regular files, in the order the folder listing gave them.
#pragma once

#include <string>
#include <vector>

struct Tracklist
{
    // As it was given.
    std::string folder;
    std::vector<std::string> tracks;
};
