// The game program itself, started as the player starts it (from the source
// root, where data/ and the window icon lie), under the virtual display the
// tests run on.

#include "GameProgramTesting.h"
#include "Ildermoor/Client/ProgramEntry.h"
#include "Ildermoor/States/ClientMainMenuState.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <SDL2/SDL_image.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace
{

std::string collapseBlanks(const std::string& text)
{
    std::istringstream words(text);
    std::string collapsed;
    for (std::string word; words >> word;)
        collapsed += (collapsed.empty() ? "" : " ") + word;
    return collapsed;
}

} // namespace

TEST(Program, TheTraceOptionListsEveryChannelAndAll)
{
    EXPECT_EQ(traceOptionDescription(),
              "tracing options. Can be more than one. Allowed values are: network scripting threading io database "
              "input error warning exception user game system debug sound gl all");
}

TEST(Program, ReportsAnEscapedExceptionByItsKind)
{
    const std::system_error missing(std::make_error_code(std::errc::no_such_file_or_directory), "open");
    EXPECT_EQ(
        exceptionReport(missing),
        "system_error with code generic:2, what: open: No such file or directory, msg: No such file or directory");
    EXPECT_EQ(exceptionReport(std::runtime_error("State 9 unknown")), "An exception occurred: State 9 unknown");
}

TEST(Program, HelpPrintsOnlyTheOptions)
{
    const TemporaryFolder base;
    ChildProgram game(builtProgramPath("vantrel"), {"--help", "--datapath", (base / "data").string(), "-t", "io"},
                      gameEnvironment(), base / "output.txt");
    ASSERT_TRUE(game.waitForEnd(60.0));
    EXPECT_EQ(game.exitCode(), 0);

    const std::string output = readChildOutput(base / "output.txt");
    EXPECT_EQ(output.rfind("Allowed options:\n", 0), 0u) << output;
    const std::string words = collapseBlanks(output);
    EXPECT_NE(words.find("--help show help message"), std::string::npos) << output;
    EXPECT_NE(words.find("--datapath arg folder the data will be stored in"), std::string::npos) << output;
    EXPECT_NE(words.find("-t [ --trace ] arg " + traceOptionDescription()), std::string::npos) << output;
    EXPECT_FALSE(boost::filesystem::exists(base / "data"));
}

TEST(Program, ABadCommandLineIsReportedBeforeAnyLogFile)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* output;
    };
    const Case cases[] = {
        {{"-t", "bogus"}, "An exception occurred: unknown trace type: bogus\n"},
        {{"-t", "io", "bogus"}, "An exception occurred: unknown trace type: bogus\n"},
        {{"--bogus"}, "An exception occurred: unrecognised option '--bogus'\n"},
        {{"--datapath"}, "An exception occurred: the required argument for option '--datapath' is missing\n"},
        // No folder at all; it would have meant the searched one.
        {{"--datapath", ""}, "An exception occurred: unusable settings folder: \"\"\n"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.output);
        const TemporaryFolder base;
        std::vector<std::string> arguments = {"--datapath", base.getPath().string()};
        arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
        if (test.arguments.front() == "--datapath")
            arguments = test.arguments;
        ChildProgram game(builtProgramPath("vantrel"), arguments, gameEnvironment(), base / "output.txt");
        ASSERT_TRUE(game.waitForEnd(60.0));
        EXPECT_EQ(game.exitCode(), 1);
        EXPECT_EQ(readChildOutput(base / "output.txt"), test.output);
        EXPECT_FALSE(boost::filesystem::exists(base / "Vantrel") && !newClientLog(base / "Vantrel", {}).empty());
    }
}

TEST(Program, AnUnknownChannelWithoutADataPathMakesNoSettingsFolder)
{
    const TemporaryFolder base;
    std::map<std::string, std::string> environment = gameEnvironment();
    // The first place the settings folder is looked for.
    environment["XDG_DATA_HOME"] = base.getPath().string();
    const TemporaryFolder outputFolder;
    ChildProgram game(builtProgramPath("vantrel"), {"-t", "bogus"}, environment, outputFolder / "output.txt");
    ASSERT_TRUE(game.waitForEnd(60.0));
    EXPECT_EQ(game.exitCode(), 1);
    EXPECT_EQ(readChildOutput(outputFolder / "output.txt"), "An exception occurred: unknown trace type: bogus\n");
    EXPECT_TRUE(boost::filesystem::is_empty(base.getPath()));
}

