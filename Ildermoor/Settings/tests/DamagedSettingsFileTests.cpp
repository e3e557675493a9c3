// Settings files as a player may leave them: edited by hand with a typo, out
// of range, replaced by something that is no file at all, or beside a stray
// side file of the crash-safe writer. The game starts with every value it can
// keep and loses none of them at the next save.
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Ildermoor/Settings/IniFile.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Persistence/FileSecurer.h"
#include "Persistence/tests/ChildProcess.h"
#include "Persistence/tests/LogCapture.h"
#include "Persistence/tests/SwappingPath.h"
#include "SettingsTesting.h"
#include "Utilities/tests/CoutCapture.h"
#include "Utilities/tests/Watchdog.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <climits>
#include <cstddef>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

const glm::ivec2 damagedDesktop(1920, 1080);

class DamagedSettingsFileTest : public testing::Test
{
protected:
    SettingsFolderForTest folder;
    LogCapture log{folder.temporary() / "test.log"};

    // The settings as a start reads them from the file's text, and the lines
    // logged meanwhile that the prefixes begin.
    UserSettings loaded(const std::string& text, std::vector<std::string>& logged,
                        const std::vector<std::string>& prefixes)
    {
        folder.write("settings.ini", text);
        const size_t before = log.lines().size();
        UserSettings settings({damagedDesktop});
        settings.load();
        const std::vector<std::string> lines = log.lines();
        logged.clear();
        for (size_t i = before; i < lines.size(); ++i)
            if (std::any_of(prefixes.begin(), prefixes.end(),
                            [&](const std::string& prefix) { return lines[i].starts_with(prefix); }))
                logged.push_back(lines[i]);
        return settings;
    }
};

} // namespace

