// A game session in the real window of the test program's client: started
// from the client, drawn, and flown with SDL events through the main loop.

#include "ClientTesting.h"
#include "Components/ControlUnit.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Game/IFaction.h"
#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Building/Windows/BuildingUtilities.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientMusicHost.h"
#include "Ildermoor/Client/ClientState.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Menus/GraphicsSettingsWindow.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RenderTarget.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/SceneRendering/Craft/ShieldMesh.h"
#include "Ildermoor/SceneRendering/Craft/ShieldRenderer.h"
#include "Ildermoor/SceneRendering/Effects/Effect.h"
#include "Ildermoor/SceneRendering/Effects/SparkGroup.h"
#include "Ildermoor/SceneRendering/Sky/LensFlareRenderer.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Player/PlayerState.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/States/ClientSessionState.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/IGameInputHost.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Persistence/SettingsFolder.h"
#include "Plans/BlockPlan.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Scene/IClientScene.h"
#include "Scene/Scene.h"
#include "SteppedPasses.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// RGBA rows, top row first, of the window's back buffer or a picture.
struct SessionPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    const uint8_t* at(int x, int y) const { return &pixels[(std::size_t(y) * std::size_t(width) + x) * 4]; }

    // How many pixels of the rectangle (fractions of the picture, y down)
    // differ from the other picture by more than the step in a channel.
    int differentPixels(const SessionPicture& other, float left, float top, float right, float bottom,
                        int step = 24) const
    {
        int count = 0;
        for (int y = int(top * height); y < int(bottom * height); ++y)
            for (int x = int(left * width); x < int(right * width); ++x)
                for (int channel = 0; channel < 3; ++channel)
                    if (std::abs(int(at(x, y)[channel]) - int(other.at(x, y)[channel])) > step)
                    {
                        ++count;
                        break;
                    }
        return count;
    }

    // The number of distinct colours (in steps of 8) of the upper half: a
    // handful for the smooth sky of the low shader level, many more with
    // stars.
    int upperHalfShades() const
    {
        std::vector<bool> seen(32 * 32 * 32, false);
        int shades = 0;
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width; ++x)
            {
                const uint8_t* p = at(x, y);
                const int key = (p[0] / 8) * 1024 + (p[1] / 8) * 32 + p[2] / 8;
                if (!seen[key])
                {
                    seen[key] = true;
                    ++shades;
                }
            }
        return shades;
    }
};

SessionPicture readSessionBackBuffer()
{
    Rendering& rendering = *Rendering::getInstance();
    SessionPicture picture;
    picture.width = int(rendering.getResolution().x);
    picture.height = int(rendering.getResolution().y);
    std::vector<uint8_t> bottomUp(std::size_t(picture.width) * picture.height * 4);
    rendering.pushRenderTarget();
    rendering.setRenderTarget(rendering.getBackBuffer());
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rendering.popRenderTarget();
    picture.pixels.resize(bottomUp.size());
    const std::size_t row = std::size_t(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(&bottomUp[std::size_t(picture.height - 1 - y) * row], row, &picture.pixels[std::size_t(y) * row]);
    return picture;
}

SessionPicture loadSessionScreenshot(const boost::filesystem::path& path)
{
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path.string().c_str()),
                                                                          SDL_FreeSurface);
    SessionPicture picture;
    if (!loaded)
        return picture;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.pixels.resize(std::size_t(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch, rgba->w * 4,
                    &picture.pixels[std::size_t(y) * rgba->w * 4]);
    return picture;
}

