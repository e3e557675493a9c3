#include "ImageHeaderSize.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <istream>

namespace
{

// Reads count bytes; false when the stream ends first.
bool readImageBytes(std::istream& file, unsigned char* bytes, std::streamsize count)
{
    file.read(reinterpret_cast<char*>(bytes), count);
    return file.gcount() == count;
}

int64_t bigEndian(const unsigned char* bytes, int count)
{
    int64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 256 + bytes[i];
    return value;
}

int64_t littleEndian(const unsigned char* bytes, int count)
{
    int64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value * 256 + bytes[i];
    return value;
}

// Signature 8 bytes, then the IHDR chunk: length 4, type 4, width 4, height 4.
std::optional<ImageHeaderSize> pngHeaderSize(std::istream& file)
{
    std::array<unsigned char, 24> header;
    if (!readImageBytes(file, header.data(), std::streamsize(header.size())))
        return std::nullopt;
    return ImageHeaderSize{bigEndian(&header[16], 4), bigEndian(&header[20], 4)};
}

// Start-of-frame markers: 0xC0 to 0xCF except DHT (C4), JPG (C8) and DAC (CC).
bool isJpegFrameMarker(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length: TEM, RST0 to RST7, SOI.
bool isJpegStandaloneMarker(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// Segments from after the start marker to the first frame header: precision
// 1 byte, height 2, width 2, big-endian. The scan or the image's end before
// one means no size.
std::optional<ImageHeaderSize> jpegHeaderSize(std::istream& file)
{
    file.seekg(2);
    unsigned char marker = 0;
    for (;;)
    {
        if (!readImageBytes(file, &marker, 1) || marker != 0xFF)
            return std::nullopt;
        while (marker == 0xFF) // fill bytes
            if (!readImageBytes(file, &marker, 1))
                return std::nullopt;
        if (isJpegStandaloneMarker(marker))
            continue;
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt;
        std::array<unsigned char, 7> segment;
        if (!readImageBytes(file, segment.data(), 2))
            return std::nullopt;
        const int64_t length = bigEndian(segment.data(), 2);
        if (length < 2)
            return std::nullopt;
        if (isJpegFrameMarker(marker))
        {
            if (length < 7 || !readImageBytes(file, segment.data() + 2, 5))
                return std::nullopt;
            return ImageHeaderSize{bigEndian(&segment[5], 2), bigEndian(&segment[3], 2)};
        }
        file.seekg(length - 2, std::ios::cur);
    }
}

// File header 14 bytes, then the info header's size 4: the old form (12)
// holds 16-bit width and height, the others signed 32-bit ones, the height
// negative for rows stored top down.
std::optional<ImageHeaderSize> bmpHeaderSize(std::istream& file)
{
    std::array<unsigned char, 26> header;
    if (!readImageBytes(file, header.data(), 22))
        return std::nullopt;
    if (littleEndian(&header[14], 4) == 12)
        return ImageHeaderSize{littleEndian(&header[18], 2), littleEndian(&header[20], 2)};
    if (!readImageBytes(file, header.data() + 22, 4))
        return std::nullopt;
    const auto signed32 = [](const unsigned char* bytes) { return int64_t(int32_t(uint32_t(littleEndian(bytes, 4)))); };
    return ImageHeaderSize{std::abs(signed32(&header[18])), std::abs(signed32(&header[22]))};
}

// 18 bytes; width and height 16 bits each at 12 and 14.
std::optional<ImageHeaderSize> tgaHeaderSize(std::istream& file)
{
    std::array<unsigned char, 18> header;
    if (!readImageBytes(file, header.data(), std::streamsize(header.size())))
        return std::nullopt;
    return ImageHeaderSize{littleEndian(&header[12], 2), littleEndian(&header[14], 2)};
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<ImageHeaderSize> readImageHeaderSize(std::istream& file, const std::string& extension)
{
    std::array<unsigned char, 8> signature{};
    file.read(reinterpret_cast<char*>(signature.data()), std::streamsize(signature.size()));
    const std::streamsize read = file.gcount();
    file.clear();
    file.seekg(0);
    // The loader takes a file named ".tga" as TGA whatever its first bytes.
    if (lowerCase(extension) == ".tga")
        return tgaHeaderSize(file);
    constexpr std::array<unsigned char, 8> pngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (read == 8 && signature == pngSignature)
        return pngHeaderSize(file);
    if (read >= 3 && signature[0] == 0xFF && signature[1] == 0xD8 && signature[2] == 0xFF)
        return jpegHeaderSize(file);
    if (read >= 2 && signature[0] == 'B' && signature[1] == 'M')
        return bmpHeaderSize(file);
    return std::nullopt;
}
