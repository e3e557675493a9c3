// The game program itself, started as the player starts it (from the source
// root, where data/ and the window icon lie), under the virtual display the
// tests run on.

#include "GameProgramTesting.h"
#include "Ildermoor/Client/ProgramEntry.h"
#include "Ildermoor/States/ClientMainMenuState.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <SDL2/SDL_image.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <csignal>
#include <cstddef>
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
#include <sys/types.h>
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

// The processes that the given one started and that still run: their ids by
// command name, read from /proc.
std::multimap<std::string, pid_t> processesStartedBy(pid_t parent)
{
    std::multimap<std::string, pid_t> started;
    boost::system::error_code error;
    for (const auto& entry : boost::filesystem::directory_iterator("/proc", error))
    {
        const std::string name = entry.path().filename().string();
        if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // "<id> (<command>) <state> <parent id> ...", the command in the last parentheses.
        const std::string stat = readChildOutput(entry.path() / "stat");
        const std::size_t open = stat.find('(');
        const std::size_t close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        pid_t parentId = 0;
        if (rest >> state >> parentId && parentId == parent)
            started.emplace(stat.substr(open + 1, close - open - 1), std::stoi(name));
    }
    return started;
}

// Kills the game that the launcher started, if it still runs when the test
// ends: it may wait for a box nobody can close, and xvfb-run ends its virtual
// display only after the game. The launcher may not have started the game
// yet: xvfb-run waits for its display first.
class LaunchedGameKiller
{
public:
    explicit LaunchedGameKiller(ChildProgram& launcher) : launcher(launcher) {}
    ~LaunchedGameKiller()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!launcher.waitForEnd(0.2) && std::chrono::steady_clock::now() < end)
        {
            const std::multimap<std::string, pid_t> started = processesStartedBy(launcher.processId());
            const auto [first, last] = started.equal_range("vantrel");
            for (auto game = first; game != last; ++game)
                kill(game->second, SIGKILL);
        }
    }

    LaunchedGameKiller(const LaunchedGameKiller&) = delete;
    LaunchedGameKiller& operator=(const LaunchedGameKiller&) = delete;

private:
    ChildProgram& launcher;
};

// Starts the game on the settings folder "Vantrel" below base, waits for its
// main menu in the log this start makes, then ends it with SIGTERM, which SDL
// turns into its quit event, and checks that it ended with code 0. Returns its
// log; empty, with the failure recorded, where it reached no main menu or did
// not end.
boost::filesystem::path runGameToTheMainMenuAndEnd(const TemporaryFolder& base,
                                                   const std::vector<std::string>& moreArguments = {},
                                                   const std::map<std::string, std::string>& environment = gameEnvironment())
{
    std::vector<std::string> arguments = {"--datapath", base.getPath().string()};
    arguments.insert(arguments.end(), moreArguments.begin(), moreArguments.end());
    const boost::filesystem::path output = base / "output.txt";
    // The log of an earlier start on the folder holds the main menu's line already.
    const boost::filesystem::path folder = base / "Vantrel";
    const std::set<std::string> earlierEntries =
        boost::filesystem::is_directory(folder) ? programFolderEntries(folder) : std::set<std::string>();
    ChildProgram game(builtProgramPath("vantrel"), arguments, environment, output);
    const boost::filesystem::path log = waitForNewClientLog(folder, earlierEntries, "Client initialized", 180.0);
    if (log.empty())
    {
        ADD_FAILURE() << "no main menu: " << readChildOutput(output);
        return {};
    }
    game.sendSignal(SIGTERM);
    if (!game.waitForEnd(120.0))
    {
        ADD_FAILURE() << "the game did not end: " << logTail(log);
        return {};
    }
    EXPECT_EQ(game.exitCode(), 0) << logTail(log);
    return log;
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
    prepareGameSettings(base);
    const boost::filesystem::path log = runGameToTheMainMenuAndEnd(base, {"-t", "all", "bogus"});
    ASSERT_FALSE(log.empty());

    // Before the streams go into the log, the io channel announces the file.
    const std::string output = readChildOutput(base / "output.txt");
    EXPECT_EQ(output, "Logging initialized in file: \"" + boost::filesystem::absolute(log).string() + "\"\n");
    // The io channel's lines, and the gl channel's.
    expectInOrder(readChildOutput(log), {"Creating folder: ", "Supported extensions: ", "Client initialized\n"});
}

