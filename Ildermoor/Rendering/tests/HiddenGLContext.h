// The GL context of the GL tests and the GL benchmarks, made as the client
// makes its own: one hidden SDL window with SDL's default (compatibility)
// context and the debug flag, GLEW loaded before any GL call. They run under
// a virtual display (xvfb-run -a) on Mesa's software renderer, so read-back
// pixels are the same on every machine.
#pragma once

#include "Ildermoor/Rendering/GL/OpenGL.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>

class HiddenGLContext
{
public:
    HiddenGLContext() = default;
    ~HiddenGLContext() { close(); }
    HiddenGLContext(const HiddenGLContext&) = delete;
    HiddenGLContext& operator=(const HiddenGLContext&) = delete;

    // Starts SDL's video and makes the context current; "" when it is ready,
    // else what failed.
    std::string open(const char* title)
    {
        // Mesa's software renderer also where a display with a GPU is set;
        // X11, because GLEW loads the entry points through GLX.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("SDL_VIDEODRIVER", "x11", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return std::string("no X display (run under xvfb-run -a): ") + SDL_GetError();
        started = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
        window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window == nullptr)
            return SDL_GetError();
        context = SDL_GL_CreateContext(window);
        if (context == nullptr)
            return SDL_GetError();
        keepDriverLoaded();
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK)
            return "glewInit failed";
        // Loading may leave an error behind; no test shall see it.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        return "";
    }

    // The 64 x 64 window; null while closed.
    SDL_Window* getWindow() const { return window; }

    void close()
    {
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        if (started)
            SDL_Quit();
        context = nullptr;
        window = nullptr;
        started = false;
    }

    // Deleting the last context unloads Mesa's driver library, and with it the
    // globals through which the driver still reaches a few blocks it keeps
    // (glGenerateMipmap leaves two behind). LeakSanitizer would report those
    // at exit as leaks of an unknown module, which no suppression can name;
    // with the driver kept loaded to the end they stay reachable. Also for a
    // context made elsewhere (the client's window in the client tests).
    static void keepDriverLoaded()
    {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*)
            {
                const char* const suffix = "_dri.so";
                const size_t length = std::strlen(info->dlpi_name);
                const size_t suffixLength = std::strlen(suffix);
                if (length > suffixLength && std::strcmp(info->dlpi_name + length - suffixLength, suffix) == 0)
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    }

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool started = false;
};