// A hull with an engine behind it, thrusters on its sides and a generator on top.
BlockPlan flyableSessionPlan()
{
    BlockPlan plan;
    const Matrix straight;
    const Material iron(0);
    const Color grey(0xff808080);
    plan.addBlock(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 2.0f), -1, -1, grey, iron, straight, 1);
    plan.addBlock(glm::vec3(0.0f, 0.0f, -1.5f), glm::vec3(1.0f), 0, -1, grey, iron, straight, 3);
    plan.addBlock(glm::vec3(1.5f, 0.0f, 0.0f), glm::vec3(1.0f), 0, -1, grey, iron, straight, 7);
    plan.addBlock(glm::vec3(-1.5f, 0.0f, 0.0f), glm::vec3(1.0f), 0, -1, grey, iron, straight, 7);
    plan.addBlock(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f), 0, -1, grey, iron, straight, 52);
    return plan;
}

glm::vec3 sessionCraftTranslation(Entity& craft)
{
    return glm::vec3(craft.get<cp::Position>().getCurrent().getTranslation());
}

// The session runs for one test, asked for in the main menu and begun by
// the next pass; the main menu's place follows. Its passes run on the
// stepped clock from the first on, so that each of the session's frames
// steps its scene by SteppedPasses::defaultStep, however fast they are drawn.
class ClientSessionScope
{
public:
    explicit ClientSessionScope(Client& client) : client(client), passes(client)
    {
        client.startSession(false);
        passes.pass();
        SDL_RaiseWindow(nullptr);
    }
    ~ClientSessionScope()
    {
        passes.pass({keyEvent(SDLK_w, false), keyEvent(SDLK_F12, false)});
        client.switchState(int(ClientStateId::MainMenu));
    }
    ClientSessionScope(const ClientSessionScope&) = delete;
    ClientSessionScope& operator=(const ClientSessionScope&) = delete;

    void pass(const std::vector<SDL_Event>& events = {}) { passes.pass(events); }
    void passFor(double seconds) { passes.passFor(seconds); }
    int passesIn(double seconds) const { return passes.passesIn(seconds); }

private:
    Client& client;
    SteppedPasses passes;
};

// The graphics window's view of the running session's scene.
class SessionSceneGraphicsWindow final : public GraphicsSettingsWindow
{
public:
    using GraphicsSettingsWindow::GraphicsSettingsWindow;
    IClientScene* sessionScene() const { return getSessionScene(); }
};

} // namespace

// The main menu keeps the request for its next frame; any other state gives
// way to the session at once. Either way the building mode chosen arrives.
TEST(ClientSession, StartsThroughTheMainMenuOrAtOnceWithTheChosenCraft)
{
    struct Case
    {
        const char* name;
        ClientStateId startingState;
        bool buildStation;
    };
    const Case cases[] = {
        {"a ship from the main menu", ClientStateId::MainMenu, false},
        {"a station from the main menu", ClientStateId::MainMenu, true},
        {"a station from the credits", ClientStateId::Credits, true},
        {"a ship from the credits", ClientStateId::Credits, false},
    };
    Client& client = testClient();
    SteppedPasses passes(client);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        client.switchState(int(c.startingState));
        client.startSession(c.buildStation);
        if (c.startingState == ClientStateId::MainMenu)
        {
            EXPECT_EQ(client.getState()->stateId(), int(ClientStateId::MainMenu));
            EXPECT_EQ(client.getSession(), nullptr);
            passes.pass();
        }
        ASSERT_EQ(client.getState()->stateId(), int(ClientStateId::Session));
        ASSERT_NE(client.getSession(), nullptr);
        EXPECT_EQ(client.getSession()->buildsStation(), c.buildStation);
        client.switchState(int(ClientStateId::MainMenu));
        EXPECT_EQ(client.getSession(), nullptr);
    }
}

