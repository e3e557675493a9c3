// The ship viewer's test scenes on the test program's client: every scene
// for three frames, the choice by VANTREL_VIEWER_SCENE, the scenes whose
// keys and kept values decide what they show, and the arrow head read back.

#include "ClientTesting.h"
#include "ShipViewerTesting.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/States/ClientShipViewerState.h"
#include "Ildermoor/States/ShipViewerSceneValues.h"
#include "Ildermoor/States/ShipViewerTestBlock.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Random.h"

#include <SDL2/SDL_keycode.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/vec2.hpp>
#include <glm/vector_relational.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A viewer for one test, with the scenes' values dropped first.
std::unique_ptr<ClientShipViewerState> shipViewerSceneTestViewer(Client& client, const char* scene = nullptr)
{
    // The scene values are static and outlive a viewer, so turrets, blocks or timings left by an
    // earlier test would still be there for this one. A second call also drops what the first
    // viewer's scenes have made.
    ClientShipViewerState::getSceneValues().release();
    if (scene != nullptr)
        setenv("VANTREL_VIEWER_SCENE", scene, 1);
    // The constructor reads the variable, so it has to be set before this line. Unset right
    // afterwards, it cannot choose a scene for a viewer that a later test builds without a name.
    auto state = std::make_unique<ClientShipViewerState>(&client);
    unsetenv("VANTREL_VIEWER_SCENE");
    return state;
}

// A frame with the scene called after the viewer's render, the debug
// overlay drawn. With a name, the picture before the overlay is saved.
void runShipViewerSceneFrame(ClientShipViewerState& state, ClientShipViewerState::Scene scene, const char* picture = nullptr)
{
    state.render();
    (state.*scene)();
    if (picture != nullptr)
    {
        // Four bytes a pixel, 1,228,800 in all. A row of 2560 bytes is a multiple of OpenGL's
        // default pack alignment of 4, so the rows follow each other without padding.
        std::vector<uint8_t> pixels(640 * 480 * 4);
        glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        saveClientPicture(pixels, 640, 480, std::string("shipviewer-") + picture);
    }
    state.update(0.016f);
    Rendering::getInstance()->present(true);
}

std::size_t shipViewerSceneBlockCount(const ClientShipViewerState& state)
{
    return state.getShownCraft()->get<cp::Plan>().getBlockPlan().getItems().size();
}

} // namespace

TEST(ClientShipViewerScenes, EverySceneRunsThreeFramesWithoutAGLError)
{
    Client& client = testClient();
    const auto state = shipViewerSceneTestViewer(client);
    // A small generated craft: the budget lowered to 600 by updates alone
    // (the keys act there; no frame needs drawing), then F5.
    startFrameWithKeys(client, {SDLK_KP_MINUS, SDLK_LSHIFT});
    // An update with both keys held takes 110 off, so 40 of them bring the budget from 5000 to
    // 600.
    for (int update = 0; update < 40; ++update)
        state->update(0.016f);
    // The keys go up before the next frame, whose update would otherwise take off another 110 and
    // leave 490. F5 keeps the budget it finds, so the new craft is made with 600.
    startFrameWithKeys(client, {SDLK_KP_MINUS, SDLK_LSHIFT}, false);
    runShipViewerFrame(*state, client, {.events = {std::make_shared<KeyboardInputEvent>(SDLK_F5, 1)}});
    ASSERT_EQ(state->getVolumeBudget(), 600);
    ASSERT_GT(shipViewerSceneBlockCount(*state), 5u);

    // Pins the size of the scene table: adding or removing a scene means changing this number too.
    ASSERT_EQ(ClientShipViewerState::getScenes().size(), 18u);
    testing::internal::CaptureStdout();
    for (const ClientShipViewerState::NamedScene& named : ClientShipViewerState::getScenes())
    {
        SCOPED_TRACE(named.name);
        // The tessellation shows only while Ctrl is held.
        const std::vector<SDL_Keycode> held =
            std::string(named.name) == "renderTesselation" ? std::vector<SDL_Keycode>{SDLK_LCTRL}
                                                          : std::vector<SDL_Keycode>{};
        for (int frame = 0; frame < 3; ++frame)
        {
            startFrameWithKeys(client, held);
            EXPECT_NO_THROW(runShipViewerSceneFrame(*state, named.scene, frame == 2 ? named.name : nullptr));
        }
        startFrameWithKeys(client, held, false);
    }
    const std::string logged = testing::internal::GetCapturedStdout();
    // GL errors are looked for in the printed text, because they are logged and not thrown:
    // EXPECT_NO_THROW above would miss them.
    EXPECT_EQ(logged.find(": GLError in "), std::string::npos) << logged;
    // The turret scene made its hundred turrets once; adding them in each of its three frames
    // would have given 300.
    EXPECT_EQ(ClientShipViewerState::getSceneValues().turrets.size(), 100u);
}

