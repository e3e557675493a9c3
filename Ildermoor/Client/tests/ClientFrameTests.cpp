// The main loop and the frame on the test program's client, with a state that
// records what the frame asks of it.

#include "ClientTesting.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientState.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Client/ClientStateMakers.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Session/TooltipMakers.h"
#include "Ildermoor/Session/TooltipScriptCache.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/Settings/WindowMode.h"
#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Ildermoor/States/LoadingScreen.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Persistence/SettingsFolder.h"
#include "Scripting/Script.h"
#include "Scripting/ScriptValue.h"
#include "SteppedPasses.h"
#include "Utilities/Color.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/ManualTimeSource.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using FrameLog = std::vector<std::string>;

// Names each call of the frame in the log; takes keys and draws the loading
// text when asked to.
class FrameRecordingState : public ClientState
{
public:
    // The log is kept by reference and written to as late as the destructor, so whoever owns it
    // must outlive the state. FrameRecordingScope sees to this by switching the client away before
    // its own log goes.
    FrameRecordingState(Client* client, FrameLog& log, int id, int next)
        : ClientState(client), log(log), id(id), next(next)
    {
    }
    // Set against the "made" entry of the scope's maker, this shows in which order a switch
    // creates and drops states.
    ~FrameRecordingState() override { log.push_back("deleted " + std::to_string(id)); }

    // The entry for the update comes first, so whatever the key query or the callback adds stands
    // behind "update" in the expected logs.
    void update(float timeStep) override
    {
        log.push_back("update");
        timeSteps.push_back(timeStep);
        // Asked during the update, not at delivery: the entry appears if the press delivered
        // earlier in the same frame is still marked when the update runs.
        if (feedsGameInput && GameInput::instance().isKeyPressed(SDLK_F2))
            log.push_back("F2 pressed");
        if (onUpdate)
            onUpdate();
    }
    void render() override
    {
        log.push_back("render");
        if (drawsLoadingText)
            client->drawLoadingText("Loading ...");
    }
    void onResolutionChanged() override { log.push_back("resolution"); }
    // Equal to the state's own number it means stay; a different number asks the frame for a
    // switch, or for an error when nothing can make that state.
    int nextState() override { return next; }
    int stateId() override { return id; }
    // The result travels on to the event's afterDispatch(), where FrameLoggedKeyEvent turns it
    // into "handled" or "not handled". A key is logged and passed to the game input even when
    // takesKeys is false.
    bool onKeyboard(KeyboardInputEvent& event) override
    {
        log.push_back("key " + std::to_string(event.key) + (event.state == 1 ? " down" : " up"));
        // As the session hands the game-action layer its keys.
        if (feedsGameInput)
            GameInput::instance().receive(event);
        return takesKeys;
    }

    FrameLog& log;
    int id;
    int next;
    // With the default the key still reaches the log, but its event is told that nobody took it.
    bool takesKeys = false;
    bool drawsLoadingText = false;
    // Off unless a test asks for it, because GameInput is one shared instance: an F2 fed to it
    // changes the control style beyond the test's own state.
    bool feedsGameInput = false;
    std::vector<float> timeSteps;
    // Called at the end of each update.
    std::function<void()> onUpdate;
};

// A key event that logs the result of its delivery.
class FrameLoggedKeyEvent : public KeyboardInputEvent
{
public:
    // The 1 is the state of a key going down, which onKeyboard() logs as " down".
    FrameLoggedKeyEvent(FrameLog& log, int key) : KeyboardInputEvent(key, 1), log(log) {}
    // Runs after the state's onKeyboard(), so this entry follows the "key ..." entry of the same
    // event.
    void afterDispatch(bool handled) override { log.push_back(handled ? "handled" : "not handled"); }

private:
    FrameLog& log;
};

