#include "ParseCoordinates.h"

#include <array>
#include <boost/regex.hpp>
#include <cstdint>
#include <optional>
#include <sstream>

namespace
{

// Tried in this order: the bare form also matches bracketed text, but then
// its first part ("[3") is no number and the bracketed forms get their turn.
const std::array<boost::regex, 4>& coordinatePatterns()
{
    static const std::array<boost::regex, 4> patterns = {
        boost::regex(R"([ ]*(.*?)[:;_,\.](.*?)[ ]*)"),
        boost::regex(R"([ ]*\[(.*?)[:;_,\.](.*?)\][ ]*)"),
        boost::regex(R"([ ]*\{(.*?)[:;_,\.](.*?)\}[ ]*)"),
        boost::regex(R"([ ]*\((.*?)[:;_,\.](.*?)\)[ ]*)"),
    };
    return patterns;
}

// The number at the front, as a text stream reads it: blanks skipped, a sign,
// digits; the rest ignored. No digits or too many for 32 bits: none.
std::optional<int32_t> readLeadingInt(const std::string& text)
{
    std::istringstream stream(text);
    int32_t value = 0;
    if (!(stream >> value))
        return std::nullopt;
    return value;
}

} // namespace

namespace gut
{

bool parseCoordinates(const std::string& text, Coordinates& out)
{
    if (text.size() > maximumCoordinateTextLength)
        return false;
    try
    {
        for (const boost::regex& pattern : coordinatePatterns())
        {
            boost::smatch parts;
            if (!boost::regex_match(text, parts, pattern))
                continue;
            const std::optional<int32_t> x = readLeadingInt(parts[1].str());
            const std::optional<int32_t> y = readLeadingInt(parts[2].str());
            if (x && y)
            {
                out = Coordinates(*x, *y);
                return true;
            }
        }
    }
    catch (...)
    {
        // The matcher gives up on pathological texts by throwing; such a text
        // is no coordinates either.
    }
    return false;
}

} // namespace gut