TEST(ClientShipViewerScenes, TheEnvironmentNamesTheSceneThatRenderRunsAndABogusNameRunsNone)
{
    Client& client = testClient();
    testing::internal::CaptureStdout();
    // The capture ends right after the construction, so the message has to come from the
    // constructor and not from a later frame.
    const auto bogus = shipViewerSceneTestViewer(client, "bogus");
    const std::string logged = testing::internal::GetCapturedStdout();
    std::string list;
    for (const ClientShipViewerState::NamedScene& named : ClientShipViewerState::getScenes())
        list += std::string(" ") + named.name;
    EXPECT_NE(logged.find("Unknown viewer scene \"bogus\", known scenes:" + list + "\n"), std::string::npos)
        << logged;
    EXPECT_EQ(bogus->getRunningScene(), nullptr);
    // The first render shows just its own lines; those of an update appear in the render after it.
    // Two frames are therefore the fewest that give the whole overlay.
    runShipViewerFrame(*bogus, client);
    runShipViewerFrame(*bogus, client);
    const std::vector<std::string> plain = shipViewerLines(bogus->getLastOverlay());

    // The turret scene, run by render after the craft: its texts have no line ends.
    const auto turrets = shipViewerSceneTestViewer(client, "renderTurrets");
    EXPECT_EQ(turrets->getRunningScene(), &ClientShipViewerState::renderTurrets);
    runShipViewerFrame(*turrets, client);
    runShipViewerFrame(*turrets, client);
    std::vector<std::string> expected = plain;
    const auto after = std::find(expected.begin(), expected.end(), "F7: New ship style");
    // The turret overlay should be the plain one with a single line changed, so a copy of the
    // plain one is edited. Without the F7 line the iterator would be the end and could not be
    // read, hence the ASSERT.
    ASSERT_NE(after, expected.end());
    // The texts run into render's empty line that follows.
    ASSERT_EQ(*(after + 1), "");
    *(after + 1) = "F5: New turretF6: New turretF7: New turret";
    // Three texts without line ends, closed by the end of the empty line, make one line. The
    // number of lines stays the same, and the full comparison shows that nothing else moved.
    EXPECT_EQ(shipViewerLines(turrets->getLastOverlay()), expected);

    // F5 adds a hundred turrets; the one on show stays the first.
    const std::vector<std::shared_ptr<Entity>>& turretList = ClientShipViewerState::getSceneValues().turrets;
    ASSERT_EQ(turretList.size(), 100u);
    // A copy of the shared pointer, not a reference into the list: it keeps the first turret
    // alive, so an equal pointer later means the same object even after the list has grown.
    const std::shared_ptr<Entity> shown = turretList.front();
    tapShipViewerKeys(*turrets, client, {SDLK_F5});
    EXPECT_EQ(ClientShipViewerState::getSceneValues().turrets.size(), 200u);
    EXPECT_EQ(ClientShipViewerState::getSceneValues().turrets.front(), shown);
    // A further frame without the key leaves 200: the press counts once, not for as long as the
    // scene runs.
    runShipViewerFrame(*turrets, client);
    EXPECT_EQ(ClientShipViewerState::getSceneValues().turrets.size(), 200u);
}

TEST(ClientShipViewerScenes, DockPlacementRunsOncePerCraftAndFindsNoneWithoutDockBlocks)
{
    Client& client = testClient();
    const auto state = shipViewerSceneTestViewer(client);
    runShipViewerFrame(*state, client);
    const ShipViewerSceneValues& values = ClientShipViewerState::getSceneValues();

    state->testDockPlacement();
    ASSERT_TRUE(values.dockPlacement.has_value());
    EXPECT_EQ(values.dockPlacement->craft.lock(), state->getShownCraft());
    const std::size_t tested = values.dockPlacement->tested.size();
    EXPECT_GT(tested, 0u);
    EXPECT_LE(std::count_if(values.dockPlacement->tested.begin(), values.dockPlacement->tested.end(),
                            [](const TestedDock& dock) { return dock.accepted; }),
              long(maxTestDocks));
    // The same craft: nothing is drawn from the thread's generator again.
    Random twin = threadRandom();
    state->testDockPlacement();
    // The copy and the thread's generator started from the same state, so their next numbers agree
    // as long as the call in between drew nothing.
    EXPECT_EQ(threadRandom().next(), twin.next());
    EXPECT_EQ(values.dockPlacement->tested.size(), tested);

    // One Edge block carries no dock.
    startFrameWithKeys(client, {SDLK_KP_0});
    // With keypad 0 held the scene puts a craft of one block on show. The kept dock result belongs
    // to the craft before, so the next dock call tests again and ends with an empty list.
    state->testSingleBlock();
    startFrameWithKeys(client, {SDLK_KP_0}, false);
    state->testDockPlacement();
    EXPECT_EQ(values.dockPlacement->craft.lock(), state->getShownCraft());
    EXPECT_TRUE(values.dockPlacement->tested.empty());
    Rendering::getInstance()->present(false);
}