TEST_F(DamagedSettingsFileTest, ABrokenLineCostsOnlyItselfAndTheNextSaveKeepsTheRest)
{
    // One such line made the whole file read as empty, and the next save
    // wrote the defaults over every value the player had.
    struct Case
    {
        const char* file;
        std::function<void(const UserSettings&)> expect;
        const char* logged; // "" for none
    };
    const Case cases[] = {
        {"[Game]\nplayerName=Ann\nshowHints=false\nplayerName=Bob\n",
         [](const UserSettings& s)
         {
             EXPECT_EQ(s.playerName, "Bob");
             EXPECT_FALSE(s.showHints);
         },
         "Line 4 of settings.ini repeats Game.playerName: the last value counts"},
        {"[Game]\nplayerName=Ann\nthis line has no equals sign\nshowHints=false\n",
         [](const UserSettings& s)
         {
             EXPECT_EQ(s.playerName, "Ann");
             EXPECT_FALSE(s.showHints);
         },
         "Ignoring line 3 of settings.ini: no \"=\" in \"this line has no equals sign\""},
        {"[Sound]\n = 0.2\nmasterVolume=0.3\n", [](const UserSettings& s) { EXPECT_EQ(s.masterVolume, 0.3f); },
         "Ignoring line 2 of settings.ini: no key before \"=\""},
        // Its keys land in the section before it, where nobody reads them.
        {"[Game]\nplayerName=Ann\n[Sound\nmasterVolume=0.3\n",
         [](const UserSettings& s)
         {
             EXPECT_EQ(s.playerName, "Ann");
             EXPECT_EQ(s.masterVolume, 1.0f);
         },
         "Ignoring line 3 of settings.ini: no \"]\" after \"[\""},
        {"[Game]\r\nplayerName=Ann\r\n[Sound]\r\nmasterVolume=0.3\r\n[Game]\r\nshowHints=false\r\n",
         [](const UserSettings& s)
         {
             EXPECT_EQ(s.playerName, "Ann");
             EXPECT_EQ(s.masterVolume, 0.3f);
             EXPECT_FALSE(s.showHints);
         },
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        std::vector<std::string> logged;
        const UserSettings settings = loaded(c.file, logged, {"Line ", "Ignoring line"});
        c.expect(settings);
        if (*c.logged == '\0')
            EXPECT_THAT(logged, ::testing::IsEmpty());
        else
            EXPECT_THAT(logged, ::testing::ElementsAre(c.logged));

        settings.save();
        UserSettings again({damagedDesktop});
        again.load();
        c.expect(again);
    }
}

TEST_F(DamagedSettingsFileTest, ValuesNoWindowOrCanvasCanTakeAreBroughtIntoRange)
{
    // A super-sampling of 1e30 reached a float-to-int conversion of the
    // canvas size; a resolution of 100000 ended every start with "Window is
    // too large." and exit code 1.
    struct Case
    {
        const char* file;
        float superSampling;
        glm::ivec2 resolution;
        const char* logged; // "" for none
    };
    const Case cases[] = {
        {"[Graphics]\nsuperSampling=1e30\n",
         2.8284f,
         {1920, 1080},
         "Graphics.superSampling=1e+30 in settings.ini is outside 0.7071 to 2.8284: using 2.8284"},
        {"[Graphics]\nsuperSampling=0.001\n",
         0.7071f,
         {1920, 1080},
         "Graphics.superSampling=0.001 in settings.ini is outside 0.7071 to 2.8284: using 0.7071"},
        {"[Graphics]\nsuperSampling=1.4142\nresolutionX=1280\nresolutionY=720\n", 1.4142f, {1280, 720}, ""},
        {"[Graphics]\nresolutionX=100000\n",
         1.0f,
         {1920, 1080},
         "Graphics.resolutionX=100000, resolutionY=1080 in settings.ini exceed the desktop: using 1920 x 1080"},
        {"[Graphics]\nresolutionX=2147483647\nresolutionY=2147483647\n",
         1.0f,
         {1920, 1080},
         "Graphics.resolutionX=2147483647, resolutionY=2147483647 in settings.ini exceed the desktop: using 1920 x "
         "1080"},
        {"[Graphics]\nresolutionX=1024\nresolutionY=0\n",
         1.0f,
         {1920, 1080},
         "Graphics.resolutionX=1024, resolutionY=0 in settings.ini are no size: using 1920 x 1080"},
        {"[Graphics]\nresolutionX=-800\n",
         1.0f,
         {1920, 1080},
         "Graphics.resolutionX=-800, resolutionY=1080 in settings.ini are no size: using 1920 x 1080"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        std::vector<std::string> logged;
        const UserSettings settings = loaded(c.file, logged, {"Graphics."});
        EXPECT_EQ(settings.superSampling, c.superSampling);
        EXPECT_EQ(glm::ivec2(settings.resolutionX, settings.resolutionY), c.resolution);
        if (*c.logged == '\0')
            EXPECT_THAT(logged, ::testing::IsEmpty());
        else
            EXPECT_THAT(logged, ::testing::ElementsAre(c.logged));

        // The corrected values are what the next save writes.
        settings.save();
        std::vector<std::string> again;
        loaded(folder.read("settings.ini"), again, {"Graphics."});
        EXPECT_THAT(again, ::testing::IsEmpty());
    }
}

TEST_F(DamagedSettingsFileTest, NoRegularFileOrOneOfGigabytesCountsAsMissingAndIsLeftAlone)
{
    // A FIFO blocked the start, "/dev/zero" and a sparse file of 4 GiB grew
    // the reader without end. Each start runs in a child that a watchdog ends
    // when it hangs (childHangSeconds).
    struct Case
    {
        const char* name;
        std::function<void(const boost::filesystem::path&)> make;
        bool staysAsItIs; // not a regular file: a save leaves it
    };
    const Case cases[] = {
        {"FIFO", [](const boost::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, true},
        {"link to /dev/zero",
         [](const boost::filesystem::path& path) { boost::filesystem::create_symlink("/dev/zero", path); }, true},
        {"4 GiB",
         [](const boost::filesystem::path& path)
         {
             std::ofstream(path.string()) << "[Game]\nplayerName=Ann\n";
             boost::filesystem::resize_file(path, std::uintmax_t(4) << 30);
         },
         false},
    };
    for (const char* file : {"settings.ini", "client.ini"})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(file) + ", " + c.name);
            const boost::filesystem::path path = folder.file(file);
            boost::filesystem::remove(path);
            c.make(path);
            const bool settingsFile = std::string(file) == "settings.ini";
            const size_t before = log.lines().size();
            const int result = runInChild(
                [&]
                {
                    alarm(childHangSeconds);
                    if (settingsFile)
                    {
                        UserSettings settings({damagedDesktop});
                        settings.load();
                        settings.save();
                        Logger::getInstance().flush();
                        return settings.playerName == UserSettings({damagedDesktop}).playerName ? 0 : 1;
                    }
                    GraphicsTuning tuning;
                    Logger::getInstance().flush();
                    return tuning.Gamma == 1.0f ? 0 : 1;
                });
            EXPECT_EQ(result, 0) << "-14 is the watchdog's SIGALRM";

            const std::string notRead = "Not reading " + quotedPath(path) + ": ";
            const std::vector<std::string> lines = log.lines();
            const auto refusal = std::find_if(lines.begin() + std::ptrdiff_t(before), lines.end(),
                                              [&](const std::string& line) { return line.starts_with(notRead); });
            ASSERT_NE(refusal, lines.end());
            EXPECT_EQ(*refusal, notRead + (c.staysAsItIs ? "not a regular file" : "larger than 1 MiB"));
            // The refusal says why the file gave nothing: no version 0.0 is
            // blamed on client.ini, and its write-back, which nobody asked
            // for, does not refuse a file that stays once more.
            const std::vector<std::string> newLines(lines.begin() + std::ptrdiff_t(before), lines.end());
            if (!settingsFile)
            {
                EXPECT_THAT(newLines,
                            ::testing::Not(::testing::Contains(::testing::HasSubstr("Old client.ini version"))));
            }
            if (c.staysAsItIs && !settingsFile)
            {
                EXPECT_THAT(newLines, ::testing::Contains(::testing::HasSubstr(quotedPath(path))).Times(1));
            }
            if (c.staysAsItIs)
                EXPECT_FALSE(boost::filesystem::is_regular_file(boost::filesystem::symlink_status(path)));
            else
                EXPECT_LT(boost::filesystem::file_size(path), 100000u);
            boost::filesystem::remove(path);
        }
    }
}

