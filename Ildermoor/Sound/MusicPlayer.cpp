/*
 * Runs a state machine over one current and one waiting track. Requests by name, by path or for
 * silence all become a track object that goes through playTrack, which starts it or parks it in
 * next. What takes time happens in update: it notices the end of a track, steps the fade and
 * starts the waiting track, so without regular calls a fade never ends. Silence being a track too,
 * pauses follow the same rules as music.
 */
#include "MusicPlayer.h"

#include "MusicTrack.h"
#include "Persistence/FileListing.h"
#include "SilentTrack.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"
#include "Utilities/Seed.h"

#include <boost/filesystem/operations.hpp>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace
{

// The factor 0.5 in updateFade is one divided by this length. The two have to change together,
// since a longer fade alone could ask for a volume above 1, which MusicTrack::setVolume rejects
// with an exception.
constexpr float musicFadeSeconds = 2.0f;

std::runtime_error unknownMusicPlayerState()
{
    return std::runtime_error("unknown music player state");
}

} // namespace

MusicPlayer::MusicPlayer() = default;

MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::addTracklist(const std::string& folder, const std::string& name)
{
    if (tracklists.count(name) != 0)
        throw std::invalid_argument("Tracklist " + name + " already exists\n");
    if (!boost::filesystem::is_directory(folder))
    {
        consoleLog << "MusicPlayer: Folder " + folder + " not found" << std::endl;
        return;
    }
    // The entry is created only once the folder is known to exist, so a missing folder leaves the
    // name free for a later call.
    Tracklist& tracklist = tracklists[name];
    tracklist.folder = folder;
    for (const boost::filesystem::path& file : listFiles(folder, false))
    {
        const std::string track = file.filename().string();
        tracklist.tracks.push_back(track);
        Logger::getInstance().getTraceStream(TraceType::Sound)
            << "found track " << track << " in " << folder << std::endl;
    }
}

void MusicPlayer::play(const std::string& name, bool looped)
{
    // The same clock value that seeds a default Seed.
    std::srand(unsigned(Seed().value));
    const auto found = tracklists.find(name);
    if (found == tracklists.end())
        throw std::invalid_argument("Tracklist " + name + " does not exist\n");
    const Tracklist& tracklist = found->second;
    if (tracklist.tracks.empty())
        return;
    // With three tracks a draw of 7 gives index 1. The return above for an empty list also keeps
    // the remainder from dividing by zero.
    const std::string& track = tracklist.tracks[size_t(std::rand()) % tracklist.tracks.size()];
    playFile(boost::filesystem::path(tracklist.folder) / track, looped);
}

void MusicPlayer::playFile(const boost::filesystem::path& path, bool looped)
{
    playTrack(std::make_shared<MusicTrack>(path), looped);
}

void MusicPlayer::playSilence(double seconds)
{
    playTrack(std::make_shared<SilentTrack>(seconds), false);
}

void MusicPlayer::playTrack(std::shared_ptr<MusicTrack> track, bool looped)
{
    nextLooped = looped;
    switch (state)
    {
    case MusicPlayerState::Idle:
        startCurrent(std::move(track), looped);
        return;
    case MusicPlayerState::Playing:
        // The current track is left in place so that it can fade; update starts the waiting one
        // once the state is Idle again.
        next = std::move(track);
        fadeTime = musicFadeSeconds;
        state = MusicPlayerState::FadingOut;
        return;
    case MusicPlayerState::FadingOut:
        // Only the waiting track is replaced and fadeTime runs on: a request 1.5 seconds into a
        // fade waits about half a second more.
        next = std::move(track);
        return;
    }
    throw unknownMusicPlayerState();
}

void MusicPlayer::startCurrent(std::shared_ptr<MusicTrack> track, bool looped)
{
    current = std::move(track);
    // The volume is set again for each track because SDL_mixer has a single music volume, which
    // the last fade may have left near zero.
    current->setVolume(volume);
    if (looped)
        current->playLooped();
    else
        current->play();
    state = MusicPlayerState::Playing;
}

void MusicPlayer::fadeOut()
{
    // MusicSelector asks for a fade in update after update while it wants a change; setting
    // fadeTime anew each time would keep the fade from ever ending.
    if (state == MusicPlayerState::FadingOut)
        return;
    fadeTime = musicFadeSeconds;
    state = MusicPlayerState::FadingOut;
}

void MusicPlayer::setVolume(float newVolume)
{
    volume = newVolume;
    if (current)
        current->setVolume(newVolume);
}

bool MusicPlayer::isPlaying() const
{
    // A track that is fading out still counts as playing, so a caller that waits for false does
    // not cut a fade short.
    return current && current->isPlaying();
}

void MusicPlayer::update(float timeStep)
{
    switch (state)
    {
    case MusicPlayerState::Playing:
        // current is set here without a test: Playing is entered only in startCurrent, after the
        // track is stored, and the track is released only together with a change to Idle.
        if (!current->isPlaying())
        {
            current.reset();
            state = MusicPlayerState::Idle;
        }
        return;
    case MusicPlayerState::Idle:
        if (next)
        {
            // The state is Idle, so playTrack starts the track at once instead of parking it
            // again. Clearing next afterwards keeps it from starting a second time.
            playTrack(next, nextLooped);
            next.reset();
        }
        return;
    case MusicPlayerState::FadingOut:
        updateFade(timeStep);
        return;
    }
    throw unknownMusicPlayerState();
}

void MusicPlayer::updateFade(float timeStep)
{
    fadeTime -= timeStep;
    // The step is subtracted before this test, so a negative time never reaches setVolume, which
    // throws below 0.
    if (current && fadeTime >= 0.0f)
    {
        // Half of the time left is the share of the volume left: with 0.5 seconds to go at volume
        // 0.8, the track plays at 0.2.
        current->setVolume(fadeTime * volume * 0.5f);
        return;
    }
    current.reset();
    state = MusicPlayerState::Idle;
}
