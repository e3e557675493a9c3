// A hidden window of the given size, for what the input device reads of its
// window and does to the mouse in it.
#pragma once

#include <SDL2/SDL_video.h>

class InputTestWindow
{
public:
    InputTestWindow(int width, int height)
        : window(SDL_CreateWindow("InputTests", 0, 0, width, height, SDL_WINDOW_HIDDEN))
    {
    }
    ~InputTestWindow() { SDL_DestroyWindow(window); }
    InputTestWindow(const InputTestWindow&) = delete;
    InputTestWindow& operator=(const InputTestWindow&) = delete;

    SDL_Window* get() const { return window; }

private:
    SDL_Window* window;
};
