// Folders in which no free name can be had, for the tests of the searches
// for one (screenshots, logs, saved ships): each setup puts something at the
// folder's path that is no folder to search, and tells what making the
// folder and what searching it answer.
#pragma once

#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct UnusableFolder
{
    std::string description;
    std::function<void(const boost::filesystem::path& folder)> make;
    const char* cannotBeMade;     // the cause that making the folder gives
    const char* cannotBeSearched; // the cause that a search of its names gives
};

// The folder a link to its sibling <folder>2, which links back to it.
inline void makeFolderLinkLoop(const boost::filesystem::path& folder)
{
    const std::string partner = folder.filename().string() + "2";
    boost::filesystem::create_symlink(partner, folder);
    boost::filesystem::create_symlink(folder.filename(), folder.parent_path() / partner);
}

inline const std::vector<UnusableFolder>& unusableFolders()
{
    static const std::vector<UnusableFolder> folders = {
        {"a link loop: <folder> -> <folder>2 -> <folder>", makeFolderLinkLoop, "Too many levels of symbolic links",
         "Too many levels of symbolic links"},
        {"a file where the folder should be",
         [](const boost::filesystem::path& folder) { std::ofstream(folder.string()) << "a file, not a folder"; },
         "File exists", "Not a directory"},
    };
    return folders;
}

// Runs the check once for each of the setups, on base / name in a fresh
// temporary folder, under the setup's description; a check that runs past
// 30 s (a search without end) ends the test program instead of hanging it.
inline void forEachUnusableFolder(
    const std::string& name,
    const std::function<void(const UnusableFolder& unusable, const boost::filesystem::path& folder)>& check)
{
    for (const UnusableFolder& unusable : unusableFolders())
    {
        SCOPED_TRACE(unusable.description);
        const TemporaryFolder base;
        const boost::filesystem::path folder = base / name;
        unusable.make(folder);
        const Watchdog watchdog(unusable.description, std::chrono::seconds(30));
        check(unusable, folder);
    }
}
