// The main menu state on the test program's client (outside its frame): the
// seed keys and their sky, the craft worker, the next state and the menu.

#include "BackgroundCraftTesting.h"
#include "ClientTesting.h"
#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Menus/MainMenu.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/tests/RenderingTestAccess.h"
#include "Ildermoor/SceneRendering/Sky/LensFlareRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/States/ClientMainMenuState.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockStatistics.h"
#include "Utilities/Random.h"
#include "Utilities/Utf.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The keys go down at the start of a frame, which the state then renders and
// updates; they go up at the start of the next one.
void mainMenuFrame(ClientMainMenuState& state, Client& client, const std::vector<SDL_Keycode>& keys = {})
{
    startFrameWithKeys(client, keys);
    // The render takes over a waiting plan and collects a finished or failed worker, so tests run
    // a whole frame to see either happen.
    state.render();
    state.update(0.016f);
    Rendering::getInstance()->present(false);
    startFrameWithKeys(client, keys, false);
}

// The debug overlay's lines queued since the last present.
std::vector<std::string> queuedOverlayLines()
{
    std::vector<std::string> lines;
    for (const TextRenderer::QueuedText& line :
         RenderingTestAccess::getTextRenderer(*Rendering::getInstance())->getQueue())
        lines.push_back(toUtf8(line.text));
    return lines;
}

std::vector<std::string> mainMenuOverlayLines(int32_t seed)
{
    // The two empty strings are lines of their own, which makes seven lines in all; the test that
    // reads the overlay counts on that number.
    return {"Background seed: " + std::to_string(seed),
            "",
            "F5: New Ship/Station",
            "F9: Previous Background",
            "F10: Next Background",
            "F11: Random Background",
            ""};
}

} // namespace

TEST(ClientMainMenuState, DrawsItsSeedFromItsListPrintsItAndListsTheKeys)
{
    Client& client = testClient();
    const ScopedBackgroundCraft craft;
    // The constructor prints the seed, so capturing has to start before the state is made.
    testing::internal::CaptureStdout();
    ClientMainMenuState state(&client);
    const std::string logged = testing::internal::GetCapturedStdout();

    // The seed is read through the class and not through the state. It is drawn at random, so the
    // test can only check that it is in the list.
    const int32_t seed = ClientMainMenuState::getBackgroundSeed();
    const auto& seeds = ClientMainMenuState::mainMenuSeeds;
    EXPECT_NE(std::find(seeds.begin(), seeds.end(), seed), seeds.end()) << seed;
    EXPECT_EQ(logged, "main menu seed: " + std::to_string(seed) + "\n");
    EXPECT_TRUE(state.getSkyBox()->hasPlanets());
    EXPECT_EQ(state.getSkyBox()->getCoordinates(), Coordinates(19, 20));

    // Only the render is run and not a whole mainMenuFrame, whose present would come before the
    // overlay's queue could be read.
    state.render();
    const std::vector<std::string> lines = queuedOverlayLines();
    // Guards the end() - 7 below. Only the last seven lines are compared, so other overlay lines
    // may be queued before them.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 7, lines.end()), mainMenuOverlayLines(seed));
    Rendering::getInstance()->present(false);
}