TEST_F(DamagedSettingsFileTest, AFifoPutInTheFilesPlaceAfterALookAtThePathIsNotWaitedOn)
{
    // The path was looked at, then opened: a FIFO put in the file's place in
    // between held the start until a writer came.
    folder.write("kept.ini", "[Game]\nplayerName=Ann\n");
    const boost::filesystem::path fifo = folder.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int read = 0;
    int refused = 0;
    {
        const CoutCapture console; // a line for each refusal
        const SwappingPath swapping(folder.file("settings.ini"), folder.file("kept.ini"), fifo);
        while (swapping.swapsMade() == 0)
            std::this_thread::yield();
        // A read held by the FIFO ends the program here, and so does an
        // outcome that never comes.
        const Watchdog watchdog("reading settings that turn into a FIFO", std::chrono::seconds(60));
        while (read < SwappingPath::meetingsOfEach || refused < SwappingPath::meetingsOfEach)
        {
            const boost::property_tree::ptree tree = readIniFileOrEmpty(folder.file("settings.ini"));
            if (tree.empty())
                ++refused;
            else if (tree.get<std::string>("Game.playerName") == "Ann")
                ++read;
        }
    }
}

TEST_F(DamagedSettingsFileTest, AFileAboveTheSizeLimitIsSetAsideBeforeTheNextSave)
{
    // Valid text followed by zeros was read as missing and then removed by
    // the save at exit, which wrote the defaults in its place.
    struct Case
    {
        const char* file;
        std::string earlierCopy; // in <file>.broken; "" for none
        const char* copy;
    };
    const Case cases[] = {
        {"settings.ini", "", ".broken"},
        {"settings.ini", "[Game]\nplayerName=Earlier\n", ".broken2"},
        {"client.ini", "", ".broken"},
    };
    const std::string text = "[Game]\nplayerName=Ann\n[Graphics]\nGamma=2\n" + std::string(maximumIniFileSize, '\0');
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + c.copy);
        const boost::filesystem::path path = folder.file(c.file);
        const boost::filesystem::path earlier = path.string() + ".broken";
        const boost::filesystem::path copy = path.string() + c.copy;
        boost::filesystem::remove(earlier);
        folder.write(c.file, text);
        if (!c.earlierCopy.empty())
            folder.write(earlier.filename().string(), c.earlierCopy);
        const size_t before = log.lines().size();

        // The defaults for the run; the load leaves the file alone.
        if (std::string(c.file) == "settings.ini")
        {
            UserSettings settings({damagedDesktop});
            settings.load();
            EXPECT_EQ(settings.playerName, UserSettings({damagedDesktop}).playerName);
            EXPECT_EQ(folder.read(c.file), text);
            settings.save();
        }
        else
        {
            // Made, the tuning is saved at once.
            const GraphicsTuning tuning;
            EXPECT_EQ(tuning.Gamma, 1.0f);
        }

        EXPECT_EQ(readWholeFile(copy), text);
        if (!c.earlierCopy.empty())
        {
            EXPECT_EQ(readWholeFile(earlier), c.earlierCopy);
        }
        EXPECT_LT(boost::filesystem::file_size(path), 100000u);
        const std::vector<std::string> lines = log.lines();
        EXPECT_THAT(std::vector<std::string>(lines.begin() + std::ptrdiff_t(before), lines.end()),
                    ::testing::Contains(quotedPath(path) + " was not read: larger than 1 MiB; the file is kept as " +
                                        quotedPath(copy)));
    }
}