TEST(Program, WithoutASoundDeviceItStartsAndRunsSilently)
{
    const TemporaryFolder base;
    prepareGameSettings(base);
    std::map<std::string, std::string> environment = gameEnvironment();
    // No OpenAL backend at all.
    environment["ALSOFT_DRIVERS"] = "none";
    // The pass that takes the quit event runs its frame, sound update included.
    const boost::filesystem::path log = runGameToTheMainMenuAndEnd(base, {}, environment);
    ASSERT_FALSE(log.empty());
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
    // The display runs: the driver that SDL_VIDEODRIVER chose is to blame.
    const std::string report = "Could not make the game's window or its OpenGL context with SDL's video driver "
                               "\"dummy\", which SDL_VIDEODRIVER names: OpenGL support is either not configured in "
                               "SDL or not available in current SDL video driver (dummy) or platform. The game needs "
                               "a display with OpenGL: unset SDL_VIDEODRIVER, or set it to x11 or wayland.\n";
    expectInOrder(text, {"Creating window, w: 1024, h: 768... ok\n", report});
    EXPECT_NE(readChildOutput(base / "output.txt").find(report), std::string::npos)
        << readChildOutput(base / "output.txt");
    EXPECT_EQ(text.find("Creating GL context"), std::string::npos);
    EXPECT_EQ(text.find("Client initialized"), std::string::npos);
}

// Started on a display that is not there, the game ended with "Failed to
// initialize GLEW" alone, and asked for a message box that could not show:
// SDL had quietly taken its offscreen driver, where a window and a context
// are made but the GL entry points cannot be loaded. The report names the
// display and says what to do, on the standard error and in the log, at once
// and without a box.
TEST(Program, OnADisplayThatIsNotThereItSaysWhichAndWhatToDoAndEndsWithCodeOne)
{
    struct Case
    {
        const char* variable;
        const char* value;
        const char* report;
    };
    const Case cases[] = {
        {"DISPLAY", ":987",
         "Could not make the game's window or its OpenGL context on the display \":987\" (DISPLAY): x11 not "
         "available"},
        {"WAYLAND_DISPLAY", "wayland-9",
         "Could not make the game's window or its OpenGL context on the display \"wayland-9\" (WAYLAND_DISPLAY): "
         "wayland not available"},
    };
    const std::string advice = ". Set DISPLAY or WAYLAND_DISPLAY to a running display, or start ./run.sh without "
                               "either to run the game on a virtual display.\n";
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.value);
        const TemporaryFolder base;
        const DialogToolStandIn dialogTool(base);
        std::map<std::string, std::string> environment = gameEnvironmentWithoutDisplay(dialogTool);
        environment[test.variable] = test.value;
        // SDL chooses its video driver itself.
        environment["SDL_VIDEODRIVER"] = "";
        // Where a Wayland client looks for the compositor: a folder without it.
        environment["XDG_RUNTIME_DIR"] = base.getPath().string();
        ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string()}, environment,
                          base / "output.txt");
        ASSERT_TRUE(game.waitForEnd(60.0));
        EXPECT_EQ(game.exitCode(), 1);

        const std::string report = test.report + advice;
        const std::string output = readChildOutput(base / "output.txt");
        EXPECT_NE(output.find(report), std::string::npos) << output;
        const std::string text = readChildOutput(newClientLog(base / "Vantrel", {}));
        EXPECT_NE(text.find("| " + report), std::string::npos) << text;
        // The start ends before anything of the game is made: the report is
        // the log's one line, after its time stamp.
        const std::size_t stampEnd = text.find("| ");
        ASSERT_NE(stampEnd, std::string::npos) << text;
        EXPECT_EQ(text.substr(stampEnd + 2), report) << text;
        EXPECT_EQ(text.substr(0, stampEnd).find('\n'), std::string::npos) << text;
        for (const char* later : {"Getting display mode", "Creating window", "Failed to initialize GLEW"})
            EXPECT_EQ(text.find(later), std::string::npos) << later << "\n" << text;
        EXPECT_FALSE(dialogTool.askedForABox()) << dialogTool.boxesAskedFor();
    }
}

