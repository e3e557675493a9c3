/*
 * Sets up SDL_mixer on construction, shuts it down on destruction, and offers one process-wide
 * slot for the shared object, which starts out empty.
 */
#include "SDLMix.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <cstdio>

SDLMix::SDLMix()
{
    // Mix_Init returns a bit mask, so the OGG bit is tested alone.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != MIX_INIT_OGG)
    {
        std::printf("Mix_Init: Failed to init required ogg and mod support!\n");
        std::printf("Mix_Init: %s\n", SDL_GetError());
    }
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) == -1)
        std::printf("Mix_OpenAudio: %s\n", SDL_GetError());
}

SDLMix::~SDLMix()
{
    Mix_CloseAudio();
    Mix_Quit();
}

std::shared_ptr<SDLMix>& sdlMixer()
{
    static std::shared_ptr<SDLMix> mixer;
    return mixer;
}
