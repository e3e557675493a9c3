// The ship viewer on the test program's client, frame by frame with scripted
// keys, mouse buttons and events: the overlay (collected, and once read back),
// the generator keys, the budget, the background, the camera, the shared
// values, saving and loading ships in a settings folder of each test's own.

#include "ClientTesting.h"
#include "Components/Entity.h"
#include "Components/Physics.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Generation/CraftStyle.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/SceneRendering/Sky/LensFlareRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/States/ClientShipViewerState.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Persistence/SettingsFolder.h"
#include "Persistence/tests/HostileEntries.h"
#include "Plans/BlockPlan.h"
#include "ShipViewerTesting.h"
#include "Utilities/Logger.h"
#include "Utilities/Random.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <SDL2/SDL.h>
#include <boost/filesystem.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

// A fresh settings folder for one test; the program's own is back afterwards.
class ShipViewerSettingsFolder
{
public:
    // The old folder is read in the member list, before the body sets the new one. Read later,
    // previous would hold the temporary folder and the destructor would bring back the wrong one.
    ShipViewerSettingsFolder() : previous(findSettingsFolder()) { setSettingsFolder(base.getPath()); }
    // A destructor's body runs before the members are destroyed, so the old path is back before
    // the temporary folder's object goes.
    ~ShipViewerSettingsFolder() { setSettingsFolder(previous); }
    ShipViewerSettingsFolder(const ShipViewerSettingsFolder&) = delete;
    ShipViewerSettingsFolder& operator=(const ShipViewerSettingsFolder&) = delete;

    boost::filesystem::path folder() const { return gut::getSettingsFolder(); }

private:
    TemporaryFolder base;
    boost::filesystem::path previous;
};

// state is 1 for a key going down and 0 for one coming up. The event reaches the viewer as a
// message and does not mark the key as held in the input; a test that needs a held key passes it
// under down, as the Escape test shows.
std::shared_ptr<InputEvent> shipViewerKey(SDL_Keycode key, int state = 1)
{
    return std::make_shared<KeyboardInputEvent>(key, state);
}

std::shared_ptr<InputEvent> shipViewerMouse(float dx, float dy, float wheel)
{
    return std::make_shared<MouseInputEvent>(-1, -1, 0.0f, 0.0f, dx, dy, wheel);
}

const std::vector<std::string> shipViewerRenderLines = {
    "F4: Randomize",
    "F5: Next Craft",
    "F6: New station style",
    "F7: New ship style",
    "",
    "F8: Toggle Text",
    "",
    "F9: Previous background",
    "F10: Next background",
    "F11: Random background",
};

std::vector<std::string> shipViewerOverlay(int budget)
{
    // These 13 lines come from the update before and so stand ahead of those that render adds. The
    // budget is at index 3, which the test of the budget keys reads by number.
    std::vector<std::string> lines = {"",
                                      "(Shift) NUMPAD +: Increase budget",
                                      "(Shift) NUMPAD -: Decrease budget",
                                      "Ship Budget: " + std::to_string(budget),
                                      "Ctrl S: Save ship",
                                      "",
                                      "Ctrl-O: Load objects",
                                      "P: Start/Stop automatic iteration",
                                      "Pg Up: Next loaded object",
                                      "Pg Down: Prev loaded object",
                                      "",
                                      "CTRL R: Toggle Camera rotation",
                                      "QWEASD: Move Camera"};
    lines.insert(lines.end(), shipViewerRenderLines.begin(), shipViewerRenderLines.end());
    return lines;
}

// The back buffer, RGBA, rows from the bottom.
std::vector<uint8_t> readShipViewerPicture()
{
    std::vector<uint8_t> pixels(640 * 480 * 4);
    glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// read_xml throws on a file that is not there or is cut short, so a returned name also shows that
// the whole file could be parsed.
std::string shipViewerXmlRoot(const boost::filesystem::path& path)
{
    boost::property_tree::ptree tree;
    boost::property_tree::read_xml(path.string(), tree);
    return tree.begin()->first;
}

// A ship file of n blocks in a row.
void writeShipViewerShip(const boost::filesystem::path& path, int blocks)
{
    // createSingleBlockPlan gives the first block, so the loop starts at 1 and adds blocks - 1
    // more: for 3 they are placed at x = 1 and x = 2. The root name "plan" is the one that the
    // viewer's own saved ships have.
    BlockPlan plan = createSingleBlockPlan(1, Color(0xffffffffu));
    for (int i = 1; i < blocks; ++i)
        plan.addBlock(glm::vec3(float(i), 0.0f, 0.0f), glm::vec3(1.0f), 0, -1, Color(0xffffffffu), Material(0),
                      Matrix(), 1);
    plan.save(path, "plan");
}

size_t shipViewerBlockCount(const ClientShipViewerState& state)
{
    return state.getShownCraft()->get<cp::Plan>().getBlockPlan().getItems().size();
}

} // namespace

