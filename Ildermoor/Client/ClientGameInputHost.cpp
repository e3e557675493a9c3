#include "ClientGameInputHost.h"

#include <SDL2/SDL_video.h>

bool ClientGameInputHost::hasInputFocus() const
{
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}
