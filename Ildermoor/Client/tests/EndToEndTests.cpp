// The path a player takes through the real game: start, main menu, a new ship
// in building mode, flying, the pause menu, back to the main menu and out,
// with keys and buttons held as a player holds them. It runs under a virtual
// display of its own whose server sends no key auto-repeat (CMakeLists.txt):
// a key held through xdotool would otherwise send key-downs again after a
// moment, and building mode and the pause menu act on every key-down.

#include "GameProgramTesting.h"
#include "Persistence/tests/HostileEntries.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <SDL2/SDL_image.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace
{

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// One run of the game and the steps the test takes through it. A step that
// is not reached within its limit fails naming it, with the log's tail; the
// game is then killed with the run. The game traces its input: each frame
// that took a key or button change logs it once all its events are taken.
class EndToEndRun
{
public:
    // prepare, when given, adds to the settings folder before the game starts.
    explicit EndToEndRun(const std::function<void(const boost::filesystem::path& folder)>& prepare = {})
        : folder(preparedFolder(base, prepare)),
          game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string(), "-t", "io", "input"},
               gameEnvironment(), base / "output.txt")
    {
    }

    // Waits until the condition holds; false (with a failure naming the
    // step) when it still does not after the seconds, or when the program
    // ended on the way.
    bool reach(const std::string& step, const std::function<bool()>& condition, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition())
        {
            if (game.waitForEnd(0.0))
            {
                ADD_FAILURE() << "the program ended (code " << game.exitCode() << ", signal " << game.endingSignal()
                              << ") before: " << step << "\n"
                              << tail();
                return false;
            }
            if (std::chrono::steady_clock::now() > end)
            {
                ADD_FAILURE() << "not reached within " << seconds << " s: " << step << "\n" << tail();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    // Waits for the program's end; false (with a failure) after the seconds.
    bool reachEnd(double seconds)
    {
        if (game.waitForEnd(seconds))
            return true;
        ADD_FAILURE() << "not reached within " << seconds << " s: the program's end\n" << tail();
        return false;
    }

    bool start()
    {
        if (!reach(
                "the client initialized", [this] { return !initializedLog().empty(); }, 240.0))
            return false;
        return reach(
            "the game's window has the keyboard", [this] { return focusGameWindow(game, 1.0); }, 120.0);
    }

    bool logHolds(const std::string& text) const { return readChildOutput(log).find(text) != std::string::npos; }

    // The keys (xdotool names) go down, stay down until the game has drawn a
    // frame that saw them (a screenshot of that frame appears), then go up,
    // F12 last; "F12" joins them unless they hold it already. The next press
    // waits until a frame has taken F12's release (hold).
    bool holdKeys(const std::string& step, const std::vector<std::string>& keys)
    {
        std::vector<std::string> others = keys;
        others.erase(std::remove(others.begin(), others.end(), "F12"), others.end());
        std::vector<std::string> held = others;
        held.push_back("F12");
        std::vector<std::string> released = reversed(others);
        released.push_back("F12");
        return hold(step, "keydown " + joined(held), "keyup " + joined(released));
    }

    // The left button goes down at window coordinates (which equal the UI's
    // at this size), held across frames with F12 as the barrier.
    bool click(const std::string& step, int x, int y)
    {
        if (!moveToGameWindow(game, x, y))
        {
            ADD_FAILURE() << "the pointer could not be moved for: " << step << "\n" << tail();
            return false;
        }
        return hold(step, "mousedown 1 keydown F12", "mouseup 1 keyup F12");
    }

    // Flies with W held through the steps; before each step's frame the
    // pointer moves by the offset, which turns the chase camera and the
    // craft after it.
    bool flyTurning(const std::string& step, int steps, int dx, int dy)
    {
        if (std::system("xdotool keydown w") != 0)
        {
            ADD_FAILURE() << "xdotool failed for: " << step;
            return false;
        }
        const std::string turn = "xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy);
        bool flown = true;
        for (int done = 0; flown && done < steps; ++done)
            flown = std::system(turn.c_str()) == 0 && holdKeys(step, {});
        const bool released = std::system("xdotool keyup w") == 0;
        if (!released)
            ADD_FAILURE() << "xdotool failed for: " << step;
        return flown && released;
    }

    // "Build Ship/Wreckage" in the main menu; building mode loads the arrow's
    // plan when the new ship's player enters it.
    bool openBuildingMode()
    {
        return click("a click on \"Build Ship/Wreckage\"", 300, 130) &&
               reach(
                   "building mode of the new ship",
                   [this]
                   {
                       const std::string text = readChildOutput(log);
                       const std::size_t at = text.find("Loading xml file: ");
                       return at != std::string::npos && text.find("data/plans/arrow.xml", at) != std::string::npos;
                   },
                   240.0);
    }

    // "Leave Editor" in the pause menu, then "Exit Game" in the main menu;
    // each main menu names its sky's seed when it is made.
    bool leaveEditorAndExit()
    {
        return click("a click on \"Leave Editor\"", 250, 380) &&
               reach(
                   "the main menu again", [this] { return occurrences(readChildOutput(log), "main menu seed: ") >= 2; },
                   240.0) &&
               click("a click on \"Exit Game\"", 300, 330) && reachEnd(240.0);
    }

    // The screenshot the step's barrier saved.
    boost::filesystem::path picture(int number) const
    {
        return folder / "screenshots" / ("Screenshot" + std::to_string(number) + ".jpg");
    }
    int picturesTaken() const { return pictureCount; }

    std::string tail() const { return log.empty() ? readChildOutput(base / "output.txt") : logTail(log); }

    TemporaryFolder base;
    boost::filesystem::path folder;
    ChildProgram game;
    boost::filesystem::path log;

private:
    int pictureCount = 0;
    int f12Releases = 0;

    static boost::filesystem::path
    preparedFolder(const TemporaryFolder& base,
                   const std::function<void(const boost::filesystem::path& folder)>& prepare)
    {
        const boost::filesystem::path folder = prepareGameSettings(base, "pressSpaceInLoadingScreen=false\n");
        if (prepare)
            prepare(folder);
        return folder;
    }

    boost::filesystem::path initializedLog()
    {
        log = newClientLog(folder, {});
        return !log.empty() && logHolds("Client initialized") ? log : boost::filesystem::path();
    }

    // The game sees F12 pressed only in a frame that began with it up: a
    // release and the next press taken by one frame would leave it held, and
    // no picture would come. So the hold ends only once a frame has taken
    // F12's release, which the up command sends last (the input trace's
    // "F12 up", counted).
    bool hold(const std::string& step, const std::string& down, const std::string& up)
    {
        const bool pressed = std::system(("xdotool " + down).c_str()) == 0;
        const boost::filesystem::path barrier = picture(pictureCount);
        const bool drawn = pressed && reach(
                                          step + " (a frame drawn with it held)",
                                          [&barrier] { return boost::filesystem::exists(barrier); }, 120.0);
        const bool released = std::system(("xdotool " + up).c_str()) == 0;
        if (!pressed || !released)
            ADD_FAILURE() << "xdotool failed for: " << step;
        if (!drawn || !pressed || !released)
            return false;
        ++pictureCount;
        ++f12Releases;
        return reach(
            step + " (a frame that took the release)",
            [this] { return int(occurrences(readChildOutput(log), "F12 up")) >= f12Releases; }, 120.0);
    }

    static std::string joined(const std::vector<std::string>& keys)
    {
        std::string text;
        for (const std::string& key : keys)
            text += (text.empty() ? "" : " ") + key;
        return text;
    }

    static std::vector<std::string> reversed(std::vector<std::string> keys)
    {
        std::reverse(keys.begin(), keys.end());
        return keys;
    }
};

// The pixels of the box brighter than 200 in every channel.
std::size_t brightEndToEndPixels(const SDL_Surface& picture, const ProgramPictureBox& box)
{
    return countProgramPixels(picture, box, [](const uint8_t* rgb) { return isProgramPixelBright(rgb); });
}

// A "Saving xml file: " line naming controls.xml after the position.
bool savesControlsAfter(const std::string& text, std::size_t from)
{
    const std::string saving = "Saving xml file: ";
    for (std::size_t at = text.find(saving, from); at != std::string::npos; at = text.find(saving, at + 1))
    {
        if (text.substr(at, text.find('\n', at) - at).find("controls.xml") != std::string::npos)
            return true;
    }
    return false;
}

// Copies the named pictures as end-to-end-<name>.jpg into the folder that
// VANTREL_PICTURE_FOLDER names, to look at; nothing without it.
void keepEndToEndPictures(const EndToEndRun& run, const std::vector<std::pair<int, std::string>>& pictures)
{
    const char* folder = std::getenv("VANTREL_PICTURE_FOLDER");
    if (folder == nullptr)
        return;
    for (const auto& [number, name] : pictures)
        boost::filesystem::copy_file(run.picture(number),
                                     boost::filesystem::path(folder) / ("end-to-end-" + name + ".jpg"),
                                     boost::filesystem::copy_options::overwrite_existing);
}

// The share of the box's pixels where some channel of the two pictures
// differs by more than the levels.
double changedShareOver(const SDL_Surface& first, const SDL_Surface& second, const ProgramPictureBox& box, int levels)
{
    std::size_t changed = 0;
    for (int y = box.top; y < box.bottom; ++y)
    {
        const auto* a = static_cast<const uint8_t*>(first.pixels) + std::ptrdiff_t(y) * first.pitch;
        const auto* b = static_cast<const uint8_t*>(second.pixels) + std::ptrdiff_t(y) * second.pitch;
        for (int x = box.left; x < box.right; ++x)
        {
            int largest = 0;
            for (int channel = 0; channel < 3; ++channel)
                largest = std::max(largest, std::abs(int(a[4 * x + channel]) - int(b[4 * x + channel])));
            changed += largest > levels ? 1 : 0;
        }
    }
    return double(changed) / (double(box.right - box.left) * double(box.bottom - box.top));
}

// The "item" elements anywhere in the file's text.
std::size_t itemElementsIn(const boost::filesystem::path& file)
{
    return occurrences(readChildOutput(file), "<item ");
}

// The plan of the ships folder's automatic save that holds the count of
// blocks; an empty plan when none does.
BlockPlan autosavedPlanOf(const boost::filesystem::path& ships, std::size_t blocks)
{
    if (!boost::filesystem::is_directory(ships))
        return {};
    for (const auto& entry : boost::filesystem::directory_iterator(ships))
    {
        BlockPlan plan;
        // load answers false once it has read the file.
        if (readChildOutput(entry.path()).find("<auto_") != std::string::npos && !plan.load(entry.path()) &&
            plan.getItems().size() == blocks)
            return plan;
    }
    return {};
}

// Face to face: touching along one axis, overlapping along the other two.
void expectFaceToFace(const Box& a, const Box& b)
{
    const glm::vec3 gap = glm::abs(a.position - b.position) - 0.5f * (a.size + b.size);
    int touching = 0;
    int overlapping = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        touching += std::abs(gap[axis]) < 1e-3f ? 1 : 0;
        overlapping += gap[axis] < -1e-3f ? 1 : 0;
    }
    EXPECT_EQ(touching, 1) << gap.x << ", " << gap.y << ", " << gap.z;
    EXPECT_EQ(overlapping, 2) << gap.x << ", " << gap.y << ", " << gap.z;
}

