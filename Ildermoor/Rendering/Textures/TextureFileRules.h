// Which image files become textures. An image is decoded into memory of the
// size its header claims, so a header is read first and a claim beyond
// maximumTextureSide pixels on a side or maximumTexturePixels in all is
// refused; so is anything but a regular file (a FIFO would block the game, a
// device never end) and an image whose header cannot be read (its claim
// cannot be checked; PNG, JPEG, BMP and TGA are read, see ImageHeaderSize.h).
// A path that a script names must, moreover, lead inside the data folder
// (its real path, every link followed), as scripts stay inside
// "data/scripts/".
//
// Refusals are described for the line "texture '<path>' refused: <reason>".
//
// Threads: plain functions; they read the file system and the working folder.
#pragma once

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <string>

constexpr int64_t maximumTextureSide = 16384;
constexpr int64_t maximumTexturePixels = int64_t(64) << 20;

// Why the image file must not be decoded; empty when it may be, and when
// nothing is at the path (its load then fails as any unreadable file's).
std::string textureFileRefusal(const boost::filesystem::path& path);
// The same for a path that a script names, which must lead inside "data".
std::string scriptTextureRefusal(const std::string& path);
// "texture '<path>' refused: <reason>".
std::string textureRefusalLine(const std::string& path, const std::string& reason);
