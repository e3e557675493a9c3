// One typeface file opened through FreeType (face index 0), shared by every
// font of that file: its sizes and its bold style.
//
// The handle stays null when the file cannot be opened; no message is written
// and the caller's glyph loads then fail. Only a regular file inside the data
// folder (its real path, every link followed) of at most maximumFontFileSize
// bytes is opened; any other file stays unopened the same way, with the line
// "font '<path>' refused: <reason>". The last owner closes the face. A
// face belongs to the library that opened it and must go before it
// (ft::Library releases its faces first).
//
// Threads: the main thread only; not locked.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>

namespace ft
{

constexpr std::uintmax_t maximumFontFileSize = std::uintmax_t(16) << 20;

class Face
{
public:
    Face(FT_Library library, const std::string& path);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Null when opening failed.
    FT_Face getHandle() const { return handle; }

private:
    FT_Face handle = nullptr;
};

} // namespace ft
