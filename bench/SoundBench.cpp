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
// What the music selection's hostile check costs against the walk over the
// scene that it cannot avoid; the goal: at most ten times the walk.
//
// hostilesNearby: MusicSelector::hostilesNearby in a session whose scene
// (a FakeScene) holds 20 of the player's craft, each moving, and 200 armed
// craft of a neutral faction that neither fire nor aim at the player's
// craft, so that every pair is tested and none is hostile: the candidates,
// their split by owner, the armament and aim of every foreign craft, and
// two sphere tests per pair. candidateWalk, the baseline:
// Scene::getEntitiesWithComponents of the four candidate types (owner,
// control unit, velocity, bounding sphere) over the same scene.
//
// The sound system opens OpenAL's default device; run the program with
// ALSOFT_DRIVERS=null (as test.sh does) on a machine without a sound card.
// The file is written into a folder of its own, which becomes the working
// folder.

#include "RatioReporter.h"

#include "Ildermoor/Sound/IMusicHost.h"
#include "Ildermoor/Sound/MusicSelector.h"
#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/tests/HostileCraftTesting.h"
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
HostileCraftScene* soundBenchCraft = nullptr;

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

// A ready session of the player's faction in the scene.
class SoundBenchMusicHost final : public IMusicHost
{
public:
    explicit SoundBenchMusicHost(HostileCraftScene& craft) : craft(craft) {}

    int getStateId() const override { return sessionState; }
    Scene* getReadyScene() const override { return &craft.scene; }
    const IFaction* getPlayerFaction() const override { return &craft.player; }
    double getSilenceDuration() const override { return 30.0; }

private:
    HostileCraftScene& craft;
};

void addSoundBenchCraft(HostileCraftScene& craft)
{
    for (int index = 0; index < 20; ++index)
        craft.addOwnCraft(glm::vec3(100.0f * float(index), 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 10.0f));
    for (int index = 0; index < 200; ++index)
        craft.addForeignCraft(2, glm::vec3(float(index), 5000.0f, 0.0f), false);
}

void hostilesNearby(benchmark::State& state)
{
    SoundBenchMusicHost host(*soundBenchCraft);
    const MusicSelector selector(host);
    for (auto _ : state)
        benchmark::DoNotOptimize(selector.hostilesNearby());
}
BENCHMARK(hostilesNearby);

void candidateWalk(benchmark::State& state)
{
    const Scene& scene = soundBenchCraft->scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.getEntitiesWithComponents(
            {int(cp::Owner::componentType), int(cp::ControlUnit::componentType), int(cp::Velocity::componentType),
             int(cp::BoundingSphere::componentType)}));
}
BENCHMARK(candidateWalk);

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
        HostileCraftScene craft;
        addSoundBenchCraft(craft);
        soundBenchCraft = &craft;
        RatioReporter reporter;
        reporter.compare("cachedPlay", "decodeOneSecondWav", RatioReporter::Per::Item);
        reporter.compare("hostilesNearby", "candidateWalk");
        result = runWithRatios(argc, argv, reporter);
        soundBenchCraft = nullptr;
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