// For one test, the client runs a recording state, which the makers of
// number 3 make; afterwards a new main menu.
class FrameRecordingScope
{
public:
    // The id and next given here are what the state reports, not the number it is registered
    // under. A scope with (4, 3) therefore runs a state that calls itself 4 and asks for 3, which
    // leads back to this same maker. The maker captures this, which is why the scope cannot be
    // copied and must take the maker out again in its destructor.
    FrameRecordingScope(Client& client, int id, int next)
        : client(client),
          previousMaker(ClientStateMakers::install(int(ClientStateId::ShipViewer),
                                                   [this, id, next](Client& owner, ClientState*) {
                                                       // A making within a frame shows up in the log; the
                                                       // one from the constructor's own switch is wiped by
                                                       // the clear that follows it.
                                                       log.push_back("made " + std::to_string(id));
                                                       return std::make_unique<FrameRecordingState>(&owner, log, id,
                                                                                                    next);
                                                   }))
    {
        // The maker has to be installed before this switch, or the client would get the ordinary
        // state of that number.
        client.switchState(int(ClientStateId::ShipViewer));
        // Removes the traces of the setup, so that a test's expected log begins with its first
        // frame.
        log.clear();
    }
    // The order matters. Leaving the recording state first lets its destructor write to a log that
    // still exists; then the former maker returns, since the installed one points into this scope;
    // the frame that releases the keys comes last and runs on the main menu, not on the recorder.
    ~FrameRecordingScope()
    {
        client.switchState(int(ClientStateId::MainMenu));
        ClientStateMakers::install(int(ClientStateId::ShipViewer), previousMaker);
        releaseAllKeys(client);
    }
    FrameRecordingScope(const FrameRecordingScope&) = delete;
    FrameRecordingScope& operator=(const FrameRecordingScope&) = delete;

    // The reference cast throws std::bad_cast when the client runs some other state, so a test
    // stops here instead of using the wrong object. The result refers to the current state and
    // must be fetched again after a switch.
    FrameRecordingState& state() const { return dynamic_cast<FrameRecordingState&>(*client.getState()); }

    // The keys go down (or up) at the start of a frame, which then runs.
    static void frameWithKeys(Client& client, const std::vector<SDL_Keycode>& keys, bool down = true)
    {
        // The events have to be in place before frame() is called, because the frame delivers them
        // between its render and its update.
        startFrameWithKeys(client, keys, down);
        client.frame(0.016f);
    }

    // Key states carry over from frame to frame, so a Ctrl left down would turn a later plain F5
    // or F7 into a shortcut. This runs a whole frame, which a recording state logs as well: a test
    // that compares the log from its start clears it afterwards.
    static void releaseAllKeys(Client& client)
    {
        frameWithKeys(client,
                      {SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT, SDLK_LSHIFT, SDLK_RSHIFT, SDLK_F3, SDLK_F5,
                       SDLK_F7, SDLK_F12},
                      false);
    }

    FrameLog log;

private:
    Client& client;
    ClientStateMakers::Maker previousMaker;
};

// Draws the scene of the canvas screenshot tests: the canvas red in its top
// half, through the post-processing into the back buffer, and there a green
// square in the lower half, as a session draws its overlays after the
// post-processing.
void drawRedCanvasAndGreenOverlay(Rendering& rendering)
{
    rendering.setRenderTarget(rendering.getCanvas());
    // Read after the canvas is bound, so this is the canvas's size and not the window's; with a
    // super-sampling factor of 2 the two differ.
    const glm::vec2 canvas = rendering.getRenderTargetSize();
    // Color takes red, green and blue after its first argument: this clear is black, the next one
    // red and the last one green.
    rendering.clearColorBuffer(Color(255, 0, 0, 0));
    rendering.glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so the box starting at half the height is the upper half:
    // with a height of 480 it covers rows 240 to 479. The scissor test limits a clear to the box,
    // which paints a rectangle without any geometry.
    glScissor(0, int(canvas.y) / 2, int(canvas.x), int(canvas.y) / 2);
    rendering.clearColorBuffer(Color(255, 255, 0, 0));
    rendering.postProcessCanvasToBackbuffer();
    // Covers columns and rows 100 to 199 counted from the bottom left, so that its middle is near
    // (150, 150), the point the screenshot test samples.
    glScissor(100, 100, 100, 100);
    rendering.clearColorBuffer(Color(255, 0, 255, 0));
    // Left on, the scissor box would clip whatever is drawn after this scene.
    rendering.glDisable(GL_SCISSOR_TEST);
}

