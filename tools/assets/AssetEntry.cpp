/*
 * Derives the names other code knows an asset by from its manifest path alone, by cutting strings
 * without touching the disk; name() builds on the other two methods.
 */
#include "AssetEntry.h"

#include <algorithm>
#include <cctype>

namespace
{

// The folders below which a kind's names begin; other kinds name by stem.
const char* const namedFolders[] = {"data/sfx/", "data/music/"};

} // namespace

std::string AssetEntry::stem() const
{
    const size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string AssetEntry::name() const
{
    // Lower-casing keeps the length, so ".WAV" also cuts four characters.
    const std::string withoutEnding = path.substr(0, path.size() - extension().size());
    for (const std::string folder : namedFolders)
        if (withoutEnding.starts_with(folder))
            return withoutEnding.substr(folder.size());
    return stem();
}

std::string AssetEntry::extension() const
{
    // A dot before the last slash belongs to a folder: "data/v1.2/readme" has no ending.
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return "";
    std::string ending = path.substr(dot);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ending;
}