TEST(Program, StartsDrawsTheLoadingTextAndShutsDownOnSigterm)
{
    const TemporaryFolder base;
    const boost::filesystem::path folder = prepareGameSettings(base);
    const std::time_t now = std::time(nullptr);
    // Four earlier logs (the oldest first) and two files that only look alike.
    const char* earlier[] = {"clientlog Mon Jan  1 00-00-01 2001.txt",
                             "clientlog Mon Jan  1 00-00-02 2001.txt",
                             "clientlog Mon Jan  1 00-00-03 2001.txt",
                             "clientlog Mon Jan  1 00-00-03 2001 2.txt",
                             "clientlog.txt",
                             "clientlog Mon Jan  1 00-00-04 2001.log"};
    for (int index = 0; index < 6; ++index)
    {
        std::ofstream((folder / earlier[index]).string()) << "earlier";
        boost::filesystem::last_write_time(folder / earlier[index], now - 10000 + 1000 * std::min(index, 3));
    }
    boost::filesystem::last_write_time(folder / "settings.ini", now - 20000);
    const std::set<std::string> before = programFolderEntries(folder);

    ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string()}, gameEnvironment(),
                      base / "output.txt");
    const boost::filesystem::path log = waitForNewClientLog(folder, before, "Client initialized", 180.0);
    ASSERT_FALSE(log.empty()) << readChildOutput(base / "output.txt");

    // SDL turns the signal into its quit event.
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForEnd(120.0));
    EXPECT_EQ(game.exitCode(), 0) << readChildOutput(base / "output.txt");

    const std::string text = readChildOutput(log);
    expectInOrder(text, {
                            "Client Beta 0.8.6 r4847, running on Linux",
                            "Current display mode: ",
                            "Creating settings... loading... ok\n",
                            "Creating window, w: 1024, h: 768",
                            "Init rendering... starting rendering... initialize...",
                            // The tests' renderer is Mesa's, which the driver check names.
                            "Check problematic drivers...Mesa open-source drivers detected.",
                            "do its best.\n",
                            "|  ok\n",
                            "Draw first loading screen... draw... ok\n",
                            "Init SFX... ok\n",
                            "Init Input... ok\n",
                            "Init GameInput... ok\n",
                            // The main menu names its sky's seed while it is made.
                            "Init Main Menu...main menu seed: ",
                            " ok\n",
                            "Init Music... ok\n",
                            "Client initialized\n",
                            "Exited client main loop.\n",
                        });
    // The shut-down rewrote settings.ini whole, with every key.
    EXPECT_GT(boost::filesystem::last_write_time(folder / "settings.ini"), now - 20000);
    EXPECT_NE(readChildOutput(folder / "settings.ini").find("playerName="), std::string::npos);

    // The three newest logs stay, this run's among them; the look-alikes stay too.
    const std::set<std::string> expected = {log.filename().string(),
                                            "clientlog Mon Jan  1 00-00-03 2001.txt",
                                            "clientlog Mon Jan  1 00-00-03 2001 2.txt",
                                            "clientlog.txt",
                                            "clientlog Mon Jan  1 00-00-04 2001.log",
                                            "settings.ini",
                                            "client.ini",
                                            "controls.xml"};
    EXPECT_EQ(programFolderEntries(folder), expected);
}