TEST(ClientShipViewerScenes, TheSingleBlockKeysMakeTheBlockTurnAndZoomTheCamera)
{
    Client& client = testClient();
    const auto state = shipViewerSceneTestViewer(client);
    runShipViewerFrame(*state, client);
    const ShipViewerSceneValues& values = ClientShipViewerState::getSceneValues();

    struct BlockCase
    {
        SDL_Keycode key;
        int blockType;
    };
    // Keys and types do not run in step: keypad 1 makes type 102 and keypad 2 makes type 101.
    const BlockCase blocks[] = {{SDLK_KP_0, 100}, {SDLK_KP_1, 102}, {SDLK_KP_2, 101}, {SDLK_KP_3, 103}};
    for (const BlockCase& c : blocks)
    {
        SCOPED_TRACE(c.blockType);
        startFrameWithKeys(client, {c.key});
        testing::internal::CaptureStdout();
        state->testSingleBlock();
        const std::vector<std::string> lines = shipViewerLines(testing::internal::GetCapturedStdout());
        startFrameWithKeys(client, {c.key}, false);
        const BlockPlan& plan = state->getShownCraft()->get<cp::Plan>().getBlockPlan();
        // Still one item in the fourth round: the key replaces the craft and does not add a block
        // to it. The ASSERT also guards front() below.
        ASSERT_EQ(plan.getItems().size(), 1u);
        const Block::Block& block = plan.getItems().front().block;
        EXPECT_EQ(block.blockIndex, c.blockType);
        EXPECT_EQ(block.box.size, glm::vec3(3.0f));
        EXPECT_EQ(block.box.position, glm::vec3(0.0f));
        EXPECT_EQ(block.material, Material(MaterialType::Titanium));
        ASSERT_EQ(lines.size(), 5u);
        const char* names[] = {"angle: ", "angleSpeed: 0", "zoom: ", "timePassed: ", "eye: "};
        // rfind with start 0 matches at the very beginning or not at all, so this tests for a
        // prefix. The values behind the names are left open, apart from the 0 of angleSpeed.
        for (std::size_t line = 0; line < 5; ++line)
            EXPECT_EQ(lines[line].rfind(names[line], 0), 0u) << lines[line];
    }

    // "+" turns by 3.14159f / 25; a wheel step of +1 zooms by 1.15.
    testing::internal::CaptureStdout();
    startFrameWithKeys(client, {SDLK_PLUS});
    EXPECT_TRUE(state->receive(*std::make_shared<MouseInputEvent>(-1, -1, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f)));
    state->testSingleBlock();
    startFrameWithKeys(client, {SDLK_PLUS}, false);
    testing::internal::GetCapturedStdout();
    // Angle and zoom start at 0 and 10, and the four calls above left them there. One step gives
    // 3.14159 / 25 = 0.1256636 and 10 * 1.15 = 11.5.
    EXPECT_FLOAT_EQ(values.singleBlockAngle, 0.1256636f);
    EXPECT_FLOAT_EQ(values.singleBlockZoom, 11.5f);
    const glm::vec3 eye = state->getCamera().getPosition();
    // Seen from above, the eye circles the block at the zoom's distance, starting on the z axis: x
    // is about 1.441 and z about 11.409.
    EXPECT_NEAR(eye.x, std::sin(0.1256636f) * 11.5f, 1e-4f);
    EXPECT_NEAR(eye.z, std::cos(0.1256636f) * 11.5f, 1e-4f);
    EXPECT_EQ(state->getCamera().getTarget(), glm::vec3(0.0f));
    Rendering::getInstance()->present(false);
}

