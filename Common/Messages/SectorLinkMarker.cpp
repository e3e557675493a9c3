#include "SectorLinkMarker.h"

namespace
{

bool isOpening(char c)
{
    return c == '(' || c == '[';
}

bool isClosing(char c)
{
    return c == ')' || c == ']';
}

} // namespace

std::optional<SectorLinkMarker> findLastSectorLink(const std::string& text)
{
    // Markers are looked for within one line: a text that breaks lines is
    // taken as written, as the marker expression (whose "." passes no line
    // break) has always taken it.
    if (text.find_first_of("\n\r") != std::string::npos)
        return std::nullopt;
    // The nearest closing bracket at least three characters after the
    // position looked at: where a marker starting there would end.
    std::size_t closing = std::string::npos;
    for (std::size_t position = text.size(); position-- > 0;)
    {
        if (position + 3 < text.size() && isClosing(text[position + 3]))
            closing = position + 3;
        if (closing != std::string::npos && text[position] == '\\' && text[position + 1] == 's' &&
            isOpening(text[position + 2]))
            return SectorLinkMarker{position, closing + 1};
    }
    return std::nullopt;
}