TEST(Program, TracesEveryChannelAfterAllAndIgnoresWhatFollows)
{
    const TemporaryFolder base;
    const boost::filesystem::path folder = prepareGameSettings(base);
    ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string(), "-t", "all", "bogus"},
                      gameEnvironment(), base / "output.txt");
    const boost::filesystem::path log = waitForNewClientLog(folder, {}, "Client initialized", 180.0);
    ASSERT_FALSE(log.empty()) << readChildOutput(base / "output.txt");
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForEnd(120.0));
    EXPECT_EQ(game.exitCode(), 0);

    // Before the streams go into the log, the io channel announces the file.
    const std::string output = readChildOutput(base / "output.txt");
    EXPECT_EQ(output, "Logging initialized in file: \"" + boost::filesystem::absolute(log).string() + "\"\n");
    // The io channel's lines, and the gl channel's.
    expectInOrder(readChildOutput(log), {"Creating folder: ", "Supported extensions: ", "Client initialized\n"});
}

TEST(Program, WithoutASoundDeviceItStartsAndRunsSilently)
{
    const TemporaryFolder base;
    const boost::filesystem::path folder = prepareGameSettings(base);
    std::map<std::string, std::string> environment = gameEnvironment();
    // No OpenAL backend at all.
    environment["ALSOFT_DRIVERS"] = "none";
    ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string()}, environment,
                      base / "output.txt");
    const boost::filesystem::path log = waitForNewClientLog(folder, {}, "Client initialized", 180.0);
    ASSERT_FALSE(log.empty()) << readChildOutput(base / "output.txt");
    // The pass that takes the quit event runs its frame, sound update included.
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForEnd(120.0)) << logTail(log);
    EXPECT_EQ(game.exitCode(), 0) << logTail(log);
    expectInOrder(readChildOutput(log), {"Init SFX...error opening AL device\n", "|  ok\n", "Init Input... ok\n",
                                         "Client initialized\n", "Exited client main loop.\n"});
}

TEST(Program, WithoutAWindowItEndsWithCodeOne)
{
    const TemporaryFolder base;
    const boost::filesystem::path folder = prepareGameSettings(base);
    // SDL's dummy video driver has no OpenGL.
    ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string()}, gameEnvironment("dummy"),
                      base / "output.txt");
    ASSERT_TRUE(game.waitForEnd(120.0));
    EXPECT_EQ(game.exitCode(), 1);

    const std::string text = readChildOutput(newClientLog(folder, {}));
    expectInOrder(text, {"Creating window, w: 1024, h: 768... ok\n", "OpenGL"});
    EXPECT_EQ(text.find("Creating GL context"), std::string::npos);
    EXPECT_EQ(text.find("Client initialized"), std::string::npos);
}

// The first smoke test of the real window: the game starts as the player
// starts it, F12 held on its window saves a screenshot of the main menu, and
// a click on "Exit Game" ends it cleanly.
TEST(Program, F12OnTheRealWindowSavesTheMainMenuAsAScreenshotAndExitGameEndsIt)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/debian-packages.txt)";
    const TemporaryFolder base;
    const boost::filesystem::path folder = prepareGameSettings(base);
    ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string()}, gameEnvironment(),
                      base / "output.txt");
    const boost::filesystem::path log = waitForNewClientLog(folder, {}, "Client initialized", 180.0);
    ASSERT_FALSE(log.empty()) << readChildOutput(base / "output.txt");

    // The key stays down until the picture is there, so the game sees it
    // pressed in some frame.
    ASSERT_TRUE(focusGameWindow(game, 120.0)) << logTail(log);
    ASSERT_EQ(std::system("xdotool keydown F12"), 0);
    const boost::filesystem::path screenshot = folder / "screenshots" / "Screenshot0.jpg";
    const bool saved = waitForFile(screenshot, 120.0);
    std::system("xdotool keyup F12");
    ASSERT_TRUE(saved) << logTail(log);

    // "Exit Game", (110, 310) to (490, 350) in the window, held down across
    // frames before it is let go.
    ASSERT_TRUE(moveToGameWindow(game, 300, 330));
    ASSERT_EQ(std::system("xdotool mousedown 1"), 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(std::system("xdotool mouseup 1"), 0);
    ASSERT_TRUE(game.waitForEnd(120.0)) << logTail(log);
    EXPECT_EQ(game.exitCode(), 0) << logTail(log);

    const ProgramSurface picture = loadPictureAsRgba(screenshot);
    ASSERT_TRUE(picture) << IMG_GetError();
    ASSERT_EQ(picture->w, 1024);
    ASSERT_EQ(picture->h, 768);
    // A sky of stars and nebulas, not one flat colour.
    EXPECT_GT(distinctColours(*picture), 100);
    // Upright: the first button's caption and the version line are bright
    // near the top, the status bar along the bottom black.
    EXPECT_GT(countProgramPixels(*picture, {110, 110, 490, 150},
                                 [](const uint8_t* rgb) { return isProgramPixelBright(rgb); }),
              100);
    EXPECT_GT(
        countProgramPixels(*picture, {5, 5, 400, 30}, [](const uint8_t* rgb) { return isProgramPixelBright(rgb); }),
        50);
    EXPECT_EQ(countProgramPixels(*picture, {700, 735, 1024, 768},
                                 [](const uint8_t* rgb) { return rgb[0] > 40 || rgb[1] > 40 || rgb[2] > 40; }),
              0);

    const std::string text = readChildOutput(log);
    const std::size_t seedAt = text.find("main menu seed: ");
    ASSERT_NE(seedAt, std::string::npos) << logTail(log);
    const int32_t seed = std::stoi(text.substr(seedAt + std::string("main menu seed: ").size()));
    const auto& seeds = ClientMainMenuState::mainMenuSeeds;
    EXPECT_NE(std::find(seeds.begin(), seeds.end(), seed), seeds.end()) << seed;
    expectInOrder(text, {"Client initialized\n", "Exiting client.\n", "Exited client main loop.\n"});
    for (const char* fault : {": GLError in ", "GL DBG: HIGH", "An exception occurred", "Error: EXCEPTION_"})
        EXPECT_EQ(text.find(fault), std::string::npos) << fault << "\n" << logTail(log);
}

