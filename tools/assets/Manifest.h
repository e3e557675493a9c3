// The asset manifest: the list of every binary file of the data folder that
// set-up makes, read from tools/assets/manifest.txt. Lines hold
// whitespace-separated columns (path, kind, format, then any source columns);
// empty lines and lines starting with '#' are skipped.
//
// Errors: a file that cannot be opened, a line with fewer than three columns
// or a path listed twice throws std::runtime_error naming the file and line;
// nothing is kept of a manifest that failed.
#pragma once

#include "AssetEntry.h"

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

class Manifest
{
public:
    static Manifest read(const std::filesystem::path& file);
    // origin names the text in error messages.
    static Manifest parse(std::istream& text, const std::string& origin);

    // In the order of the file.
    const std::vector<AssetEntry>& entries() const { return all; }
    std::vector<AssetEntry> ofKind(const std::string& kind) const;
    // Null when the path is not listed.
    const AssetEntry* find(const std::string& path) const;

private:
    std::vector<AssetEntry> all;
};
