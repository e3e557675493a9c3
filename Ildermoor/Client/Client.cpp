/*
 * Starts the game client, drives its frames and takes everything down again. initialize builds the
 * parts in order of dependence, from SDL and the settings through window and renderer to sound,
 * input, menu state and music. run repeats runPass, which collects events and measures time, then
 * calls frame to render, dispatch input, update and present. One ClientState is current at a time;
 * it names its successor through nextState, or startSession replaces it. The settings are shared
 * by nearly all steps, and the destructor writes them back before it frees the parts.
 */
#include "Client.h"

#include "AnisotropyLimit.h"
#include "ClientGameInputHost.h"
#include "ClientMusicHost.h"
#include "ClientState.h"
#include "ClientStateId.h"
#include "ClientStateMakers.h"
#include "ClientWindow.h"
#include "DisplayFailure.h"
#include "DriverWarning.h"
#include "FrameTimeOverlay.h"
#include "Game/SystemUpgradeTemplate.h"
#include "Generation/SectorSpecificsScript.h"
#include "Ildermoor/Rendering/GL/ContextInformation.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RenderingDescriptor.h"
#include "Ildermoor/Rendering/GL/SavedTargetAndZState.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Session/TooltipScriptCache.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/Sound/MusicSelector.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Ildermoor/States/ClientMainMenuState.h"
#include "Ildermoor/States/ClientSessionState.h"
#include "Ildermoor/States/ClientShipViewerState.h"
#include "Ildermoor/States/LoadingScreen.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/InputEvent.h"
#include "Persistence/FreeNameSearch.h"
#include "Persistence/SettingsFolder.h"
#include "ScreenshotPicture.h"
#include "Utilities/Color.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/ErrorBox.h"
#include "Utilities/Logger.h"
#include "Utilities/Platform.h"
#include "Utilities/Profiler.h"
#include "Utilities/ScopedLogLine.h"
#include "Utilities/Timer.h"

#include <SDL2/SDL.h>
#include <boost/filesystem/operations.hpp>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Set by the first initialize of the process, whether it succeeds or not.
bool clientInitialized = false;

// Whether the state renders; Ctrl+F7 switches it.
bool clientRenderingEnabled = true;

// The timing text of the debug overlay, fed by every frame of the process.
FrameTimeOverlay& clientFrameTimeOverlay()
{
    // Made at the first frame and kept until the process ends, so its figures do not depend on the
    // life of a client.
    static FrameTimeOverlay overlay;
    return overlay;
}

std::ostream& clientLog()
{
    return Logger::getInstance().getStream();
}

} // namespace

Client::Client() : version(gameVersion())
{
}

// Bindings and settings are saved first, while the objects behind them exist. After that the order
// runs from users to what they use: state, hosts, renderer, window and finally SDL itself.
Client::~Client()
{
    // A client that did not start SDL made nothing and shares nothing.
    if (!sdlStarted)
        return;
    // A start that failed before the game input was set up has no host, and its bindings are not
    // written.
    if (gameInputHost != nullptr)
        saveKeyBindings();
    if (settings != nullptr)
        saveSettings();
    delete state;
    // The hosts ask for the state until they go.
    state = nullptr;
    // The viewer's kept craft and glare hold GL objects: they go while the
    // context lives.
    ClientShipViewerState::releaseSharedValues();
    delete loadingScreen;
    delete input;
    // GameInput is not owned by the client and stays behind, so it has to let go of the host
    // before the host is deleted.
    GameInput::instance().forgetHost();
    delete gameInputHost;
    // The selector was built on a reference to the music host, so it goes before the host.
    delete musicSelector;
    delete musicHost;
    delete frameTimer;
    delete settings;
    Rendering::clearTextCache();
    delete SoundManager::instance();
    delete rendering;
    delete window;
    // The handler calls this client back.
    Shader::setErrorHandler({});
    SDL_Quit();
}

