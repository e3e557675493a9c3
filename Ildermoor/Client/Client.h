// The application object. It owns the SDL window with its GL context, the
// renderer, the user settings, the loading screen, the sound system
// (SoundManager::instance), the input device, the music selection, the frame
// timer and the current top-level state, brings them up in a fixed
// order (initialize), runs the main loop (run) and releases them in a fixed
// order (the destructor).
//
// The main loop feeds SDL's events to the input device and runs one frame
// per pass with the average of the last 30 frame times (seconds) as its time
// step. A frame, in profiler sections: "render" (clear, the state draws),
// "input" (the input device's update, the game-action layer's update, then
// every queued event to the state), "update" (the sound system, the music
// selection, the state, then a switch to the state it asks for), a screenshot
// on F12, a pending display mode, "present", and the timing text of the
// debug overlay. Hot keys: F3 the overlay, Ctrl+F5 reloads the graphics
// tuning and clears the caches, Alt+F5 ends the process at once with exit
// code 0 (nothing is saved), Ctrl+F7 rendering of the state on and off, F12
// a screenshot ("screenshots" in the settings folder).
//
// Start-up writes each step to the log: scoped steps ("Creating settings...
// loading... ok") through the console log, which the program entry has routed
// into the log file, and plain lines ("Client initialized") to the log file.
// Between the window and the renderer it caps the textures' anisotropic
// filtering as AnisotropyLimit.h chooses (VANTREL_MAX_ANISOTROPY, else 1 on a
// software renderer), with a line of its own when it says why.
// The program makes one Client, initialises it, runs it and deletes it.
//
// Errors: a second initialize in the process, on any client, throws
// std::runtime_error "Client must not be initialized twice.", and a failed
// start of SDL's audio SDL's error text. A display that cannot be opened
// (SDL's video does not start, or falls back to its offscreen driver) and a
// window or GL context that cannot be made end the process with exit code 1
// after the report of DisplayFailure.h, and so does a shader that fails at
// the Compatibility level (onShaderError). removeGalaxyFolder
// refuses a name that is not one folder of the galaxies folder with
// std::invalid_argument. A state asking for a number without a maker ends
// the main loop with std::runtime_error "State <number> unknown" (from
// ClientStateMakers); exceptions of a state's render, receive and update pass
// through. A screenshot that cannot be written is logged, and the frame goes
// on.
//
// Threads: the main thread only; nothing is locked.
#pragma once

#include "Ildermoor/Settings/WindowMode.h"
#include "Persistence/Version.h"
#include "TimeStatistics.h"

#include <glm/vec2.hpp>
#include <string>

class ClientGameInputHost;
class ClientMusicHost;
class ClientScene;
class ClientState;
class ClientWindow;
class Input;
class LoadingScreen;
class MusicSelector;
class Profiler;
class Rendering;
class ScreenshotPicture;
class Session;
class Timer;
class UserSettings;
// What the program entry may hand initialize; nothing reads it.
struct ClientDescriptor;

