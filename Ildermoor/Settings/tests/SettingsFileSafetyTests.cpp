// Settings files saved while the process is killed at random moments, and
// saves that fail for want of room: the files always load, with every value
// of the old or of the new save.
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Persistence/tests/SavingChild.h"
#include "SettingsTesting.h"
#include "Utilities/Logger.h"

#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <thread>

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
    UserSettings loaded({{640, 480}});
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

    SettingsFolderForTest folder{folderInMemory()};
};

// A child saves settings.ini and then client.ini at each version, until it is
// killed at a random moment; then both files load. Each holds the version it
// had before or one of the last two the child began, whole.
TEST_F(SettingsFileSafetyTest, KillsDuringSavesLeaveEachFileWithItsOldOrNewValues)
{
    GraphicsTuning tuning;
    const auto save = [&](int32_t version)
    {
        userSettingsOf(version).save();
        saveTuningVersion(tuning, version);
    };
    save(firstVersion);
    int32_t current = firstVersion;
    int32_t settingsVersion = current;
    int32_t tuningVersion = current;
    int settingsKept = 0;
    int tuningKept = 0;

    // Kill moments spread over the first version a child saves, which takes
    // longer than the saves after it: the child copies every page of memory
    // it writes first. The first round measures it.
    std::chrono::microseconds firstSave(0);
    std::mt19937 random(20240620);
    const int rounds = 200;
    for (int round = 0; round < rounds; ++round)
    {
        SavingChild child(save, current + 1);
        if (round == 0)
        {
            child.awaitSaving(current + 1);
            const auto begun = std::chrono::steady_clock::now();
            child.awaitSaving(current + 2);
            firstSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun);
        }
        else
        {
            child.awaitSaving(current + 1);
            std::uniform_int_distribution<int64_t> delayMicroseconds(0, firstSave.count() * 5 / 4);
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        }
        const int32_t begun = child.kill();

        const std::optional<int32_t> settings = loadedUserSettingsVersion();
        const std::optional<int32_t> tuned = loadedTuningVersion();
        const auto expected = [&](const std::optional<int32_t>& loaded, int32_t before)
        { return loaded && (*loaded == before || *loaded == begun || *loaded == begun - 1); };
        ASSERT_TRUE(expected(settings, settingsVersion) && expected(tuned, tuningVersion))
            << "round " << round << ": begun " << begun << ", settings.ini "
            << (settings ? std::to_string(*settings) : "broken") << ", client.ini "
            << (tuned ? std::to_string(*tuned) : "broken");
        ASSERT_EQ(sideFiles(), std::vector<std::string>()) << "round " << round;
        settingsKept += *settings != begun;
        tuningKept += *tuned != begun;
        settingsVersion = *settings;
        tuningVersion = *tuned;
        current = begun;
    }
    std::cout << rounds << " kills within " << firstSave.count() << " us of the start of a save; the version begun last was not yet in settings.ini " << settingsKept
              << " times, in client.ini " << tuningKept << " times" << std::endl;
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
        {"a full disk", [&](const std::function<int()>& body) { return runOnSmallFileSystem(settingsFolder, 64 * 1024, body); },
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