using FramePicture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The screenshot file as 8-bit RGBA rows, the top row first; null when it cannot be read.
FramePicture loadFrameScreenshot(const boost::filesystem::path& path)
{
    const FramePicture loaded(IMG_Load(path.string().c_str()), SDL_FreeSurface);
    if (!loaded)
        return {nullptr, SDL_FreeSurface};
    // The conversion makes a new surface, so the loaded one may be freed on return. RGBA32 means
    // the bytes lie in the order red, green, blue, alpha on either endianness, which framePixel()
    // and its callers rely on. A failed conversion gives null as well.
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

// Points at four bytes: red, green, blue, alpha. The picture must have 4 bytes per pixel, as
// loadFrameScreenshot() delivers it, and x and y must lie inside it, for nothing is checked here.
// Rows are stepped by the pitch because they may be padded beyond 4 * w bytes.
const uint8_t* framePixel(const SDL_Surface& picture, int x, int y)
{
    return static_cast<const uint8_t*>(picture.pixels) + std::ptrdiff_t(y) * picture.pitch + 4 * x;
}

// The rows whose every pixel is pure enough a red (the picture is a JPEG).
bool rowsAreRed(const SDL_Surface& picture, int firstRow, int endRow)
{
    // endRow is exclusive, so (0, 8) tests rows 0 to 7. An empty range counts as red, and endRow
    // must not exceed the picture's height.
    for (int y = firstRow; y < endRow; ++y)
        for (int x = 0; x < picture.w; ++x)
        {
            const uint8_t* rgb = framePixel(picture, x, y);
            // The margins absorb the compression: (254, 0, 0) and (230, 40, 30) pass, while (190,
            // 0, 0) is too dark and (255, 90, 0) too far towards orange.
            if (rgb[0] < 200 || rgb[1] > 60 || rgb[2] > 60)
                return false;
        }
    return true;
}

// The same margins as for red, with the channels exchanged, for a single pixel.
bool isFramePixelGreen(const SDL_Surface& picture, int x, int y)
{
    const uint8_t* rgb = framePixel(picture, x, y);
    return rgb[1] > 200 && rgb[0] < 60 && rgb[2] < 60;
}

} // namespace

TEST(ClientFrame, RendersThenDeliversEachEventThenUpdates)
{
    Client& client = testClient();
    FrameRecordingScope scope(client, 3, 3);
    scope.state().takesKeys = true;
    // The frame is opened by hand here because the events are pushed directly, without the helper
    // that starts a frame with keys.
    client.getInput()->beginFrame();
    client.getInput()->pushEvent(std::make_shared<FrameLoggedKeyEvent>(scope.log, 'x'));
    client.frame(0.25f);
    // 120 is the code of 'x'. "handled" before "update" shows that the result is reported straight
    // after delivery and not at the end of the frame.
    EXPECT_EQ(scope.log, (FrameLog{"render", "key 120 down", "handled", "update"}));
    EXPECT_EQ(scope.state().timeSteps, std::vector<float>{0.25f});

    scope.log.clear();
    scope.state().takesKeys = false;
    // The same frame again with a state that refuses the key: the order stays and the reported
    // result alone changes.
    client.getInput()->pushEvent(std::make_shared<FrameLoggedKeyEvent>(scope.log, 'y'));
    client.frame(0.25f);
    EXPECT_EQ(scope.log, (FrameLog{"render", "key 121 down", "not handled", "update"}));
}

TEST(ClientFrame, TheSoundSystemUpdatesBeforeTheState)
{
    Client& client = testClient();
    FrameRecordingScope scope(client, 3, 3);
    SoundManager& sound = *SoundManager::instance();
    sound.play("interface/button_click", 1.0f);
    // A stopped sound is left for the sound system's own update to clear out of the list, which
    // makes that update visible from outside.
    sound.getSounds().back()->stop();
    // A count that the test cannot reach by itself, so that an update that never ran is not
    // mistaken for an empty list.
    size_t soundsInUpdate = 99;
    scope.state().onUpdate = [&sound, &soundsInUpdate] { soundsInUpdate = sound.getSounds().size(); };
    client.frame(0.016f);
    // Were the state updated first, it would still find the stopped sound and count at least 1.
    // Sounds left by earlier tests would count too, so none may be playing.
    EXPECT_EQ(soundsInUpdate, 0u);
}