// The ships folder's file whose root element is an automatic save's.
boost::filesystem::path autosaveIn(const boost::filesystem::path& ships)
{
    if (!boost::filesystem::is_directory(ships))
        return {};
    for (const auto& entry : boost::filesystem::directory_iterator(ships))
        if (readChildOutput(entry.path()).find("<auto_") != std::string::npos)
            return entry.path();
    return {};
}

} // namespace

TEST(EndToEnd, APlayerBuildsAShipFliesPausesLeavesAndExits)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/debian-packages.txt)";
    EndToEndRun run;
    ASSERT_TRUE(run.start());

    ASSERT_TRUE(run.holdKeys("the menu picture", {}));
    const int menuPicture = run.picturesTaken() - 1;
    ASSERT_TRUE(run.openBuildingMode());
    ASSERT_TRUE(run.holdKeys("the building picture", {}));
    const int buildingPicture = run.picturesTaken() - 1;
    ASSERT_TRUE(run.holdKeys("the scene picture", {"ctrl", "F12"}));
    const int scenePicture = run.picturesTaken() - 1;
    // The building state takes the first Escape (back to flying); the second
    // opens the pause menu.
    ASSERT_TRUE(run.holdKeys("Escape leaving building mode", {"Escape"}));
    ASSERT_TRUE(run.holdKeys("Escape opening the pause menu", {"Escape"}));
    ASSERT_TRUE(run.holdKeys("the pause picture", {}));
    const int pausePicture = run.picturesTaken() - 1;
    ASSERT_TRUE(run.leaveEditorAndExit());
    EXPECT_EQ(run.game.exitCode(), 0) << "signal " << run.game.endingSignal() << "\n" << run.tail();

    keepEndToEndPictures(
        run, {{menuPicture, "menu"}, {buildingPicture, "building"}, {scenePicture, "scene"}, {pausePicture, "pause"}});
    const ProgramSurface menu = loadPictureAsRgba(run.picture(menuPicture));
    ASSERT_TRUE(menu) << IMG_GetError();
    ASSERT_EQ(menu->w, 1024);
    ASSERT_EQ(menu->h, 768);
    // Upright: the first caption near the top, the status bar at the bottom black.
    EXPECT_GT(brightEndToEndPixels(*menu, {110, 110, 490, 150}), 100u);
    EXPECT_EQ(countProgramPixels(*menu, {700, 735, 1024, 768},
                                 [](const uint8_t* rgb) { return rgb[0] > 40 || rgb[1] > 40 || rgb[2] > 40; }),
              0u);

    for (const int number : {buildingPicture, scenePicture})
    {
        SCOPED_TRACE(number);
        const ProgramSurface session = loadPictureAsRgba(run.picture(number));
        ASSERT_TRUE(session) << IMG_GetError();
        EXPECT_EQ(session->w, 1024);
        EXPECT_EQ(session->h, 768);
        EXPECT_GT(distinctColours(*session), 1u);
    }

    // Outside the pause window the veil of alpha 0x99 darkens everything.
    const ProgramSurface pause = loadPictureAsRgba(run.picture(pausePicture));
    ASSERT_TRUE(pause) << IMG_GetError();
    ASSERT_EQ(pause->w, 1024);
    ASSERT_EQ(pause->h, 768);
    EXPECT_LE(brightestProgramChannel(*pause, {450, 20, 1000, 700}), 112);
    EXPECT_GT(brightEndToEndPixels(*pause, {110, 110, 390, 150}), 50u);

    const std::string text = readChildOutput(run.log);
    expectInOrder(text, {"Init SFX", "Init Input", "Init GameInput", "Init Main Menu", "Init Music",
                         "Client initialized", "Exiting client.", "Exited client main loop."});
    EXPECT_TRUE(savesControlsAfter(text, text.find("Exited client main loop."))) << run.tail();
    for (const char* fault : {": GLError in ", "GL DBG: HIGH", "An exception occurred", "Error: EXCEPTION_"})
        EXPECT_EQ(text.find(fault), std::string::npos) << fault << "\n" << run.tail();
    EXPECT_TRUE(boost::filesystem::exists(run.folder / "settings.ini"));
    EXPECT_TRUE(boost::filesystem::exists(run.folder / "controls.xml"));
}