// The real window from a settings file that a hand edit damaged: a repeated
// key, a line without "=" and a width no window can take ended every start
// with exit code 1 before, or lost every setting at the next save.
TEST(Program, ADamagedSettingsFileStillStartsTheRealWindowAndKeepsThePlayersValues)
{
    const TemporaryFolder base;
    const boost::filesystem::path folder = prepareGameSettings(base);
    // The sky as small as prepareGameSettings makes it: at its full size the
    // software renderer took most of a minute over the main menu's.
    std::ofstream((folder / "settings.ini").string())
        << "[Game]\nshowDriverWarning=false\nplayerName=Ann\nplayerName=Bob\nhere the editor slipped\n"
           "[Graphics]\nwindowMode=1\nresolutionX=100000\nresolutionY=768\nvsync=false\n"
           "backgroundResolutionFactor=0.25\nplanetResolutionFactor=0.25\n";
    ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string()}, gameEnvironment(),
                      base / "output.txt");
    const boost::filesystem::path log = waitForNewClientLog(folder, {}, "Client initialized", 180.0);
    ASSERT_FALSE(log.empty()) << readChildOutput(base / "output.txt");
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForEnd(120.0)) << logTail(log);
    EXPECT_EQ(game.exitCode(), 0) << logTail(log);

    const std::string text = readChildOutput(log);
    const std::string modeLine = "Current display mode: ";
    const size_t mode = text.find(modeLine);
    ASSERT_NE(mode, std::string::npos) << logTail(log);
    const std::string desktop = text.substr(mode + modeLine.size(), text.find('\n', mode) - mode - modeLine.size());
    const std::string width = desktop.substr(0, desktop.find(' '));
    expectInOrder(text,
                  {"Line 4 of settings.ini repeats Game.playerName: the last value counts",
                   "Ignoring line 5 of settings.ini: no \"=\" in \"here the editor slipped\"",
                   "Graphics.resolutionX=100000, resolutionY=768 in settings.ini exceed the desktop: using " + desktop,
                   "Creating window, w: " + width, "Client initialized\n", "Exited client main loop."});

    // The save at the end keeps the player's name and writes the size the window got.
    const std::string saved = readChildOutput(folder / "settings.ini");
    EXPECT_NE(saved.find("playerName=Bob\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("showDriverWarning=false\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("resolutionX=" + width + "\n"), std::string::npos) << saved;
}