TEST(ClientFrame, CtrlF7AloneSwitchesTheStatesRenderingOffAndOn)
{
    Client& client = testClient();
    FrameRecordingScope scope(client, 3, 3);
    struct Case
    {
        std::vector<SDL_Keycode> keys;
        bool renders;
    };
    // The rows build on each other and must stay in this order: the third, without keys, shows
    // that the switch outlasts its key press, and the last leaves the rendering on for the tests
    // that follow.
    const Case cases[] = {
        {{SDLK_F7}, true},              // without Ctrl nothing changes
        {{SDLK_LCTRL, SDLK_F7}, false}, // off
        {{}, false},                    // stays off
        {{SDLK_RCTRL, SDLK_F7}, true},  // on again
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys.size());
        // Without this the F7 of the row before would still be down and count as held, and its
        // Ctrl would leak into the next row.
        FrameRecordingScope::releaseAllKeys(client);
        scope.log.clear();
        FrameRecordingScope::frameWithKeys(client, c.keys);
        // A rendering frame logs "render" before anything else. With rendering off the log starts
        // with a key or with "update", so it is not empty and front() may be called.
        EXPECT_EQ(scope.log.front() == "render", c.renders);
    }
}

TEST(ClientFrame, F3TogglesTheOverlayWithOrWithoutAModifier)
{
    Client& client = testClient();
    SteppedPasses passes(client);
    // The tests share one client, so the overlay's state is compared with what was found here and
    // not with a fixed value.
    const bool shown = client.isDebugOverlayShown();
    passes.pass({keyEvent(SDLK_LSHIFT, true), keyEvent(SDLK_LCTRL, true), keyEvent(SDLK_F3, true)});
    EXPECT_NE(client.isDebugOverlayShown(), shown);
    passes.pass({}); // held, not pressed again
    EXPECT_NE(client.isDebugOverlayShown(), shown);
    // F3 has to come up before it can count as pressed again.
    passes.pass({keyEvent(SDLK_F3, false), keyEvent(SDLK_LSHIFT, false), keyEvent(SDLK_LCTRL, false)});
    passes.pass({keyEvent(SDLK_F3, true), keyEvent(SDLK_F3, false)});
    // Down and up within one pass is no press.
    EXPECT_NE(client.isDebugOverlayShown(), shown);
    // The second real press brings the overlay back to where the test found it, which also leaves
    // it unchanged for later tests.
    passes.pass({keyEvent(SDLK_F3, true)});
    EXPECT_EQ(client.isDebugOverlayShown(), shown);
    // A held F3 would keep the next test's press from counting as a new one.
    passes.pass({keyEvent(SDLK_F3, false)});
}

// Its update clears the marks of the last frame's events before this
// frame's are delivered, so the state's update sees them; Swap Controls
// takes effect in the next frame's update.
TEST(ClientFrame, TheGameInputUpdatesBeforeTheEventsAreDelivered)
{
    Client& client = testClient();
    FrameRecordingScope scope(client, 3, 3);
    scope.state().feedsGameInput = true;
    GameInput& gameInput = GameInput::instance();
    // F2 is the Swap Controls key here. The style is remembered because the test really changes
    // it, and the game input outlives the test.
    const GameInput::ControlStyle::Type style = gameInput.getControlStyle().type;

    FrameRecordingScope::frameWithKeys(client, {SDLK_F2});
    // 1073741883 is SDLK_F2: SDL sets bit 30 on the scancode for keys without a character, and
    // 1073741824 + 59 gives this number.
    EXPECT_EQ(scope.log, (FrameLog{"render", "key 1073741883 down", "update", "F2 pressed"}));
    // The game input had already updated when the press arrived, so the style is still the old one
    // at the end of this frame.
    EXPECT_EQ(gameInput.getControlStyle().type, style);
    scope.log.clear();
    FrameRecordingScope::frameWithKeys(client, {SDLK_F2}, false);
    EXPECT_EQ(scope.log, (FrameLog{"render", "key 1073741883 up", "update"}));
    // This frame's game input update acted on the press received in the frame before and then the
    // release came in. The same update cleared the mark, which is why the log above has no second
    // "F2 pressed".
    EXPECT_NE(gameInput.getControlStyle().type, style);
    gameInput.setControlStyle(style);
}

TEST(ClientFrame, CtrlF5ReleasesTheTooltipScripts)
{
    Client& client = testClient();
    const FrameRecordingScope scope(client, 7, 7);
    Script& before = getTooltipScript(turretTooltipScriptPath);
    // The marker lives in the loaded script itself and is not part of its file. It can be found
    // again as long as the cache hands out the same script, and is missing from one loaded anew.
    // The reference is not used after the release below, which may end the script it names.
    before.setGlobal("loadMarker", ScriptValue(1));
    // F5 without Ctrl is the counter-check: the cached script and its marker must survive it.
    FrameRecordingScope::frameWithKeys(client, {SDLK_F5});
    EXPECT_FALSE(Scripting::isNil(getTooltipScript(turretTooltipScriptPath).getGlobal("loadMarker")));

    // Brings F5 up again, so that the next frame sees a new press and not a held key.
    FrameRecordingScope::releaseAllKeys(client);
    FrameRecordingScope::frameWithKeys(client, {SDLK_LCTRL, SDLK_F5});
    // Loaded afresh on the next request.
    EXPECT_TRUE(Scripting::isNil(getTooltipScript(turretTooltipScriptPath).getGlobal("loadMarker")));
}

