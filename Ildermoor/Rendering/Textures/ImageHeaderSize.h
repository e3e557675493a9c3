// The size that an image file's header claims, read before the image is
// decoded: the decoder allocates what the header claims, so a file of a few
// bytes can ask for gigabytes.
//
// Read are the formats of the data folder and the one that scripts' icons
// have been seen in: PNG (the IHDR chunk), JPEG (the first frame header),
// BMP (the info header, either form) and TGA, which has no signature: the
// image loader takes every file named ".tga" (any case) for TGA, and so does
// this reader.
//
// Threads: a plain function; any thread.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

struct ImageHeaderSize
{
    int64_t width = 0;
    int64_t height = 0;
};

// The size from the header at the stream's start; nothing when the stream
// holds no image of these formats or its header ends early. extension is the
// file's, with its dot (".tga").
std::optional<ImageHeaderSize> readImageHeaderSize(std::istream& file, const std::string& extension);
