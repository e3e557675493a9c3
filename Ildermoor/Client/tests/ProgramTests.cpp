// The game program itself, started as the player starts it (from the source
// root, where data/ and the window icon lie), under the virtual display the
// tests run on.

#include "ChildProgram.h"
#include "Ildermoor/Client/ProgramEntry.h"
#include "Ildermoor/States/ClientMainMenuState.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <SDL2/SDL_image.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace
{

// The game's environment in the tests: Mesa's software renderer on X11, no
// sound device, no boxes. The leak check stays off: shutting SDL down unloads
// the GL driver's library, whose last blocks LeakSanitizer could then only
// report as leaks of an unknown module.
std::map<std::string, std::string> gameEnvironment(const std::string& videoDriver = "x11")
{
    return {{"LIBGL_ALWAYS_SOFTWARE", "1"}, {"SDL_VIDEODRIVER", videoDriver}, {"SDL_AUDIODRIVER", "dummy"},
            {"ALSOFT_DRIVERS", "null"},     {"VANTREL_NO_DIALOGS", "1"},      {"ASAN_OPTIONS", "detect_leaks=0"}};
}

// A settings folder whose settings.ini asks for a 1024 x 768 window with a
// border, no driver warning box and a main menu sky of 512 texels a face
// (the software renderer takes its time over the full 2048), and whose
// client.ini is current.
boost::filesystem::path prepareGameSettings(const TemporaryFolder& base)
{
    const boost::filesystem::path folder = base / "Vantrel";
    boost::filesystem::create_directories(folder);
    std::ofstream((folder / "settings.ini").string())
        << "[Game]\nshowDriverWarning=false\n[Graphics]\nwindowMode=1\nresolutionX=1024\nresolutionY=768\n"
           "vsync=false\nbackgroundResolutionFactor=0.25\nplanetResolutionFactor=0.25\n";
    std::ofstream((folder / "client.ini").string()) << "[Version]\nMajor=0\nMinor=8\nPatch=6\n";
    return folder;
}

std::set<std::string> programFolderEntries(const boost::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : boost::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The client log that the run made: a log name not among the given ones.
boost::filesystem::path newClientLog(const boost::filesystem::path& folder, const std::set<std::string>& before)
{
    for (const std::string& name : programFolderEntries(folder))
    {
        if (name.rfind("clientlog ", 0) == 0 && before.count(name) == 0)
            return folder / name;
    }
    return {};
}

// Waits until a new client log holds the text; the log, or empty.
boost::filesystem::path waitForNewClientLog(const boost::filesystem::path& folder, const std::set<std::string>& before,
                                            const std::string& text, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        const boost::filesystem::path log = newClientLog(folder, before);
        if (!log.empty() && readChildOutput(log).find(text) != std::string::npos)
            return log;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return {};
}

// The last lines of a log, for the report of a failed run.
std::string logTail(const boost::filesystem::path& log, std::size_t lineCount = 40)
{
    std::istringstream text(readChildOutput(log));
    std::deque<std::string> lines;
    for (std::string line; std::getline(text, line);)
    {
        lines.push_back(line);
        if (lines.size() > lineCount)
            lines.pop_front();
    }
    std::string tail = "last lines of " + log.string() + ":\n";
    for (const std::string& line : lines)
        tail += line + "\n";
    return tail;
}

// Runs the command line until it succeeds; false when it still fails after
// the seconds.
bool retryCommand(const std::string& command, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        if (std::system(command.c_str()) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return false;
}

bool waitForFile(const boost::filesystem::path& path, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        if (boost::filesystem::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

using ProgramSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture file decoded into 8-bit RGBA pixels, null when it cannot be read.
ProgramSurface loadPictureAsRgba(const boost::filesystem::path& path)
{
    const ProgramSurface loaded(IMG_Load(path.string().c_str()), SDL_FreeSurface);
    if (!loaded)
        return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

// The number of different colours (red, green, blue) in the picture.
std::size_t distinctColours(const SDL_Surface& picture)
{
    std::set<uint32_t> colours;
    for (int y = 0; y < picture.h; ++y)
    {
        const auto* row = static_cast<const uint8_t*>(picture.pixels) + std::ptrdiff_t(y) * picture.pitch;
        for (int x = 0; x < picture.w; ++x)
            colours.insert(uint32_t(row[4 * x]) << 16 | uint32_t(row[4 * x + 1]) << 8 | row[4 * x + 2]);
    }
    return colours.size();
}

std::string collapseBlanks(const std::string& text)
{
    std::istringstream words(text);
    std::string collapsed;
    for (std::string word; words >> word;)
        collapsed += (collapsed.empty() ? "" : " ") + word;
    return collapsed;
}

// Each text is in the log, after the one before it.
void expectInOrder(const std::string& log, const std::vector<std::string>& texts)
{
    size_t from = 0;
    for (const std::string& text : texts)
    {
        const size_t at = log.find(text, from);
        EXPECT_NE(at, std::string::npos) << "missing after offset " << from << ": " << text << "\n" << log;
        if (at != std::string::npos)
            from = at + text.size();
    }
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
// starts it, F12 held on its window saves a screenshot of the main menu's
// sky, and a window close ends it cleanly.
TEST(Program, F12OnTheRealWindowSavesTheMainMenuAsAScreenshot)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/debian-packages.txt)";
    const TemporaryFolder base;
    const boost::filesystem::path folder = prepareGameSettings(base);
    ChildProgram game(builtProgramPath("vantrel"), {"--datapath", base.getPath().string()}, gameEnvironment(),
                      base / "output.txt");
    const boost::filesystem::path log = waitForNewClientLog(folder, {}, "Client initialized", 180.0);
    ASSERT_FALSE(log.empty()) << readChildOutput(base / "output.txt");

    // No window manager runs under the virtual display: the test gives the
    // window the keyboard itself (the game's window: this test program may
    // have one of that title too). The key stays down until the picture is
    // there, so the game sees it pressed in some frame.
    const std::string focus = "timeout 20 xdotool search --all --pid " + std::to_string(game.processId()) +
                              " --name '^Vantrel$' windowfocus --sync >/dev/null 2>&1";
    ASSERT_TRUE(retryCommand(focus, 120.0)) << logTail(log);
    ASSERT_EQ(std::system("xdotool keydown F12"), 0);
    const boost::filesystem::path screenshot = folder / "screenshots" / "Screenshot0.jpg";
    const bool saved = waitForFile(screenshot, 120.0);
    std::system("xdotool keyup F12");
    ASSERT_TRUE(saved) << logTail(log);

    // SDL turns the signal into the quit event a window close gives.
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForEnd(120.0)) << logTail(log);
    EXPECT_EQ(game.exitCode(), 0) << logTail(log);

    const ProgramSurface picture = loadPictureAsRgba(screenshot);
    ASSERT_TRUE(picture) << IMG_GetError();
    ASSERT_EQ(picture->w, 1024);
    ASSERT_EQ(picture->h, 768);
    // A sky of stars and nebulas, not one flat colour.
    EXPECT_GT(distinctColours(*picture), 100);

    const std::string text = readChildOutput(log);
    const std::size_t seedAt = text.find("main menu seed: ");
    ASSERT_NE(seedAt, std::string::npos) << logTail(log);
    const int32_t seed = std::stoi(text.substr(seedAt + std::string("main menu seed: ").size()));
    const auto& seeds = ClientMainMenuState::mainMenuSeeds;
    EXPECT_NE(std::find(seeds.begin(), seeds.end(), seed), seeds.end()) << seed;
    EXPECT_NE(text.find("Exited client main loop."), std::string::npos) << logTail(log);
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
    std::ofstream((folder / "settings.ini").string())
        << "[Game]\nshowDriverWarning=false\nplayerName=Ann\nplayerName=Bob\nhere the editor slipped\n"
           "[Graphics]\nwindowMode=1\nresolutionX=100000\nresolutionY=768\nvsync=false\n";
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