TEST(ClientFrame, SwitchesToTheStateAskedForWithinTheFrame)
{
    Client& client = testClient();
    // The state calls itself 4 and asks for 3, the number the scope's maker is installed under.
    // The successor is therefore another recording state with the same id, which gives "made 4"
    // followed by "deleted 4".
    FrameRecordingScope scope(client, 4, 3);
    client.frame(0.016f);
    // The successor is made before its predecessor goes.
    EXPECT_EQ(scope.log, (FrameLog{"render", "update", "made 4", "deleted 4"}));
    // The successor again differs from the number it asks for, so a second frame would switch once
    // more; the test runs just one.
    EXPECT_EQ(client.getState()->stateId(), 4);
    EXPECT_EQ(client.getState()->nextState(), 3);
}

TEST(ClientFrame, AStateKeepingItsOwnNumberStaysWhateverTheNumber)
{
    Client& client = testClient();
    FrameRecordingScope scope(client, 9, 9);
    // The address is compared, because a state made anew would report the same number 9.
    FrameRecordingState* const state = &scope.state();
    client.frame(0.016f);
    client.frame(0.016f);
    EXPECT_EQ(client.getState(), state);
    // No "made" and no "deleted": asking for its own number does not even look for a maker.
    EXPECT_EQ(scope.log, (FrameLog{"render", "update", "render", "update"}));
}

TEST(ClientFrame, AnUnknownStateNumberEndsTheLoop)
{
    Client& client = testClient();
    FrameRecordingScope scope(client, 3, 7);
    FrameRecordingState* const state = &scope.state();
    try
    {
        // A pass of the main loop instead of a bare frame, to show that the error leaves the loop
        // as well. It is caught by hand because the message is checked along with the type.
        client.runPass();
        FAIL() << "the pass went on";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "State 7 unknown");
    }
    // The failed switch must leave the old state running; the scope's destructor still has to
    // switch away from it.
    EXPECT_EQ(client.getState(), state);
}

TEST(ClientFrame, APendingDisplayModeIsAppliedOnceAfterTheUpdate)
{
    Client& client = testClient();
    FrameRecordingScope scope(client, 3, 3);
    // The request changes nothing yet. The state hears of it after the first frame's update, and
    // the second frame shows that the request is used up.
    client.requestDisplayMode(640, 480, WindowMode::Windowed);
    client.frame(0.016f);
    client.frame(0.016f);
    EXPECT_EQ(scope.log, (FrameLog{"render", "update", "resolution", "render", "update"}));
}

TEST(ClientFrame, TheTimeStepIsTheAverageOfTheLast30FrameTimes)
{
    Client& client = testClient();
    FrameRecordingScope scope(client, 3, 3);
    // It starts where the steady clock stands, so that no time step is
    // negative: the music's fade-out would rise above full volume.
    ManualTimeSource clock;
    client.runPass(); // the timer restarts on the test clock
    // The passes last 1, 2, ... 31 milliseconds, one more than the 30 times that are kept, so that
    // the oldest has to drop out.
    for (int milliseconds = 1; milliseconds <= 31; ++milliseconds)
    {
        clock.advance(milliseconds / 1000.0);
        client.runPass();
    }
    const TimeStatistics& times = client.getFrameTimes();
    ASSERT_EQ(times.values.size(), 30u);
    // The 1 ms pass is gone and the list runs from the oldest time to the newest.
    EXPECT_FLOAT_EQ(times.values.front(), 0.002f);
    EXPECT_FLOAT_EQ(times.values.back(), 0.031f);
    // The kept times are 2 to 31 ms, so the average is (2 + 31) / 2 = 16.5 ms. With the dropped 1
    // ms it would have been 16.
    EXPECT_FLOAT_EQ(scope.state().timeSteps.back(), 0.0165f);

    client.resetFrameTimes();
    clock.advance(0.005);
    client.runPass();
    // After the reset the 5 ms stand alone. Had the old times stayed, the average would be (495 -
    // 2 + 5) / 30 = 16.6 ms.
    EXPECT_FLOAT_EQ(scope.state().timeSteps.back(), 0.005f);
}

