/*
 * Imitates a playing track with a timer and a loop flag, from which isPlaying works out its
 * answer.
 */
#include "SilentTrack.h"

SilentTrack::SilentTrack(double seconds) : MusicTrack(boost::filesystem::path()), length(seconds)
{
}

void SilentTrack::play()
{
    looped = false;
    sinceStart.restart();
}

void SilentTrack::playLooped()
{
    looped = true;
}

void SilentTrack::stop()
{
    looped = false;
    // A fresh Timer is not running, so isPlaying turns false even within the length.
    sinceStart = Timer();
}

void SilentTrack::setVolume(float)
{
}

bool SilentTrack::isPlaying() const
{
    return looped || (sinceStart.isRunning() && sinceStart.getSeconds() < length);
}
