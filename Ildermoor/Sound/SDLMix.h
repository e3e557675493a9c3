// SDL_mixer's set-up for the whole process: the OGG decoder and the audio
// output of the music (44100 Hz, signed 16-bit little-endian, 2 channels,
// chunks of 1024 samples). The first MusicTrack makes it (sdlMixer); it stays
// until the process ends, when it closes the output and ends SDL_mixer.
//
// A failed set-up prints its reason on standard output and is not tried
// again: the music calls then fail and report "SDL Mix error: ".
// Threads: the main thread only.
#pragma once

#include <memory>

class SDLMix
{
public:
    // Mix_Init for OGG ("Mix_Init: Failed to init required ogg and mod
    // support!" and SDL's error when it lacks it), then Mix_OpenAudio
    // ("Mix_OpenAudio: " and SDL's error when it fails).
    SDLMix();
    // Mix_CloseAudio, then Mix_Quit.
    ~SDLMix();
    SDLMix(const SDLMix&) = delete;
    SDLMix& operator=(const SDLMix&) = delete;
};

// Holds the one SDLMix from the first track to the end of the process.
std::shared_ptr<SDLMix>& sdlMixer();
