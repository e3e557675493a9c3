/*
 * Quoting asks needsQuotes first and only then sends the text byte by byte through appendEscaped;
 * unquoting strips the outer quotes and lets unescaped and readEscape rebuild the bytes. The two
 * directions must stay inverse, so an escape added to appendEscaped needs its case in readEscape.
 * Malformed quoted input raises no error: an empty optional travels up and the value comes back
 * unchanged.
 */
#include "IniText.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace ini_text
{

bool isControl(char c)
{
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

bool needsQuotes(const std::string& text)
{
    // Must come first: front() and back() are undefined on an empty string.
    if (text.empty())
        return false;
    // An inner quote or backslash alone needs no quoting, as unquoteIniText leaves a value without
    // both outer quotes untouched.
    return text.front() == ' ' || text.back() == ' ' || text.front() == '"' ||
           std::any_of(text.begin(), text.end(), isControl);
}

void appendEscaped(std::string& quoted, char c)
{
    switch (c)
    {
    case '\\':
        quoted += "\\\\";
        return;
    case '"':
        quoted += "\\\"";
        return;
    case '\n':
        quoted += "\\n";
        return;
    case '\r':
        quoted += "\\r";
        return;
    case '\t':
        quoted += "\\t";
        return;
    default:
        break;
    }
    if (!isControl(c))
    {
        quoted += c;
        return;
    }
    // Holds four characters and the terminator: byte 0x01 becomes \x01.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
    quoted += hex;
}

std::optional<char> hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<char>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<char>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<char>(c - 'A' + 10);
    return std::nullopt;
}

// The escape starting at inner[at] (a backslash); advances at past it.
std::optional<char> readEscape(const std::string& inner, std::size_t& at)
{
    if (at + 1 >= inner.size())
        return std::nullopt;
    const char kind = inner[at + 1];
    // Skips the backslash and the kind, so the 'x' case finds its digits at inner[at].
    at += 2;
    switch (kind)
    {
    case '\\':
    case '"':
        return kind;
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'x':
        break;
    default:
        return std::nullopt;
    }
    if (at + 2 > inner.size())
        return std::nullopt;
    const std::optional<char> high = hexDigitValue(inner[at]);
    const std::optional<char> low = hexDigitValue(inner[at + 1]);
    if (!high || !low)
        return std::nullopt;
    at += 2;
    // For \x1f this is 1 * 16 + 15 = 31.
    return static_cast<char>(*high * 16 + *low);
}

// The text of a quoted form, or nothing when the value is none.
std::optional<std::string> unescaped(const std::string& inner)
{
    std::string text;
    for (std::size_t at = 0; at < inner.size();)
    {
        // appendEscaped never leaves a bare quote, so a value like "a" or "b" is not this form and
        // stays whole.
        if (inner[at] == '"')
            return std::nullopt;
        if (inner[at] != '\\')
        {
            text += inner[at++];
            continue;
        }
        const std::optional<char> escaped = readEscape(inner, at);
        if (!escaped)
            return std::nullopt;
        text += *escaped;
    }
    return text;
}

} // namespace ini_text

std::string quoteIniText(const std::string& text)
{
    if (!ini_text::needsQuotes(text))
        return text;
    std::string quoted = "\"";
    for (char c : text)
        ini_text::appendEscaped(quoted, c);
    return quoted + "\"";
}

std::string unquoteIniText(const std::string& value)
{
    // The size test keeps a lone quote from matching as both ends, which would make size() - 2
    // wrap around.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return value;
    return ini_text::unescaped(value.substr(1, value.size() - 2)).value_or(value);
}