// Works once per process, not once per client, and does not read the descriptor. When a step
// throws, the parts made so far stay in the members for the destructor.
void Client::initialize(const ClientDescriptor*)
{
    if (clientInitialized)
        throw std::runtime_error("Client must not be initialized twice.");
    clientInitialized = true;

    startSdl();
    clientLog() << "Client " << version << ", running on " << getOSName() << "." << std::endl;
    clientLog() << "CPU: " << getCPUDescription() << std::endl;
    // The desktop size read here goes into the settings' constructor, so this cannot move below
    // createSettings.
    readDesktopMode();
    createSettings();
    {
        const ScopedLogLine step("Creating client window", " ok");
        window = new ClientWindow(*settings);
    }
    limitAnisotropyForRenderer();
    {
        const ScopedLogLine step("Init shader level", " ok");
        initShaderLevel();
    }
    // Installed before startRendering, so that a shader that breaks while the renderer starts
    // already gets the fallback of onShaderError.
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
    {
        const ScopedLogLine step("Init SFX", " ok");
        // The sound system is its own instance until the destructor deletes it.
        // It asks for the scene of the running session, null while none runs.
        SoundManager* sound = new SoundManager([this]() -> Scene* { return getScene(); });
        // The manager gets the product of both settings: an effect volume of 0.5 under a master
        // volume of 0.8 plays at 0.4. The setters below repeat this product and must stay in step
        // with it.
        sound->effectVolume = settings->effectVolume * settings->masterVolume;
    }
    {
        const ScopedLogLine step("Init Input", " ok");
        // The size comes from the renderer rather than from the settings, so this step needs
        // startRendering behind it.
        const glm::vec2 resolution = rendering->getResolution();
        input = new Input(window->getWindow(), int(resolution.x), int(resolution.y));
    }
    {
        const ScopedLogLine step("Init GameInput", " ok");
        const glm::vec2 resolution = rendering->getResolution();
        gameInputHost = new ClientGameInputHost(window->getWindow(), *this);
        GameInput::instance().initialize(gameInputHost, int(resolution.x), int(resolution.y));
    }
    // Started before menu and music are built, so the first measured pass includes the time those
    // two steps take.
    frameTimer = new Timer();
    frameTimer->start();
    {
        const ScopedLogLine step("Init Main Menu", " ok");
        // There is no earlier state to hand over, hence the null. The raw member owns the state
        // from here on.
        state = ClientStateMakers::make(int(ClientStateId::MainMenu), *this, nullptr).release();
    }
    {
        const ScopedLogLine step("Init Music", " ok");
        musicHost = new ClientMusicHost(*this);
        musicSelector = new MusicSelector(*musicHost);
        musicSelector->setVolume(settings->musicVolume * settings->masterVolume);
    }
    clientLog() << "Client initialized" << std::endl;
}

void Client::startSdl()
{
    // Video first and on its own, so that a display that cannot be opened is
    // reported as that and not as a failed start of SDL.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        endWithoutDisplay(DisplayStage::StartingVideo, SDL_GetError());
    // Set as soon as video is up and before audio is tried: if audio fails and throws, the
    // destructor still shuts SDL down.
    sdlStarted = true;
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    // The offscreen driver lets SDL_Init succeed without a display, so success alone does not
    // prove there is one. The name is compared as a std::string, since comparing the pointers
    // would compare addresses.
    if (videoDriver != nullptr && std::string(videoDriver) == offscreenVideoDriver)
        endWithoutDisplay(DisplayStage::StartingVideo, reasonAgainstOffscreenDriver());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(SDL_GetError());
}

// A failed query is not fatal: 1024 x 768 takes the place of the desktop size, and the settings
// are built from that.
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
    // The member is set before its initialize runs, so that a renderer whose start throws is still
    // deleted by the destructor.
    rendering = new Rendering();
    clientLog() << " initialize...";
    rendering->initialize(descriptor);
}

// Between the window, whose context names the renderer, and the renderer,
// whose canvas, refraction texture and post-processing targets are the first
// textures: each keeps the anisotropy it was made with.
void Client::limitAnisotropyForRenderer()
{
    // With the variable unset, a renderer whose name holds "llvmpipe" gives a limit of 1 and a log
    // line; with the variable at "4" the limit is 4 and no line is written. getenv's null for an
    // unset variable is an accepted input.
    const AnisotropyLimit choice =
        chooseAnisotropyLimit(ContextInformation::getRenderer(), std::getenv("VANTREL_MAX_ANISOTROPY"));
    if (!choice.logLine.empty())
        consoleLog << choice.logLine << std::endl;
    if (choice.limit)
        Texture::limitAnisotropy(*choice.limit);
}

void Client::drawFirstLoadingScreen()
{
    const ScopedLogLine step("Draw first loading screen", " ok");
    loadingScreen->drawText("Loading ...");
    clientLog() << " draw...";
    // The loop is not running yet, so the text has to be presented here to reach the screen.
    rendering->present(showDebugOverlay);
}

void Client::run()
{
    while (!quit)
        runPass();
    clientLog() << "Exited client main loop." << std::endl;
}

