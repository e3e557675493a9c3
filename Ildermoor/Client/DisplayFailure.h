// The end of a start that cannot make the game's window or its OpenGL
// context: without them there is nothing to run on. The report blames what
// failed, gives SDL's own reason and says what to do, in one line of one of
// three kinds:
//
// - The display could not be opened. It names the display (the value of
//   DISPLAY, or of WAYLAND_DISPLAY under SDL's wayland driver or when DISPLAY
//   is not set, or that neither is set):
//     Could not make the game's window or its OpenGL context on the display
//     ":987" (DISPLAY): x11 not available. Set DISPLAY or WAYLAND_DISPLAY to
//     a running display, or start ./run.sh without either to run the game on
//     a virtual display.
// - SDL_VIDEODRIVER chose a driver other than the displays' (x11, wayland),
//   such as dummy or offscreen, which show no window the game can draw in:
//     Could not make the game's window or its OpenGL context with SDL's video
//     driver "dummy", which SDL_VIDEODRIVER names: <reason>. The game needs a
//     display with OpenGL: unset SDL_VIDEODRIVER, or set it to x11 or wayland.
// - The display runs (SDL's video started on it), but the OpenGL window or
//   context could not be made there, as on an X server without GLX:
//     Could not make the game's window or its OpenGL context: the display
//     ":57" (DISPLAY) has no OpenGL that the game can use: GLX is not
//     supported. Start the game on a display with OpenGL, or start ./run.sh
//     without DISPLAY and WAYLAND_DISPLAY to run it on a virtual display.
//
// It goes to the log file and to the process's standard error (file
// descriptor 2, which the log's redirection of std::cerr does not reach),
// then the process ends with exit code 1. No message box is asked for: there
// is no display to show it on. Nothing else of the client is shut down.
//
// SDL falls back to its offscreen video driver, without a word, when it can
// open no display: a window and a context are made there, but the GL entry
// points (GLEW, through GLX) cannot be loaded, so the start failed only later
// with "Failed to initialize GLEW". The client takes that driver for what it
// is, no display (Client::startSdl).
//
// Threads: the main thread only.
#pragma once

#include <string>

// The name of SDL's video driver that it takes when it can open no display.
inline const char* const offscreenVideoDriver = "offscreen";

// What the environment says about the display; null or empty: not set.
struct DisplayEnvironment
{
    const char* display;         // DISPLAY
    const char* waylandDisplay;  // WAYLAND_DISPLAY
    const char* videoDriverName; // SDL_VIDEODRIVER

    static DisplayEnvironment ofThisProcess();
};

// How far the start came: SDL's video (the display opened), or the window
// and its OpenGL context on a display that SDL's video had opened.
enum class DisplayStage
{
    StartingVideo,
    MakingWindow,
};

// The report for the environment, SDL's video driver (null when none runs)
// and the stage that failed. A full stop that ends SDL's reason is dropped:
// the report adds its own.
std::string displayFailureReport(const DisplayEnvironment& environment, const char* videoDriver, DisplayStage stage,
                                 const std::string& sdlReason);

// Why SDL's offscreen video driver cannot serve, when it runs: SDL_VIDEODRIVER
// chose it, or SDL took it for want of a display, which it is then asked why
// it could not open (the wayland driver for WAYLAND_DISPLAY without DISPLAY,
// else x11; SDL's video subsystem is ended first, so this serves a start that
// ends).
std::string reasonAgainstOffscreenDriver();

// Writes the report for this process's environment and SDL's current video
// driver, then ends the process with exit code 1.
[[noreturn]] void endWithoutDisplay(DisplayStage stage, const std::string& sdlReason);
