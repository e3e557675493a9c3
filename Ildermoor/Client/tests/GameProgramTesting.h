// Helpers of the tests that run the game program itself under the virtual
// display: its environment and settings, waiting for its log, giving its
// window the keyboard, and reading the screenshots it saves.
#pragma once

#include "ChildProgram.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <SDL2/SDL_image.h>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The game's environment in the tests: Mesa's software renderer on X11, no
// sound device, no boxes, no anisotropic filtering (the renderer's many
// samples per fetch for it took a third of the end-to-end run's time). The leak
// check stays off: shutting SDL down unloads the GL driver's library, whose
// last blocks LeakSanitizer could then only report as leaks of an unknown
// module.
inline std::map<std::string, std::string> gameEnvironment(const std::string& videoDriver = "x11")
{
    return {{"LIBGL_ALWAYS_SOFTWARE", "1"}, {"SDL_VIDEODRIVER", videoDriver}, {"SDL_AUDIODRIVER", "dummy"},
            {"ALSOFT_DRIVERS", "null"},     {"VANTREL_NO_DIALOGS", "1"},      {"ASAN_OPTIONS", "detect_leaks=0"},
            {"VANTREL_MAX_ANISOTROPY", "1"}};
}

// A settings folder whose settings.ini asks for a 1024 x 768 window with a
// border, no driver warning box and a main menu sky of 512 texels a face
// (the software renderer takes its time over the full 2048), and whose
// client.ini is current. The extra lines join the [Game] section.
inline boost::filesystem::path prepareGameSettings(const TemporaryFolder& base, const std::string& extraGameLines = "")
{
    const boost::filesystem::path folder = base / "Vantrel";
    boost::filesystem::create_directories(folder);
    std::ofstream((folder / "settings.ini").string())
        << "[Game]\nshowDriverWarning=false\n"
        << extraGameLines
        << "[Graphics]\nwindowMode=1\nresolutionX=1024\nresolutionY=768\n"
           "vsync=false\nbackgroundResolutionFactor=0.25\nplanetResolutionFactor=0.25\n";
    std::ofstream((folder / "client.ini").string()) << "[Version]\nMajor=0\nMinor=8\nPatch=6\n";
    return folder;
}

// A stand-in for the desktop's dialog tool (zenity), which SDL asks first for
// a message box: it records each box asked for and closes it at once. Where
// the tool fails, SDL draws a box itself, which a virtual display shows only
// where X's core fonts are installed; the stand-in tells on every machine
// whether the game asks for a box at all. Its folder goes first on the
// game's PATH (searchPath).
class DialogToolStandIn
{
public:
    explicit DialogToolStandIn(const TemporaryFolder& base) : folder(base / "bin"), boxes(base / "boxes.txt")
    {
        boost::filesystem::create_directories(folder);
        std::ofstream((folder / "zenity").string())
            << "#!/bin/sh\nprintf '%s\\n' \"$*\" >>'" << boxes.string() << "'\n";
        boost::filesystem::permissions(folder / "zenity", boost::filesystem::owner_all);
    }

    std::string searchPath() const { return folder.string() + ":" + std::getenv("PATH"); }
    bool askedForABox() const { return boost::filesystem::exists(boxes); }
    // The arguments of each box asked for, one a line.
    std::string boxesAskedFor() const { return readChildOutput(boxes); }

private:
    boost::filesystem::path folder;
    boost::filesystem::path boxes;
};

// The game's environment without a display (neither DISPLAY nor
// WAYLAND_DISPLAY) and with its boxes allowed, as a player starts it, the
// dialog tool's stand-in first on its PATH.
inline std::map<std::string, std::string> gameEnvironmentWithoutDisplay(const DialogToolStandIn& dialogTool)
{
    std::map<std::string, std::string> environment = gameEnvironment();
    environment["DISPLAY"] = "";
    environment["WAYLAND_DISPLAY"] = "";
    environment["VANTREL_NO_DIALOGS"] = "";
    environment["PATH"] = dialogTool.searchPath();
    return environment;
}

