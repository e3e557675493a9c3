// The list data/LICENSES: every file taken from elsewhere, with its source
// (package and version, the original file or icon) and its licence, after a
// line on what the generator made itself. The credits screen shows the same
// attribution for the icons.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class LicenseList
{
public:
    // A group of taken files that share source and licence.
    void addSource(const std::string& heading, const std::vector<std::string>& details);
    // path "<- origin" lines under the last source added.
    void addFile(const std::string& path, const std::string& origin);

    void write(const std::filesystem::path& file) const;

private:
    struct Source
    {
        std::string heading;
        std::vector<std::string> details;
        std::vector<std::string> files;
    };
    std::vector<Source> sources;
};
