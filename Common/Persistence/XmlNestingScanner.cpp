#include "XmlNestingScanner.h"

#include <algorithm>

namespace
{

bool isWhitespace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// What the reader takes into an element name.
bool isNameCharacter(char c)
{
    return c != '\0' && !isWhitespace(c) && c != '/' && c != '>' && c != '?';
}

// What the reader takes into an attribute name.
bool isAttributeNameCharacter(char c)
{
    return isNameCharacter(c) && c != '<' && c != '=' && c != '!';
}

} // namespace

int XmlNestingScanner::deepestNesting(std::string_view text)
{
    return XmlNestingScanner(text).scan();
}

// The reader sees the text only up to its first zero byte, and skips a
// UTF-8 byte order mark.
XmlNestingScanner::XmlNestingScanner(std::string_view whole) : text(whole.substr(0, whole.find('\0')))
{
    if (startsWith("\xEF\xBB\xBF"))
        position = 3;
}

int XmlNestingScanner::scan()
{
    for (;;)
    {
        if (depth == 0)
        {
            skipWhile(isWhitespace);
            if (current() != '<')
                break; // the end of the document, or text the reader refuses
            ++position;
            if (!skipNode())
                break;
        }
        else
        {
            if (!skipContentText())
                break;
            if (startsWith("</"))
            {
                position += 2;
                if (!skipClosingTag())
                    break;
                --depth;
            }
            else
            {
                ++position;
                if (!skipNode())
                    break;
            }
        }
    }
    return deepest;
}

bool XmlNestingScanner::skipNode()
{
    if (current() == '?')
    {
        ++position;
        return skipPast("?>");
    }
    if (current() == '!')
    {
        if (startsWith("!--"))
        {
            position += 3;
            return skipPast("-->");
        }
        if (startsWith("![CDATA["))
        {
            position += 8;
            return skipPast("]]>");
        }
        if (startsWith("!DOCTYPE") && position + 8 < text.size() && isWhitespace(text[position + 8]))
        {
            position += 9;
            return skipDoctype();
        }
        ++position;
        return skipPast(">");
    }
    // The reader has descended into the element once it starts reading it.
    deepest = std::max(deepest, depth + 1);
    bool opensContent = false;
    if (!skipElementStart(opensContent))
        return false;
    if (opensContent)
        ++depth;
    return true;
}

bool XmlNestingScanner::skipElementStart(bool& opensContent)
{
    const std::size_t nameStart = position;
    skipWhile(isNameCharacter);
    if (position == nameStart)
        return false;
    skipWhile(isWhitespace);
    if (!skipAttributes())
        return false;
    if (current() == '>')
    {
        ++position;
        opensContent = true;
        return true;
    }
    if (startsWith("/>"))
    {
        position += 2;
        return true;
    }
    return false;
}

// A quoted value may hold '>' and "/>"; only the matching quote ends it.
bool XmlNestingScanner::skipAttributes()
{
    while (isAttributeNameCharacter(current()))
    {
        skipWhile(isAttributeNameCharacter);
        skipWhile(isWhitespace);
        if (current() != '=')
            return false;
        ++position;
        skipWhile(isWhitespace);
        const char quote = current();
        if (quote != '"' && quote != '\'')
            return false;
        const std::size_t closingQuote = text.find(quote, position + 1);
        if (closingQuote == std::string_view::npos)
            return false;
        position = closingQuote + 1;
        skipWhile(isWhitespace);
    }
    return true;
}

// The reader does not compare the closing name with the opening one.
bool XmlNestingScanner::skipClosingTag()
{
    skipWhile(isNameCharacter);
    skipWhile(isWhitespace);
    if (current() != '>')
        return false;
    ++position;
    return true;
}

// Up to the first '>' outside square brackets, which may nest.
bool XmlNestingScanner::skipDoctype()
{
    while (current() != '>')
    {
        if (atEnd())
            return false;
        if (current() != '[')
        {
            ++position;
            continue;
        }
        ++position;
        for (int brackets = 1; brackets > 0; ++position)
        {
            if (atEnd())
                return false;
            if (text[position] == '[')
                ++brackets;
            else if (text[position] == ']')
                --brackets;
        }
    }
    ++position;
    return true;
}

bool XmlNestingScanner::skipPast(std::string_view terminator)
{
    const std::size_t found = text.find(terminator, position);
    if (found == std::string_view::npos)
        return false;
    position = found + terminator.size();
    return true;
}

// Text between nodes ends at the next '<'; the end of the document inside an
// element is the reader's error.
bool XmlNestingScanner::skipContentText()
{
    const std::size_t next = text.find('<', position);
    if (next == std::string_view::npos)
        return false;
    position = next;
    return true;
}

void XmlNestingScanner::skipWhile(bool (*test)(char))
{
    while (!atEnd() && test(text[position]))
        ++position;
}

bool XmlNestingScanner::startsWith(std::string_view prefix) const
{
    return text.substr(std::min(position, text.size())).starts_with(prefix);
}
