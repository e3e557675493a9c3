// Settings files saved while the process is killed at random moments, and
// saves that fail for want of room: the files always load, with every value
// of the old or of the new save.
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Persistence/tests/SavingChildServer.h"
#include "SettingsTesting.h"
#include "Utilities/Logger.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <poll.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace settings_file_safety
{

namespace fs = boost::filesystem;

const glm::ivec2 desktop(1920, 1080);

// Versions start here, far from any default value.
constexpr int32_t firstVersion = 1000;

// The version lies in the first and the last key the file holds, and in one
// between them, so that a load that missed any part of the file shows it.
UserSettings userSettingsOf(int32_t version)
{
    UserSettings settings({desktop});
    settings.playerName = "Pilot " + std::to_string(version);
    settings.resolutionX = version;
    settings.mouseSensitivity = float(version);
    return settings;
}

std::optional<int32_t> loadedUserSettingsVersion()
{
    // A desktop wider than any version: a width beyond the desktop's would
    // read as the desktop's.
    UserSettings loaded({{1 << 30, 1 << 30}});
    loaded.load();
    const int32_t version = loaded.resolutionX;
    if (loaded.playerName != "Pilot " + std::to_string(version) || loaded.mouseSensitivity != float(version))
        return std::nullopt;
    return version;
}

void saveTuningVersion(GraphicsTuning& tuning, int32_t version)
{
    tuning.Gamma = float(version);
    tuning.BloomPasses = version;
    tuning.specularity.back() = float(version);
    tuning.save();
}

std::optional<int32_t> loadedTuningVersion()
{
    const GraphicsTuning loaded;
    const int32_t version = loaded.BloomPasses;
    if (loaded.Gamma != float(version) || loaded.specularity.back() != float(version))
        return std::nullopt;
    return version;
}

// Children save into this many settings folders at once, one at a time in
// each: a child's start and end take longer than its saves, and children
// side by side keep the test short.
constexpr int parallelFolders = 4;

using Clock = std::chrono::steady_clock;

// A settings folder of the kill test: the server of its saving children, the
// versions its files held after the last kill, and what its child is at.
struct KilledFolder
{
    fs::path base;
    std::unique_ptr<SavingChildServer> server;
    int32_t settingsVersion = firstVersion;
    int32_t tuningVersion = firstVersion;
    int32_t lastBegun = firstVersion;
    bool saving = false;
    // The child is killed while it saves this version or the next.
    int32_t doomedVersion = 0;
    std::optional<Clock::time_point> killAt;
    bool killed = false;
};

class SettingsFileSafetyTest : public ::testing::Test
{
protected:
    // Made here, so that no saving child reads "client.ini" on its own.
    void SetUp() override { GraphicsTuning::instance(); }

    // Names of the side files of an unfinished save in the settings folder.
    std::vector<std::string> sideFiles() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(gut::getSettingsFolder()))
        {
            const std::string name = entry.path().filename().string();
            if (name.ends_with("._sec_") || name.ends_with("._st_"))
                names.push_back(name);
        }
        return names;
    }

    // Waits for the end of the folder's killed child. Both files must then
    // load, each with the version it held before or one of the last two the
    // child began, whole, and no side file may be left. Returns what went
    // wrong, or "".
    std::string checkKilledFolder(KilledFolder& killed)
    {
        const int32_t begun = killed.server->awaitEnd();
        killed.saving = false;
        killed.killAt.reset();
        killed.killed = false;
        setSettingsFolder(killed.base);
        const std::optional<int32_t> settings = loadedUserSettingsVersion();
        const std::optional<int32_t> tuned = loadedTuningVersion();
        const auto expected = [&](const std::optional<int32_t>& loaded, int32_t before)
        { return loaded && (*loaded == before || *loaded == begun || *loaded == begun - 1); };
        if (!expected(settings, killed.settingsVersion) || !expected(tuned, killed.tuningVersion))
            return "begun " + std::to_string(begun) + ", settings.ini " +
                   (settings ? std::to_string(*settings) : "broken") + ", client.ini " +
                   (tuned ? std::to_string(*tuned) : "broken");
        if (!sideFiles().empty())
            return "side file " + sideFiles().front();
        settingsKept += *settings != begun;
        tuningKept += *tuned != begun;
        killed.settingsVersion = *settings;
        killed.tuningVersion = *tuned;
        killed.lastBegun = begun;
        return "";
    }

    SettingsFolderForTest folder{folderInMemory()};
    int settingsKept = 0;
    int tuningKept = 0;
};