// beginFrame opens the pass before SDL's events are fed in, and the key queries here and in frame
// come after both. Moving a query above the event loop would make it miss the keys of this pass.
void Client::runPass()
{
    input->beginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        // Quit events are not passed on to the input. The pass runs to its end, and run checks
        // quit before the next one.
        if (event.type == SDL_QUIT)
            quit = true;
        else
            input->processEvent(event);
    }
    if (input->isKeyPressed(SDLK_F3))
        showDebugOverlay = !showDebugOverlay;
    // The step handed to frame is the average of the recorded times, not the time of this pass
    // alone, so one slow frame does not make the game jump by its full length.
    frameTimes.add(float(frameTimer->getSeconds()));
    // Restarted right after the reading, so that everything from here to the next reading counts
    // towards the next time.
    frameTimer->restart();
    frame(frameTimes.average);
}

// Rendering comes before input and update, so a frame shows what the previous update left, and a
// key press changes the picture one frame later.
void Client::frame(float timeStep)
{
    if (input->isKeyPressed(SDLK_F5))
    {
        // With both Ctrl and Alt held, the reload runs first and the process then ends.
        if (input->isCtrlDown())
            reloadGraphics();
        if (input->isAltDown())
        {
            // At once: no shut-down, so neither bindings nor settings are saved.
            std::cout.flush();
            clientLog().flush();
            // _Exit runs no destructors and need not flush open streams, which is why both were
            // flushed by hand.
            std::_Exit(0);
        }
    }

    // Sections nest, so each startSection needs its endSection before the enclosing one closes.
    // The result is read after the last section has ended.
    Profiler profiler("root");
    profiler.startSection("render");
    renderSection();
    profiler.endSection();
    profiler.startSection("input");
    inputSection(profiler);
    profiler.endSection();
    profiler.startSection("update");
    updateSection(timeStep);
    profiler.endSection();
    // Taken before the present, since the back buffer's contents are undefined after a swap, and
    // before a pending display mode can change the size being read.
    if (input->isKeyPressed(SDLK_F12))
        takeScreenShot(input->isCtrlDown());
    // By now rendering, input and update are done, so the targets do not change size under a state
    // that is still drawing.
    applyPendingDisplayMode();
    profiler.startSection("present");
    rendering->present(showDebugOverlay);
    profiler.endSection();

    // Queued after the present, so the overlay shows the previous frame's figures.
    rendering->renderDebugText(clientFrameTimeOverlay().add(profiler.getResult()), 0, 0);
}

// Runs at the head of a frame, before anything is drawn, so the same frame already uses the
// reloaded values. The tuning is loaded before the settings are applied and the shader caches
// dropped.
void Client::reloadGraphics()
{
    GraphicsTuning::instance().load();
    settings->applyTo();
    Shader::clearCaches();
    Texture::reloadAll();
    SystemUpgradeTemplate::clearScriptCache();
    clearTooltipScriptCache();
    resetSectorSpecificsScripts();
}

void Client::renderSection()
{
    rendering->clear(Color(255, 0, 0, 0));
    // Checked between clearing and rendering, so the switch works in the same frame. While it is
    // off, input and updates go on and the cleared picture is presented.
    if (input->isKeyPressed(SDLK_F7) && input->isCtrlDown())
        clientRenderingEnabled = !clientRenderingEnabled;
    if (clientRenderingEnabled)
        state->render();
}

void Client::inputSection(Profiler& profiler)
{
    profiler.startSection("input update");
    input->update();
    profiler.endSection();
    profiler.startSection("game input update");
    GameInput::instance().update();
    profiler.endSection();
    profiler.startSection("passing events to state");
    // popEvent ends the loop with a null pointer. Each event hears afterwards whether the state
    // handled it.
    while (const std::shared_ptr<InputEvent> event = input->popEvent())
    {
        const bool handled = state->receive(*event);
        event->afterDispatch(handled);
    }
    profiler.endSection();
}

void Client::updateSection(float timeStep)
{
    SoundManager::instance()->update();
    musicSelector->update(timeStep);
    state->update(timeStep);
    // A state that wants to stay returns its own id. The switch waits until its update has
    // returned, so the state is not deleted inside that call.
    const int next = state->nextState();
    if (next != state->stateId())
        switchState(next);
}

