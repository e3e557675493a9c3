/*
 * Carries a version between its fields, a byte stream and text, and compares versions. The
 * comparisons all rest on < and ==, which compare the fields in order. Reading text splits off an
 * optional tag, parses the dotted part into a separate Version and assigns it to the caller's
 * object only once every piece has been accepted.
 */
#include "Version.h"

#include "Utilities/StringSplitting.h"
#include "ValueEncoding.h"

#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <vector>

Version::Version(int32_t major, int32_t minor, int32_t patch, std::string build)
    : Version(std::string(), major, minor, patch, std::move(build))
{
}

Version::Version(std::string tag, int32_t major, int32_t minor, int32_t patch, std::string build)
    : tag(std::move(tag)), major(major), minor(minor), patch(patch), build(std::move(build))
{
}

void Version::serialize(IOutDataStream& stream) const
{
    // deserialize must take the fields in exactly this order, since the stream holds no names or
    // tags to tell them apart.
    stream << tag << major << minor << patch;
}

void Version::deserialize(IInDataStream& stream)
{
    stream >> tag >> major >> minor >> patch;
}

Version gameVersion()
{
    return Version("Beta", 0, 8, 6, "4847");
}

bool operator<(const Version& a, const Version& b)
{
    // The first differing field decides: 0.8.6 is less than 0.9.0 by minor, so patch and build are
    // not consulted.
    return std::tie(a.major, a.minor, a.patch, a.build) < std::tie(b.major, b.minor, b.patch, b.build);
}

bool operator==(const Version& a, const Version& b)
{
    return std::tie(a.tag, a.major, a.minor, a.patch, a.build) == std::tie(b.tag, b.major, b.minor, b.patch, b.build);
}

bool operator!=(const Version& a, const Version& b)
{
    return !(a == b);
}

bool operator>(const Version& a, const Version& b)
{
    return !(a < b) && !(a == b);
}

bool operator<=(const Version& a, const Version& b)
{
    return a < b || a == b;
}

bool operator>=(const Version& a, const Version& b)
{
    return !(a < b);
}

std::ostream& operator<<(std::ostream& stream, const Version& version)
{
    if (!version.tag.empty())
        stream << version.tag << " ";
    stream << version.major << "." << version.minor;
    // With patch 0 and build "12", version 1.2 prints as "1.2 r12".
    if (version.patch != 0)
        stream << "." << version.patch;
    if (!version.build.empty())
        stream << " r" << version.build;
    return stream;
}

namespace
{

// A decimal number with optional sign and leading blanks; what follows the
// digits is ignored ("7b" is 7). None when there are no digits or it overflows.
std::optional<int32_t> readNumber(const std::string& piece)
{
    std::istringstream text(piece);
    int32_t number = 0;
    if (!(text >> number))
        return std::nullopt;
    return number;
}

// The first blank-delimited word of the piece; none when the piece is empty or all blanks.
std::optional<std::string> readWord(const std::string& piece)
{
    std::istringstream text(piece);
    std::string word;
    if (!(text >> word))
        return std::nullopt;
    return word;
}

// The fields of a version from its dotted number part; the tag is the caller's.
Version parseNumbers(const std::string& numbers)
{
    const std::vector<std::string> pieces = split(numbers, ".");
    if (pieces.size() < 2 || pieces.size() > 4)
        throw std::runtime_error("error parsing version, unexpected format");

    // The patch starts at 0 and the build below as an empty text, so pieces left out pass the
    // check further down, while a piece that is present but unreadable becomes none and is
    // refused. "4.5" gives 4, 5, 0 and no build.
    std::optional<int32_t> parts[3] = {readNumber(pieces[0]), readNumber(pieces[1]), 0};
    if (pieces.size() >= 3)
        parts[2] = readNumber(pieces[2]);
    std::optional<std::string> build = std::string();
    if (pieces.size() == 4)
        build = readWord(pieces[3]);

    if (!parts[0] || !parts[1] || !parts[2] || !build)
        throw std::runtime_error("error parsing version, expected numbers between dots");
    return Version(*parts[0], *parts[1], *parts[2], *build);
}

} // namespace

std::istream& operator>>(std::istream& stream, Version& version)
{
    std::string first;
    std::string second;
    // With a single word the second read fails and leaves second empty, which is how a missing tag
    // is recognised: in "Beta 0.8.6" the numbers are in second, in "0.8.6" in first.
    stream >> first >> second;
    if (first.empty() && second.empty())
        throw std::runtime_error("error parsing version, no input");

    const bool hasTag = !second.empty();
    Version parsed = parseNumbers(hasTag ? second : first);
    if (hasTag)
        parsed.tag = first;
    // Replaces every field, so an earlier tag or build does not survive when the text has none.
    version = std::move(parsed);
    return stream;
}
