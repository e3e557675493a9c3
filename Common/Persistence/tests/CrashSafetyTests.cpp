// Saves that are killed at random moments, for real: a child process saves
// in a loop and the parent ends it with SIGKILL, then loads what is left.
#include "Persistence/Chunk.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/XmlFiles.h"
#include "Persistence/tests/SavingChild.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/ptree.hpp>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = boost::filesystem;
namespace pt = boost::property_tree;

namespace
{

// A file format under test: content that tells its version, and a load that
// gives the version only when the file holds exactly that version's content.
struct Format
{
    const char* name;
    std::function<void(const fs::path&, int32_t version)> save;
    std::function<std::optional<int32_t>(const fs::path&)> load;
};

void PrintTo(const Format& format, std::ostream* stream)
{
    *stream << format.name;
}

pt::ptree makeXmlState(int32_t version)
{
    pt::ptree tree;
    pt::ptree& state = tree.add("state", "");
    state.put("<xmlattr>.version", version);
    // About 20 kB, so that the file is written in several pieces.
    const std::string padding(200, 'x');
    for (int32_t item = 0; item < 100; ++item)
        state.add("item", std::to_string(version) + ":" + std::to_string(item) + padding);
    return tree;
}

const Format xmlFormat = {
    "xml",
    [](const fs::path& path, int32_t version) { saveXmlFile(makeXmlState(version), path); },
    [](const fs::path& path) -> std::optional<int32_t>
    {
        pt::ptree tree;
        loadXmlFile(tree, path);
        const auto version = tree.get_optional<int32_t>("state.<xmlattr>.version");
        if (!version || tree != makeXmlState(*version))
            return std::nullopt;
        return *version;
    },
};

// About 20 kB in ten children under a root that holds the version.
std::unique_ptr<Chunk> makeChunkState(int32_t version)
{
    DataStream versionData;
    versionData << version;
    auto root = std::make_unique<Chunk>(0, versionData);
    for (int32_t child = 0; child < 10; ++child)
    {
        DataStream payload;
        for (int32_t word = 0; word < 500; ++word)
            payload << version * 1000 + child;
        root->addChild(std::make_unique<Chunk>(child + 1, payload));
    }
    return root;
}

std::string writtenChunk(const Chunk& chunk)
{
    std::ostringstream out;
    chunk.write(out);
    return out.str();
}

const Format chunkFormat = {
    "chunk",
    [](const fs::path& path, int32_t version) { makeChunkState(version)->saveToFile(path); },
    [](const fs::path& path) -> std::optional<int32_t>
    {
        Chunk root(0);
        root.loadFromFile(path);
        DataStream versionData = root.getData();
        int32_t version = 0;
        versionData >> version;
        if (writtenChunk(root) != writtenChunk(*makeChunkState(version)))
            return std::nullopt;
        return version;
    },
};

// Runs the work in a child process and kills it the given time after it has
// begun.
void runAndKill(const std::function<void()>& work, std::chrono::microseconds delay)
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("no pipe");
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(ends[0]);
        const char begun = 1;
        if (write(ends[1], &begun, 1) == 1)
            work();
        _exit(0);
    }
    close(ends[1]);
    char begun = 0;
    const bool started = read(ends[0], &begun, 1) == 1;
    close(ends[0]);
    if (started)
        std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