TEST(ClientFrame, F12SavesTheBackBufferTheRightWayUp)
{
    Client& client = testClient();
    const boost::filesystem::path folder = gut::getSettingsFolder() / "screenshots";
    // Screenshots take the next free number, so an emptied place makes the first one
    // Screenshot0.jpg.
    boost::filesystem::remove_all(folder);
    FrameRecordingScope scope(client, 3, 3);
    // The loading text lies at the bottom left.
    scope.state().drawsLoadingText = true;
    // F12 must be up first, or the press below would count as held and take no picture.
    FrameRecordingScope::releaseAllKeys(client);
    FrameRecordingScope::frameWithKeys(client, {SDLK_F12});
    FrameRecordingScope::frameWithKeys(client, {SDLK_F12}, false);

    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(
        IMG_Load((folder / "Screenshot0.jpg").string().c_str()), SDL_FreeSurface);
    // Stops the test before the conversion below is given a null surface.
    ASSERT_TRUE(loaded) << IMG_GetError();
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ASSERT_EQ(picture->w, 640);
    ASSERT_EQ(picture->h, 480);
    int brightestAbove = 0;
    int brightestText = 0;
    for (int row = 0; row < picture->h; ++row)
    {
        const auto* pixels = static_cast<const uint8_t*>(picture->pixels) + std::ptrdiff_t(row) * picture->pitch;
        for (int column = 0; column < picture->w; ++column)
        {
            // The bottom 110 rows are set apart for the text: with a height of 480, rows 0 to 369
            // count as above it and rows 370 to 479 as text.
            int& brightest = row < picture->h - 110 ? brightestAbove : brightestText;
            // The red channel is enough to tell light text from a dark background.
            brightest = std::max(brightest, int(pixels[4 * column]));
        }
    }
    // The margin up to 32 allows for compression noise. A picture saved upside down would have its
    // text in the top rows and fail both this check and the next.
    EXPECT_LT(brightestAbove, 32);
    EXPECT_GT(brightestText, 200);
    // One press gives one picture; neither the held key nor the release takes another.
    EXPECT_FALSE(boost::filesystem::exists(folder / "Screenshot1.jpg"));
}

TEST(ClientFrame, CtrlF12SavesThePostProcessedCanvasWithoutWhatTheBackBufferGotAfterIt)
{
    Client& client = testClient();
    Rendering& rendering = *Rendering::getInstance();
    const boost::filesystem::path folder = gut::getSettingsFolder() / "screenshots";
    boost::filesystem::remove_all(folder);
    FrameRecordingScope scope(client, 3, 3);
    // Drawn without running a frame, and the screenshots are taken by direct calls, so nothing
    // paints over the scene in between.
    drawRedCanvasAndGreenOverlay(rendering);
    // Reading the canvas back needs other targets bound for a while; the caller's target has to be
    // the current one again afterwards.
    const RenderTarget bound = rendering.getCurrentRenderTarget();
    // GL errors are logged to the standard output, so a wrong call during the read-back shows up
    // as text and not as an exception.
    testing::internal::CaptureStdout();
    // False takes the back buffer and true the canvas. The files are numbered in the order of the
    // calls, so Screenshot0 is the screen and Screenshot1 the scene.
    client.takeScreenShot(false);
    client.takeScreenShot(true);
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_EQ(logged.find("GLError"), std::string::npos) << logged;
    EXPECT_EQ(rendering.getCurrentRenderTarget(), bound);
    // A target left on the stack would make the end of the next frame throw.
    EXPECT_NO_THROW(rendering.postProcessCanvasToBackbuffer());

    const FramePicture screen = loadFrameScreenshot(folder / "Screenshot0.jpg");
    const FramePicture scene = loadFrameScreenshot(folder / "Screenshot1.jpg");
    ASSERT_TRUE(screen && scene) << IMG_GetError();
    ASSERT_EQ(scene->w, screen->w);
    ASSERT_EQ(scene->h, screen->h);
    // The square's middle, GL's (150, 150), lies 150 rows above the bottom.
    const int squareRow = screen->h - 150;
    // In a picture 480 rows high this is row 330. The pair proves that the pictures come from
    // different sources: the overlay is on the screen but was never on the canvas.
    EXPECT_TRUE(isFramePixelGreen(*screen, 150, squareRow));
    EXPECT_FALSE(isFramePixelGreen(*scene, 150, squareRow));
    // Upright: red at the top, black at the bottom.
    EXPECT_TRUE(rowsAreRed(*scene, 0, 8));
    EXPECT_TRUE(rowsAreRed(*screen, 0, 8));
    // The canvas was cleared to black below its middle, so a bright red here would mean a picture
    // turned upside down.
    EXPECT_LT(framePixel(*scene, 20, scene->h - 5)[0], 40);
}