TEST(ClientShipViewerState, ShowsTheRenderLinesFirstThenTheWholeOverlayAndF8HidesIt)
{
    Client& client = testClient();
    testing::internal::CaptureStdout();
    ClientShipViewerState state(&client);
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find("create plan time: "), std::string::npos) << logged;
    EXPECT_NE(logged.find("create object time: "), std::string::npos) << logged;
    EXPECT_EQ(state.stateId(), int(ClientStateId::ShipViewer));
    EXPECT_EQ(state.nextState(), int(ClientStateId::ShipViewer));
    EXPECT_EQ(state.getSkyBox()->getCoordinates(), Coordinates(19, 19));
    EXPECT_FLOAT_EQ(state.getCamera().getAspectRatio(), 640.0f / 480.0f);

    state.render();
    // No update has run yet, so the overlay holds the lines of render alone. From the next frame
    // on, render shows the lines of the previous update first and then its own.
    EXPECT_EQ(shipViewerLines(state.getLastOverlay()), shipViewerRenderLines);
    state.update(0.016f);
    Rendering::getInstance()->present(false);
    for (int frame = 0; frame < 2; ++frame)
        runShipViewerFrame(state, client);
    EXPECT_EQ(shipViewerLines(state.getLastOverlay()), shipViewerOverlay(5000));

    // The same frame with and without the text: what differs starts at (10, 10).
    state.render();
    // Read between render and update, since render has drawn the text by then. The rest of the
    // picture has to stand still from this frame to the next, so nothing but F8 is pressed.
    const std::vector<uint8_t> withText = readShipViewerPicture();
    state.update(0.016f);
    Rendering::getInstance()->present(false);
    // The input is driven by hand here because the picture has to be read in the middle of the
    // frame, after render has seen F8 and before the frame is presented.
    client.getInput()->beginFrame();
    SDL_Event f8 = {};
    f8.type = SDL_KEYDOWN;
    f8.key.keysym.sym = SDLK_F8;
    client.getInput()->processEvent(f8);
    state.render();
    const std::vector<uint8_t> withoutText = readShipViewerPicture();
    state.update(0.016f);
    Rendering::getInstance()->present(false);
    EXPECT_FALSE(state.isTextShown());

    int left = 640, top = 480, changed = 0;
    for (int row = 0; row < 480; ++row)
        for (int column = 0; column < 640; ++column)
        {
            const size_t at = (size_t(479 - row) * 640 + size_t(column)) * 4;
            if (withText[at] == withoutText[at] && withText[at + 1] == withoutText[at + 1] &&
                withText[at + 2] == withoutText[at + 2])
                continue;
            ++changed;
            left = std::min(left, column);
            top = std::min(top, row);
        }
    EXPECT_GT(changed, 1000);
    // The text starts at column 10; the limit of 14 leaves a few pixels for the empty edge of the
    // glyphs. For the rows, 10 + 13 = 23 is the earliest, as the first line is empty.
    EXPECT_GE(left, 10);
    EXPECT_LE(left, 14);
    // The first line is empty: the text starts one line (13-pixel font) lower.
    EXPECT_GE(top, 23);
    EXPECT_LE(top, 32);
    saveClientPicture(withText, 640, 480, "shipviewer");
    // The client is shared by the tests, so F8 goes up again here; otherwise it would still count
    // as held in the next one.
    client.getInput()->beginFrame();
    f8.type = SDL_KEYUP;
    client.getInput()->processEvent(f8);
}