// The old state is passed to the maker and must live until the new one is complete. If making it
// throws, the old state stays current. The old destructor runs after the new constructor, so it
// must not undo what the new state has set up.
void Client::switchState(int stateId)
{
    std::unique_ptr<ClientState> successor = ClientStateMakers::make(stateId, *this, state);
    delete state;
    state = successor.release();
}

void Client::applyPendingDisplayMode()
{
    // A resolution of 0 x 0 means that nothing was asked for. It is set back to that after use, so
    // a request is applied once.
    if (pendingResolution == glm::ivec2(0))
        return;
    applyDisplayMode(pendingResolution.x, pendingResolution.y, pendingWindowMode);
    pendingResolution = glm::ivec2(0);
}

// Only noted here and carried out by frame. Of several requests before that point, the last one
// wins.
void Client::requestDisplayMode(int width, int height, WindowMode mode)
{
    pendingResolution = glm::ivec2(width, height);
    pendingWindowMode = mode;
}

void Client::applyDisplayMode(int width, int height, WindowMode mode)
{
    // SDL uses this mode for a full-screen window, so it is set before setWindowMode. The refresh
    // rate of 0 leaves the rate open. A refusal is logged, and the remaining steps still run.
    SDL_DisplayMode displayMode = {SDL_PIXELFORMAT_RGBA8888, width, height, 0, nullptr};
    if (SDL_SetWindowDisplayMode(window->getWindow(), &displayMode) != 0)
        consoleLog << SDL_GetError() << std::endl;
    rendering->setResolution(glm::vec2(float(width), float(height)));
    rendering->setSuperSampling(settings->superSampling);
    SDL_SetWindowSize(window->getWindow(), width, height);
    window->setWindowMode(mode);
    // Told last, so that the state finds renderer and window at their new size.
    notifyResolutionChanged();
}

void Client::notifyResolutionChanged()
{
    state->onResolutionChanged();
}

void Client::takeScreenShot(bool withoutHud)
{
    ScreenshotPicture picture = withoutHud ? readPostProcessedCanvas() : readBackBuffer();
    picture.makeOpaque();
    // OpenGL delivers the bottom row first, while a picture file starts with the top row.
    picture.flipVertically();

    const FreeName name = ScreenshotPicture::nextFreePath(gut::getSettingsFolder() / "screenshots");
    // Begins with the reason of the name search. Without a free name the save is not tried and
    // that reason is logged; otherwise saveJpeg receives the text to fill in its own.
    std::string failure = name.failure;
    if (!name || !picture.saveJpeg(name.path, failure))
        consoleLog << "Could not take a screenshot: " << failure << std::endl;
}

ScreenshotPicture Client::readBackBuffer() const
{
    const glm::vec2 resolution = rendering->getResolution();
    ScreenshotPicture picture(int(resolution.x), int(resolution.y));
    // The window's back buffer, whichever target the state left bound.
    const SavedTargetAndZState saved(*rendering);
    rendering->setRenderTarget(rendering->getBackBuffer());
    GL_CHECK(glReadBuffer(GL_BACK));
    // Four bytes per pixel make a row a multiple of four, for example 1366 x 4 = 5464, so OpenGL's
    // default pack alignment adds no padding between rows.
    GL_CHECK(glReadPixels(0, 0, picture.getWidth(), picture.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                          picture.getPixels().data()));
    return picture;
}

// The scene as the session composed it before the overlays went onto the back
// buffer; the lens flare, drawn after the post-processing, is drawn again on top.
ScreenshotPicture Client::readPostProcessedCanvas() const
{
    // The picture takes the canvas's own size here, not the renderer's resolution as in
    // readBackBuffer.
    const Texture& canvas = *rendering->getCanvas();
    ScreenshotPicture picture(canvas.getWidth(), canvas.getHeight());
    Texture scene(picture.getWidth(), picture.getHeight(), GL_RGBA);
    {
        const SavedTargetAndZState saved(*rendering);
        rendering->postProcess(RenderTarget(scene));
        // The flare draws into the current target, so the texture is set explicitly after the
        // post-processing. Without a session there is no scene and no flare.
        rendering->setRenderTarget(&scene);
        if (ClientScene* clientScene = getScene())
            clientScene->renderLensFlare();
    }
    // glGetTexImage reads the bound texture and is not told the buffer's size. It fits because
    // texture and picture were made with the same width and height.
    scene.bind();
    GL_CHECK(glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.getPixels().data()));
    return picture;
}

void Client::drawLoadingScreen(const std::string& text)
{
    loadingScreen->draw(text);
}