TEST(ClientSession, AnswersTheSeamsOfTheClientFromTheRunningSession)
{
    Client& client = testClient();
    const ClientMusicHost musicHost(client);
    UIMenu menu;
    auto* graphicsWindow = new SessionSceneGraphicsWindow(&menu, &client, glm::vec2(0.0f));
    menu.addChild(graphicsWindow);
    EXPECT_EQ(client.getSession(), nullptr);
    {
        ClientSessionScope scope(client);
        Session& session = *client.getSession();
        EXPECT_EQ(client.getState()->stateId(), int(ClientStateId::Session));
        EXPECT_EQ(client.getScene(), session.getScene());
        EXPECT_EQ(graphicsWindow->sessionScene(), static_cast<IClientScene*>(session.getScene()));
        EXPECT_EQ(musicHost.getPlayerFaction(), static_cast<const IFaction*>(session.getPlayer()));
        // The music sees the scene only once its set-up has finished.
        for (int pass = 0; pass < 60 && !session.isSceneReady(); ++pass)
        {
            EXPECT_EQ(musicHost.getReadyScene(), nullptr);
            scope.pass();
        }
        ASSERT_TRUE(session.isSceneReady());
        EXPECT_EQ(musicHost.getReadyScene(), static_cast<Scene*>(session.getScene()));
        EXPECT_EQ(client.getSession()->getPlayer()->getStateKind(), IGameInputHost::flying);
    }
    EXPECT_EQ(client.getSession(), nullptr);
    EXPECT_EQ(client.getScene(), nullptr);
    EXPECT_EQ(graphicsWindow->sessionScene(), nullptr);
    EXPECT_EQ(musicHost.getReadyScene(), nullptr);
    EXPECT_EQ(musicHost.getPlayerFaction(), nullptr);
}

// Errors reach the player as notifications: along the bottom of the game
// screen, where a menu draws its status bar and status line, an error
// changes nothing, and the HUD draws no bar there at all.
TEST(ClientSession, AnErrorLeavesTheBottomOfTheScreenAsItWas)
{
    Client& client = testClient();
    ClientSessionScope scope(client);
    Session& session = *client.getSession();
    for (int pass = 0; pass < 40; ++pass)
        scope.pass();
    // Building mode's tools window runs down the whole left edge of this
    // small window: it stands aside for the pictures.
    session.getHud()->getBuildingHud()->getUtilities()->hide();
    Rendering& rendering = *Rendering::getInstance();
    const auto drawSessionFrame = [&](bool hudShown)
    {
        const bool visible = Session::hudVisible();
        Session::hudVisible() = hudShown;
        rendering.setRenderTarget(rendering.getCanvas());
        rendering.clear(Color(255, 0, 0, 0));
        client.getState()->render();
        Session::hudVisible() = visible;
        return readSessionBackBuffer();
    };
    const SessionPicture withoutHud = drawSessionFrame(false);
    const SessionPicture before = drawSessionFrame(true);
    session.getHud()->showError("x");
    const SessionPicture after = drawSessionFrame(true);
    rendering.setRenderTarget(rendering.getCanvas());

    const float band = 1.0f - 40.0f / float(after.height);
    EXPECT_EQ(after.differentPixels(before, 0.0f, band, 1.0f, 1.0f), 0);
    // The bar would cover the band's left end, where the HUD's own elements
    // leave room: left of building mode's quick selection bar, 600 pixels
    // wide in the middle (its frame's lines reach a pixel further).
    const float leftOfQuickBar = ((float(after.width) - 600.0f) * 0.5f - 2.0f) / float(after.width);
    EXPECT_EQ(after.differentPixels(withoutHud, 0.0f, band, std::min(0.1f, leftOfQuickBar), 1.0f), 0);
}