// A display server without OpenGL: Xvfb without its GLX extension, on a
// display number it picks itself and writes to its standard output.
class DisplayWithoutOpenGL
{
public:
    explicit DisplayWithoutOpenGL(const TemporaryFolder& base)
        : output(base / "display.txt"),
          server("/usr/bin/Xvfb",
                 {"-displayfd", "1", "-nolisten", "tcp", "-extension", "GLX", "-screen", "0", "1024x768x24"}, {},
                 output)
    {
    }

    // ":<n>" once the server takes connections; empty when it did not start
    // within 30 s. The number comes as a line of its own among the server's
    // messages (its standard error goes to the same file).
    std::string name() const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end)
        {
            std::istringstream lines(readChildOutput(output));
            for (std::string line; std::getline(lines, line) && !lines.eof();)
            {
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                    return ":" + line;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return "";
    }

private:
    boost::filesystem::path output;
    ChildProgram server;
};

// On a running display, a start that SDL_VIDEODRIVER sent to a driver without
// windows, or one on a display without OpenGL, was reported as a display that
// could not be opened: "Set DISPLAY ... to a running display" for the display
// the player was looking at. Each report now blames what failed (the dummy
// driver: WithoutAWindowItEndsWithCodeOne).
TEST(Program, WhenTheChosenDriverOrTheDisplaysOpenGLFailsTheReportSaysWhichAndEndsWithCodeOne)
{
    struct Case
    {
        const char* videoDriver; // SDL_VIDEODRIVER; empty: SDL chooses
        bool displayWithoutOpenGL;
        const char* report;
    };
    const Case cases[] = {
        {"offscreen", false,
         "Could not make the game's window or its OpenGL context with SDL's video driver \"offscreen\", which "
         "SDL_VIDEODRIVER names: it shows no window. The game needs a display with OpenGL: unset SDL_VIDEODRIVER, "
         "or set it to x11 or wayland.\n"},
        {"", true,
         "\" (DISPLAY) has no OpenGL that the game can use: GLX is not supported. Start the game on a display with "
         "OpenGL, or start ./run.sh without DISPLAY and WAYLAND_DISPLAY to run it on a virtual display.\n"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.report);
        const TemporaryFolder base;
        const DialogToolStandIn dialogTool(base);
        std::map<std::string, std::string> environment = gameEnvironment(test.videoDriver);
        environment["VANTREL_NO_DIALOGS"] = "";
        environment["PATH"] = dialogTool.searchPath();
        std::string report = test.report;
        std::unique_ptr<DisplayWithoutOpenGL> display;
        if (test.displayWithoutOpenGL)
        {
            display = std::make_unique<DisplayWithoutOpenGL>(base);
            const std::string name = display->name();
            ASSERT_FALSE(name.empty()) << readChildOutput(base / "display.txt");
            environment["DISPLAY"] = name;
            environment["WAYLAND_DISPLAY"] = "";
            report = "Could not make the game's window or its OpenGL context: the display \"" + name + report;
        }
        ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string()}, environment,
                          base / "output.txt");
        ASSERT_TRUE(game.waitForEnd(60.0));
        EXPECT_EQ(game.exitCode(), 1);

        const std::string output = readChildOutput(base / "output.txt");
        EXPECT_NE(output.find(report), std::string::npos) << output;
        const std::string text = readChildOutput(newClientLog(base / "Vantrel", {}));
        EXPECT_NE(text.find("| " + report), std::string::npos) << text;
        EXPECT_EQ(text.find("Failed to initialize GLEW"), std::string::npos) << text;
        EXPECT_FALSE(dialogTool.askedForABox()) << dialogTool.boxesAskedFor();
    }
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