// Two rounds put the text into both buffers of a double-buffered window, so that a further swap
// does not bring back an older picture.
void Client::showLoadingText(const std::string& text)
{
    for (int time = 0; time < 2; ++time)
    {
        drawLoadingScreen(text);
        rendering->present(showDebugOverlay);
    }
}

// Clears the recorded times but leaves the timer running, so the next pass still measures from the
// last restart.
void Client::resetFrameTimes()
{
    frameTimes.clear();
}

void Client::requestExit()
{
    clientLog() << "Exiting client." << std::endl;
    quit = true;
}

// A level outside the list keeps the lines set before.
void Client::initShaderLevel()
{
    const std::vector<std::string> lines = shaderHeaderLines(settings->shaderLevel);
    if (!lines.empty())
        Shader::setGlobalDefines(lines);
}

// Reads the context's details, so it follows startRendering. An entry that is missing leaves its
// text empty, and an empty message means there is nothing to warn about.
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

// A first failure at High lowers the level and goes on; a failure at any other level goes to
// fatalError. The level has to change before initShaderLevel, which picks the shader lines from
// it.
bool Client::onShaderError(const std::string& message)
{
    if (settings->shaderLevel != ShaderLevel::High)
    {
        fatalError("Error creating shader: " + message +
                   "\nYour hardware might not meet the minimum requirements for the game.\nYou need a graphics device "
                   "that supports OpenGL 3.0.\nIf you have such a device, try updating your graphics drivers.");
    }
    // The lower level is what lets the game go on: a settings file that
    // cannot be written now costs a line, and the next start tries High again.
    settings->shaderLevel = ShaderLevel::Compatibility;
    saveSettings();
    initShaderLevel();
    consoleLog << "Broken shader detected, reverting to low shaders." << std::endl;
    return true;
}

// The master volume is a factor of both music and effects, so both products are renewed: a master
// of 0.5 with music at 0.8 gives 0.4. The other two setters renew just their own product.
void Client::setMasterVolume(float volume)
{
    settings->masterVolume = volume;
    musicSelector->setVolume(volume * settings->musicVolume);
    SoundManager::instance()->effectVolume = settings->effectVolume * volume;
}

void Client::setMusicVolume(float volume)
{
    settings->musicVolume = volume;
    musicSelector->setVolume(volume * settings->masterVolume);
}

void Client::setEffectVolume(float volume)
{
    settings->effectVolume = volume;
    SoundManager::instance()->effectVolume = settings->masterVolume * volume;
}

void Client::removeGalaxyFolder(const std::string& name)
{
    const boost::filesystem::path folder(name);
    // The whole tree below the name is deleted, so it must be one path element: "alpha" has a
    // distance of 1 and passes, "alpha/beta" has 2 and is refused. ".." would lead out of the
    // galaxies folder, and an empty name would mean that folder itself.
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

Session* Client::getSession() const
{
    // The cast gives null for a state of another kind and also for a null state, so the hosts can
    // ask before the first state exists and while the client is being destroyed.
    const auto* sessionState = dynamic_cast<const ClientSessionState*>(state);
    return sessionState == nullptr ? nullptr : sessionState->getSession();
}

ClientScene* Client::getScene() const
{
    const Session* session = getSession();
    return session == nullptr ? nullptr : session->getScene();
}

void Client::startSession(bool buildStation)
{
    // Noted before either branch, so that it is already set while a session state is being built.
    stationChosen = buildStation;
    // The main menu's frame builds the session it asks for.
    if (auto* mainMenu = dynamic_cast<ClientMainMenuState*>(state))
    {
        mainMenu->startSession(buildStation);
        return;
    }
    // The successor is complete before the current state goes.
    auto successor = std::make_unique<ClientSessionState>(this, buildStation, settings->playerName);
    // The old state goes at once, not at the end of the frame. Code of that state which called
    // this must not touch its members afterwards.
    delete state;
    state = successor.release();
}

// A failure is caught here so that the destructor can go on to save the settings and free the
// rest.
void Client::saveKeyBindings()
{
    try
    {
        GameInput::instance().save();
    }
    catch (const std::exception& error)
    {
        consoleLog << "Could not save the key bindings: " << error.what() << std::endl;
    }
}

// Returns whether the save went through. The destructor and onShaderError ignore the result,
// because both have to go on either way.
bool Client::saveSettings()
{
    try
    {
        settings->save();
        return true;
    }
    catch (const std::exception& error)
    {
        consoleLog << "Could not save the settings: " << error.what() << std::endl;
        return false;
    }
}
