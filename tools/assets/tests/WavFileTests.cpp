/*
 * Writes six samples to a temporary file and compares the whole result, byte for byte, with one
 * built by hand.
 */
#include "WavFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

TEST(WavFile, WritesTheHeaderAndRoundedClampedSamples)
{
    // The process id keeps test runs going on at the same time from sharing the file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vantrel-wav-" + std::to_string(getpid()) + ".wav");
    writeWav(file, {0.0f, 1.0f, -1.0f, 2.0f, 0.5f, -0.25f}, 2, 44100);
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
    std::filesystem::remove(file);

    // The length is passed because the literal holds null bytes and would otherwise end at the
    // first. Numbers are little-endian: 0x30 is 48, the 56 bytes less the first 8, and 0x0C is 12,
    // six samples of 2 bytes.
    const std::string expected("RIFF\x30\0\0\0WAVEfmt "
                               "\x10\0\0\0\1\0\2\0"       // 16-byte format chunk, PCM, 2 channels
                               "\x44\xAC\0\0\x10\xB1\2\0" // 44100 Hz, 176400 bytes per second
                               "\4\0\x10\0"               // 4 bytes per frame, 16 bits
                               "data\x0C\0\0\0"
                               "\0\0\xFF\x7F\x01\x80\xFF\x7F" // 0, 32767, -32767, 2 clamped to 32767
                               "\x00\x40\x00\xE0",            // 0.5 -> 16384 (rounded), -0.25 -> -8192
                               56);
    EXPECT_EQ(bytes, expected);
}
