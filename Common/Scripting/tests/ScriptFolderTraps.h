// Things in and around a working folder's "data/scripts" that a script path
// must not reach, for the tests of every script loader. Made inside the
// current working folder (a WorkingFolder of the test):
//   outside.lua                     a script beside the script folder
//   elsewhere/x.lua                 a script in another folder
//   data/scripts/linked.lua         a link to outside.lua
//   data/scripts/linkedfolder       a link to elsewhere
//   data/scripts/fifo.lua           a FIFO, which blocks whoever opens it
//   data/scripts/inside.lua         a regular script, the one allowed target
#pragma once

#include <boost/filesystem.hpp>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

struct ScriptFolderTrap
{
    const char* kind;
    std::string path;
};

// Makes the entries above and returns the paths that lead to what lies
// outside or is no regular file: an absolute path (of the allowed script), a
// ".." path, an inner "..", the linked file, a file in the linked folder and
// the FIFO.
inline std::vector<ScriptFolderTrap> makeScriptFolderTraps()
{
    namespace fs = boost::filesystem;
    const fs::path here = fs::current_path();
    fs::create_directories(here / "data/scripts");
    fs::create_directories(here / "elsewhere");
    for (const char* file : {"outside.lua", "elsewhere/x.lua", "data/scripts/inside.lua"})
        std::ofstream((here / file).string()) << "function name() return '" << file << "' end\n";
    fs::create_symlink(here / "outside.lua", here / "data/scripts/linked.lua");
    fs::create_directory_symlink(here / "elsewhere", here / "data/scripts/linkedfolder");
    mkfifo((here / "data/scripts/fifo.lua").c_str(), 0600);
    return {
        {"absolute", (here / "data/scripts/inside.lua").string()}, {"parent", "../outside.lua"},
        {"inner parent", "data/scripts/../../outside.lua"},        {"linked file", "data/scripts/linked.lua"},
        {"linked folder", "data/scripts/linkedfolder/x.lua"},      {"fifo", "data/scripts/fifo.lua"},
    };
}