TEST_F(DamagedSettingsFileTest, AFileTheUserMayNotReadIsNamedAtStartAndKept)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 000, so the start could not fail to read it";
    // It was read as empty without a word at start; only the save at exit
    // said "Could not save the settings".
    const std::string text = "[Game]\nplayerName=Ann\n";
    folder.write("settings.ini", text);
    const boost::filesystem::path path = folder.file("settings.ini");
    boost::filesystem::permissions(path, boost::filesystem::no_perms);
    const size_t before = log.lines().size();

    UserSettings settings({damagedDesktop});
    settings.load();
    EXPECT_EQ(settings.playerName, UserSettings({damagedDesktop}).playerName);
    // The save cannot make its safety copy of a file it may not read.
    EXPECT_THROW(settings.save(), std::runtime_error);

    boost::filesystem::permissions(path, boost::filesystem::owner_read | boost::filesystem::owner_write);
    EXPECT_EQ(folder.read("settings.ini"), text);
    const std::vector<std::string> lines = log.lines();
    EXPECT_THAT(std::vector<std::string>(lines.begin() + std::ptrdiff_t(before), lines.end()),
                ::testing::Contains("Could not read " + quotedPath(path) +
                                    ": Permission denied; the file is kept and the defaults stay"));
}

TEST_F(DamagedSettingsFileTest, AStraySideFileBesideAnIntactFileIsRemovedAndSavingGoesOn)
{
    // Without a status of 1 to 3 the copy was left by no save; every load
    // gave the defaults and every save failed with "unknown file writing
    // status: 0".
    for (const char* status : {"", "\x07\x00\x00\x00"})
    {
        SCOPED_TRACE(std::string("status bytes: ") + std::to_string(std::string(status).size()));
        folder.write("settings.ini", "[Game]\nplayerName=Ann\n");
        folder.write("settings.ini._sec_", "[Game]\nplayerName=Old\n");
        boost::filesystem::remove(folder.file("settings.ini._st_"));
        if (*status != '\0')
            folder.write("settings.ini._st_", std::string(status, 4));

        UserSettings settings({damagedDesktop});
        settings.load();
        EXPECT_EQ(settings.playerName, "Ann");
        EXPECT_FALSE(boost::filesystem::exists(folder.file("settings.ini._sec_")));
        EXPECT_FALSE(boost::filesystem::exists(folder.file("settings.ini._st_")));
        settings.playerName = "Bob";
        EXPECT_NO_THROW(settings.save());
        UserSettings again({damagedDesktop});
        again.load();
        EXPECT_EQ(again.playerName, "Bob");
    }
}