TEST(ClientSession, ShowsTheSkyAboveAndTheHullBelowAndFliesForward)
{
    Client& client = testClient();
    // Without space fog, whose sprites would stand between the sky and the camera.
    const float fogIntensity = client.getSettings()->fogIntensity;
    client.getSettings()->fogIntensity = 0.0f;
    ClientSessionScope scope(client);
    client.getSettings()->fogIntensity = fogIntensity;
    Session& session = *client.getSession();
    // The frame without the HUD (whose speed display covers the top of the
    // screen), then the sky alone under the same camera.
    // Each drawn as a frame draws: into the cleared canvas, ending in the back buffer.
    Rendering& rendering = *Rendering::getInstance();
    const auto drawFrameAndSky = [&]() {
        rendering.setRenderTarget(rendering.getCanvas());
        rendering.clear(Color(255, 0, 0, 0));
        Session::hudVisible() = false;
        client.getState()->render();
        Session::hudVisible() = true;
        SessionPicture drawn = readSessionBackBuffer();
        rendering.setRenderTarget(rendering.getCanvas());
        rendering.clear(Color(255, 0, 0, 0));
        session.getScene()->renderBackground();
        rendering.postProcessCanvasToBackbuffer();
        SessionPicture sky = readSessionBackBuffer();
        rendering.setRenderTarget(rendering.getCanvas());
        return std::make_pair(std::move(drawn), std::move(sky));
    };

    // The new ship is edited first: building mode orbits the hull.
    for (int pass = 0; pass < 5; ++pass)
        scope.pass();
    ASSERT_EQ(session.getPlayer()->getStateKind(), PlayerState::building);
    for (int pass = 0; pass < 20; ++pass)
        scope.pass();
    {
        const auto [building, sky] = drawFrameAndSky();
        EXPECT_GT(building.differentPixels(sky, 0.4f, 0.4f, 0.6f, 0.6f), 500);
        if (const char* keep = std::getenv("VANTREL_KEEP_BUILDING_PICTURE"))
        {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint8_t*>(building.pixels.data()), building.width, building.height, 32, building.width * 4,
                SDL_PIXELFORMAT_RGBA32);
            IMG_SavePNG(surface, keep);
            SDL_FreeSurface(surface);
        }
    }

    // b leaves building mode; the chase camera takes over.
    scope.pass({keyEvent(SDLK_b, true)});
    scope.pass();
    scope.pass({keyEvent(SDLK_b, false)});
    ASSERT_EQ(session.getPlayer()->getStateKind(), PlayerState::flying);
    for (int pass = 0; pass < 40; ++pass)
        scope.pass();
    const auto [frame, skyAlone] = drawFrameAndSky();
    // Several shades of sky, not a cleared canvas; the chase camera keeps the
    // building orbit's heading, towards a calmer part of the sky than the
    // craft's own look.
    EXPECT_GT(frame.upperHalfShades(), 2);
    EXPECT_GT(frame.differentPixels(skyAlone, 0.35f, 0.5f, 0.65f, 0.95f), 500);
    EXPECT_LT(frame.differentPixels(skyAlone, 0.0f, 0.0f, 1.0f, 0.3f), 50);
    if (const char* keep = std::getenv("VANTREL_KEEP_SESSION_PICTURE"))
    {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(frame.pixels.data()), frame.width, frame.height, 32,
                                               frame.width * 4, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(surface, keep);
        SDL_FreeSurface(surface);
    }

    const boost::filesystem::path folder = gut::getSettingsFolder() / "screenshots";
    boost::filesystem::remove_all(folder);
    scope.pass({keyEvent(SDLK_F12, true)});
    scope.pass({keyEvent(SDLK_F12, false)});
    const SessionPicture screenshot = loadSessionScreenshot(folder / "Screenshot0.jpg");
    ASSERT_EQ(screenshot.width, 640);
    EXPECT_GT(screenshot.upperHalfShades(), 4);
    EXPECT_GT(screenshot.differentPixels(skyAlone, 0.35f, 0.5f, 0.65f, 0.95f), 500);

    // Forward, held for a second of the session's time. Meanwhile mouse
    // steering turns the craft towards the chase camera's heading, so each
    // pass's way counts along the look the craft had before it.
    Entity& craft = *session.getCraft();
    craft.get<cp::Plan>().setPlan(flyableSessionPlan());
    for (int pass = 0; pass < 10; ++pass)
        scope.pass();
    const glm::vec3 start = sessionCraftTranslation(craft);
    const glm::vec3 look = craft.get<cp::Position>().getCurrent().getLook();
    const glm::vec3 offsetBefore = session.getPlayer()->getCamera()->getPosition() - start;
    float forward = 0.0f;
    const auto passForward = [&](const std::vector<SDL_Event>& events) {
        const glm::vec3 from = sessionCraftTranslation(craft);
        const glm::vec3 heading = craft.get<cp::Position>().getCurrent().getLook();
        scope.pass(events);
        forward += glm::dot(sessionCraftTranslation(craft) - from, heading);
    };
    passForward({keyEvent(SDLK_w, true)});
    for (int pass = scope.passesIn(1.0); pass > 0; --pass)
        passForward({});
    passForward({keyEvent(SDLK_w, false)});
    const glm::vec3 end = sessionCraftTranslation(craft);
    EXPECT_GT(forward, 1.0f);
    const glm::vec3 offsetAfter = session.getPlayer()->getCamera()->getPosition() - end;
    EXPECT_LT(glm::length(offsetAfter - offsetBefore), 1.0f);

    // A mouse motion turns the heading.
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 400;
    motion.motion.y = 240;
    motion.motion.xrel = 80;
    for (int pass = 0; pass < 5; ++pass)
        scope.pass({motion});
    for (int pass = 0; pass < 20; ++pass)
        scope.pass();
    const glm::vec3 turned = craft.get<cp::Position>().getCurrent().getLook();
    EXPECT_LT(glm::dot(turned, look), 0.999f);
}

