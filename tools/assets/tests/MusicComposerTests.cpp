// The composed tracks are pinned: the 16-bit samples handed to the encoder
// hash to the same value in a GCC build as in a clang build, so that data/
// made by either compiler's generator passes the other's test run. GCC
// evaluates a call's arguments right to left, clang left to right: two random
// draws among one call's arguments gave GCC's tracks other tones and pans.
// A change to the music itself changes the pin, on purpose.

#include "MusicComposer.h"
#include "ScratchFolder.h"
#include "SoundShaping.h"
#include "WavFile.h"

#include "Utilities/Hashing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <sstream>
#include <string>

namespace
{

// The track as the generator writes it for the encoder.
std::string wavBytesOf(const std::string& track)
{
    const ScratchFolder scratch;
    const std::filesystem::path file = scratch.path() / "track.wav";
    writeWav(file, MusicComposer::compose(track), 2, sampleRate);
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

std::string hexOf(Hash64 hash)
{
    std::ostringstream text;
    text << std::hex << uint64_t(hash.value);
    return text.str();
}

} // namespace

TEST(MusicComposer, ATrackHasTheSameSamplesWhicheverCompilerBuiltIt)
{
    // An action track draws for everything a track draws for: key, chords,
    // tempo, the bells' chances, tones and pans, and the drums' noise. One
    // track is enough, and each costs seconds in a sanitizer build.
    const std::string bytes = wavBytesOf("action/pursuit");
    EXPECT_EQ(bytes.size(), 14112044u);
    EXPECT_EQ(hexOf(CityHash64WithSeed(bytes, 0)), "8c645ce5cd4a7b50");
}
