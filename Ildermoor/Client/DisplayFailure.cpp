/*
 * Words the one-line report for a start that got no usable window, and ends the process with it.
 * displayFailureReport chooses between three report builders and works from its arguments alone,
 * without asking SDL or the environment. endWithoutDisplay supplies this process's values to it,
 * writes the result and exits. reasonAgainstOffscreenDriver produces a reason text, for which it
 * may shut down SDL's video and start it again.
 */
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

bool namesDisplayDriver(const char* driver)
{
    const std::string name = driver;
    return name == "x11" || name == "wayland";
}

// When both display variables are set, the wayland one counts only if the wayland driver is
// running. With DISPLAY ":0", WAYLAND_DISPLAY "wayland-0" and a null driver the result is false,
// so displayNamed reports ":0".
bool displayIsWayland(const DisplayEnvironment& environment, const char* videoDriver)
{
    if (!displayValueSet(environment.waylandDisplay))
        return false;
    return !displayValueSet(environment.display) || (videoDriver != nullptr && std::string(videoDriver) == "wayland");
}

// "the display ":0" (DISPLAY)"; empty when neither variable is set.
std::string displayNamed(const DisplayEnvironment& environment, const char* videoDriver)
{
    // This holds only when WAYLAND_DISPLAY has a value, so the string below is not built from a
    // null pointer.
    if (displayIsWayland(environment, videoDriver))
        return "the display \"" + std::string(environment.waylandDisplay) + "\" (WAYLAND_DISPLAY)";
    if (displayValueSet(environment.display))
        return "the display \"" + std::string(environment.display) + "\" (DISPLAY)";
    return "";
}

// The driver that SDL_VIDEODRIVER chose when it is none of the displays':
// the one that runs, or the variable's when none could start.
const char* chosenOtherDriver(const DisplayEnvironment& environment, const char* videoDriver)
{
    // Without SDL_VIDEODRIVER nobody chose the driver, so even a running "offscreen" gives null
    // here and is reported as a missing display.
    if (!displayValueSet(environment.videoDriverName))
        return nullptr;
    const char* driver = videoDriver != nullptr ? videoDriver : environment.videoDriverName;
    return namesDisplayDriver(driver) ? nullptr : driver;
}

std::string withoutFullStop(std::string reason)
{
    // Only one full stop is removed, because the report builders put their own directly after the
    // reason.
    if (!reason.empty() && reason.back() == '.')
        reason.pop_back();
    return reason;
}

const char* const displayFailureOpening = "Could not make the game's window or its OpenGL context";

std::string otherDriverReport(const char* driver, const std::string& reason)
{
    return displayFailureOpening + std::string(" with SDL's video driver \"") + driver +
           "\", which SDL_VIDEODRIVER names: " + reason +
           ". The game needs a display with OpenGL: unset SDL_VIDEODRIVER, or set it to x11 or wayland.";
}

std::string noOpenGLReport(const std::string& display, const std::string& reason)
{
    return displayFailureOpening + (": " + (display.empty() ? std::string("the display") : display)) +
           " has no OpenGL that the game can use: " + reason +
           ". Start the game on a display with OpenGL, or start ./run.sh without DISPLAY and WAYLAND_DISPLAY to run "
           "it on a virtual display.";
}

std::string noDisplayReport(const std::string& display, const std::string& reason)
{
    const std::string where =
        display.empty() ? " without a display (neither DISPLAY nor WAYLAND_DISPLAY is set)" : " on " + display;
    return displayFailureOpening + where + ": " + reason +
           ". Set DISPLAY or WAYLAND_DISPLAY to a running display, or start ./run.sh without either to run the game "
           "on a virtual display.";
}

std::string sdlReasonForNoDisplay()
{
    const DisplayEnvironment environment = DisplayEnvironment::ofThisProcess();
    // No driver is passed, so wayland is picked only when WAYLAND_DISPLAY is set and DISPLAY is
    // not.
    const char* driver = displayIsWayland(environment, nullptr) ? "wayland" : "x11";
    SDL_VideoQuit();
    // Given a name, SDL tries that driver alone and does not fall back to another, so the error
    // text explains why this particular display could not be opened.
    if (SDL_VideoInit(driver) != 0)
        return SDL_GetError();
    // The display has come up since: what stands is SDL's choice.
    SDL_VideoQuit();
    return std::string("SDL took its ") + offscreenVideoDriver + " video driver, which shows no window";
}

} // namespace

DisplayEnvironment DisplayEnvironment::ofThisProcess()
{
    // getenv's pointers are stored without copying the text, so the struct should be used before
    // anything changes these variables.
    return {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER")};
}

std::string displayFailureReport(const DisplayEnvironment& environment, const char* videoDriver, DisplayStage stage,
                                 const std::string& sdlReason)
{
    const std::string reason = withoutFullStop(sdlReason);
    // This comes before the stage is looked at: a driver chosen through SDL_VIDEODRIVER is the
    // thing to report, whichever step failed.
    if (const char* driver = chosenOtherDriver(environment, videoDriver))
        return otherDriverReport(driver, reason);
    const std::string display = displayNamed(environment, videoDriver);
    // The stage alone is not enough, since SDL may be running a driver that shows no display. With
    // SDL_VIDEODRIVER unset, "x11" at MakingWindow gets the OpenGL report, while "offscreen" at
    // the same stage, or "x11" at StartingVideo, gets the display report.
    if (stage == DisplayStage::MakingWindow && videoDriver != nullptr && namesDisplayDriver(videoDriver))
        return noOpenGLReport(display, reason);
    return noDisplayReport(display, reason);
}

std::string reasonAgainstOffscreenDriver()
{
    // A driver named by the variable is taken as a deliberate choice, so no display is probed and
    // SDL's video keeps running.
    if (displayValueSet(DisplayEnvironment::ofThisProcess().videoDriverName))
        return "it shows no window";
    return sdlReasonForNoDisplay();
}

void endWithoutDisplay(DisplayStage stage, const std::string& sdlReason)
{
    const std::string report =
        displayFailureReport(DisplayEnvironment::ofThisProcess(), SDL_GetCurrentVideoDriver(), stage, sdlReason);
    Logger& logger = Logger::getInstance();
    logger.getStream() << report << std::endl;
    logger.flush();
    std::fprintf(stderr, "%s\n", report.c_str());
    std::fflush(stderr);
    std::exit(1);
}