namespace
{

// The session's frame drawn again into the cleared canvas, ending in the
// back buffer, and read back.
SessionPicture drawnSessionFrame(Client& client)
{
    Rendering& rendering = *Rendering::getInstance();
    rendering.setRenderTarget(rendering.getCanvas());
    rendering.clear(Color(255, 0, 0, 0));
    client.getState()->render();
    SessionPicture picture = readSessionBackBuffer();
    rendering.setRenderTarget(rendering.getCanvas());
    return picture;
}

// The summed channels of the square of that half edge around a pixel (x
// right, y down), clipped to the picture.
long sessionBrightness(const SessionPicture& picture, int x, int y, int halfEdge)
{
    long sum = 0;
    for (int row = std::max(0, y - halfEdge); row < std::min(picture.height, y + halfEdge); ++row)
        for (int column = std::max(0, x - halfEdge); column < std::min(picture.width, x + halfEdge); ++column)
            sum += long(picture.at(column, row)[0]) + picture.at(column, row)[1] + picture.at(column, row)[2];
    return sum;
}

// Pixels of the square of that half edge around a pixel that glow like
// fire: red and green both above 150, which the test client's sky never has.
int firePixels(const SessionPicture& picture, int x, int y, int halfEdge)
{
    int count = 0;
    for (int row = std::max(0, y - halfEdge); row < std::min(picture.height, y + halfEdge); ++row)
        for (int column = std::max(0, x - halfEdge); column < std::min(picture.width, x + halfEdge); ++column)
            count += picture.at(column, row)[0] > 150 && picture.at(column, row)[1] > 150 ? 1 : 0;
    return count;
}

// The scene picture Ctrl+F12 saves, as the only file of the screenshot folder.
SessionPicture sessionSceneScreenshot(Client& client)
{
    const boost::filesystem::path folder = gut::getSettingsFolder() / "screenshots";
    boost::filesystem::remove_all(folder);
    client.takeScreenShot(true);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(
        IMG_Load((folder / "Screenshot0.jpg").string().c_str()), SDL_FreeSurface);
    SessionPicture picture;
    if (!loaded)
        return picture;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.pixels.resize(std::size_t(picture.width) * picture.height * 4);
    const std::size_t row = std::size_t(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch, row,
                    &picture.pixels[std::size_t(y) * row]);
    return picture;
}

void keepSessionPicture(const SessionPicture& picture, const std::string& name)
{
    saveClientPicture(
        [&picture]
        {
            // Back to GL's rows, bottom first, as the saver expects.
            std::vector<uint8_t> bottomUp(picture.pixels.size());
            const std::size_t row = std::size_t(picture.width) * 4;
            for (int y = 0; y < picture.height; ++y)
                std::copy_n(&picture.pixels[std::size_t(y) * row], row,
                            &bottomUp[std::size_t(picture.height - 1 - y) * row]);
            return bottomUp;
        }(),
        picture.width, picture.height, name);
}

} // namespace

