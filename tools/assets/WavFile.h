// Writes 16-bit PCM WAV files: a RIFF header of 44 bytes ("RIFF", size,
// "WAVE", a "fmt " chunk of 16 bytes, a "data" chunk), then the samples
// little-endian, interleaved by channel. Samples are clamped to -1 to 1 and
// scaled by 32767 with rounding. Throws std::runtime_error when the file
// cannot be written.
#pragma once

#include <filesystem>
#include <vector>

void writeWav(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, int rate);
