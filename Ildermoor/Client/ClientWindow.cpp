/*
 * Creates an SDL window with an OpenGL context and switches it between full screen, bordered and
 * borderless. The constructor passes either failure to endWithoutDisplay, which never returns, so
 * a finished object holds both a window and a context. The mode from the settings is used twice:
 * for the creation flags, and again by setWindowMode, which also places the window.
 */
#include "ClientWindow.h"

#include "DisplayFailure.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/ScopedLogLine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <string>

namespace
{

const char* const clientWindowTitle = "Vantrel";
const char* const clientWindowIcon = "Ildermoor/icon.ico";

void setWindowIcon(SDL_Window* window)
{
    SDL_Surface* icon = IMG_Load(clientWindowIcon);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(window, icon);
    // SDL_SetWindowIcon keeps its own copy of the pixels, so the surface can be freed straight
    // away.
    SDL_FreeSurface(icon);
}

} // namespace

ClientWindow::ClientWindow(const UserSettings& settings)
{
    const uint32_t flags = windowFlagsFor(settings.windowMode);
    {
        // The inner block destroys step before the null check below. endWithoutDisplay leaves
        // through std::exit, which would skip the destructor of a local that is still alive.
        const ScopedLogLine step("Creating window, w: " + std::to_string(settings.resolutionX) +
                                     ", h: " + std::to_string(settings.resolutionY),
                                 " ok");
        window = SDL_CreateWindow(clientWindowTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  settings.resolutionX, settings.resolutionY, flags);
    }
    if (window == nullptr)
        endWithoutDisplay(DisplayStage::MakingWindow, SDL_GetError());

    setWindowIcon(window);
    // SDL reads context attributes when it creates a context, so this must stay ahead of
    // SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
    {
        const ScopedLogLine step("Creating GL context", " ok");
        context = SDL_GL_CreateContext(window);
    }
    if (context == nullptr)
        endWithoutDisplay(DisplayStage::MakingWindow, SDL_GetError());
    setWindowMode(settings.windowMode);
}

ClientWindow::~ClientWindow()
{
    if (context != nullptr)
        SDL_GL_DeleteContext(context);
    if (window != nullptr)
        SDL_DestroyWindow(window);
}

uint32_t ClientWindow::windowFlagsFor(WindowMode mode)
{
    switch (mode)
    {
    case WindowMode::FullScreen:
        return SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN;
    case WindowMode::WindowedSeamless:
        return SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS;
    case WindowMode::Windowed:
    default:
        return SDL_WINDOW_OPENGL;
    }
}

void ClientWindow::setWindowMode(WindowMode mode)
{
    const ScopedLogLine step("Setting window mode " + std::to_string(int(mode)), " ok");
    // SDL does not change the border of a full-screen window, so full screen has to be left before
    // the windowed cases run.
    SDL_SetWindowFullscreen(window, 0);
    switch (mode)
    {
    case WindowMode::FullScreen:
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0)
            consoleLog << SDL_GetError() << std::endl;
        break;
    case WindowMode::Windowed:
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowPosition(window, 20, 20);
        break;
    case WindowMode::WindowedSeamless:
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, 0, 0);
        break;
    default:
        break;
    }
}