TEST(ClientShipViewerState, TheBudgetKeysActPerUpdateAndTheLineLagsOne)
{
    Client& client = testClient();
    ClientShipViewerState state(&client);
    struct Case
    {
        std::vector<SDL_Keycode> held;
        int step;
    };
    // Shift adds 100 to the step of 10, upwards and downwards, and either Shift key will do. Plus
    // and minus held together cancel out.
    const Case cases[] = {
        {{SDLK_KP_PLUS}, 10},   {{SDLK_KP_PLUS, SDLK_LSHIFT}, 110}, {{SDLK_KP_MINUS, SDLK_RSHIFT}, -110},
        {{SDLK_KP_MINUS}, -10}, {{SDLK_KP_PLUS, SDLK_KP_MINUS}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        const int before = state.getVolumeBudget();
        const int level = ClientShipViewerState::getSceneLevel();
        runShipViewerFrame(state, client, {.down = c.held});
        EXPECT_EQ(state.getVolumeBudget(), before + c.step);
        // The render steps the scene level once per press, whatever Shift says.
        const int levelStep = c.step == 0 ? 0 : (c.step > 0 ? 1 : -1);
        EXPECT_EQ(ClientShipViewerState::getSceneLevel(), level + levelStep);
        // The same keys given as down once more are still held, not pressed anew: the update takes
        // a second step, while the scene level stays.
        runShipViewerFrame(state, client, {.down = c.held});
        EXPECT_EQ(state.getVolumeBudget(), before + 2 * c.step);
        EXPECT_EQ(ClientShipViewerState::getSceneLevel(), level + levelStep);
        // The overlay drawn in this frame shows the value before the last update.
        runShipViewerFrame(state, client, {.up = c.held});
        // With plus alone from 5000, the two updates make 5010 and 5020, and the line now reads
        // 5010: an update writes its line before it changes the budget, and render shows it a
        // frame later.
        EXPECT_EQ(shipViewerLines(state.getLastOverlay())[3], "Ship Budget: " + std::to_string(before + c.step));
    }
}

TEST(ClientShipViewerState, TheGeneratorKeysKeepOrSetBudgetAndStyle)
{
    Client& client = testClient();
    ClientShipViewerState state(&client);
    auto styleText = [&]
    {
        std::ostringstream text;
        state.getCurrentStyle().print(text);
        return text.str();
    };
    const std::string shipStyle = styleText();
    ASSERT_EQ(state.getCraftSeed().value, 0u);

    // No budget is too small: the generator keeps such a plan unscaled.
    for (int frame = 0; frame < 50; ++frame)
        runShipViewerFrame(state, client, {.down = {SDLK_KP_MINUS, SDLK_LSHIFT}});
    runShipViewerFrame(state, client, {.up = {SDLK_KP_MINUS, SDLK_LSHIFT}});
    // The budget may go below zero: 50 updates of 110 take 5500 off 5000 and leave -500. The frame
    // that releases the keys takes nothing more.
    ASSERT_EQ(state.getVolumeBudget(), 5000 - 50 * 110);

    // How the craft seed follows: from the one before and the thread's next draw.
    const auto same = [](uint64_t before, uint64_t) { return before; };
    const auto next = [](uint64_t before, uint64_t) { return before + 1; };
    const auto drawn = [](uint64_t, uint64_t draw) { return draw; };
    struct Case
    {
        const char* what;
        std::vector<std::shared_ptr<InputEvent>> events;
        std::vector<SDL_Keycode> held;
        bool newCraft;
        std::function<uint64_t(uint64_t, uint64_t)> seed;
        int budget;
        bool styleKept;
    };
    // The cases run on one viewer and build on each other, so their order matters: F7 sets the
    // budget to 5000, the keys going up keep it, F6 sets 50000 and the last F5 keeps that. Keys
    // going up and Ctrl+F5 must not make a craft.
    const Case cases[] = {
        {"F5", {shipViewerKey(SDLK_F5)}, {}, true, next, -500, true},
        {"F5 going up", {shipViewerKey(SDLK_F5, 0)}, {}, false, same, -500, true},
        {"Ctrl+F5", {shipViewerKey(SDLK_F5)}, {SDLK_LCTRL}, false, same, -500, true},
        {"F4", {shipViewerKey(SDLK_F4)}, {}, true, drawn, -500, true},
        {"F7", {shipViewerKey(SDLK_F7)}, {}, true, next, 5000, false},
        {"F4 to F11 going up",
         {shipViewerKey(SDLK_F4, 0), shipViewerKey(SDLK_F6, 0), shipViewerKey(SDLK_F7, 0), shipViewerKey(SDLK_F9, 0),
          shipViewerKey(SDLK_F10, 0), shipViewerKey(SDLK_F11, 0)},
         {},
         false,
         same,
         5000,
         true},
        {"F6", {shipViewerKey(SDLK_F6)}, {}, true, next, 50000, false},
        {"F5 after F6", {shipViewerKey(SDLK_F5)}, {}, true, next, 50000, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Holding the old craft and sky keeps them alive, so a new object cannot get the same
        // address and pass for the old one.
        const std::shared_ptr<Entity> craft = state.getShownCraft();
        const std::shared_ptr<SkyBoxRenderer> sky = state.getSkyBox();
        const std::string style = styleText();
        // The draw comes from a copy, which leaves the thread's generator where it was, so the
        // viewer's own next draw gives the same seed. This has to be worked out before the frame,
        // while the old craft seed is still in place.
        const uint64_t expectedSeed = c.seed(state.getCraftSeed().value, Random(threadRandom()).createSeed().value);
        runShipViewerFrame(state, client, {.down = c.held, .events = c.events});
        runShipViewerFrame(state, client, {.up = c.held});
        EXPECT_EQ(state.getShownCraft() != craft, c.newCraft);
        EXPECT_EQ(state.getCraftSeed().value, expectedSeed);
        EXPECT_EQ(state.getVolumeBudget(), c.budget);
        EXPECT_EQ(styleText() == style, c.styleKept);
        EXPECT_EQ(state.getSkyBox(), sky);
        EXPECT_FALSE(state.getShownCraft()->get<cp::Plan>().getBlockPlan().getItems().empty());
    }
    EXPECT_NE(styleText(), shipStyle);
}

TEST(ClientShipViewerState, TheBackgroundKeysBuildNewSkiesEachWithANewGlare)
{
    Client& client = testClient();
    ClientShipViewerState state(&client);
    runShipViewerFrame(state, client);
    ASSERT_NE(ClientShipViewerState::getLensFlare(), nullptr);
    struct Case
    {
        std::vector<SDL_Keycode> keys; // one frame each
        std::function<uint64_t(uint64_t, uint64_t)> seed;
    };
    // A new viewer's background seed is 0, and the cases carry it on: F10 makes 1, F9 brings back
    // 0, the pair steps down and up to 0 again, and F11 takes the thread's next draw.
    const Case cases[] = {
        {{SDLK_F10}, [](uint64_t before, uint64_t) { return before + 1; }},
        {{SDLK_F9}, [](uint64_t before, uint64_t) { return before - 1; }},
        {{SDLK_F9, SDLK_F10}, [](uint64_t before, uint64_t) { return before; }},
        {{SDLK_F11}, [](uint64_t, uint64_t drawn) { return drawn; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys.size());
        const uint64_t expected = c.seed(state.getBackgroundSeed().value, Random(threadRandom()).createSeed().value);
        const Seed skyBefore = state.getSkyBox()->getBackgroundSeed();
        for (const SDL_Keycode key : c.keys)
        {
            const std::shared_ptr<SkyBoxRenderer> sky = state.getSkyBox();
            const std::shared_ptr<LensFlareRenderer> glare = ClientShipViewerState::getLensFlare();
            tapShipViewerKeys(state, client, {}, {shipViewerKey(key)});
            EXPECT_NE(state.getSkyBox(), sky);
            // The glare follows in the next render.
            runShipViewerFrame(state, client);
            EXPECT_NE(ClientShipViewerState::getLensFlare(), glare);
            EXPECT_EQ(state.getSkyBox()->getCoordinates(), Coordinates(19, 19));
        }
        EXPECT_EQ(state.getBackgroundSeed().value, expected);
        // The sky's own generator follows the seed: back to the same sky.
        EXPECT_EQ(state.getSkyBox()->getBackgroundSeed() == skyBefore,
                  expected == state.getBackgroundSeed().value && c.keys.size() == 2);
    }
    // A frame without a new sky keeps the glare.
    const std::shared_ptr<LensFlareRenderer> glare = ClientShipViewerState::getLensFlare();
    runShipViewerFrame(state, client);
    EXPECT_EQ(ClientShipViewerState::getLensFlare(), glare);
}

TEST(ClientShipViewerState, EscapeHeldLeadsBackToTheMainMenu)
{
    Client& client = testClient();
    ClientShipViewerState state(&client);
    // An Escape event alone does not leave the viewer; the key has to be held in the input, as in
    // the next frame. After the release the answer stays MainMenu: the choice is not taken back.
    runShipViewerFrame(state, client, {.events = {shipViewerKey(SDLK_ESCAPE)}});
    EXPECT_EQ(state.nextState(), int(ClientStateId::ShipViewer));
    runShipViewerFrame(state, client, {.down = {SDLK_ESCAPE}});
    EXPECT_EQ(state.nextState(), int(ClientStateId::MainMenu));
    runShipViewerFrame(state, client, {.up = {SDLK_ESCAPE}});
    EXPECT_EQ(state.nextState(), int(ClientStateId::MainMenu));
}

TEST(ClientShipViewerState, CtrlSSavesTheShipAndWithShiftTheStyle)
{
    Client& client = testClient();
    // Declared before the viewer and so destroyed after it: the viewer lives wholly within the
    // test's own settings folder.
    const ShipViewerSettingsFolder settings;
    ClientShipViewerState state(&client);
    runShipViewerFrame(state, client);
    const boost::filesystem::path ships = settings.folder() / "ships";
    const boost::filesystem::path styles = settings.folder() / "styles";

    testing::internal::CaptureStdout();
    // Either Ctrl key saves, and Shift adds the style to the ship instead of replacing it, so the
    // three taps make two ships and one style.
    tapShipViewerKeys(state, client, {SDLK_LCTRL, SDLK_s});
    tapShipViewerKeys(state, client, {SDLK_RCTRL, SDLK_LSHIFT, SDLK_s});
    // S without Ctrl saves nothing.
    tapShipViewerKeys(state, client, {SDLK_s});
    const std::string logged = testing::internal::GetCapturedStdout();

    EXPECT_EQ(shipViewerXmlRoot(ships / "ship0.xml"), "plan");
    EXPECT_EQ(shipViewerXmlRoot(ships / "ship1.xml"), "plan");
    EXPECT_FALSE(boost::filesystem::exists(ships / "ship2.xml"));
    EXPECT_EQ(shipViewerXmlRoot(styles / "style0.xml"), "root");
    EXPECT_FALSE(boost::filesystem::exists(styles / "style1.xml"));
    // The whole text is compared, which fixes the order as well: the second tap reports its ship
    // before its style, and the third reports nothing.
    EXPECT_EQ(logged, "Saved ship.\nSaved ship.\nSaved style:\"" + (styles / "style0.xml").string() + "\"\n");

    BlockPlan saved;
    saved.load(ships / "ship0.xml");
    EXPECT_EQ(saved.getItems().size(), shipViewerBlockCount(state));
}

TEST(ClientShipViewerState, AFailedSaveIsLoggedWithItsReasonAndLeavesNothing)
{
    Client& client = testClient();
    const ShipViewerSettingsFolder settings;
    ClientShipViewerState state(&client);
    runShipViewerFrame(state, client);
    // Plain files where the folders should be: no write can succeed, not even as root.
    const boost::filesystem::path ships = settings.folder() / "ships";
    const boost::filesystem::path styles = settings.folder() / "styles";
    std::ofstream(ships.string()) << "not a folder";
    std::ofstream(styles.string()) << "not a folder";

    testing::internal::CaptureStdout();
    // One tap asks for both saves, and two lines are expected: the failed ship does not keep the
    // style from being tried.
    tapShipViewerKeys(state, client, {SDLK_LCTRL, SDLK_LSHIFT, SDLK_s});
    const std::string logged = testing::internal::GetCapturedStdout();
    const std::vector<std::string> lines = shipViewerLines(logged);
    ASSERT_EQ(lines.size(), 2u) << logged;
    // No name is sought in a folder that is a file: the line names the folder and why.
    EXPECT_EQ(lines[0], "Could not save the ship: no name found: the folder " +
                            quotedPath(boost::filesystem::absolute(ships)) + " cannot be searched: Not a directory");
    EXPECT_EQ(lines[1], "Could not save the style: no name found: the folder " +
                            quotedPath(boost::filesystem::absolute(styles)) + " cannot be searched: Not a directory");
    EXPECT_TRUE(boost::filesystem::is_regular_file(ships));
    EXPECT_TRUE(boost::filesystem::is_regular_file(styles));
    // directory_iterator gives no fixed order, so the names are sorted before the comparison. Just
    // two names mean that the failed saves left no partial or temporary file beside them.
    std::vector<boost::filesystem::path> left;
    for (const auto& entry : boost::filesystem::directory_iterator(settings.folder()))
        left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<boost::filesystem::path>{"ships", "styles"}));

    // The viewer goes on.
    runShipViewerFrame(state, client);
    EXPECT_EQ(shipViewerLines(state.getLastOverlay()), shipViewerOverlay(5000));
}

TEST(ClientShipViewerState, CtrlOLoadsTheShipsFolderInPathOrderAndThePageKeysStep)
{
    Client& client = testClient();
    const ShipViewerSettingsFolder settings;
    ClientShipViewerState state(&client);
    runShipViewerFrame(state, client);
    const boost::filesystem::path ships = settings.folder() / "ships";
    boost::filesystem::create_directories(ships);

    // An empty folder: nothing loaded, the keys idle.
    const std::shared_ptr<Entity> first = state.getShownCraft();
    tapShipViewerKeys(state, client, {SDLK_LCTRL, SDLK_o});
    EXPECT_TRUE(ClientShipViewerState::getLoadedObjects().empty());
    tapShipViewerKeys(state, client, {SDLK_PAGEUP});
    tapShipViewerKeys(state, client, {SDLK_PAGEDOWN});
    EXPECT_EQ(state.getShownCraft(), first);

    // Three plans of 3, 1 and 2 blocks, in path order, a broken file, and
    // what no reader may wait on or read to its end.
    writeShipViewerShip(ships / "b.xml", 1);
    // Written as b, a, c, so that the order of writing cannot pass for the order of the paths. The
    // block counts tell the three ships apart below.
    writeShipViewerShip(ships / "a.xml", 3);
    writeShipViewerShip(ships / "c.xml", 2);
    std::ofstream((ships / "broken.xml").string()) << "<plan><item";
    std::vector<std::pair<boost::filesystem::path, std::string>> hostile;
    for (const HostileEntry& entry : hostileEntries())
    {
        // The names end in .xml like those of the ships, so the extension does not set them apart.
        // Each entry is described before the load, to show afterwards that the attempt to read it
        // changed nothing.
        const boost::filesystem::path path = ships / ("hostile" + std::to_string(hostile.size()) + ".xml");
        entry.make(path);
        hostile.emplace_back(path, describeEntry(path));
    }
    testing::internal::CaptureStdout();
    {
        // A plain open of a FIFO for reading blocks until a writer comes, which would hang the
        // test program. The limit of 10 seconds covers the load alone, as the block ends right
        // after it.
        const Watchdog watchdog("Ctrl+O on a ships folder with a FIFO and a device", std::chrono::seconds(10));
        tapShipViewerKeys(state, client, {SDLK_LCTRL, SDLK_o});
    }
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find("Skipped ship file \"" + (ships / "broken.xml").string() + "\": "), std::string::npos)
        << logged;
    // The last hostile entry has to be the oversized file, because the message about the limit is
    // looked for under its name: the order of hostileEntries matters here.
    const std::string large = hostile.back().first.string();
    EXPECT_NE(logged.find("Skipped ship file \"" + large + "\": XML file larger than 256 MiB: \"" + large + "\"\n"),
              std::string::npos)
        << logged;
    for (const auto& [path, before] : hostile)
        EXPECT_EQ(describeEntry(path), before);
    EXPECT_NE(logged.find("loaded files\n"), std::string::npos);
    // Files that could not be read take no place in the list. Loading leaves the old craft on
    // show, with the index at 0, until a page key is used.
    ASSERT_EQ(ClientShipViewerState::getLoadedObjects().size(), 3u);
    EXPECT_EQ(ClientShipViewerState::getLoadedIndex(), 0);
    EXPECT_EQ(state.getShownCraft(), first);

    struct Step
    {
        SDL_Keycode key;
        int index;
        size_t blocks;
    };
    // The index goes round the three objects: from 0 to 1 and back, then down past the start to 2
    // and up past the end to 0. The counts 3, 1 and 2 belong to a, b and c.
    const Step steps[] = {
        {SDLK_PAGEUP, 1, 1}, {SDLK_PAGEDOWN, 0, 3}, {SDLK_PAGEDOWN, 2, 2}, {SDLK_PAGEUP, 0, 3}, {SDLK_PAGEUP, 1, 1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.index);
        tapShipViewerKeys(state, client, {step.key});
        EXPECT_EQ(ClientShipViewerState::getLoadedIndex(), step.index);
        EXPECT_EQ(state.getShownCraft(), ClientShipViewerState::getLoadedObjects()[size_t(step.index)]);
        EXPECT_EQ(shipViewerBlockCount(state), step.blocks);
    }

    // Automatic iteration: the object changes in the first update past 1.5 s.
    tapShipViewerKeys(state, client, {SDLK_p});
    ASSERT_TRUE(ClientShipViewerState::isAutoIterating());
    const double timerAfterP = ClientShipViewerState::getIterationTimer();
    // The tap's own frames may already have run the timer, so this step is what is left to 1.4 s,
    // short of the change. Another 0.11 s makes 1.51: the index goes from 1 to 2, and the timer
    // starts at 0 again without the 0.01 left over.
    runShipViewerFrame(state, client, {.timeStep = float(1.4 - timerAfterP)});
    EXPECT_EQ(ClientShipViewerState::getLoadedIndex(), 1);
    runShipViewerFrame(state, client, {.timeStep = 0.11f});
    EXPECT_EQ(ClientShipViewerState::getLoadedIndex(), 2);
    EXPECT_EQ(ClientShipViewerState::getIterationTimer(), 0.0);
    // The switch is shared between viewers, so it is turned off here; left on, it would go on
    // stepping through the loaded ships in the next test's viewer.
    tapShipViewerKeys(state, client, {SDLK_p});
    EXPECT_FALSE(ClientShipViewerState::isAutoIterating());
}

