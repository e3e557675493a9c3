#include "DisplayFailure.h"

#include "Utilities/Logger.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace
{

bool displayValueSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

bool displayIsWayland(const char* display, const char* waylandDisplay, const char* videoDriver)
{
    if (!displayValueSet(waylandDisplay))
        return false;
    return !displayValueSet(display) || (videoDriver != nullptr && std::string(videoDriver) == "wayland");
}

std::string displayNamed(const char* display, const char* waylandDisplay, const char* videoDriver)
{
    if (displayIsWayland(display, waylandDisplay, videoDriver))
        return " on the display \"" + std::string(waylandDisplay) + "\" (WAYLAND_DISPLAY)";
    if (displayValueSet(display))
        return " on the display \"" + std::string(display) + "\" (DISPLAY)";
    return " without a display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

} // namespace

std::string displayFailureReport(const char* display, const char* waylandDisplay, const char* videoDriver,
                                 const std::string& sdlReason)
{
    std::string reason = sdlReason;
    if (!reason.empty() && reason.back() == '.')
        reason.pop_back();
    return "Could not make the game's window or its OpenGL context" +
           displayNamed(display, waylandDisplay, videoDriver) + ": " + reason +
           ". Set DISPLAY or WAYLAND_DISPLAY to a running display, or start ./run.sh without either to run the game "
           "on a virtual display.";
}

std::string sdlReasonForNoDisplay()
{
    const char* driver =
        displayIsWayland(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), nullptr) ? "wayland" : "x11";
    SDL_VideoQuit();
    if (SDL_VideoInit(driver) != 0)
        return SDL_GetError();
    // The display has come up since: what stands is SDL's choice.
    SDL_VideoQuit();
    return std::string("SDL took its ") + offscreenVideoDriver + " video driver, which shows no window";
}

void endWithoutDisplay(const std::string& sdlReason)
{
    const std::string report = displayFailureReport(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                                    SDL_GetCurrentVideoDriver(), sdlReason);
    Logger& logger = Logger::getInstance();
    logger.getStream() << report << std::endl;
    logger.flush();
    std::fprintf(stderr, "%s\n", report.c_str());
    std::fflush(stderr);
    std::exit(1);
}