// F12 with a screenshots folder that is a link loop (screenshots -> shots2 ->
// screenshots) hung the game for good: it counted names for ever, and a
// SIGTERM a minute later still found it running. Now one line says why, no
// picture is written, and the game goes on and ends cleanly.
TEST(Program, F12WithALoopingScreenshotsFolderCostsOneLineAndTheGameGoesOn)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/debian-packages.txt)";
    const TemporaryFolder base;
    const boost::filesystem::path folder = prepareGameSettings(base);
    boost::filesystem::create_symlink("shots2", folder / "screenshots");
    boost::filesystem::create_symlink("screenshots", folder / "shots2");
    ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string()}, gameEnvironment(),
                      base / "output.txt");
    const boost::filesystem::path log = waitForNewClientLog(folder, {}, "Client initialized", 180.0);
    ASSERT_FALSE(log.empty()) << readChildOutput(base / "output.txt");

    const std::string line = "Could not take a screenshot: the folder " + quotedPath(folder / "screenshots") +
                             " cannot be made: Too many levels of symbolic links\n";
    ASSERT_TRUE(focusGameWindow(game, 120.0)) << logTail(log);
    ASSERT_EQ(std::system("xdotool keydown F12"), 0);
    const bool logged = waitForChildText(log, line, 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::system("xdotool keyup F12");
    ASSERT_TRUE(logged) << logTail(log);

    // The frames go on: the game still answers its quit event.
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForEnd(60.0)) << logTail(log);
    EXPECT_EQ(game.exitCode(), 0) << logTail(log);
    EXPECT_EQ(programFolderEntries(folder).count("Screenshot0.jpg"), 0u);
    const std::string text = readChildOutput(log);
    expectInOrder(text, {"Client initialized\n", line, "Exited client main loop.\n"});
    EXPECT_EQ(text.find("An exception occurred"), std::string::npos) << logTail(log);
}

// A settings folder that cannot be searched (a link loop: Vantrel -> Vantrel2
// -> Vantrel) has no free log name: the search for one counted for ever and
// the game never opened its window. Now the log goes to the console, after
// one line that says why, and the game starts and ends as ever.
TEST(Program, WithoutALogNameTheLogGoesToTheConsoleAndTheGameStartsAndEnds)
{
    const TemporaryFolder base;
    boost::filesystem::create_symlink("Vantrel2", base / "Vantrel");
    boost::filesystem::create_symlink("Vantrel", base / "Vantrel2");
    const boost::filesystem::path output = base / "output.txt";
    ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string()}, gameEnvironment(), output);
    ASSERT_TRUE(waitForChildText(output, "Client initialized", 180.0)) << readChildOutput(output);
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForEnd(60.0)) << readChildOutput(output);
    EXPECT_EQ(game.exitCode(), 0) << readChildOutput(output);

    const std::string text = readChildOutput(output);
    // Each line once, time-stamped as in a log file.
    const std::string first = "| Logging to the console only: the folder " + quotedPath(base / "Vantrel") +
                              " cannot be searched: Too many levels of symbolic links\n";
    expectInOrder(text, {first, "| Client Beta 0.8.6 r4847", "| Client initialized\n", "| Exited client main loop.\n"});
    EXPECT_EQ(text.find("Logging to the console only"), text.rfind("Logging to the console only")) << text;
    EXPECT_EQ(text.find("Client initialized"), text.rfind("Client initialized")) << text;
    EXPECT_EQ(programFolderEntries(base.getPath()), (std::set<std::string>{"Vantrel", "Vantrel2", "output.txt"}));
}

