/*
 * Parses the manifest text line by line into entries and answers look-ups by scanning them in
 * order. read only opens the file and passes the stream to parse, which builds a local Manifest,
 * so an exception leaves the caller with none.
 */
#include "Manifest.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace
{

std::vector<std::string> columnsOf(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> columns;
    std::string column;
    while (stream >> column)
        columns.push_back(column);
    return columns;
}

} // namespace

Manifest Manifest::read(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    if (!stream)
        throw std::runtime_error("Cannot open the asset manifest " + file.string());
    return parse(stream, file.string());
}

Manifest Manifest::parse(std::istream& text, const std::string& origin)
{
    Manifest manifest;
    std::set<std::string> seen;
    std::string line;
    // Skipped lines are counted too, so the number in a message matches the file.
    for (int number = 1; std::getline(text, line); ++number)
    {
        const std::vector<std::string> columns = columnsOf(line);
        // Leading blanks are already gone, so an indented '#' also starts a comment; one in a
        // later column is ordinary text.
        if (columns.empty() || columns.front().starts_with('#'))
            continue;
        const std::string where = origin + ":" + std::to_string(number);
        if (columns.size() < 3)
            throw std::runtime_error(where + ": expected a path, a kind and a format");
        if (!seen.insert(columns[0]).second)
            throw std::runtime_error(where + ": " + columns[0] + " is listed twice");
        // Columns from the fourth on become the last member, which is empty for a line of exactly
        // three.
        manifest.all.push_back({columns[0], columns[1], columns[2], {columns.begin() + 3, columns.end()}});
    }
    return manifest;
}

std::vector<AssetEntry> Manifest::ofKind(const std::string& kind) const
{
    std::vector<AssetEntry> matching;
    for (const AssetEntry& entry : all)
        if (entry.kind == kind)
            matching.push_back(entry);
    return matching;
}

// The result points into this manifest's own list and must not outlive it, unlike the copies from
// ofKind.
const AssetEntry* Manifest::find(const std::string& path) const
{
    for (const AssetEntry& entry : all)
        if (entry.path == path)
            return &entry;
    return nullptr;
}