TEST(ClientShipViewerState, TheCameraZoomsAimsAndKeepsTheSharedValuesOnReEntry)
{
    Client& client = testClient();
    auto state = std::make_unique<ClientShipViewerState>(&client);
    runShipViewerFrame(*state, client);
    runShipViewerFrame(*state, client);
    // The pan offset is shared and may be left over from another viewer, so the checks below
    // subtract it and do not take it to be zero.
    const glm::vec3 pan = ClientShipViewerState::getPanOffset();
    auto eyeDistance = [&] { return glm::length(state->getCamera().getPosition() - state->getCamera().getTarget()); };

    // +1 brings the camera 20 % closer, -1 20 % further away; never closer than 0.2.
    runShipViewerFrame(*state, client, {.events = {shipViewerMouse(0.0f, 0.0f, 1.0f)}});
    // The distance is multiplied by 1 - 0.2 * wheel: 30 * 0.8 = 24, then 24 * 1.2 = 28.8. The two
    // steps do not cancel out, because the second starts from the smaller distance.
    EXPECT_FLOAT_EQ(state->getCameraDistance(), 24.0f);
    EXPECT_NEAR(eyeDistance(), 24.0f, 1e-3f);
    runShipViewerFrame(*state, client, {.events = {shipViewerMouse(0.0f, 0.0f, -1.0f)}});
    EXPECT_FLOAT_EQ(state->getCameraDistance(), 28.8f);
    for (const float wheel : {5.0f, 1.0f, 100.0f})
    {
        // The factor alone would give 0 for the step of 5, then 0.2 * 0.8 = 0.16, then 0.2 * -19 =
        // -3.8. The lower limit turns each into 0.2, so the eye cannot pass through its target.
        runShipViewerFrame(*state, client, {.events = {shipViewerMouse(0.0f, 0.0f, wheel)}});
        EXPECT_FLOAT_EQ(state->getCameraDistance(), 0.2f);
    }
    // The motion counts for one frame only: a frame without events keeps the distance.
    runShipViewerFrame(*state, client);
    EXPECT_FLOAT_EQ(state->getCameraDistance(), 0.2f);
    EXPECT_EQ(state->getMouseMotion(), glm::vec3(0.0f));

    // The right button orbits, the left one turns the craft.
    runShipViewerFrame(
        *state, client,
        {.buttonsDown = {SDL_BUTTON_RIGHT, SDL_BUTTON_LEFT}, .events = {shipViewerMouse(10.0f, -20.0f, 0.0f)}});
    // A pixel of motion counts 0.005: the yaw is -2 - 10 * 0.005 = -2.05 and the pitch 0.5 - 20 *
    // 0.005 = 0.4.
    EXPECT_FLOAT_EQ(state->getCameraYaw(), -2.05f);
    EXPECT_FLOAT_EQ(state->getCameraPitch(), 0.4f);
    runShipViewerFrame(*state, client, {.events = {shipViewerMouse(10.0f, -20.0f, 0.0f)}});
    // Two frames had the motion, yet the craft shows one step, 10 * 0.005 = 0.05 and 20 * 0.005 =
    // 0.1: it turns a frame later than the orbit. The buttons go up in the next frame, so the
    // second motion adds nothing.
    EXPECT_FLOAT_EQ(ClientShipViewerState::getCraftYaw(), 0.05f);
    EXPECT_FLOAT_EQ(ClientShipViewerState::getCraftPitch(), 0.1f);
    runShipViewerFrame(*state, client, {.buttonsUp = {SDL_BUTTON_RIGHT, SDL_BUTTON_LEFT}});

    // A new craft stands 20 units out for one update, then at the origin;
    // the camera aims at its centre of mass.
    runShipViewerFrame(*state, client, {.events = {shipViewerKey(SDLK_F5)}});
    const Entity& craft = *state->getShownCraft();
    const glm::vec3 centreOfMass = craft.get<cp::Physics>().getCenterOfMass();
    const float centreOffset = glm::length(centreOfMass);
    // The position turns about the centre of mass: its translation is where
    // the centre of mass stands, the plan's origin 20 units out.
    const glm::vec3 placed(craft.get<cp::Position>().getCurrent().getTranslation());
    EXPECT_NEAR(glm::length(placed - centreOfMass), 20.0f, 1e-3f);
    // Without the pan, the camera's target is the place where the centre of mass stands. A frame
    // later the craft is at the origin, and what remains is the centre's own offset.
    EXPECT_NEAR(glm::length(state->getCamera().getTarget() - pan - placed), 0.0f, 1e-3f);
    runShipViewerFrame(*state, client);
    EXPECT_NEAR(glm::length(state->getCamera().getTarget() - pan), centreOffset, 1e-3f);

    // Panning with W and auto-rotation with Ctrl+R, then a new viewer.
    runShipViewerFrame(*state, client, {.down = {SDLK_w}, .timeStep = 0.1f});
    runShipViewerFrame(*state, client, {.up = {SDLK_w}});
    EXPECT_NEAR(glm::length(ClientShipViewerState::getPanOffset() - pan), 1.5f, 1e-4f);
    const bool rotating = ClientShipViewerState::isAutoRotating();
    tapShipViewerKeys(*state, client, {SDLK_LCTRL, SDLK_r});
    EXPECT_NE(ClientShipViewerState::isAutoRotating(), rotating);
    const glm::vec3 keptPan = ClientShipViewerState::getPanOffset();
    // F4 gives the craft a drawn seed, so that the 0 found in the new viewer shows a reset and not
    // a value that was there before.
    tapShipViewerKeys(*state, client, {SDLK_F4});

    state = std::make_unique<ClientShipViewerState>(&client);
    // Two kinds of values part here: pan, auto-rotation and the craft's angles belong to the class
    // and live on, while the camera's angles and distance and both seeds start anew with the
    // viewer.
    EXPECT_EQ(ClientShipViewerState::getPanOffset(), keptPan);
    EXPECT_NE(ClientShipViewerState::isAutoRotating(), rotating);
    EXPECT_FLOAT_EQ(ClientShipViewerState::getCraftYaw(), 0.05f);
    EXPECT_FLOAT_EQ(ClientShipViewerState::getCraftPitch(), 0.1f);
    EXPECT_EQ(state->getCameraPitch(), 0.5f);
    EXPECT_EQ(state->getCameraYaw(), -2.0f);
    EXPECT_EQ(state->getCameraDistance(), 30.0f);
    EXPECT_EQ(state->getCraftSeed().value, 0u);
    EXPECT_EQ(state->getBackgroundSeed().value, 0u);
    // Auto-rotation turns the orbit one radian a second.
    runShipViewerFrame(*state, client, {.timeStep = 0.25f});
    // 0.25 s at one radian a second turns -2 into -1.75. The other value covers a run in which
    // rotation was already on before the toggle; the tap below puts the shared switch back as it
    // was found.
    EXPECT_FLOAT_EQ(state->getCameraYaw(), ClientShipViewerState::isAutoRotating() ? -1.75f : -2.0f);
    tapShipViewerKeys(*state, client, {SDLK_LCTRL, SDLK_r});
}

