// One piece of music streamed from a file through SDL_mixer. SDL_mixer plays
// one piece at a time: starting a track ends whatever played before, and
// isPlaying asks whether any music plays. The first track made in the
// process sets SDL_mixer up (SDLMix.h).
//
// A file that does not load writes "SDL Mix error: " and SDL's error text on
// the console and in the log, at construction and again at play; the track
// then never plays. setVolume refuses a volume outside 0 to 1 with
// std::invalid_argument "volume has to be between 0 and 1".
// Threads: the main thread (SDL_mixer streams on its own audio thread).
#pragma once

#include <boost/filesystem/path.hpp>

struct _Mix_Music;

class MusicTrack
{
public:
    // An empty path loads nothing (a track of silence builds on that).
    explicit MusicTrack(const boost::filesystem::path& path);
    // Frees the music, which ends it when it plays.
    virtual ~MusicTrack();
    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;

    // Once.
    virtual void play();
    // Endlessly, until stopped.
    virtual void playLooped();
    virtual void stop();
    // Of all music, 0 to 1 in SDL_mixer's 128 steps (truncated).
    virtual void setVolume(float volume);
    virtual bool isPlaying() const;

    const boost::filesystem::path& getPath() const { return path; }

private:
    boost::filesystem::path path;
    // Null when the path is empty or the file did not load.
    _Mix_Music* music = nullptr;
};
