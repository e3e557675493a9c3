#include "AutosaveFiles.h"

#include "Persistence/CheckedInputFile.h"
#include "Persistence/FileHelpers.h"
#include "Persistence/FreeNameSearch.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace autosaveFiles
{

namespace
{

bool isUnsafeNameCharacter(unsigned char c)
{
    return c == '/' || c == '\\' || c < 0x20 || c == 0x7f;
}

bool endsElementName(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The XML writer's first two lines, the declaration and the root element
// with its attributes, are short: no more of a file is read, however large.
constexpr std::size_t markerSearchBytes = 4096;

// The line holds "<" + marker as a whole element name. A line cut short by
// the bytes read ends no name: more of the name may follow.
bool lineNamesElement(const std::string& line, const std::string& marker, bool lineIsWhole)
{
    const std::string opening = "<" + marker;
    for (std::size_t at = line.find(opening); at != std::string::npos; at = line.find(opening, at + 1))
    {
        const std::size_t after = at + opening.size();
        if (after == line.size() ? lineIsWhole : endsElementName(line[after]))
            return true;
    }
    return false;
}

// At most markerSearchBytes from the file's start; empty for anything but a
// regular file, which is never read: a FIFO would wait for a writer, a
// device such as "/dev/zero" never end.
std::string readFileStart(const boost::filesystem::path& file)
{
    CheckedInputFile opened(file, anyFileSize);
    if (opened.getCheck() != FileCheck::Readable)
        return {};
    std::string start(markerSearchBytes, '\0');
    opened.getStream().read(start.data(), std::streamsize(start.size()));
    start.resize(std::size_t(opened.getStream().gcount()));
    return start;
}

} // namespace

std::string makeMarker(uint64_t hash)
{
    return "auto_" + std::to_string(static_cast<int64_t>(hash));
}

std::string makeFileStem(const std::string& name)
{
    std::string stem;
    stem.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        if (name.compare(i, 2, "..") == 0)
        {
            stem += '_';
            ++i;
        }
        else
            stem += isUnsafeNameCharacter(static_cast<unsigned char>(name[i])) ? '_' : name[i];
    }
    return stem.empty() ? "autosave" : stem;
}

bool carriesMarker(const boost::filesystem::path& file, const std::string& marker)
{
    const std::string start = readFileStart(file);
    // All of the file when it ended before the bytes ran out.
    const bool whole = start.size() < markerSearchBytes;
    std::size_t lineStart = 0;
    for (int lines = 0; lines < 2 && lineStart < start.size(); ++lines)
    {
        const std::size_t lineEnd = std::min(start.find('\n', lineStart), start.size());
        const bool lineIsWhole = lineEnd < start.size() || whole;
        if (lineNamesElement(start.substr(lineStart, lineEnd - lineStart), marker, lineIsWhole))
            return true;
        lineStart = lineEnd + 1;
    }
    return false;
}

std::optional<boost::filesystem::path> chooseFile(const boost::filesystem::path& folder, const std::string& name,
                                                  uint64_t lastHash)
{
    const std::string stem = makeFileStem(name);
    const std::string marker = makeMarker(lastHash);
    const auto nameOf = [&](int number)
    {
        const std::string suffix = number == 1 ? std::string() : std::to_string(number);
        return folder / (stem + suffix + ".xml");
    };
    // Cannot fail with the stem made harmless (the numbers add digits only);
    // kept so that no later change to the name rules can write outside the folder.
    if (nameOf(1).parent_path() != folder)
        return std::nullopt;
    const auto freeOrEarlierSave = [&marker](const boost::filesystem::path& candidate)
    {
        const std::error_code taken = tryFreeName(candidate);
        if (taken == std::errc::file_exists && carriesMarker(candidate, marker))
            return std::error_code();
        return taken;
    };
    const FreeName chosen = findFreeName(nameOf, 1, lastCandidate, freeOrEarlierSave);
    if (chosen)
        return chosen.path;
    if (chosen.cause == std::errc::file_exists)
        return std::nullopt;
    throw std::runtime_error(chosen.failure);
}

} // namespace autosaveFiles
