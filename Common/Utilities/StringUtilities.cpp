/*
 * Changes and searches byte strings; the functions that change a text return a new one and leave
 * the caller's alone. The case functions share two ASCII-only helpers, so multi-byte UTF-8
 * characters pass through them intact. trim and collapseWhitespace both take their idea of white
 * space from isWhiteSpace, so a change to it affects both.
 */
#include "StringUtilities.h"

#include "CharacterClasses.h"

#include <algorithm>

namespace
{

// The C locale's case mapping, independent of whatever locale is set.
char lowerAscii(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
}

char upperAscii(char byte)
{
    return byte >= 'a' && byte <= 'z' ? char(byte - 'a' + 'A') : byte;
}

} // namespace

std::string toLower(const std::string& text)
{
    std::string result = text;
    std::transform(result.begin(), result.end(), result.begin(), lowerAscii);
    return result;
}

std::string toUpper(const std::string& text)
{
    std::string result = text;
    std::transform(result.begin(), result.end(), result.begin(), upperAscii);
    return result;
}

std::string lowerFirst(const std::string& text)
{
    std::string result = text;
    if (!result.empty())
        result[0] = lowerAscii(result[0]);
    return result;
}

std::string capitalize(const std::string& text)
{
    std::string result = toLower(text);
    if (!result.empty())
        result[0] = upperAscii(result[0]);
    return result;
}

std::string trim(const std::string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), isWhiteSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isWhiteSpace).base();
    // When the text is all white space, first is its end and last its beginning. The comparison
    // catches this reversed range, from which no string may be built.
    return first < last ? std::string(first, last) : std::string();
}

std::string collapseWhitespace(std::string text)
{
    // Compacts in place: the write position never passes the read position.
    size_t kept = 0;
    for (size_t read = 0; read < text.size(); ++read)
    {
        // The look back goes to the last byte kept, not the last byte read, because the front of
        // the text is already overwritten. In "a", blank, tab, "b" the tab meets the kept blank
        // and is dropped.
        const bool continuesWhiteSpaceRun = kept > 0 && isWhiteSpace(text[kept - 1]) && isWhiteSpace(text[read]);
        if (!continuesWhiteSpaceRun)
            text[kept++] = text[read];
    }
    text.resize(kept);
    return text;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

bool contains(const std::string& text, char byte)
{
    return text.find(byte) != std::string::npos;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.starts_with(prefix);
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.ends_with(suffix);
}

std::string replaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    // An empty from would be found at copiedUpTo again and again without moving it, and the loop
    // would not end.
    if (text.empty() || from.empty())
        return text;

    std::string result;
    size_t copiedUpTo = 0;
    for (size_t found = text.find(from); found != std::string::npos; found = text.find(from, copiedUpTo))
    {
        result.append(text, copiedUpTo, found - copiedUpTo);
        result += to;
        copiedUpTo = found + from.size();
    }
    // Copies what follows the last match. If the match ended the text, copiedUpTo equals its size
    // and nothing is added.
    result.append(text, copiedUpTo);
    return result;
}

std::string concat(const std::string& a, const std::string& b)
{
    return a + b;
}