TEST(ClientMainMenuState, TheSeedKeysBuildASkyEachAndANewGlareForANewSeed)
{
    Client& client = testClient();
    const ScopedBackgroundCraft craft;
    ClientMainMenuState state(&client);
    // The keys work with a craft shown too; its take-over (which may log the
    // client components it lacks) comes first.
    ASSERT_TRUE(waitForBackgroundCraft([&] { return state.getBuildWorker().hasPendingPlan(); }));
    mainMenuFrame(state, client);
    ASSERT_NE(state.getEntity(), nullptr);
    struct Case
    {
        std::vector<SDL_Keycode> keys;
        // The seed afterwards, from the seed before and the thread's generator as it stands.
        std::function<int32_t(int32_t, Random)> seedAfter;
    };
    // The cases run in order on one state, each from the seed the last one left. From seed 7 they
    // give 8, 8 and 7, then a random seed that F5 keeps. F11 takes the low 32 bits of one raw
    // value as a signed number, so the seed may be negative.
    const Case cases[] = {
        {{SDLK_F10}, [](int32_t seed, Random) { return seed + 1; }},
        {{SDLK_F9, SDLK_F10}, [](int32_t seed, Random) { return seed; }}, // two skies, one seed
        {{SDLK_F9}, [](int32_t seed, Random) { return seed - 1; }},
        {{SDLK_F11}, [](int32_t, Random twin) { return int32_t(uint32_t(twin.next())); }},
        {{SDLK_F5}, [](int32_t seed, Random) { return seed; }}, // not a seed key
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys.front());
        const int32_t before = ClientMainMenuState::getBackgroundSeed();
        // Worked out before the frame, while the generator still stands where F11 will find it.
        // Any other draw made ahead of the seed during the frame would break this.
        const int32_t expected = c.seedAfter(before, threadRandom());
        // The old sky and glare are held so that their addresses cannot be reused by the new ones.
        const std::shared_ptr<SkyBoxRenderer> sky = state.getSkyBox();
        const std::shared_ptr<LensFlareRenderer> glare = state.getLensFlare();
        testing::internal::CaptureStdout();
        mainMenuFrame(state, client, c.keys);
        const std::string logged = testing::internal::GetCapturedStdout();

        EXPECT_EQ(ClientMainMenuState::getBackgroundSeed(), expected);
        EXPECT_EQ(state.getSkyBox() != sky, c.keys.front() != SDLK_F5);
        // Compared and not fixed per case: F9 with F10 ends on the same seed, and F11 could draw
        // the old one again. Then the sky is new, but the glare stays and nothing is logged.
        const bool changed = expected != before;
        EXPECT_EQ(state.getLensFlare() != glare, changed);
        EXPECT_EQ(logged, changed ? "main menu seed: " + std::to_string(expected) + "\n" : "");
    }
}

