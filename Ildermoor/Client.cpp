/*
 * Brings the client up, runs its loop and takes it down. initialize starts SDL, then makes
 * settings, window, rendering, loading screen and menu state in that order, since later objects
 * are built from earlier ones. run then polls events, draws the state and presents until a quit
 * event or requestExit sets quit. The objects are raw pointers owned by the client; the destructor
 * saves the settings and frees them, from the state back to the window.
 */
#include "Client.h"

#include "ClientState.h"
#include "ClientWindow.h"
#include "DriverWarning.h"
#include "Ildermoor/Rendering/ContextInformation.h"
#include "Ildermoor/Rendering/Rendering.h"
#include "Ildermoor/Rendering/RenderingDescriptor.h"
#include "Ildermoor/Rendering/Shader.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "LoadingScreen.h"
#include "Persistence/SettingsFolder.h"
#include "StandInMainMenuState.h"
#include "Utilities/Color.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/ErrorBox.h"
#include "Utilities/Logger.h"
#include "Utilities/Platform.h"
#include "Utilities/ScopedLogLine.h"
#include "Utilities/Timer.h"

#include <SDL2/SDL.h>
#include <boost/filesystem/operations.hpp>
#include <exception>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace
{

// Set by the first initialize of the process, whether it succeeds or not.
bool clientInitialized = false;

std::ostream& clientLog()
{
    return Logger::getInstance().getStream();
}

} // namespace

Client::Client() : version(gameVersion())
{
}

// SDL_Quit comes last, after the window is gone. A second client whose initialize threw has not
// set sdlStarted, so its end does not shut SDL down under the first one.
Client::~Client()
{
    // A client that did not start SDL made nothing and shares nothing.
    if (!sdlStarted)
        return;
    if (settings != nullptr)
        saveSettings();
    delete state;
    delete loadingScreen;
    delete frameTimer;
    delete settings;
    Rendering::clearTextCache();
    delete rendering;
    delete window;
    // The handler calls this client back.
    Shader::setErrorHandler({});
    SDL_Quit();
}

// The descriptor is not read. A step that throws leaves what was already made in the members,
// where the destructor finds it.
void Client::initialize(const ClientDescriptor*)
{
    if (clientInitialized)
        throw std::runtime_error("Client must not be initialized twice.");
    clientInitialized = true;

    startSdl();
    clientLog() << "Client " << version << ", running on " << getOSName() << "." << std::endl;
    clientLog() << "CPU: " << getCPUDescription() << std::endl;
    // Has to precede createSettings, which hands the desktop size to the settings.
    readDesktopMode();
    createSettings();
    {
        const ScopedLogLine step("Creating client window", " ok");
        window = new ClientWindow(*settings);
    }
    {
        const ScopedLogLine step("Init shader level", " ok");
        initShaderLevel();
    }
    // In place before the renderer starts, so that a shader failing in that step already gets the
    // fallback. Of the arguments, only the error's text is used.
    Shader::setErrorHandler(
        [this](std::exception& error, const boost::filesystem::path&, const boost::filesystem::path&,
               const std::vector<std::string>&) { return onShaderError(error.what()); });
    startRendering();
    {
        const ScopedLogLine step("Check problematic drivers", " ok");
        checkDrivers();
    }
    {
        const ScopedLogLine step("Init loading screen", " ok");
        loadingScreen = new LoadingScreen(this);
    }
    drawFirstLoadingScreen();
    frameTimer = new Timer();
    frameTimer->start();
    {
        const ScopedLogLine step("Init Main Menu", " ok");
        state = new StandInMainMenuState(this);
    }
    clientLog() << "Client initialized" << std::endl;
}

void Client::startSdl()
{
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(SDL_GetError());
    sdlStarted = true;
}

// A failed query does not stop the start: 1024 x 768 then stands for the desktop, so the settings
// still get a size.
void Client::readDesktopMode()
{
    clientLog() << "Getting display mode...";
    SDL_DisplayMode mode = {};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0)
    {
        clientLog() << " ok" << std::endl;
        desktopWidth = mode.w;
        desktopHeight = mode.h;
    }
    else
    {
        clientLog() << "Could not get display mode for video display #0: " << SDL_GetError();
        desktopWidth = 1024;
        desktopHeight = 768;
    }
    clientLog() << "Current display mode: " << desktopWidth << " x " << desktopHeight << std::endl;
}

void Client::createSettings()
{
    const ScopedLogLine step("Creating settings", " ok");
    settings = new UserSettings({glm::ivec2(desktopWidth, desktopHeight)});
    clientLog() << " loading...";
    settings->load();
}