// A player who keeps the settings in another folder links settings.ini and
// client.ini there before the files exist. Every save said "Not writing ...:
// not a regular file" and every setting was lost.
TEST(Program, SettingsLinkedIntoAnotherFolderBeforeTheFilesExistAreMadeThereAndTheLinksStay)
{
    const TemporaryFolder base;
    const boost::filesystem::path folder = base / "Vantrel";
    const boost::filesystem::path synced = base / "synced";
    boost::filesystem::create_directories(folder);
    boost::filesystem::create_directories(synced);
    const char* const files[] = {"settings.ini", "client.ini"};
    for (const char* file : files)
        boost::filesystem::create_symlink(synced / file, folder / file);

    const boost::filesystem::path log = runGameToTheMainMenuAndEnd(base);
    ASSERT_FALSE(log.empty());

    for (const char* file : files)
    {
        SCOPED_TRACE(file);
        EXPECT_TRUE(boost::filesystem::is_symlink(folder / file));
        EXPECT_EQ(boost::filesystem::read_symlink(folder / file), synced / file);
        EXPECT_TRUE(boost::filesystem::is_regular_file(boost::filesystem::symlink_status(synced / file)));
    }
    EXPECT_NE(readChildOutput(synced / "settings.ini").find("playerName="), std::string::npos);
    EXPECT_NE(readChildOutput(synced / "client.ini").find("[Version]\nMajor=0\nMinor=8\nPatch=6\n"),
              std::string::npos);
    const std::string text = readChildOutput(log);
    EXPECT_EQ(text.find("Not writing"), std::string::npos) << logTail(log);
    // No client.ini was there to read, so none has an old version.
    EXPECT_EQ(text.find("Old client.ini version"), std::string::npos) << logTail(log);
    EXPECT_EQ(programFolderEntries(synced), (std::set<std::string>{"settings.ini", "client.ini"}));
}

