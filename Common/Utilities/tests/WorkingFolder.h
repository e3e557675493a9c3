// A temporary folder that is the working folder while it lives, so that
// relative paths (scripts, data files) resolve inside it.
#pragma once

#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <string>

class WorkingFolder
{
public:
    WorkingFolder() : previous(boost::filesystem::current_path()) { boost::filesystem::current_path(folder.getPath()); }
    ~WorkingFolder() { boost::filesystem::current_path(previous); }

    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // Writes the file (folders made as needed) and returns the relative path.
    std::string write(const std::string& relativePath, const std::string& code = "") const
    {
        const boost::filesystem::path path = folder / relativePath;
        boost::filesystem::create_directories(path.parent_path());
        std::ofstream(path.string()) << code;
        return relativePath;
    }

private:
    TemporaryFolder folder;
    boost::filesystem::path previous;
};