TEST(ClientFrame, WithSuperSamplingCtrlF12SavesTheCanvasSizeAndF12TheWindowSize)
{
    Client& client = testClient();
    Rendering& rendering = *Rendering::getInstance();
    const boost::filesystem::path folder = gut::getSettingsFolder() / "screenshots";
    FrameRecordingScope scope(client, 3, 3);
    // Taken once before the loop and handed back in both rounds, so the window keeps its size
    // while the canvas changes.
    const glm::vec2 window = rendering.getResolution();
    struct Case
    {
        float factor;
        int canvasWidth;
        int canvasHeight;
    };
    // The factor of 1 last, which the tests after this one expect.
    const Case cases[] = {{2.0f, 2 * int(window.x), 2 * int(window.y)}, {1.0f, int(window.x), int(window.y)}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.factor);
        boost::filesystem::remove_all(folder);
        // The factor is a mere setting until the display mode is applied, which remakes the canvas
        // in the new size: a 640 by 480 window with factor 2 gets a canvas of 1280 by 960.
        client.getSettings()->superSampling = test.factor;
        client.applyDisplayMode(int(window.x), int(window.y), WindowMode::Windowed);
        drawRedCanvasAndGreenOverlay(rendering);
        // The canvas goes first here, so the numbers are the reverse of the test above:
        // Screenshot0 is the scene and Screenshot1 the screen.
        client.takeScreenShot(true);
        client.takeScreenShot(false);
        const FramePicture scene = loadFrameScreenshot(folder / "Screenshot0.jpg");
        const FramePicture screen = loadFrameScreenshot(folder / "Screenshot1.jpg");
        ASSERT_TRUE(scene && screen) << IMG_GetError();
        EXPECT_EQ(scene->w, test.canvasWidth);
        EXPECT_EQ(scene->h, test.canvasHeight);
        EXPECT_EQ(screen->w, int(window.x));
        EXPECT_EQ(screen->h, int(window.y));
        // The full width is tested, so a picture of the right size that was filled just in part
        // would fail.
        EXPECT_TRUE(rowsAreRed(*scene, 0, 8));
    }
}