void Client::startRendering()
{
    const ScopedLogLine step("Init rendering", " ok");
    RenderingDescriptor descriptor;
    descriptor.resolution = glm::ivec2(settings->resolutionX, settings->resolutionY);
    descriptor.window = window->getWindow();
    descriptor.superSampling = settings->superSampling;
    descriptor.vsync = settings->vsync;
    descriptor.requiredVersion = Version(3, 0, 0, "");
    clientLog() << " starting rendering...";
    // Stored in the member before its initialize runs, so that a throw there leaves the renderer
    // to the destructor.
    rendering = new Rendering();
    clientLog() << " initialize...";
    rendering->initialize(descriptor);
}

void Client::drawFirstLoadingScreen()
{
    const ScopedLogLine step("Draw first loading screen", " ok");
    loadingScreen->drawText("Loading ...");
    clientLog() << " draw...";
    rendering->present(showDebugOverlay);
}

void Client::run()
{
    const Color black(255, 0, 0, 0);
    while (!quit)
    {
        SDL_Event event;
        // Empties the queue before drawing. A quit event does not cut the pass short: the frame is
        // still drawn, and the outer condition then ends the loop.
        while (SDL_PollEvent(&event) != 0)
        {
            if (event.type == SDL_QUIT)
                quit = true;
        }
        rendering->clear(black);
        state->render();
        rendering->present(showDebugOverlay);
    }
    clientLog() << "Exited client main loop." << std::endl;
}

void Client::requestExit()
{
    clientLog() << "Exiting client." << std::endl;
    quit = true;
}

// Runs a second time when onShaderError lowers the level; the "#version 120" and LOW lines then
// replace those of High. A level outside the two cases leaves the lines as they were.
void Client::initShaderLevel()
{
    switch (settings->shaderLevel)
    {
    case ShaderLevel::High:
        Shader::setGlobalDefines({"#version 330 core", "#define HIGH"});
        break;
    case ShaderLevel::Compatibility:
        Shader::setGlobalDefines({"#version 120", "#define LOW"});
        break;
    default:
        break;
    }
}

// Needs a running context, so it follows startRendering. A name missing from the list leaves its
// text empty; of two equal names the later one wins.
void Client::checkDrivers()
{
    std::string vendor;
    std::string renderer;
    const ContextInformation context;
    for (const auto& [name, value] : context.getInformation())
    {
        if (name == "Vendor")
            vendor = value;
        else if (name == "Renderer")
            renderer = value;
    }
    const std::string message = problematicDriverMessage(vendor, renderer);
    if (message.empty())
        return;
    if (settings->showDriverWarning)
        showErrorMessage(message);
    else
        consoleLog << message << std::endl;
}

// The first broken shader at High lowers the level, saves it for the next start and returns true.
// A further one finds Compatibility and goes to fatalError.
bool Client::onShaderError(const std::string& message)
{
    if (settings->shaderLevel != ShaderLevel::High)
    {
        fatalError("Error creating shader: " + message +
                   "\nYour hardware might not meet the minimum requirements for the game.\nYou need a graphics device "
                   "that supports OpenGL 3.0.\nIf you have such a device, try updating your graphics drivers.");
    }
    settings->shaderLevel = ShaderLevel::Compatibility;
    settings->save();
    initShaderLevel();
    consoleLog << "Broken shader detected, reverting to low shaders." << std::endl;
    return true;
}

void Client::setMasterVolume(float volume)
{
    settings->masterVolume = volume;
}

void Client::setMusicVolume(float volume)
{
    settings->musicVolume = volume;
}

void Client::setEffectVolume(float volume)
{
    settings->effectVolume = volume;
}

void Client::removeGalaxyFolder(const std::string& name)
{
    const boost::filesystem::path folder(name);
    // The name must be a single path element, since everything below it is deleted: "alpha" gives
    // a distance of 1 and passes, "alpha/beta" gives 2 and is refused. An empty name would mean
    // the galaxies folder itself.
    const bool oneFolder = !name.empty() && !folder.is_absolute() && name != "." && name != ".." &&
                           std::distance(folder.begin(), folder.end()) == 1;
    if (!oneFolder)
        throw std::invalid_argument("Not the name of a galaxy folder: \"" + name + "\"");
    boost::filesystem::remove_all(gut::getGalaxiesFolder() / folder);
}

void Client::drawLoadingText(const std::string& text)
{
    loadingScreen->drawText(text);
}

// startSession is empty in this client, so no session exists and callers must expect null.
Session* Client::getSession() const
{
    return nullptr;
}

ClientScene* Client::getScene() const
{
    return nullptr;
}

void Client::startSession(bool)
{
}

// The destructor calls this, and an exception leaving a destructor would end the process; a failed
// save becomes a console line instead.
void Client::saveSettings()
{
    try
    {
        settings->save();
    }
    catch (const std::exception& error)
    {
        consoleLog << "Could not save the settings: " << error.what() << std::endl;
    }
}