// A first save's new file that no status names any more (two starts on one
// fresh folder, a status removed by hand) was never removed: they piled up
// until the file's first save found no free name. A second name of a file
// kept elsewhere (a hard link) at such a name is no first save's: it stays.
TEST(Program, FirstSaveLeftoversThatNoStatusNamesAreRemovedAtTheStartWithALineEach)
{
    const TemporaryFolder base;
    const boost::filesystem::path folder = prepareGameSettings(base);
    std::ofstream((folder / "controls.xml").string())
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Controls usedStyle=\"0\" major=\"0\" minor=\"8\" "
           "patch=\"6\"/>\n";
    const char* const leftovers[] = {"settings.ini._new_0", "controls.xml._new_1"};
    std::ofstream((folder / leftovers[0]).string()) << "[Game]\nplayerNa";
    std::ofstream((folder / leftovers[1]).string()) << "<Contr";
    const boost::filesystem::path kept = base.getPath() / "kept settings.ini";
    std::ofstream(kept.string()) << "[Game]\nplayerName=Kept\n";
    boost::filesystem::create_hard_link(kept, folder / "settings.ini._new_2");

    const boost::filesystem::path log = runGameToTheMainMenuAndEnd(base);
    ASSERT_FALSE(log.empty());

    const std::string text = readChildOutput(log);
    for (const char* leftover : leftovers)
    {
        SCOPED_TRACE(leftover);
        EXPECT_FALSE(boost::filesystem::exists(boost::filesystem::symlink_status(folder / leftover)));
        EXPECT_NE(text.find("FileSecurer: a first save's new file that no status names is removed: " +
                            quotedPath(folder / leftover) + "\n"),
                  std::string::npos)
            << logTail(log);
    }
    EXPECT_EQ(readChildOutput(folder / "settings.ini._new_2"), "[Game]\nplayerName=Kept\n");
    EXPECT_EQ(boost::filesystem::hard_link_count(kept), 2u);
    EXPECT_EQ(text.find("settings.ini._new_2"), std::string::npos) << logTail(log);
    EXPECT_NE(readChildOutput(folder / "settings.ini").find("showDriverWarning=false\n"), std::string::npos);
    EXPECT_NE(readChildOutput(folder / "controls.xml").find("<Controls "), std::string::npos);
    EXPECT_EQ(text.find("could not be read"), std::string::npos) << logTail(log);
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
    const boost::filesystem::path log = runGameToTheMainMenuAndEnd(base);
    ASSERT_FALSE(log.empty());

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

// Binding names that a hand edit gave character references of control
// characters, character 0 among them: the save at exit wrote the characters
// themselves, the next start could not read the file, set it aside and gave
// every binding its default again.
TEST(Program, BindingNamesOfControlCharactersKeepTheirBindingsOverAnExitAndTheNextStart)
{
    const TemporaryFolder base;
    const boost::filesystem::path folder = prepareGameSettings(base);
    std::ofstream((folder / "controls.xml").string(), std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Controls usedStyle=\"0\" major=\"0\" minor=\"8\" "
           "patch=\"6\"><style type=\"0\"><controls><binding name=\"&#0;\" action=\"1\" primaryKey=\"105\"/>"
           "<binding name=\"&#31;Down\" action=\"2\" primaryKey=\"107\" secondaryKey=\"3\" secondaryDevice=\"1\"/>"
           "</controls></style></Controls>\n";

    for (const char* start : {"first start", "second start"})
    {
        SCOPED_TRACE(start);
        const boost::filesystem::path log = runGameToTheMainMenuAndEnd(base);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(readChildOutput(log).find("Could not read the key bindings"), std::string::npos) << logTail(log);
        EXPECT_EQ(programFolderEntries(folder).count("controls.xml.broken"), 0u);

        GameInput saved;
        saved.resetToDefaults();
        saved.load((folder / "controls.xml").string());
        const GameInput::KeyBinding& up =
            saved.getBindings(GameInput::ControlStyle::KeyboardSteering).at(GameInput::TurnUp);
        EXPECT_EQ(up.name, std::string(1, '\0'));
        EXPECT_EQ(up.primaryKey, 105);
        const GameInput::KeyBinding& down =
            saved.getBindings(GameInput::ControlStyle::KeyboardSteering).at(GameInput::TurnDown);
        EXPECT_EQ(down.name, std::string("\x1f") + "Down");
        EXPECT_EQ(down.primaryKey, 107);
        EXPECT_EQ(down.secondaryKey, 3);
        EXPECT_EQ(down.secondaryDevice, GameInput::mouse);
        EXPECT_NE(
            readChildOutput(folder / "controls.xml").find("<binding name=\"&#0;\" action=\"1\" primaryKey=\"105\""),
            std::string::npos);
    }
}

// The real game on a settings folder that a player damaged: links in a loop
// beside the logs and the ships, the key bindings cut off in the middle and
// one template that cannot be read. Each ended every start with exit code 1,
// or lost the player's work at the save at exit.
TEST(Program, DamagedPlayerFilesAreKeptWholeAndTheGameStartsBuildsAndEnds)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/debian-packages.txt)";
    const TemporaryFolder base;
    const boost::filesystem::path folder = prepareGameSettings(base, "pressSpaceInLoadingScreen=false\n");
    boost::filesystem::create_directory(folder / "ships");
    boost::filesystem::create_symlink("loop", folder / "loop");
    boost::filesystem::create_symlink("loop", folder / "ships" / "loop");
    const std::string controls =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Controls usedStyle=\"0\" major=\"0\" minor=\"8\" patch=\"6\">\n"
        "\t<style type=\"0\">\n\t\t<controls>\n\t\t\t<binding name=\"Turn Up\" action=\"1\" primaryKey=\"105\" "
        "primaryDevice=\"0\" secondaryKey=\"-1\" secondaryDevice=\"0\"/>\n\t\t\t<binding name=\"Tu";
    std::ofstream((folder / "controls.xml").string(), std::ios::binary) << controls;
    // The shipped templates, the first one with a second root block.
    std::string templates = readChildOutput("data/styles/templates.xml");
    const std::size_t child = templates.find("parent=\"0\"");
    ASSERT_NE(child, std::string::npos);
    templates.replace(child, 10, "parent=\"-1\"");
    std::ofstream((folder / "templates.xml").string(), std::ios::binary) << templates;

    ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string()}, gameEnvironment(),
                      base / "output.txt");
    const boost::filesystem::path log = waitForNewClientLog(folder, {}, "Client initialized", 180.0);
    ASSERT_FALSE(log.empty()) << readChildOutput(base / "output.txt");
    // "Build Ship/Wreckage" opens building mode, whose inventory reads the
    // templates and whose saved ships window lists the ships folder.
    ASSERT_TRUE(focusGameWindow(game, 120.0)) << logTail(log);
    ASSERT_TRUE(moveToGameWindow(game, 300, 130));
    ASSERT_EQ(std::system("xdotool mousedown 1"), 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(std::system("xdotool mouseup 1"), 0);
    ASSERT_FALSE(waitForNewClientLog(folder, {}, "skipped a template that cannot be read", 240.0).empty())
        << logTail(log);
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForEnd(120.0)) << logTail(log);
    EXPECT_EQ(game.exitCode(), 0) << logTail(log);

    // Every byte the player had, under the names the log gives.
    const std::string text = readChildOutput(log);
    const std::string loop = " in the listing of its folder: Too many levels of symbolic links\n";
    for (const std::string& line : std::vector<std::string>{
             "Skipped " + quotedPath(folder / "loop") + loop, "Skipped " + quotedPath(folder / "ships" / "loop") + loop,
             "Could not read the key bindings, the defaults stay: ",
             "; the file is kept as " + quotedPath(folder / "controls.xml.broken") + "\n",
             "skipped a template that cannot be read: ",
             "Templates in " + quotedPath(folder / "templates.xml") + " could not be read; the file is kept as " +
                 quotedPath(folder / "templates.xml.broken") + "\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << logTail(log);
    EXPECT_EQ(readChildOutput(folder / "controls.xml.broken"), controls);
    EXPECT_EQ(readChildOutput(folder / "templates.xml.broken"), templates);
    // The readable templates and the default bindings are saved anew.
    EXPECT_NE(readChildOutput(folder / "templates.xml").find("<template "), std::string::npos);
    EXPECT_NE(
        readChildOutput(folder / "controls.xml").find("<binding name=\"Turn Up\" action=\"1\" primaryKey=\"115\""),
        std::string::npos);
    EXPECT_TRUE(boost::filesystem::is_symlink(folder / "loop"));
    EXPECT_TRUE(boost::filesystem::is_symlink(folder / "ships" / "loop"));
    const std::string output = readChildOutput(base / "output.txt");
    for (const char* fault : {"Sanitizer", "runtime error: ", "An exception occurred", "Error: EXCEPTION_"})
    {
        EXPECT_EQ(text.find(fault), std::string::npos) << fault << "\n" << logTail(log);
        EXPECT_EQ(output.find(fault), std::string::npos) << fault << "\n" << output;
    }
}

// The first start on a machine without a display, as ./run.sh starts the game
// after its build (tools/start-game.sh): on the virtual display it falls back
// to, nobody could see or close a message box, and the driver warning's box
// for Mesa's renderer held the game before its main menu for good. A fresh
// data folder, whose settings show that warning. Whether a box waits there
// depends on the machine, so the test asks whether the game asks for one at
// all (DialogToolStandIn).
TEST(Program, StartedAsRunShStartsItWithoutADisplayTheGameLogsTheDriverWarningAndReachesTheMainMenu)
{
    const TemporaryFolder base;
    const DialogToolStandIn dialogTool(base);

    std::map<std::string, std::string> environment = gameEnvironmentWithoutDisplay(dialogTool);
    // The first place the settings folder is looked for.
    environment["XDG_DATA_HOME"] = base.getPath().string();
    const boost::filesystem::path output = base / "output.txt";
    ChildProgram launcher(boost::filesystem::absolute("tools/start-game.sh").string(), {builtProgramPath("vantrel")},
                          environment, output);
    const LaunchedGameKiller killer(launcher);
    const boost::filesystem::path folder = base / "Vantrel";
    ASSERT_TRUE(waitForFile(folder, 120.0)) << readChildOutput(output);
    // The main menu; a box asked for on the way ends the test at once.
    boost::filesystem::path log;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    while (log.empty() && !dialogTool.askedForABox() && std::chrono::steady_clock::now() < end)
        log = waitForNewClientLog(folder, {}, "Client initialized", 1.0);
    ASSERT_FALSE(dialogTool.askedForABox()) << "the game asked for a box: " << dialogTool.boxesAskedFor();
    ASSERT_FALSE(log.empty()) << readChildOutput(output) << logTail(newClientLog(folder, {}));

    const auto games = processesStartedBy(launcher.processId());
    ASSERT_EQ(games.count("vantrel"), 1u);
    kill(games.find("vantrel")->second, SIGTERM);
    ASSERT_TRUE(launcher.waitForEnd(120.0)) << logTail(log);
    // xvfb-run passes on the game's exit code.
    EXPECT_EQ(launcher.exitCode(), 0) << readChildOutput(output) << logTail(log);

    EXPECT_EQ(readChildOutput(output).rfind(
                  "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running the game under xvfb-run -a, with "
                  "VANTREL_NO_DIALOGS=1, so that its message boxes go to its log instead of waiting unseen.\n",
                  0),
              0u)
        << readChildOutput(output);
    expectInOrder(readChildOutput(log), {"Check problematic drivers...Mesa open-source drivers detected.",
                                         "do its best.\n", "Client initialized\n", "Exited client main loop.\n"});
    // Only this start goes without boxes: the player's setting stays on.
    EXPECT_NE(readChildOutput(folder / "settings.ini").find("showDriverWarning=true\n"), std::string::npos);
}

// Mesa's software renderer, on which the tests run, visits every texel under
// a pixel for anisotropic filtering above 1: at the driver's largest, 16, the
// main menu drew a quarter of its frames and now and then held one for
// seconds or minutes. A client started as the game starts it, without the
// tests' VANTREL_MAX_ANISOTROPY, caps it at 1 before its first texture and
// says why; the player's variable still decides.
TEST(Program, OnTheSoftwareRendererTheTexturesFilterAtAnisotropyOneUnlessThePlayerAsksForMore)
{
    struct Case
    {
        const char* variable; // empty: unset
        const char* readBack;
        bool saysWhy;
    };
    const Case cases[] = {
        {"", "read back: canvas 1 refraction 1 file 1\n", true},
        {"16", "read back: canvas 16 refraction 16 file 16\n", false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string("VANTREL_MAX_ANISOTROPY=") + test.variable);
        const TemporaryFolder base;
        prepareGameSettings(base);
        std::map<std::string, std::string> environment = gameEnvironment();
        environment["VANTREL_MAX_ANISOTROPY"] = test.variable;
        const boost::filesystem::path output = base / "output.txt";
        ChildProgram client(builtProgramPath("AnisotropyChild"), {base.getPath().string()}, environment, output);
        ASSERT_TRUE(client.waitForEnd(180.0)) << readChildOutput(output);
        EXPECT_EQ(client.exitCode(), 0) << readChildOutput(output);

        const std::string text = readChildOutput(output);
        // The file texture is the one the main menu's sky loaded on its start.
        const std::vector<std::string> start = {"Opening file \"data/textures/particle.bmp\"", "Client initialized\n",
                                                test.readBack};
        const std::string why = "Anisotropy capped at 1 on the software renderer \"";
        if (test.saysWhy)
            expectInOrder(text, {"Creating client window", why, "(VANTREL_MAX_ANISOTROPY sets another cap)\n",
                                 "Init rendering...", start[0], start[1], start[2]});
        else
            expectInOrder(text, start);
        EXPECT_EQ(text.find(why) != std::string::npos, test.saysWhy) << text;
    }
}
