/*
 * Builds the whole WAV file in memory, header first, then writes it in one go and checks the
 * stream afterwards.
 */
#include "WavFile.h"

#include "LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

void writeWav(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, int rate)
{
    const uint32_t dataBytes = uint32_t(interleaved.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 + dataBytes - 8.
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1); // PCM
    put16(bytes, uint16_t(channels));
    put32(bytes, uint32_t(rate));
    // Bytes per second, then bytes per frame: 44100 Hz mono gives 88200 and 2.
    put32(bytes, uint32_t(rate * channels * 2));
    put16(bytes, uint16_t(channels * 2));
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataBytes);
    bytes.reserve(bytes.size() + dataBytes);
    // Clamping comes before the conversion, so that no value leaves the 16-bit range.
    for (float sample : interleaved)
        put16(bytes, uint16_t(int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))));

    std::ofstream stream(file, std::ios::binary);
    stream.write(bytes.data(), std::streamsize(bytes.size()));
    if (!stream)
        throw std::runtime_error("Cannot write " + file.string());
}