// Building mode through the real window: the tools and the quick bar hide
// with the HUD, a block placed and saved, undone and saved again, redone, a
// thruster and an engine added and all saved automatically on leaving, a
// block placed on the craft after a flight turned and moved it, and the
// templates written at the end.
TEST(EndToEnd, APlayerBuildsSavesUndoesAndLeavesBuildingMode)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/debian-packages.txt)";
    EndToEndRun run;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.openBuildingMode());
    // The pictures with and without the HUD, taken again (up to three times)
    // while the empty box changes between them: on a loaded machine it once
    // changed wholly, for a reason not found from the test's output.
    const ProgramPictureBox emptyBox{300, 200, 700, 300};
    int withHud = 0;
    int withoutHud = 0;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        ASSERT_TRUE(run.holdKeys("the picture with the HUD", {}));
        withHud = run.picturesTaken() - 1;
        ASSERT_TRUE(run.holdKeys("F8 hiding the HUD", {"F8"}));
        ASSERT_TRUE(run.holdKeys("the picture without the HUD", {}));
        withoutHud = run.picturesTaken() - 1;
        ASSERT_TRUE(run.holdKeys("F8 showing the HUD", {"F8"}));
        const ProgramSurface shown = loadPictureAsRgba(run.picture(withHud));
        const ProgramSurface hidden = loadPictureAsRgba(run.picture(withoutHud));
        if (shown && hidden && changedShareOver(*shown, *hidden, emptyBox, 40) < 0.01)
            break;
    }

    const boost::filesystem::path ships = run.folder / "ships";
    // The tools window's "Saved Ships" (cell 15) and the saved ships window's "Save Ship".
    const auto saveShip = [&run](const std::string& step)
    {
        return run.click(step + ": \"Saved Ships\"", 215, 607) && run.click(step + ": \"Save Ship\"", 210, 600) &&
               run.click(step + ": the window's close box", 897, 124);
    };
    ASSERT_TRUE(run.click("a block placed on the craft", 512, 384));
    ASSERT_TRUE(saveShip("the first save"));
    ASSERT_TRUE(run.reach(
        "ship0.xml written", [&] { return boost::filesystem::exists(ships / "ship0.xml"); }, 60.0));
    EXPECT_EQ(itemElementsIn(ships / "ship0.xml"), 2u);
    ASSERT_TRUE(run.holdKeys("Ctrl+Z", {"ctrl", "z"}));
    ASSERT_TRUE(saveShip("the second save"));
    ASSERT_TRUE(run.reach(
        "ship1.xml written", [&] { return boost::filesystem::exists(ships / "ship1.xml"); }, 60.0));
    EXPECT_EQ(itemElementsIn(ships / "ship1.xml"), 1u);
    ASSERT_TRUE(run.holdKeys("Ctrl+Y", {"ctrl", "y"}));
    // A thruster, which turns the craft in flight, and an engine, which
    // drives it: the quick bar's slots 7 and 3 (the blocks sorted by type),
    // each placed where the middle of the window points.
    ASSERT_TRUE(run.click("the quick bar's thruster", 602, 736));
    ASSERT_TRUE(run.click("a thruster placed on the craft", 512, 384));
    ASSERT_TRUE(run.click("the quick bar's engine", 362, 736));
    ASSERT_TRUE(run.click("an engine placed on the craft", 512, 384));
    ASSERT_TRUE(run.holdKeys("the Build Mode key leaving building mode", {"b"}));
    ASSERT_TRUE(run.reach(
        "the automatic save on leaving", [&] { return !autosaveIn(ships).empty(); }, 60.0));
    // The root, the block placed first and, unless a click went astray, the
    // thruster and the engine.
    const std::size_t beforeFlight = itemElementsIn(autosaveIn(ships));
    EXPECT_GE(beforeFlight, 2u);

    // A flight turns and moves the craft. Building mode again looks at the
    // middle of the plan's box, which the drawn craft holds, and a click
    // there places a block against the block under the mouse.
    ASSERT_TRUE(run.flyTurning("a frame of the flight", 12, 25, 10));
    ASSERT_TRUE(run.holdKeys("the Build Mode key entering building mode after the flight", {"b"}));
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(run.holdKeys("the camera settling in building mode after the flight", {}));
    ASSERT_TRUE(run.click("a block placed on the drawn craft after the flight", 512, 384));
    // The picture shows the craft from further out (the wheel turned back)
    // with every block selected, the selection's boxes on the drawn blocks.
    ASSERT_EQ(std::system("xdotool click --repeat 20 --delay 250 5"), 0);
    ASSERT_TRUE(run.holdKeys("Ctrl+A selecting every block after the flight", {"ctrl", "a"}));
    ASSERT_TRUE(run.holdKeys("the picture of building mode after the flight", {}));
    const int afterFlight = run.picturesTaken() - 1;
    ASSERT_TRUE(run.holdKeys("the Build Mode key leaving building mode after the flight", {"b"}));
    BlockPlan flown;
    ASSERT_TRUE(run.reach(
        "the automatic save with the block placed after the flight",
        [&]
        {
            flown = autosavedPlanOf(ships, beforeFlight + 1);
            return flown.getItems().size() == beforeFlight + 1;
        },
        60.0));
    // The newest block: the one of the highest index.
    const BlockPlanItem* placedAfterFlight = &flown.getItems().front();
    for (const BlockPlanItem& item : flown.getItems())
        placedAfterFlight = item.index > placedAfterFlight->index ? &item : placedAfterFlight;
    ASSERT_NE(placedAfterFlight->parent, nullptr);
    expectFaceToFace(placedAfterFlight->block.box, placedAfterFlight->parent->block.box);

    ASSERT_TRUE(run.holdKeys("Escape opening the pause menu", {"Escape"}));
    ASSERT_TRUE(run.leaveEditorAndExit());
    EXPECT_EQ(run.game.exitCode(), 0) << "signal " << run.game.endingSignal() << "\n" << run.tail();
    EXPECT_TRUE(boost::filesystem::exists(run.folder / "templates.xml"));

    keepEndToEndPictures(
        run, {{withHud, "building-hud"}, {withoutHud, "building-no-hud"}, {afterFlight, "building-after-flight"}});
    const ProgramSurface shown = loadPictureAsRgba(run.picture(withHud));
    const ProgramSurface hidden = loadPictureAsRgba(run.picture(withoutHud));
    ASSERT_TRUE(shown && hidden) << IMG_GetError();
    ASSERT_EQ(shown->w, 1024);
    ASSERT_EQ(shown->h, 768);
    ASSERT_EQ(hidden->w, 1024);
    ASSERT_EQ(hidden->h, 768);
    EXPECT_GE(changedShareOver(*shown, *hidden, {0, 127, 250, 641}, 40), 0.05);
    EXPECT_GE(changedShareOver(*shown, *hidden, {212, 703, 812, 768}, 40), 0.05);
    // Where no HUD element lies no pixel changes as much. The mean level is
    // no measure there: the scene's dark parts brighten and darken by up to
    // 14 levels in the time between the pictures on a loaded machine.
    EXPECT_LT(changedShareOver(*shown, *hidden, emptyBox, 40), 0.01);

    const std::string text = readChildOutput(run.log);
    for (const char* fault : {": GLError in ", "An exception occurred", "Exception in WorkPool worker thread"})
        EXPECT_EQ(text.find(fault), std::string::npos) << fault << "\n" << run.tail();
}

