// A folder of its own in the system's temporary folder for intermediate
// files (SVG sources, uncompressed music), removed with everything in it when
// the object goes.
#pragma once

#include <filesystem>

class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};
