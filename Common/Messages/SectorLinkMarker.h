// Where a chat text writes a link to a sector: a backslash, the letter s, an
// opening "(" or "[", then every character up to and including the first ")"
// or "]" after it, as in the ten characters \s(12:-34). The characters
// between the opening and the closing bracket name the sector.
//
// Pure; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct SectorLinkMarker
{
    // The marker is text[begin, end); its coordinates follow the opening
    // bracket, closing bracket included: text[begin + 3, end).
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The last marker that still has a closing bracket after it; none when no
// marker has, and none in a text with a line break ("\n" or "\r"). One
// pass from the end, without recursion, so texts of any length are safe.
std::optional<SectorLinkMarker> findLastSectorLink(const std::string& text);
