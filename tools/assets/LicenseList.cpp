/*
 * Collects groups of taken files in memory and writes them out as one text, in the order they were
 * added. Each addFile call attaches to the latest source, so addSource has to come first.
 */
#include "LicenseList.h"

#include <fstream>
#include <stdexcept>

void LicenseList::addSource(const std::string& heading, const std::vector<std::string>& details)
{
    sources.push_back({heading, details, {}});
}

void LicenseList::addFile(const std::string& path, const std::string& origin)
{
    if (sources.empty())
        throw std::logic_error("a taken file needs its source first");
    // With an origin the entry reads "icons/a.png  <- b"; without one it is the bare path.
    sources.back().files.push_back(path + (origin.empty() ? "" : "  <- " + origin));
}

void LicenseList::write(const std::filesystem::path& file) const
{
    std::ofstream stream(file, std::ios::binary);
    stream << "Binary assets of the data folder\n"
              "================================\n\n"
              "Every texture, sound effect, music track and the window icon, and the icons\n"
              "select-frame and linesa to linesd, are made by the project's own generator\n"
              "(tools/assets) and belong to the game. The files below are taken from free\n"
              "collections, each under its own licence.\n";
    for (const Source& source : sources)
    {
        // The underline gets one dash per byte of the heading.
        stream << "\n" << source.heading << "\n" << std::string(source.heading.size(), '-') << "\n";
        for (const std::string& detail : source.details)
            stream << detail << "\n";
        stream << "Files:\n";
        for (const std::string& taken : source.files)
            stream << "  " << taken << "\n";
    }
    // A file that could not be opened ignores all the output above and is noticed here.
    if (!stream)
        throw std::runtime_error("Cannot write " + file.string());
}