class CrashSafetyTest : public ::testing::TestWithParam<Format>
{
protected:
    // What the folder holds besides the file: side files of any name.
    std::vector<std::string> otherFiles() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.getPath()))
        {
            if (entry.path() != path)
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // A save of the next version, killed at random.
    int32_t killASave(const Format& format, int32_t current, std::mt19937& random)
    {
        return killASave([&](int32_t version) { format.save(path, version); }, current, random);
    }

    int32_t killASave(const std::function<void(int32_t)>& save, int32_t current, std::mt19937& random)
    {
        std::uniform_int_distribution<int32_t> savesBeforeTheKill(0, 3);
        std::uniform_int_distribution<int> delayMicroseconds(0, 8000);
        SavingChild child(save, current + 1);
        child.awaitSaving(current + 1 + savesBeforeTheKill(random));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        return child.kill();
    }

    // The version that a load finds, which must be the one begun or the one
    // before, with no side file left beside the file; none after a failure.
    std::optional<int32_t> loadOldOrNew(const Format& format, int32_t begun) const
    {
        std::optional<int32_t> loaded;
        try
        {
            loaded = format.load(path);
        }
        catch (const std::exception& error)
        {
            ADD_FAILURE() << error.what();
            return std::nullopt;
        }
        if (!loaded || (*loaded != begun && *loaded != begun - 1))
        {
            ADD_FAILURE() << "begun " << begun << ", loaded " << (loaded ? std::to_string(*loaded) : "no version");
            return std::nullopt;
        }
        EXPECT_EQ(otherFiles(), std::vector<std::string>());
        return loaded;
    }

    void SetUp() override { GetParam().save(path, 0); }

    TemporaryFolder folder;
    const fs::path path = folder / "state";
};

} // namespace

TEST_P(CrashSafetyTest, AKilledSaveLeavesTheOldOrTheNewContent)
{
    const Format& format = GetParam();
    int32_t current = 0;

    std::mt19937 random(20240611);
    const int rounds = 30;
    int interrupted = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const int32_t begun = killASave(format, current, random);

        const std::optional<int32_t> loaded = loadOldOrNew(format, begun);
        ASSERT_TRUE(loaded) << "round " << round;
        interrupted += *loaded == begun - 1;
        current = *loaded;
    }
    std::cout << format.name << ": " << interrupted << " of " << rounds << " kills interrupted a save, " << current
              << " versions saved" << std::endl;
}

TEST_P(CrashSafetyTest, AKilledRepairLeavesTheOldOrTheNewContent)
{
    const Format& format = GetParam();
    int32_t current = 0;

    std::mt19937 random(20240612);
    std::uniform_int_distribution<int> repairDelayMicroseconds(0, 20000);
    const int rounds = 30;
    int repairsDue = 0;
    int repairsCut = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const int32_t begun = killASave(format, current, random);
        repairsDue += !otherFiles().empty();
        // The load that repairs the file dies too.
        runAndKill([&] { format.load(path); }, std::chrono::microseconds(repairDelayMicroseconds(random)));
        repairsCut += !otherFiles().empty();

        const std::optional<int32_t> loaded = loadOldOrNew(format, begun);
        ASSERT_TRUE(loaded) << "round " << round;
        current = *loaded;
    }
    std::cout << format.name << ": " << repairsDue << " of " << rounds << " loads had a save to repair, " << repairsCut
              << " were killed before the repair was done" << std::endl;
}

// Every save of the child is a first one: the file is removed before it. A
// first save wrote the file at its name, and a kill left it torn there.
TEST_P(CrashSafetyTest, AKilledFirstSaveLeavesNoFileOrAWholeOne)
{
    const Format& format = GetParam();
    const auto firstSave = [&](int32_t version)
    {
        fs::remove(path);
        format.save(path, version);
    };

    std::mt19937 random(20240613);
    const int rounds = 30;
    int withoutFile = 0;
    for (int round = 0; round < rounds; ++round)
    {
        // A kill can land after the child has announced its first version
        // and before it has removed the file: the last round's file must not
        // be there to be taken for that version.
        fs::remove(path);
        const int32_t begun = killASave(firstSave, 0, random);

        std::optional<int32_t> loaded;
        try
        {
            loaded = format.load(path);
        }
        catch (const std::exception&)
        {
            // A format's load may fail on a missing file: that is checked below.
        }
        if (!fs::exists(path))
            ++withoutFile;
        else
            EXPECT_TRUE(loaded && (*loaded == begun || *loaded == begun - 1))
                << "round " << round << ": begun " << begun << ", loaded "
                << (loaded ? std::to_string(*loaded) : "a torn file");
        EXPECT_EQ(otherFiles(), std::vector<std::string>()) << "round " << round;
    }
    std::cout << format.name << ": " << withoutFile << " of " << rounds << " killed first saves left no file"
              << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Formats, CrashSafetyTest, ::testing::Values(chunkFormat, xmlFormat),
                         [](const ::testing::TestParamInfo<Format>& info) { return info.param.name; });
