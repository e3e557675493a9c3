// The three values by which all text code names a font: the font's name (the
// file name without extension, "Xolonium"), its pixel size and bold. Italic
// is a drawing style of the text, not part of a font.
//
// Two descriptions are equal when all three are. They order by name first,
// byte by byte as unsigned values, a name before every longer name it begins;
// then by size; then by bold, false first.
//
// FontCache files its fonts under a hash of the same three values (and keeps
// no description); this type is for code that keeps or sorts fonts by what
// they are.
#pragma once

#include <compare>
#include <string>

struct FontDescription
{
    std::string name;
    int size = 0;
    bool bold = false;

    // Members in declaration order; std::string compares its bytes as
    // unsigned char.
    friend auto operator<=>(const FontDescription&, const FontDescription&) = default;
    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};
