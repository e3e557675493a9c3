// The byte classes of the text functions. Fixed ASCII sets, independent of
// any locale; bytes 80-FF belong to none of them.
#pragma once

// 09-0D and blank: what trim, collapseWhitespace and the number readers skip.
constexpr bool isWhiteSpace(char byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// Tab, line feed and blank: where word wrap may break a line.
constexpr bool isWordBreak(char byte)
{
    return byte == '\t' || byte == '\n' || byte == ' ';
}