TEST(ClientFrame, AScreenshotWithoutAFolderOrAFileIsLoggedAndTheFrameGoesOn)
{
    // A folder that could not be made was searched all the same, and one
    // that cannot be searched hung the game on F12 for good.
    Client& client = testClient();
    const boost::filesystem::path folder = gut::getSettingsFolder() / "screenshots";
    const boost::filesystem::path sibling = gut::getSettingsFolder() / "shots2";
    // The log names the folder by its absolute path in quotes, so the expected lines are built the
    // same way.
    const std::string quotedFolder = quotedPath(boost::filesystem::absolute(folder));
    boost::filesystem::remove_all(folder);
    struct Case
    {
        const char* what;
        std::function<void()> make;
        std::string line;
    };
    std::vector<Case> cases = {
        {"a file in the folder's place", [&] { std::ofstream(folder.string()) << "not a folder"; },
         "Could not take a screenshot: the folder " + quotedFolder + " cannot be made: File exists\n"},
        {"a link loop: screenshots -> shots2 -> screenshots",
         [&]
         {
             // The targets are relative to the folder holding the links, so the two point at each
             // other and resolving either one never ends.
             boost::filesystem::create_symlink("shots2", folder);
             boost::filesystem::create_symlink("screenshots", sibling);
         },
         "Could not take a screenshot: the folder " + quotedFolder +
             " cannot be made: Too many levels of symbolic links\n"},
    };
    // Root may search and write any folder.
    if (geteuid() != 0)
    {
        cases.push_back(
            {"a folder that may not be searched",
             [&]
             {
                 boost::filesystem::create_directories(folder);
                 // On a folder the execute right is what permits looking up names inside it; with
                 // read and write alone, the search for a free number fails.
                 boost::filesystem::permissions(folder, boost::filesystem::owner_read | boost::filesystem::owner_write);
             },
             "Could not take a screenshot: the folder " + quotedFolder + " cannot be searched: Permission denied\n"});
        cases.push_back({"a read-only folder",
                         [&]
                         {
                             boost::filesystem::create_directories(folder);
                             // Here names can be looked up, so the search succeeds and finds
                             // number 0 free. The failure comes one step later, which is why the
                             // message names the file and not the folder.
                             boost::filesystem::permissions(folder, boost::filesystem::owner_read |
                                                                        boost::filesystem::owner_exe);
                         },
                         "Could not take a screenshot: the file " +
                             quotedPath(boost::filesystem::absolute(folder / "Screenshot0.jpg")) +
                             " cannot be made: Permission denied\n"});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.make();
        testing::internal::CaptureStdout();
        {
            // The inner block ends the watch right after the call, so the 60 seconds apply to the
            // screenshot and not to the checks.
            const Watchdog watchdog(std::string("a screenshot with ") + c.what, std::chrono::seconds(60));
            client.takeScreenShot(false);
        }
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_NE(logged.find(c.line), std::string::npos) << logged;
        // The first and the last find being equal means the text occurs once.
        EXPECT_EQ(logged.find("Could not"), logged.rfind("Could not")) << "one line only:\n" << logged;
        boost::system::error_code ignored;
        // The rights must be back before the folder can be looked into and removed. For the link
        // loop this call fails, hence the form that reports an error instead of throwing.
        boost::filesystem::permissions(folder, boost::filesystem::owner_all, ignored);
        EXPECT_FALSE(boost::filesystem::exists(folder / "Screenshot0.jpg", ignored));
        boost::filesystem::remove_all(folder);
        // Just one case makes the sibling; removing a path that does not exist is no error.
        boost::filesystem::remove_all(sibling);
    }
    client.frame(0.016f);
    // The next one, with the folder mended, is saved.
    client.takeScreenShot(false);
    EXPECT_TRUE(boost::filesystem::exists(folder / "Screenshot0.jpg"));
    boost::filesystem::remove_all(folder);
}

TEST(ClientFrameDeathTest, CtrlAltF5ReloadsAndEndsAtOnceWithoutSaving)
{
    // The child starts a client of its own; it reloads the graphics tuning
    // from this program's settings folder, where the effect shows.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const boost::filesystem::path folder = gut::getSettingsFolder();
    // The threadsafe style starts the program again and runs this test from its top up to the
    // death statement, so these preparations run in the child too, on the child's own folder.
    boost::filesystem::create_directories(folder);
    // Its absence now makes its presence at the end proof that the reload ran.
    boost::filesystem::remove(folder / "client.ini");
    // The program's own settings (no driver box, a small window, small
    // skies) stay, for the client that the tests after this one make too.
    const std::string settings = readWholeFile(folder / "settings.ini");
    ASSERT_NE(settings.find("showDriverWarning=false"), std::string::npos);
    // The child inherits the variable and keeps it.
    setenv("VANTREL_FRAME_TEST_SETTINGS_BASE", folder.parent_path().string().c_str(), 0);
    // The child turns to the parent's settings folder before the keys go down, so that the parent
    // can look at what was left there. The process has to end with code 0 inside that frame; if
    // the frame returns, the statement runs to its end and the death test fails.
    EXPECT_EXIT(
        {
            Client& client = testClient();
            const boost::filesystem::path own = gut::getSettingsFolder().parent_path();
            setSettingsFolder(std::getenv("VANTREL_FRAME_TEST_SETTINGS_BASE"));
            boost::filesystem::remove_all(own);
            FrameRecordingScope::frameWithKeys(client, {SDLK_LCTRL, SDLK_LALT, SDLK_F5});
            std::cerr << "the frame went on" << std::endl;
        },
        testing::ExitedWithCode(0), "");
    unsetenv("VANTREL_FRAME_TEST_SETTINGS_BASE");
    // Written by the child's reload, as the parent removed it above and does not make it itself.
    EXPECT_TRUE(boost::filesystem::exists(folder / "client.ini"));
    // An ordinary end would store the settings; the unchanged text shows that this one did not.
    EXPECT_EQ(readWholeFile(folder / "settings.ini"), settings);
}
