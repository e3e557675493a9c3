// The end of a start that cannot make the game's window or its OpenGL
// context: without them there is nothing to run on. The report names the
// display (the value of DISPLAY, or of WAYLAND_DISPLAY under SDL's wayland
// driver or when DISPLAY is not set, or that neither is set), gives SDL's own
// reason and says what to do:
//
//     Could not make the game's window or its OpenGL context on the display
//     ":987" (DISPLAY): x11 not available. Set DISPLAY or WAYLAND_DISPLAY to
//     a running display, or start ./run.sh without either to run the game on
//     a virtual display.
//
// (one line). It goes to the log file and to the process's standard error
// (file descriptor 2, which the log's redirection of std::cerr does not
// reach), then the process ends with exit code 1. No message box is asked
// for: there is no display to show it on. Nothing else of the client is shut
// down.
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

// The report for the environment's display values (null or empty: not set)
// and SDL's video driver (null when none runs). A full stop that ends SDL's
// reason is dropped: the report adds its own.
std::string displayFailureReport(const char* display, const char* waylandDisplay, const char* videoDriver,
                                 const std::string& sdlReason);

// SDL's reason why it could not open the display that the environment names,
// asked of the driver for it: wayland for WAYLAND_DISPLAY without DISPLAY,
// else x11. Ends SDL's video subsystem first, so it serves a start that ends.
std::string sdlReasonForNoDisplay();

// Writes the report for this process's environment and SDL's current video
// driver, then ends the process with exit code 1.
[[noreturn]] void endWithoutDisplay(const std::string& sdlReason);
