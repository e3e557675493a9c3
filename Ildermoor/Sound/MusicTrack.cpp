/*
 * Loads one music file and plays it through SDL_mixer's single music channel. Stopping, setting
 * the volume and asking whether music plays therefore act on the mixer's music as a whole, not on
 * this object's file alone.
 */
#include "MusicTrack.h"

#include "SDLMix.h"
#include "Utilities/ConsoleLog.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace
{

void writeMixError()
{
    consoleLog << std::string("SDL Mix error: ") + SDL_GetError() << std::endl;
}

} // namespace

MusicTrack::MusicTrack(const boost::filesystem::path& path) : path(path)
{
    // The mixer is set up by a track that finds none, ahead of the loading that needs it.
    if (!sdlMixer())
        sdlMixer() = std::make_shared<SDLMix>();
    if (path.empty())
        return;
    music = Mix_LoadMUS(path.string().c_str());
    if (music == nullptr)
        writeMixError();
}

MusicTrack::~MusicTrack()
{
    Mix_FreeMusic(music);
}

void MusicTrack::play()
{
    if (Mix_PlayMusic(music, 1) == -1)
        writeMixError();
}

void MusicTrack::playLooped()
{
    // A count of -1 repeats without end, where the 1 in play means a single pass.
    Mix_PlayMusic(music, -1);
}

void MusicTrack::stop()
{
    Mix_HaltMusic();
}

void MusicTrack::setVolume(float volume)
{
    if (volume < 0.0f || volume > 1.0f)
        throw std::invalid_argument("volume has to be between 0 and 1");
    // The mixer counts volume from 0 to 128 and the cast drops the fraction: 0.5 becomes 64 and
    // 0.2 becomes 25.
    Mix_VolumeMusic(int(volume * 128.0f));
}

bool MusicTrack::isPlaying() const
{
    return Mix_PlayingMusic() != 0;
}
