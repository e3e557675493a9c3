// The client's SDL window titled "Vantrel" with its OpenGL context, made as
// the user settings ask: their resolution, and SDL flags by window mode
// (FullScreen OPENGL | FULLSCREEN, Windowed OPENGL, WindowedSeamless OPENGL |
// BORDERLESS, any other OPENGL). The context is SDL's default one with the
// debug flag; the window icon is "Ildermoor/icon.ico" below the working
// folder, and a missing file leaves the window without one.
//
// Errors: a window or context that cannot be made ends the process with exit
// code 1 after the report of DisplayFailure.h, which names the display and
// gives SDL's error text; nothing else of the client is shut down then. A
// full-screen switch that SDL refuses is only reported in the console log.
//
// The window outlives the renderer. Threads: the main thread only.
#pragma once

#include "Ildermoor/Settings/WindowMode.h"

#include <cstdint>

struct SDL_Window;
class UserSettings;

class ClientWindow
{
public:
    // Each step is a start-up log line ("Creating window, w: <width>, h:
    // <height>", "Creating GL context"), then setWindowMode.
    explicit ClientWindow(const UserSettings& settings);
    // Deletes the context, then destroys the window.
    virtual ~ClientWindow();
    ClientWindow(const ClientWindow&) = delete;
    ClientWindow& operator=(const ClientWindow&) = delete;

    static uint32_t windowFlagsFor(WindowMode mode);

    // Leaves full screen, then: FullScreen enters it; Windowed gives the
    // window its border and moves it to (20, 20); WindowedSeamless takes the
    // border away and moves it to (0, 0); any other mode stops there. A log
    // line "Setting window mode <number>".
    void setWindowMode(WindowMode mode);

    SDL_Window* getWindow() const { return window; }
    // The SDL_GLContext.
    void* getContext() const { return context; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
};