TEST(ClientShipViewerScenes, TheBlockOverlapLineShowsOnlyBeyondTheTolerance)
{
    Client& client = testClient();
    const auto state = shipViewerSceneTestViewer(client);
    runShipViewerFrame(*state, client);
    ShipViewerSceneValues& values = ClientShipViewerState::getSceneValues();
    auto cube = [](float x)
    {
        return std::make_unique<ShipViewerTestBlock>(
            BlockPlanItem(nullptr, 1, Box(glm::vec3(x, 0.0f, 0.0f), glm::vec3(2.0f)), Matrix(), Color(0xffffffffu)));
    };
    struct Case
    {
        float x; // of B, beside A of size 2 at the origin
        bool overlaps;
    };
    // The cubes reach 2 - x into each other: 0 (just touching), 0.2, 1 and 2. An overlap of 0.2
    // still counts as apart, so the tolerance lies between that and 1.
    const Case cases[] = {{2.0f, false}, {1.8f, false}, {1.0f, true}, {0.0f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        values.blockA = cube(0.0f);
        values.blockB = cube(c.x);
        // The scene comes before the frame because it adds its lines to those being collected; the
        // render inside the frame then draws them, and they can be read as the last overlay.
        state->testBlockOverlap();
        runShipViewerFrame(*state, client);
        // The scene's lines follow those of the last update.
        const std::vector<std::string> lines = shipViewerLines(state->getLastOverlay());
        const auto first = std::find(lines.begin(), lines.end(), "Return: New Block A");
        // Five lines have to follow from the first one on, so that the copy of four and first[4]
        // stay within the list.
        ASSERT_LE(first + 5, lines.end());
        EXPECT_EQ(std::vector<std::string>(first, first + 4),
                  (std::vector<std::string>{"Return: New Block A", "Backspace: New Block B", "Space: Show Wireframe",
                                            "Arrow Keys: Move Block"}));
        EXPECT_EQ(first[4] == "Blocks Overlap!", c.overlaps);
    }
}

TEST(ClientShipViewerScenes, ThePlanesScenePrintsOncePerBlockAndAKeyMovesByTheBlockCount)
{
    Client& client = testClient();
    const auto state = shipViewerSceneTestViewer(client);
    runShipViewerFrame(*state, client);
    const int blocks = int(shipViewerSceneBlockCount(*state));
    startFrameWithKeys(client, {SDLK_PLUS});
    testing::internal::CaptureStdout();
    state->testBlockPlanes();
    const std::vector<std::string> lines = shipViewerLines(testing::internal::GetCapturedStdout());
    startFrameWithKeys(client, {SDLK_PLUS}, false);
    // One call with the key held moves the plane index once per block and prints after the step:
    // with 3 blocks, planes 1, 2 and 3, leaving the index at 3. The size is asserted first because
    // front() and back() need a list that is not empty.
    ASSERT_EQ(lines.size(), std::size_t(blocks));
    EXPECT_EQ(lines.front(), "showing plane 1");
    EXPECT_EQ(lines.back(), "showing plane " + std::to_string(blocks));
    EXPECT_EQ(ClientShipViewerState::getSceneValues().planeIndex, blocks);
    Rendering::getInstance()->present(false);
}

TEST(ClientShipViewerScenes, TheBspTimingListsKeepTheLastSixtySamples)
{
    Client& client = testClient();
    const auto state = shipViewerSceneTestViewer(client);
    runShipViewerFrame(*state, client);
    // 65 calls are five more than the lists keep, so a list that just grew would end with 65
    // values. Samples count scene calls, not frames: none is presented in between.
    for (int call = 0; call < 65; ++call)
        state->testBspTiming();
    Rendering::getInstance()->present(false);
    const ShipViewerSceneValues& values = ClientShipViewerState::getSceneValues();
    ASSERT_TRUE(values.bspTiming.has_value());
    EXPECT_EQ(values.bspTiming->broadPhase.values.size(), 60u);
    EXPECT_EQ(values.bspTiming->wholeTest.values.size(), 60u);
    // The whole test includes the broad phase of its call.
    EXPECT_GE(values.bspTiming->wholeTest.values.back(), values.bspTiming->broadPhase.values.back());
}

TEST(ClientShipViewerScenes, TheArrowHeadStandsUprightOnTheAxes)
{
    Client& client = testClient();
    const auto state = shipViewerSceneTestViewer(client);
    // The wheel brings the camera to 6 units, so the lines are long on screen.
    runShipViewerFrame(*state, client,
                       {.events = {std::make_shared<MouseInputEvent>(-1, -1, 0.0f, 0.0f, 0.0f, 0.0f, 4.0f)}});
    // The wheel event above took four times 20 % off the starting 30 units: 30 * (1 - 0.8) = 6.
    Rendering& rendering = *Rendering::getInstance();
    rendering.clear(Color(0, 0, 0));
    state->renderArrowHead();
    rendering.blitCanvasToBackbuffer();
    std::vector<uint8_t> pixels(640 * 480 * 4);
    // Read after the canvas has been copied to the back buffer and before present: once the
    // buffers are swapped, the contents of the back buffer are undefined.
    glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    saveClientPicture(pixels, 640, 480, "shipviewer-arrowhead");
    rendering.present(false);

    const Camera& camera = rendering.getCamera();
    // Whether some pixel within two of where the world point lands has a
    // colour between the bounds (rows of the picture counted from the top).
    auto colorNear = [&](const glm::vec3& point, const glm::ivec3& lowest, const glm::ivec3& highest)
    {
        // The square of 25 pixels around the point takes up rounding and the softness of the
        // lines. A point passed here has to land at least two pixels inside the picture, so that
        // the index below stays within the buffer.
        const glm::vec3 window = camera.project(point, glm::vec2(640.0f, 480.0f));
        for (int row = int(window.y) - 2; row <= int(window.y) + 2; ++row)
            for (int column = int(window.x) - 2; column <= int(window.x) + 2; ++column)
            {
                // glReadPixels puts the bottom row first, so the row is turned over: row 479, the
                // lowest on screen, starts at byte 0, and row 0 at byte 479 * 640 * 4 = 1,226,240.
                const std::size_t at = (std::size_t(479 - row) * 640 + std::size_t(column)) * 4;
                const glm::ivec3 color(pixels[at], pixels[at + 1], pixels[at + 2]);
                // The bounds are inclusive and hold per channel: (200, 40, 10) fails for the x
                // axis, whose green may reach 30.
                if (glm::all(glm::greaterThanEqual(color, lowest)) && glm::all(glm::lessThanEqual(color, highest)))
                    return true;
            }
        return false;
    };
    struct Case
    {
        const char* what;
        glm::vec3 point;
        glm::ivec3 lowest;
        glm::ivec3 highest;
    };
    const Case cases[] = {
        // Lines come out soft on this renderer: a line's middle
        // pixel keeps about half its colour.
        {"x axis", {1.5f, 0.0f, 0.0f}, {90, 0, 0}, {255, 30, 30}},
        {"y axis above the apex", {0.0f, 1.6f, 0.0f}, {0, 90, 0}, {30, 255, 30}},
        {"z axis", {0.0f, 0.0f, 1.5f}, {0, 0, 90}, {30, 30, 255}},
        // The lit white pyramid above the origin, the black background far below it.
        {"pyramid", {0.0f, 0.6f, 0.0f}, {120, 120, 120}, {255, 255, 255}},
        {"below the pyramid", {0.0f, -1.0f, 0.0f}, {0, 0, 0}, {8, 8, 8}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(colorNear(c.point, c.lowest, c.highest));
    }
    // The last case above shows that some pixel there is dark. This shows that none of the 25 has
    // 100 or more in all three channels, so the white pyramid does not reach down there.
    EXPECT_FALSE(colorNear(glm::vec3(0.0f, -1.0f, 0.0f), glm::ivec3(100), glm::ivec3(255)));
    // Upright: the apex lies above the origin on screen.
    EXPECT_LT(camera.project(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec2(640.0f, 480.0f)).y,
              camera.project(glm::vec3(0.0f), glm::vec2(640.0f, 480.0f)).y);
}

TEST(ClientShipViewerScenes, TheTesselationDrawsLinesThenPointsThenFillsAgainOnlyWithCtrl)
{
    Client& client = testClient();
    const auto state = shipViewerSceneTestViewer(client);
    runShipViewerFrame(*state, client);
    auto polygonModes = [&]
    {
        // The recorder lives for one call of the lambda, so the modes of the run without Ctrl and
        // of the run with it do not mix.
        const GLCallRecorder recorder;
        state->renderTesselation();
        std::vector<std::string> modes;
        for (const std::string& call : recorder.getCalls())
            if (call.rfind("glPolygonMode", 0) == 0)
                modes.push_back(call);
        return modes;
    };
    EXPECT_TRUE(polygonModes().empty());
    startFrameWithKeys(client, {SDLK_RCTRL});
    // The order matters: the polygon mode is state of the GL context, so without the closing
    // GL_FILL whatever is drawn next would come out as points.
    EXPECT_EQ(polygonModes(), (std::vector<std::string>{"glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)",
                                                       "glPolygonMode(GL_FRONT_AND_BACK, GL_POINT)",
                                                       "glPolygonMode(GL_FRONT_AND_BACK, GL_FILL)"}));
    startFrameWithKeys(client, {SDLK_RCTRL}, false);
    Rendering::getInstance()->present(false);
}