// Whether poll found the descriptor readable (or closed).
bool isReady(const std::vector<pollfd>& watched, int descriptor)
{
    const auto entry = std::ranges::find(watched, descriptor, &pollfd::fd);
    return entry != watched.end() && entry->revents != 0;
}

// Waits for a child to begin a save, for one to end, or for the next kill
// moment; returns what poll watched, with what it found.
std::vector<pollfd> awaitChildren(const std::vector<KilledFolder>& folders)
{
    std::vector<pollfd> watched;
    std::optional<Clock::time_point> nextKill;
    for (const KilledFolder& saving : folders)
    {
        if (!saving.saving)
            continue;
        if (!saving.killAt)
            watched.push_back({saving.server->announcementPipe(), POLLIN, 0});
        watched.push_back({saving.server->endPipe(), POLLIN, 0});
        if (saving.killAt && !saving.killed && (!nextKill || *saving.killAt < *nextKill))
            nextKill = saving.killAt;
    }
    std::optional<timespec> timeout;
    if (nextKill)
    {
        const auto left = std::max(Clock::duration(0), *nextKill - Clock::now());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        timeout = timespec{seconds.count(), std::chrono::nanoseconds(left - seconds).count()};
    }
    if (ppoll(watched.data(), watched.size(), timeout ? &*timeout : nullptr, nullptr) < 0)
        throw std::runtime_error("poll failed");
    return watched;
}

// Children save settings.ini and then client.ini at each version, each in a
// folder of its own, until they are killed at random moments; after each
// kill both files of the folder load (see checkKilledFolder).
TEST_F(SettingsFileSafetyTest, KillsDuringSavesLeaveEachFileWithItsOldOrNewValues)
{
    GraphicsTuning tuning;
    const auto save = [&](int32_t version)
    {
        userSettingsOf(version).save();
        saveTuningVersion(tuning, version);
    };
    std::vector<KilledFolder> folders(parallelFolders);
    for (int index = 0; index < parallelFolders; ++index)
    {
        KilledFolder& killed = folders[size_t(index)];
        killed.base = folder.temporary() / std::to_string(index);
        setSettingsFolder(killed.base);
        killed.server = std::make_unique<SavingChildServer>(save);
        // Writes the files, then replaces them, as the children do.
        killed.server->rehearse(firstVersion - 1, 2);
    }

    // Half of the kill moments spread over the first version a child saves,
    // which takes longer than the saves after it: the child copies every page
    // of memory it writes first. The other half spread over its second save,
    // whose time is shared more evenly by the two files. The first child
    // measures both, alone.
    const int rounds = 200;
    KilledFolder& measured = folders.front();
    measured.server->start(measured.lastBegun + 1);
    measured.server->awaitSaving(measured.lastBegun + 1);
    const Clock::time_point firstBegun = Clock::now();
    measured.server->awaitSaving(measured.lastBegun + 2);
    const Clock::time_point secondBegun = Clock::now();
    measured.server->awaitSaving(measured.lastBegun + 3);
    const Clock::duration saveTimes[] = {secondBegun - firstBegun, Clock::now() - secondBegun};
    measured.server->sendKill();
    ASSERT_EQ(checkKilledFolder(measured), "") << "kill 0";

    std::mt19937 random(20240620);
    std::uniform_int_distribution<int32_t> savesBeforeTheKill(0, 1);
    const auto killMoment = [&](Clock::time_point saveBegun, int32_t savesBefore)
    {
        const auto window = std::chrono::duration_cast<std::chrono::microseconds>(saveTimes[savesBefore] * 5 / 4);
        return saveBegun + std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, window.count())(random));
    };
    int started = 1;
    int checked = 1;
    while (checked < rounds)
    {
        for (KilledFolder& idle : folders)
            if (!idle.saving && started < rounds)
            {
                idle.server->start(idle.lastBegun + 1);
                idle.saving = true;
                idle.doomedVersion = idle.lastBegun + 1 + savesBeforeTheKill(random);
                ++started;
            }

        const std::vector<pollfd> watched = awaitChildren(folders);
        const Clock::time_point now = Clock::now();
        for (KilledFolder& saving : folders)
        {
            if (!saving.saving)
                continue;
            if (!saving.killAt && isReady(watched, saving.server->announcementPipe()))
            {
                const int32_t begun = saving.server->takeAnnouncement();
                if (begun >= saving.doomedVersion)
                    saving.killAt = killMoment(now, saving.doomedVersion - saving.lastBegun - 1);
            }
            if (saving.killAt && !saving.killed && *saving.killAt <= now)
            {
                saving.server->sendKill();
                saving.killed = true;
            }
            // A child that ends unkilled fails the check.
            if (isReady(watched, saving.server->endPipe()))
            {
                ASSERT_EQ(checkKilledFolder(saving), "") << "kill " << checked;
                ++checked;
            }
        }
    }
    std::cout << rounds << " kills, within 5/4 of a first save ("
              << std::chrono::duration_cast<std::chrono::microseconds>(saveTimes[0]).count() << " us) or a second one ("
              << std::chrono::duration_cast<std::chrono::microseconds>(saveTimes[1]).count()
              << " us); the version begun last was not yet in settings.ini " << settingsKept << " times, in client.ini "
              << tuningKept << " times" << std::endl;
}

