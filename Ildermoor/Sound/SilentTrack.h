// A track of silence of a given length (seconds): a pause between pieces of
// music. It plays nothing through SDL_mixer; it only reports playing for its
// length after play, or until stopped after playLooped. Its clock is a Timer,
// the steady clock or the time source a test installs. Any volume is taken
// and ignored. Threads: the main thread only.
#pragma once

#include "MusicTrack.h"
#include "Utilities/Timer.h"

class SilentTrack : public MusicTrack
{
public:
    explicit SilentTrack(double seconds);

    // Plays for the length from now, unlooped.
    void play() override;
    // Plays until stopped or played unlooped; the start stays as it was.
    void playLooped() override;
    void stop() override;
    void setVolume(float volume) override;
    // Looped, or less than the length passed since the last play.
    bool isPlaying() const override;

private:
    double length;
    // Running from the last play until a stop.
    Timer sinceStart;
    bool looped = false;
};