inline std::set<std::string> programFolderEntries(const boost::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : boost::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The client log that the run made: a log name not among the given ones.
inline boost::filesystem::path newClientLog(const boost::filesystem::path& folder, const std::set<std::string>& before)
{
    for (const std::string& name : programFolderEntries(folder))
    {
        if (name.rfind("clientlog ", 0) == 0 && before.count(name) == 0)
            return folder / name;
    }
    return {};
}

// Waits until a new client log holds the text; the log, or empty.
inline boost::filesystem::path waitForNewClientLog(const boost::filesystem::path& folder,
                                                   const std::set<std::string>& before, const std::string& text,
                                                   double seconds)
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
inline std::string logTail(const boost::filesystem::path& log, std::size_t lineCount = 40)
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
inline bool retryCommand(const std::string& command, double seconds)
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

inline bool waitForFile(const boost::filesystem::path& path, double seconds)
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

// The xdotool search that finds the game's own window (this test program may
// have one of the same title).
inline std::string gameWindowSearch(const ChildProgram& game)
{
    return "xdotool search --all --pid " + std::to_string(game.processId()) + " --name '^Vantrel$'";
}

// No window manager runs under the virtual display: the test gives the game's
// window the keyboard itself, retrying while the window is not mapped yet.
inline bool focusGameWindow(const ChildProgram& game, double seconds)
{
    return retryCommand("timeout 20 " + gameWindowSearch(game) + " windowfocus --sync >/dev/null 2>&1", seconds);
}

// Moves the pointer to window coordinates of the game's window.
inline bool moveToGameWindow(const ChildProgram& game, int x, int y)
{
    return std::system(("timeout 20 " + gameWindowSearch(game) + " mousemove --window %1 " + std::to_string(x) + " " +
                        std::to_string(y) + " >/dev/null 2>&1")
                           .c_str()) == 0;
}

using ProgramSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture file decoded into 8-bit RGBA pixels, null when it cannot be read.
inline ProgramSurface loadPictureAsRgba(const boost::filesystem::path& path)
{
    const ProgramSurface loaded(IMG_Load(path.string().c_str()), SDL_FreeSurface);
    if (!loaded)
        return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

// The number of different colours (red, green, blue) in the picture.
inline std::size_t distinctColours(const SDL_Surface& picture)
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

// A rectangle of a picture: left, top, right, bottom (right and bottom not included).
struct ProgramPictureBox
{
    int left;
    int top;
    int right;
    int bottom;
};

// The pixels of the box whose red, green and blue bytes the test accepts.
inline std::size_t countProgramPixels(const SDL_Surface& picture, const ProgramPictureBox& box,
                                      const std::function<bool(const uint8_t*)>& test)
{
    std::size_t count = 0;
    for (int y = box.top; y < box.bottom; ++y)
    {
        const auto* row = static_cast<const uint8_t*>(picture.pixels) + std::ptrdiff_t(y) * picture.pitch;
        for (int x = box.left; x < box.right; ++x)
            count += test(row + 4 * x) ? 1 : 0;
    }
    return count;
}

// The largest red, green or blue byte of the box.
inline int brightestProgramChannel(const SDL_Surface& picture, const ProgramPictureBox& box)
{
    int brightest = 0;
    countProgramPixels(picture, box,
                       [&brightest](const uint8_t* rgb)
                       {
                           brightest = std::max({brightest, int(rgb[0]), int(rgb[1]), int(rgb[2])});
                           return false;
                       });
    return brightest;
}

inline bool isProgramPixelBright(const uint8_t* rgb)
{
    return rgb[0] > 200 && rgb[1] > 200 && rgb[2] > 200;
}

// Each text is in the log, after the one before it.
inline void expectInOrder(const std::string& log, const std::vector<std::string>& texts)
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