TEST_F(SettingsFileSafetyTest, ASaveThatCannotBeWrittenThrowsAndTheOldFileLoadsWithEveryValue)
{
    const fs::path settingsFolder = gut::getSettingsFolder();
    const fs::path file = folder.file("settings.ini");
    struct Case
    {
        const char* name;
        std::function<int(const std::function<int()>&)> run;
        const char* cause;
    };
    const Case cases[] = {
        {"a full disk",
         [&](const std::function<int()>& body) { return runOnSmallFileSystem(settingsFolder, 64 * 1024, body); },
         "No space left on device"},
        {"a file size limit", [](const std::function<int()>& body) { return runUnderFileSizeLimit(16 * 1024, body); },
         "File too large"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path report = folder.temporary() / "report.txt";
        const int result = c.run(
            [&]
            {
                userSettingsOf(firstVersion).save();
                const std::string old = readWholeFile(file);
                UserSettings larger = userSettingsOf(firstVersion + 1);
                larger.playerName.assign(100 * 1024, 'n');
                std::string error = "no error";
                try
                {
                    larger.save();
                }
                catch (const std::exception& caught)
                {
                    error = caught.what();
                }
                const std::optional<int32_t> loaded = loadedUserSettingsVersion();
                std::ofstream(report.string()) << error << "\n"
                                               << (readWholeFile(file) == old ? "old text" : "other text") << "\n"
                                               << (loaded ? *loaded : -1) << "\n";
                return 0;
            });
        if (result == noFileSystemMounted)
        {
            std::cout << "Without " << c.name << ": needs root and a mount namespace of its own" << std::endl;
            continue;
        }
        ASSERT_EQ(result, 0);

        std::ifstream in(report.string());
        std::string error, text, version;
        std::getline(in, error);
        std::getline(in, text);
        std::getline(in, version);
        EXPECT_EQ(error, "Could not write file: " + quotedPath(file) + ": " + c.cause);
        EXPECT_EQ(text, "old text");
        EXPECT_EQ(version, std::to_string(firstVersion));
        EXPECT_EQ(sideFiles(), std::vector<std::string>());
    }
}

} // namespace settings_file_safety
