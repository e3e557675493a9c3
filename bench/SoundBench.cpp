// What a sound effect costs when its file was decoded before, against the
// decode that its first play adds. Each file is decoded once per run; every
// later play of the name only makes an OpenAL source on the cached buffer.
// The goal: a cached play costs at most a twentieth of the decode.
//
// cachedPlay: SoundManager::play (name, volume) at the listener of a name
// whose buffer is cached: the name's file path, the cache look-up, a new
// source bound to the buffer, its distances, gain and position, the play
// call and the entry in the sound list; 100 plays per iteration, after
// which the untimed part stops them and lets the sound system drop them.
// decodeOneSecondWav, the baseline: loadWavBuffer of the same file, one
// second of 16-bit mono sound at 44100 Hz: open, read and close with
// libsndfile, a new buffer filled with the samples; the buffer is deleted
// untimed and the cache emptied. The program prints the play's time per item as a multiple of the
// decode's.
//
// The sound system opens OpenAL's default device; run the program with
// ALSOFT_DRIVERS=null (as test.sh does) on a machine without a sound card.
// The file is written into a folder of its own, which becomes the working
// folder.

#include "RatioReporter.h"

#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Ildermoor/Sound/WavBuffers.h"

#include <AL/al.h>
#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sndfile.h>
#include <vector>

namespace
{

const char* const soundBenchName = "bench_tone";
const char* const soundBenchFile = "data/sfx/bench_tone.wav";
constexpr int soundBenchPlaysPerIteration = 100;

SoundManager* soundBenchManager = nullptr;

bool writeOneSecondTone(const boost::filesystem::path& path)
{
    boost::filesystem::create_directories(path.parent_path());
    SF_INFO info = {};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    std::vector<int16_t> samples(44100);
    for (size_t index = 0; index < samples.size(); ++index)
        samples[index] = int16_t(int(index % 100) * 600 - 30000);
    const bool written = sf_writef_short(file, samples.data(), sf_count_t(samples.size())) == 44100;
    sf_close(file);
    return written;
}

void cachedPlay(benchmark::State& state)
{
    SoundManager& sound = *soundBenchManager;
    getWavBuffer(soundBenchFile);
    for (auto _ : state)
    {
        for (int play = 0; play < soundBenchPlaysPerIteration; ++play)
            sound.play(soundBenchName, 0.5f);
        state.PauseTiming();
        for (const std::shared_ptr<Sound>& playing : sound.getSounds())
            playing->stop();
        sound.update();
        state.ResumeTiming();
    }
    countItems(state, int64_t(state.iterations()) * soundBenchPlaysPerIteration);
}
BENCHMARK(cachedPlay);

void decodeOneSecondWav(benchmark::State& state)
{
    for (auto _ : state)
    {
        ALuint buffer = loadWavBuffer(soundBenchFile);
        benchmark::DoNotOptimize(buffer);
        state.PauseTiming();
        alDeleteBuffers(1, &buffer);
        // The cache must not keep the deleted buffer for the plays.
        forgetWavBuffers();
        state.ResumeTiming();
    }
    countItems(state, int64_t(state.iterations()));
}
BENCHMARK(decodeOneSecondWav);

} // namespace

int main(int argc, char** argv)
{
    const boost::filesystem::path previous = boost::filesystem::current_path();
    const boost::filesystem::path folder =
        boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vantrel-sound-bench-%%%%-%%%%");
    boost::filesystem::create_directories(folder);
    boost::filesystem::current_path(folder);
    int result = 1;
    if (writeOneSecondTone(soundBenchFile))
    {
        SoundManager sound(nullptr);
        soundBenchManager = &sound;
        RatioReporter reporter;
        reporter.compare("cachedPlay", "decodeOneSecondWav", RatioReporter::Per::Item);
        result = runWithRatios(argc, argv, reporter);
        soundBenchManager = nullptr;
    }
    else
    {
        std::fprintf(stderr, "SoundBench: cannot write %s in %s\n", soundBenchFile, folder.string().c_str());
    }
    boost::filesystem::current_path(previous);
    boost::filesystem::remove_all(folder);
    return result;
}