TEST(ClientShipViewerState, TheFixedPlanIsShippedAndABadOneGivesAnEmptyCraft)
{
    // readPlanFile is static, so no client or viewer is needed. More than five blocks show that
    // the plan was really read, since a failed read gives an empty one.
    const BlockPlan shipped = ClientShipViewerState::readPlanFile(ClientShipViewerState::fixedPlanPath);
    EXPECT_GT(shipped.getItems().size(), 5u);

    const TemporaryFolder folder;
    const boost::filesystem::path broken = folder.getPath() / "broken.xml";
    std::ofstream(broken.string()) << "<plan><item";
    struct Case
    {
        boost::filesystem::path path;
        std::string logged;
    };
    const Case cases[] = {
        {folder.getPath() / "missing.xml", ""},
        {broken, "Not a readable plan, the craft stays empty: \"" + broken.string() + "\": "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path.string());
        testing::internal::CaptureStdout();
        const BlockPlan plan = ClientShipViewerState::readPlanFile(c.path);
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(plan.getItems().empty());
        // The reason for the failure follows the expected text, so just the beginning is compared.
        // An empty expectation would match whatever was logged; the next line therefore also asks
        // that a file that is not there is passed over in silence.
        EXPECT_EQ(logged.substr(0, c.logged.size()), c.logged);
        EXPECT_EQ(logged.empty(), c.logged.empty());
    }
}