TEST(ClientSession, TheScenesSkyKeysExplosionsGlareAndShieldsShowInTheWindow)
{
    Client& client = testClient();
    ClientSessionScope scope(client);
    Session& session = *client.getSession();
    for (int pass = 0; pass < 30 && session.getPlayer()->getStateKind() != PlayerState::building; ++pass)
        scope.pass();
    // The new ship opens building mode; b leaves it for the chase camera that
    // the explosion ahead and the glare are placed for.
    ASSERT_EQ(session.getPlayer()->getStateKind(), PlayerState::building);
    scope.pass({keyEvent(SDLK_b, true)});
    scope.pass();
    scope.pass({keyEvent(SDLK_b, false)});
    ASSERT_EQ(session.getPlayer()->getStateKind(), PlayerState::flying);
    for (int pass = 0; pass < 30; ++pass)
        scope.pass();
    ClientScene& scene = *session.getScene();

    // F9 paints another sky.
    const SessionPicture before = drawnSessionFrame(client);
    scope.pass({keyEvent(SDLK_F9, true)});
    scope.pass({keyEvent(SDLK_F9, false)});
    const SessionPicture newSky = drawnSessionFrame(client);
    keepSessionPicture(before, "scene-sky-before");
    keepSessionPicture(newSky, "scene-sky-after-f9");
    EXPECT_GT(newSky.differentPixels(before, 0.0f, 0.0f, 1.0f, 0.5f), 2000);

    // An explosion twenty units ahead lights up its place on the screen.
    const Camera& camera = *session.getPlayer()->getCamera();
    const glm::vec3 ahead = camera.getPosition() + camera.getDirection() * 20.0f;
    const glm::vec3 window = camera.project(ahead, glm::vec2(float(newSky.width), float(newSky.height)));
    const int x = int(window.x);
    const int y = newSky.height - 1 - int(window.y);
    // The next frame, at a step of 1/60 s: the software rasteriser's slow
    // passes would age the puffs past their half second of life.
    scene.addExplosion(ahead, 10.0f);
    scene.update(1.0f / 60.0f);
    const SessionPicture exploding = drawnSessionFrame(client);
    keepSessionPicture(exploding, "scene-explosion");
    EXPECT_GT(firePixels(exploding, x, y, 80), firePixels(newSky, x, y, 80) + 500);
    // A second of the scene's time, without drawing it, burns the explosion
    // out before the glare is measured.
    for (int step = 0; step < 10; ++step)
        scene.update(0.1f);

    // With the sun straight ahead the glare brightens the frame; a sun
    // without light leaves it as it was.
    LightSetup sunAhead = *scene.getLighting();
    sunAhead.lightDir = -camera.getDirection();
    sunAhead.lightColor = glm::vec3(1.0f, 0.9f, 0.8f);
    scene.getLensFlare().setLighting(sunAhead);
    const SessionPicture glaring = drawnSessionFrame(client);
    sunAhead.lightColor = glm::vec3(0.0f);
    scene.getLensFlare().setLighting(sunAhead);
    const SessionPicture unlit = drawnSessionFrame(client);
    keepSessionPicture(glaring, "scene-lens-flare");
    EXPECT_GT(sessionBrightness(glaring, glaring.width / 2, glaring.height / 2, 30),
              sessionBrightness(unlit, unlit.width / 2, unlit.height / 2, 30) * 11 / 10);

    // Ctrl+F12 draws the glare again into its picture of the canvas, which
    // the post-processing left without it; neither form draws into the back
    // buffer, and the bound target comes back.
    const SessionPicture unlitScene = sessionSceneScreenshot(client);
    sunAhead.lightColor = glm::vec3(1.0f, 0.9f, 0.8f);
    scene.getLensFlare().setLighting(sunAhead);
    const SessionPicture shown = drawnSessionFrame(client);
    const RenderTarget bound = Rendering::getInstance()->getCurrentRenderTarget();
    const SessionPicture glaringScene = sessionSceneScreenshot(client);
    client.takeScreenShot(false);
    EXPECT_EQ(Rendering::getInstance()->getCurrentRenderTarget(), bound);
    EXPECT_EQ(readSessionBackBuffer().differentPixels(shown, 0.0f, 0.0f, 1.0f, 1.0f, 0), 0);
    scene.getLensFlare().setLighting(*scene.getLighting());
    ASSERT_EQ(glaringScene.width, glaring.width);
    ASSERT_EQ(unlitScene.width, glaring.width);
    keepSessionPicture(glaringScene, "scene-lens-flare-ctrl-f12");
    EXPECT_GT(sessionBrightness(glaringScene, glaring.width / 2, glaring.height / 2, 30),
              sessionBrightness(unlitScene, glaring.width / 2, glaring.height / 2, 30) * 11 / 10);

    // A raised shield shows around the craft.
    Entity& craft = *session.getCraft();
    // A broad deck, so that the chase camera stays outside the shell.
    BlockPlan shielded = flyableSessionPlan();
    for (int x = -6; x <= 6; ++x)
        for (int z = -6; z <= 6; ++z)
            shielded.addBlock(glm::vec3(float(x), -1.0f, float(z)), glm::vec3(1.0f), 0, -1, Color(0xff808080),
                              Material(0), Matrix(), x == 0 && z == 0 ? cp::Shield::generatorBlockType : 1);
    craft.get<cp::Plan>().setPlan(shielded);
    cp::Shield& shield = craft.get<cp::Shield>();
    ASSERT_GT(shield.getMaxDurability(), 0.0);
    // Without a maximum the shield stays down; past its breakdown of 1.5 s
    // nothing of it shows.
    const double maximum = shield.getMaxDurability();
    shield.setDurability(0.0);
    shield.setMaxDurability(0.0);
    scope.passFor(2.0);
    const SessionPicture unshielded = drawnSessionFrame(client);
    shield.setMaxDurability(maximum);
    shield.setDurability(maximum);
    scope.pass();
    // A raised shield idles almost unseen; a hit lights it up.
    craft.get<cp::ShieldMesh>().onHit();
    scope.pass();
    const SessionPicture shieldUp = drawnSessionFrame(client);
    keepSessionPicture(unshielded, "scene-shield-down");
    keepSessionPicture(shieldUp, "scene-shield");
    EXPECT_GT(shieldUp.differentPixels(unshielded, 0.25f, 0.5f, 0.75f, 1.0f), 2000);

    // A craft in view that yaws fires its thrusters into the scene's sparks,
    // in the craft's frame.
    craft.get<cp::ControlUnit>().setActions(cp::ControlUnit::yawLeft);
    const auto& sparks = scene.getSparkGroup().getSparks();
    const std::size_t craftSparks = sparks.contains(craft.getIndex()) ? sparks.at(craft.getIndex()).size() : 0;
    scene.getEffects().at(2)->update(0.016f);
    ASSERT_TRUE(sparks.contains(craft.getIndex()));
    EXPECT_GT(sparks.at(craft.getIndex()).size(), craftSparks);
    craft.get<cp::ControlUnit>().setActions(0);

    scope.pass({keyEvent(SDLK_F10, true)});
    scope.pass({keyEvent(SDLK_F10, false)});
}