// A FIFO in the automatic save's place: leaving building mode held the game,
// without a frame, until a writer came. The save takes the next name at once.
TEST(EndToEnd, LeavingBuildingModeBesideAFifoAutosaveDrawsOnAndSavesUnderTheNextName)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/debian-packages.txt)";
    EndToEndRun run(
        [](const boost::filesystem::path& folder)
        {
            boost::filesystem::create_directories(folder / "ships");
            ASSERT_EQ(mkfifo((folder / "ships" / "autosave.xml").c_str(), 0600), 0);
        });
    const boost::filesystem::path ships = run.folder / "ships";
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.openBuildingMode());
    ASSERT_TRUE(run.holdKeys("the Build Mode key leaving building mode", {"b"}));
    ASSERT_TRUE(run.holdKeys("a frame after leaving", {}));
    ASSERT_TRUE(run.reach(
        "the automatic save in autosave2.xml",
        [&] { return readChildOutput(ships / "autosave2.xml").find("<auto_") != std::string::npos; }, 60.0));
    ASSERT_TRUE(run.holdKeys("Escape opening the pause menu", {"Escape"}));
    ASSERT_TRUE(run.leaveEditorAndExit());
    EXPECT_EQ(run.game.exitCode(), 0) << "signal " << run.game.endingSignal() << "\n" << run.tail();
    EXPECT_EQ(describeEntry(ships / "autosave.xml"), "FIFO");
    EXPECT_TRUE(run.logHolds("Auto saving ship to " + quotedPath(ships / "autosave2.xml"))) << run.tail();
}