TEST_F(DamagedSettingsFileTest, ALinkToAFileNotMadeYetGetsItsFileMadeAtItsEndAndStays)
{
    // A player who keeps the settings in another folder links them before the
    // files exist there. The link was taken for something that is no regular
    // file: "Not writing" at every save, and every change was lost.
    const boost::filesystem::path synced = folder.temporary() / "synced";
    boost::filesystem::create_directories(synced);
    struct Case
    {
        const char* name;
        boost::filesystem::path linkTarget; // from the settings folder
    };
    const Case cases[] = {
        {"absolute link", synced / "absolute"},
        {"relative link", "../synced/relative"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const boost::filesystem::path settingsFile = folder.file("settings.ini");
        const boost::filesystem::path tuningFile = folder.file("client.ini");
        boost::filesystem::remove(settingsFile);
        boost::filesystem::remove(tuningFile);
        boost::filesystem::create_symlink(c.linkTarget.string() + ".settings.ini", settingsFile);
        boost::filesystem::create_symlink(c.linkTarget.string() + ".client.ini", tuningFile);
        const size_t before = log.lines().size();

        UserSettings settings({damagedDesktop});
        settings.load();
        settings.playerName = "Ann";
        settings.save();
        const GraphicsTuning tuning;

        for (const boost::filesystem::path& link : {settingsFile, tuningFile})
        {
            EXPECT_TRUE(boost::filesystem::is_symlink(link)) << link;
            EXPECT_TRUE(boost::filesystem::is_regular_file(link)) << link;
        }
        UserSettings again({damagedDesktop});
        again.load();
        EXPECT_EQ(again.playerName, "Ann");
        EXPECT_NE(readWholeFile(tuningFile).find("[Version]\nMajor=0\nMinor=8\nPatch=6\n"), std::string::npos);
        const std::vector<std::string> lines = log.lines();
        EXPECT_THAT(std::vector<std::string>(lines.begin() + std::ptrdiff_t(before), lines.end()),
                    ::testing::Not(::testing::Contains(::testing::StartsWith("Not writing "))));
    }
}

TEST_F(DamagedSettingsFileTest, WhatASaveLeavesAloneIsNamedInItsLine)
{
    // The line said "not a regular file" of anything, a link to no file yet
    // included.
    struct Case
    {
        const char* name;
        std::function<void(const boost::filesystem::path&)> make;
        const char* standing;
    };
    const Case cases[] = {
        {"FIFO", [](const boost::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "a FIFO stands at its name"},
        {"folder", [](const boost::filesystem::path& path) { boost::filesystem::create_directory(path); },
         "a folder stands at its name"},
        {"link to a device",
         [](const boost::filesystem::path& path) { boost::filesystem::create_symlink("/dev/zero", path); },
         "a symbolic link to a device stands at its name"},
        {"link in a loop",
         [](const boost::filesystem::path& path) { boost::filesystem::create_symlink(path.filename(), path); },
         "a symbolic link that cannot be followed stands at its name: Too many levels of symbolic links"},
    };
    boost::property_tree::ptree tree;
    tree.put("Game.playerName", "Ann");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const boost::filesystem::path path = folder.file("settings.ini");
        boost::filesystem::remove(path);
        c.make(path);
        const size_t before = log.lines().size();

        writeIniFile(path, tree);

        const std::vector<std::string> lines = log.lines();
        EXPECT_THAT(std::vector<std::string>(lines.begin() + std::ptrdiff_t(before), lines.end()),
                    ::testing::ElementsAre("Not writing " + quotedPath(path) + ": " + c.standing));
        EXPECT_FALSE(boost::filesystem::is_regular_file(boost::filesystem::symlink_status(path)));
        boost::filesystem::remove(path);
    }
}

TEST_F(DamagedSettingsFileTest, AStartWhileARestoreWaitsForTheFolderBehindTheLinksGoesOnWithTheDefaults)
{
    // A save through the links was killed; the next start comes before the
    // share they lead into is mounted. The repair waits, and the start, whose
    // first writes it refuses, ended with their error.
    const boost::filesystem::path share = folder.temporary() / "share";
    const boost::filesystem::path unmounted = folder.temporary() / "unmounted";
    boost::filesystem::create_directories(share);
    const std::string oldSettings = "[Game]\nplayerName=Ann\n";
    const std::string oldTuning = "[Version]\nMajor=0\nMinor=8\nPatch=6\n[Graphics]\nBloomPasses=5\n";
    const std::string interruptedStatus("\x01\x00\x00\x00\x02\x00\x00\x00", 8);
    for (const auto& [file, old] : {std::pair<std::string, std::string>{"settings.ini", oldSettings},
                                    std::pair<std::string, std::string>{"client.ini", oldTuning}})
    {
        std::ofstream((share / file).string()) << "[Game]\nplayerNa"; // torn by the kill
        boost::filesystem::create_symlink(share / file, folder.file(file));
        folder.write(file + "._sec_", old);
        folder.write(file + "._st_", interruptedStatus);
    }
    boost::filesystem::rename(share, unmounted);
    const size_t before = log.lines().size();

    UserSettings settings({damagedDesktop});
    EXPECT_NO_THROW(settings.load());
    EXPECT_NO_THROW(GraphicsTuning().load());

    EXPECT_EQ(settings.playerName, UserSettings({damagedDesktop}).playerName);
    const std::vector<std::string> lines = log.lines();
    const std::vector<std::string> logged(lines.begin() + std::ptrdiff_t(before), lines.end());
    for (const char* file : {"settings.ini", "client.ini"})
    {
        SCOPED_TRACE(file);
        EXPECT_THAT(logged, ::testing::Contains("FileSecurer: the file behind the link cannot be reached, its "
                                                "restore waits: " +
                                                quotedPath(folder.file(file))));
        EXPECT_TRUE(boost::filesystem::is_symlink(folder.file(file)));
        EXPECT_EQ(folder.read(std::string(file) + "._st_"), interruptedStatus);
    }
    EXPECT_THAT(logged, ::testing::Contains(::testing::StartsWith("Could not save the settings: ")));
    EXPECT_THAT(logged, ::testing::Contains(::testing::StartsWith("Could not write back client.ini: ")));
    // No file was read, so none has an old version to blame.
    EXPECT_THAT(logged, ::testing::Not(::testing::Contains(::testing::HasSubstr("Old client.ini version"))));
    EXPECT_EQ(folder.read("settings.ini._sec_"), oldSettings);
    EXPECT_EQ(folder.read("client.ini._sec_"), oldTuning);

    // Mounted again: the next start restores both through their links.
    boost::filesystem::rename(unmounted, share);
    UserSettings again({damagedDesktop});
    again.load();
    EXPECT_EQ(again.playerName, "Ann");
    EXPECT_EQ(GraphicsTuning().BloomPasses, 5);
    EXPECT_TRUE(boost::filesystem::is_symlink(folder.file("settings.ini")));
    EXPECT_TRUE(boost::filesystem::is_symlink(folder.file("client.ini")));
    EXPECT_EQ(readWholeFile(share / "settings.ini"), oldSettings);
    for (const char* side : {"settings.ini._sec_", "settings.ini._st_", "client.ini._sec_", "client.ini._st_"})
        EXPECT_FALSE(boost::filesystem::exists(folder.file(side))) << side;
}