class Client
{
public:
    // Every member empty; no other effect.
    Client();
    // Saves the key bindings and the user settings, then deletes the state,
    // the loading screen, the input device, the game input host, the music
    // selection with its host, the frame timer, the settings, the text caches, the sound system, the renderer and
    // the window, and shuts SDL down; a client that did not start SDL does
    // nothing. A failed save is logged and the shut-down goes on.
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The start-up: SDL, the desktop mode (1024 x 768 when SDL cannot read
    // it), the settings from "settings.ini", the window, the shader level and
    // the handler of broken shaders, the renderer, the driver check, the
    // loading screen drawn once with "Loading ...", the sound system (effect
    // volume = effect x master), the input device, the game-action layer
    // (GameInput, with "controls.xml"), the frame timer, the first state
    // (the main menu's maker) and the music selection (volume = music x
    // master).
    void initialize(const ClientDescriptor* descriptor);
    // Runs passes until quit is set, then logs "Exited client main loop.".
    void run();
    // One pass of the main loop: the input device's beginFrame, every pending
    // SDL event (a quit event sets quit, and the pass still completes; the
    // others go to the input device), F3, the frame time, one frame.
    void runPass();
    // One frame of the given time step (seconds).
    void frame(float timeStep);
    // Logs "Exiting client."; the main loop ends after its current pass.
    void requestExit();

    // The settings' shader level as the shaders' global define lines: High
    // "#version 330 core", "#define HIGH"; Compatibility "#version 120",
    // "#define LOW"; any other level leaves the lines as they are.
    void initShaderLevel();
    // Warns about the context's driver when it is a problematic one
    // (DriverWarning.h): in a warning box when the settings ask for it,
    // otherwise on the console log.
    void checkDrivers();
    // A shader that failed to build: at High the level goes down to
    // Compatibility, is saved (as saveSettings saves: a file that cannot be
    // written costs a line) and applied, and the build is tried again (true);
    // at any other level the error ends the process with code 1.
    bool onShaderError(const std::string& message);

    // Write "settings.ini" and "controls.xml". A file that cannot be written
    // is logged in one line ("Could not save the settings: " or "Could not
    // save the key bindings: " and the error) and the game goes on with the
    // values in memory: the settings windows and menus save through these.
    // saveSettings tells whether the file was written.
    bool saveSettings();
    void saveKeyBindings();

    // Volumes from 0 to 1, stored in the settings (not saved); the sound
    // system's effect volume becomes effect x master volume, the music
    // selection's volume music x master volume.
    void setMasterVolume(float volume);
    void setMusicVolume(float volume);
    void setEffectVolume(float volume);

    // Removes the galaxies folder's subfolder of that name with everything in
    // it. The name must be one path element: not empty, not absolute, not "."
    // or ".."; anything else is refused before anything is removed.
    // boost::filesystem's error passes through.
    static void removeGalaxyFolder(const std::string& name);

    // The plain loading text on black (LoadingScreen::drawText), not presented.
    void drawLoadingText(const std::string& text);
    // The loading screen with the text (LoadingScreen::draw), not presented.
    void drawLoadingScreen(const std::string& text);
    // The loading screen with the text, presented, twice: for a state that
    // loads outside the frame.
    void showLoadingText(const std::string& text);
    // Forgets the frame times, so that the next time step is the next frame's
    // time alone (after a loading phase).
    void resetFrameTimes();

    // Builds the state of the number (ClientStateMakers), then deletes the
    // current one and makes the new one current. An unknown number throws
    // and leaves the current state.
    void switchState(int stateId);
    // Applied at the end of the next frame.
    void requestDisplayMode(int width, int height, WindowMode mode);
    // SDL's display mode (a refusal is logged), the renderer's resolution and
    // super-sampling, the window's size and mode, and the state is told.
    void applyDisplayMode(int width, int height, WindowMode mode);
    // The current state's onResolutionChanged.
    void notifyResolutionChanged();
    // A picture as "screenshots/Screenshot<n>.jpg" in the settings folder:
    // the back buffer at the window's size, or with withoutHud the canvas
    // through the post-processing at the canvas's size, with the session
    // scene's lens flare but without the overlays drawn on the back buffer.
    // The render-target stack and the bound target are as before. A folder
    // that cannot be made or searched, or whose names are all taken, costs
    // one log line ("Could not take a screenshot: " and the reason) and no file.
    void takeScreenShot(bool withoutHud);

    // The running game session and its scene; null while none runs.
    Session* getSession() const;
    ClientScene* getScene() const;
    // Starts a game session with a craft to build, or a station: the main
    // menu, when current, asks its frame for the session; any other state is
    // replaced at once by a session state (the settings' player name), so an
    // object the current state owns must not call it.
    void startSession(bool buildStation);
    // The choice of the latest startSession: a station rather than a ship
    // (the main menu keeps its own for the session it asks for).
    bool isStationChosen() const { return stationChosen; }

    UserSettings* getSettings() const { return settings; }
    ClientWindow* getWindow() const { return window; }
    ClientState* getState() const { return state; }
    Input* getInput() const { return input; }
    MusicSelector* getMusicSelector() const { return musicSelector; }
    const TimeStatistics& getFrameTimes() const { return frameTimes; }
    bool isDebugOverlayShown() const { return showDebugOverlay; }
    // requestExit ran: the main loop ends after its current pass.
    bool isExitRequested() const { return quit; }
    LoadingScreen* getLoadingScreen() const { return loadingScreen; }
    const Version& getVersion() const { return version; }
    // The desktop's display mode read at start-up.
    glm::ivec2 getDesktopSize() const { return {desktopWidth, desktopHeight}; }

private:
    UserSettings* settings = nullptr;
    Rendering* rendering = nullptr;
    Input* input = nullptr;
    // What the game-action layer asks of the client.
    ClientGameInputHost* gameInputHost = nullptr;
    MusicSelector* musicSelector = nullptr;
    // What the music selection asks of the client.
    ClientMusicHost* musicHost = nullptr;
    Timer* frameTimer = nullptr;
    ClientState* state = nullptr;
    LoadingScreen* loadingScreen = nullptr;
    ClientWindow* window = nullptr;
    Version version;
    // The latest frame times (seconds); their average is the time step.
    TimeStatistics frameTimes{30};
    bool quit = false;
    bool stationChosen = false;
    bool showDebugOverlay = false;
    int desktopWidth = 0;
    int desktopHeight = 0;
    // A display-mode request; (0, 0) for none.
    glm::ivec2 pendingResolution = glm::ivec2(0);
    // The window mode of that request, read only together with one.
    WindowMode pendingWindowMode = WindowMode::Windowed;
    // This client started SDL and so has something to shut down.
    bool sdlStarted = false;

    void startSdl();
    void readDesktopMode();
    void createSettings();
    void limitAnisotropyForRenderer();
    void startRendering();
    void drawFirstLoadingScreen();
    void reloadGraphics();
    void renderSection();
    void inputSection(Profiler& profiler);
    void updateSection(float timeStep);
    void applyPendingDisplayMode();
    ScreenshotPicture readBackBuffer() const;
    ScreenshotPicture readPostProcessedCanvas() const;
};
