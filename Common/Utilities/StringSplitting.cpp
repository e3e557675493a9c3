/*
 * Cuts texts into pieces, going once from left to right. Functions that take a set of bytes first
 * turn it into a 256-bit table, so the size of the set does not slow the test of each byte. The
 * three forms of split share one template and the two forms of splitRuns share one loop, so a
 * change there reaches all their callers. Joining the pieces of splitRuns or splitWords gives the
 * text back; the other functions drop separators, blanks or quotes.
 */
#include "StringSplitting.h"

#include "CharacterClasses.h"

#include <bitset>

namespace
{

using ByteSet = std::bitset<256>;

ByteSet toByteSet(const std::string& bytes)
{
    ByteSet set;
    // The cast maps bytes 80 to FF to 128 to 255. A negative char would turn into a huge index,
    // and the bitset would throw.
    for (const char byte : bytes)
        set.set(static_cast<unsigned char>(byte));
    return set;
}

bool isIn(const ByteSet& set, char byte)
{
    return set.test(static_cast<unsigned char>(byte));
}

bool isIn(const ByteSet& set, char16_t unit)
{
    // Separators are bytes; a unit above FF matches none of them. Separator
    // bytes from 80 to FF would have to match a unit by their signed value,
    // which no unit has, so they never match either.
    return unit < 0x80 && set.test(unit);
}

template <typename Text> std::vector<Text> splitAtAnyOf(const Text& text, const std::string& separators)
{
    const ByteSet separatorSet = toByteSet(separators);
    std::vector<Text> pieces;
    size_t pieceStart = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (isIn(separatorSet, text[i]))
        {
            pieces.push_back(text.substr(pieceStart, i - pieceStart));
            pieceStart = i + 1;
        }
    }
    // The rest is pushed without a test, so a text that ends in a separator gets an empty last
    // piece. For "a," the start is 2, equal to the size, which substr accepts.
    pieces.push_back(text.substr(pieceStart));
    return pieces;
}

std::vector<std::string> splitRunsOf(const std::string& text, const ByteSet& set)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;

    // The first byte opens the first piece, so the loop can start at 1 and look back at i - 1.
    std::string piece(1, text[0]);
    for (size_t i = 1; i < text.size(); ++i)
    {
        if (isIn(set, text[i]) != isIn(set, text[i - 1]))
        {
            pieces.push_back(piece);
            piece.clear();
        }
        piece += text[i];
    }
    pieces.push_back(piece);
    return pieces;
}

} // namespace

std::vector<std::string> split(const std::string& text, const std::string& separators)
{
    return splitAtAnyOf(text, separators);
}

std::vector<std::u16string> split(const std::u16string& text, const std::string& separators)
{
    return splitAtAnyOf(text, separators);
}

void split(const std::string& text, const std::string& separators, std::list<std::string>& pieces)
{
    // The pieces are complete before the list is overwritten, so text may be an element of that
    // same list.
    const std::vector<std::string> found = splitAtAnyOf(text, separators);
    pieces.assign(found.begin(), found.end());
}

std::vector<std::string> splitBySeparator(std::string text, const std::string& separator)
{
    std::vector<std::string> pieces;
    if (separator.empty())
    {
        // An empty separator occurs everywhere; cutting at it would never end.
        pieces.push_back(text);
        return pieces;
    }

    size_t pieceStart = 0;
    for (size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, pieceStart))
    {
        pieces.push_back(text.substr(pieceStart, found - pieceStart));
        // The search goes on behind the whole separator, so matches never overlap: "aaa" at "aa"
        // gives "" and "a".
        pieceStart = found + separator.size();
    }
    pieces.push_back(text.substr(pieceStart));
    return pieces;
}

std::vector<std::string> splitRuns(const std::string& text, const std::set<char>& set)
{
    ByteSet bytes;
    for (const char byte : set)
        bytes.set(static_cast<unsigned char>(byte));
    return splitRunsOf(text, bytes);
}

std::vector<std::string> splitRuns(const std::string& text, const std::string& characters)
{
    return splitRunsOf(text, toByteSet(characters));
}

std::vector<std::string> splitQuoted(const std::string& text)
{
    std::vector<std::string> pieces;
    std::string piece;
    bool quoted = false;
    for (const char byte : text)
    {
        // A quote also ends the unquoted piece in front of it, without a blank between them: a"b
        // c"d gives a, b c and d.
        if (byte == '"')
        {
            // A closing quote keeps even an empty piece: "" stands for an empty argument.
            if (quoted || !piece.empty())
                pieces.push_back(piece);
            piece.clear();
            quoted = !quoted;
        }
        else if (byte == ' ' && !quoted)
        {
            // Skipping empty pieces makes a run of blanks count as one, and a blank after a
            // closing quote adds nothing.
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
        }
        else
        {
            piece += byte;
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);

    if (quoted)
        return {}; // an unclosed quote makes the whole text unusable
    return pieces;
}

namespace ut
{

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> pieces;
    std::string piece;
    bool afterWordBreak = false;
    for (const char byte : text)
    {
        if (isWordBreak(byte))
        {
            // White space only sets the flag; the cut waits for the next word's first byte. In "a
            // b" the piece "a  " is pushed when b arrives.
            afterWordBreak = true;
        }
        else if (afterWordBreak)
        {
            pieces.push_back(piece);
            piece.clear();
            afterWordBreak = false;
        }
        piece += byte;

        if (byte == '\n')
        {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    // Pushed even when empty, so a text ending in a line feed has an empty last piece.
    pieces.push_back(piece);
    return pieces;
}

} // namespace ut