TEST(ClientMainMenuState, DecidesTheNextState)
{
    Client& client = testClient();
    const ScopedBackgroundCraft craft;
    ClientMainMenuState state(&client);
    EXPECT_EQ(state.stateId(), int(ClientStateId::MainMenu));
    struct Case
    {
        const char* what;
        std::function<bool()> act; // whether it reports an event handled
        bool handled;
        ClientStateId next;
        bool buildStation;
    };
    // The second argument is 0 for a key let go and 1 for a key pressed. The events are locals
    // because the lambdas below capture them by reference.
    KeyboardInputEvent f1Up(SDLK_F1, 0);
    KeyboardInputEvent f1Down(SDLK_F1, 1);
    KeyboardInputEvent f2Down(SDLK_F2, 1);
    // The order matters, as all cases share one state. The two ignored events come first, while
    // the next state is still the main menu, and the ship's session follows the station's to show
    // that the station flag is cleared again. Calls that report nothing yield false through the
    // comma operator.
    const Case cases[] = {
        {"F1 up", [&] { return state.receive(f1Up); }, false, ClientStateId::MainMenu, false},
        {"F2 down", [&] { return state.receive(f2Down); }, false, ClientStateId::MainMenu, false},
        {"F1 down", [&] { return state.receive(f1Down); }, true, ClientStateId::ShipViewer, false},
        {"a station's session", [&] { return state.startSession(true), false; }, false, ClientStateId::Session, true},
        {"a ship's session", [&] { return state.startSession(false), false; }, false, ClientStateId::Session, false},
        {"the credits", [&] { return state.showCredits(), false; }, false, ClientStateId::Credits, false},
        {"the ship viewer", [&] { return state.showShipViewer(), false; }, false, ClientStateId::ShipViewer, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Runs the action, so it has to come before the checks of the state it leaves.
        EXPECT_EQ(c.act(), c.handled);
        EXPECT_EQ(state.nextState(), int(c.next));
        EXPECT_EQ(state.getBuildStation(), c.buildStation);
    }
}

TEST(ClientMainMenuState, AResolutionChangeMakesANewMenuAndKeepsTheCamerasAspect)
{
    Client& client = testClient();
    const ScopedBackgroundCraft craft;
    ClientMainMenuState state(&client);
    EXPECT_FLOAT_EQ(state.getCamera()->getAspectRatio(), 640.0f / 480.0f);
    const std::shared_ptr<MainMenu> menu = state.getMenu();
    // Differs from the window's 640 / 480, about 1.333, so a camera that was made anew or reset
    // would be noticed.
    state.getCamera()->setAspectRatio(2.0f);
    state.onResolutionChanged();
    EXPECT_NE(state.getMenu(), menu);
    EXPECT_EQ(state.getCamera()->getAspectRatio(), 2.0f);
}

TEST(ClientMainMenuState, ShowsItsCraftOffCentreAndF5BuildsAnotherOnlyWhenNoneIsBuilt)
{
    Client& client = testClient();
    const ScopedBackgroundCraft craft(ScopedBackgroundCraft::Behaviour::Hand, 5);
    ClientMainMenuState state(&client);
    ASSERT_TRUE(waitForBackgroundCraft([&] { return state.getBuildWorker().hasPendingPlan(); }));
    mainMenuFrame(state, client);
    // Held to the end of the test, so the later craft cannot get the same address and pass for
    // this one.
    const std::shared_ptr<Entity> shown = state.getEntity();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(state.getBuildWorker().hasWorker());
    EXPECT_EQ(state.getLensFlare()->getOccludingEntity(), shown.get());
    // The worker moved the row's centre of mass (x 2) to the origin.
    BlockPlan shownPlan = shown->get<cp::Plan>().getBlockPlan();
    EXPECT_NEAR(glm::length(shownPlan.getStatistics().centerOfMass), 0.0f, 1e-4f);
    // 1.5 radii ahead along the view and 0.375 radii to the side (the craft
    // stood at the origin when the camera was placed).
    const float radius = shown->get<cp::BoundingSphere>().getRadius();
    // The two offsets are at right angles: sqrt(1.5^2 + 0.375^2) = 1.5 * sqrt(1 + 0.25^2) = 1.5 *
    // sqrt(1.0625), about 1.546 radii. The tolerance is a thousandth of the radius, so it grows
    // with the craft.
    EXPECT_NEAR(glm::length(state.getCamera()->getPosition()), 1.5f * radius * std::sqrt(1.0625f), 1e-3f * radius);

    ScopedBackgroundCraft waiting(ScopedBackgroundCraft::Behaviour::Wait);
    // F5 removes the shown craft at once, before its successor is built.
    mainMenuFrame(state, client, {SDLK_F5});
    EXPECT_EQ(state.getEntity(), nullptr);
    // The request is made on the worker's thread, so it has to be waited for before the second F5
    // can test a running build.
    ASSERT_TRUE(waitForBackgroundCraft([&] { return waiting.requests().size() == 1; }));
    mainMenuFrame(state, client, {SDLK_F5});
    EXPECT_TRUE(state.getBuildWorker().hasWorker());
    // Still one request: the second F5 found a worker running and started nothing.
    EXPECT_EQ(waiting.requests(), std::vector<BackgroundCraft>{BackgroundCraft::MenuCraft});

    waiting.openGate();
    ASSERT_TRUE(waitForBackgroundCraft([&] { return state.getBuildWorker().hasPendingPlan(); }));
    mainMenuFrame(state, client);
    EXPECT_NE(state.getEntity(), nullptr);
    EXPECT_NE(state.getEntity(), shown);
}

TEST(ClientMainMenuState, FramesDoNotWaitForTheWorkerAndLeavingTheMenuDoes)
{
    Client& client = testClient();
    ScopedBackgroundCraft craft(ScopedBackgroundCraft::Behaviour::Wait);
    auto state = std::make_unique<ClientMainMenuState>(&client);
    for (int frame = 0; frame < 10; ++frame)
        mainMenuFrame(*state, client);
    // No worker could finish behind the shut gate, so the ten frames ran without one.
    EXPECT_EQ(craft.finishedCount(), 0);
    EXPECT_EQ(state->getEntity(), nullptr);

    // Leaving the menu blocks until the worker ends, so the opening has to be arranged beforehand.
    craft.openGateSoon();
    state.reset();
    EXPECT_EQ(craft.finishedCount(), 1);
}

TEST(ClientMainMenuState, AFailedCraftLeavesOneLineAndF5BuildsAgain)
{
    Client& client = testClient();
    ScopedBackgroundCraft craft(ScopedBackgroundCraft::Behaviour::Throw);
    testing::internal::CaptureStdout();
    ClientMainMenuState state(&client);
    // The render after the failure collects the worker.
    ASSERT_TRUE(waitForBackgroundCraft(
        [&]
        {
            // A failed worker is collected by a render, so the condition runs frames itself
            // instead of only looking.
            mainMenuFrame(state, client);
            return !state.getBuildWorker().hasWorker();
        }));
    const std::string logged = testing::internal::GetCapturedStdout();
    // The seed's line comes from the constructor and the failure's from a later frame. The exact
    // match also shows that the frames in between print nothing and that the failure is reported
    // once.
    EXPECT_EQ(logged, "main menu seed: " + std::to_string(ClientMainMenuState::getBackgroundSeed()) +
                          "\nBackground craft not built: no craft today\n");

    // F5 with no craft shown builds again.
    mainMenuFrame(state, client, {SDLK_F5});
    // The second build fails too, but its request is still counted, which is enough to show that
    // F5 started it.
    ASSERT_TRUE(waitForBackgroundCraft([&] { return craft.requests().size() == 2; }));
}
