/*
 * Tests when generated assets count as up to date, using a small fake repository in the temporary
 * folder. The fixture starts from a fresh state: one listed file, a stamp, and a generator and a
 * manifest older than the stamp. Each test then asks for the verdict, and the stale cases disturb
 * one condition at a time by moving file times or removing files.
 */
#include "Freshness.h"

#include "Manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

class FreshnessFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        // Creates the root folder as well, which the files below need.
        std::filesystem::create_directories(root / "data");
        for (const std::filesystem::path& file : {generator, manifestFile, root / "data/a.wav"})
            std::ofstream(file) << "x";
        std::ofstream(Freshness::stampOf(root)) << "stamp";
        // The manifest is parsed from this text, not from manifestFile, whose content "x" matters
        // only for its time.
        std::istringstream text("data/a.wav sound pcm16-mono-44100\n");
        manifest = Manifest::parse(text, "test");
        // Inputs an hour older than the stamp.
        const auto stampTime = std::filesystem::last_write_time(Freshness::stampOf(root));
        // Set explicitly because files written moments apart can share a time, which would leave
        // the order to chance.
        std::filesystem::last_write_time(generator, stampTime - 1h);
        std::filesystem::last_write_time(manifestFile, stampTime - 1h);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    bool fresh() const { return Freshness::isFresh(manifest, root, generator, manifestFile); }

    // Declared before the two paths below, since members are initialised in order and both build
    // on it.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vantrel-fresh-" + std::to_string(getpid()));
    const std::filesystem::path generator = root / "generator";
    const std::filesystem::path manifestFile = root / "manifest.txt";
    Manifest manifest;
};

} // namespace

TEST_F(FreshnessFolder, FreshWhenTheStampIsNewerThanBothInputsAndEveryFileExists)
{
    EXPECT_TRUE(fresh());
}

TEST_F(FreshnessFolder, StaleWhenAnInputChangedAfterTheRunOrAnythingIsMissing)
{
    // One hour after the stamp; later - 2h is thus one hour before it, the fixture's starting
    // time.
    const auto later = std::filesystem::last_write_time(Freshness::stampOf(root)) + 1h;
    std::filesystem::last_write_time(manifestFile, later);
    EXPECT_FALSE(fresh());
    // Put back before the generator is moved, so that the next verdict depends on the generator
    // alone.
    std::filesystem::last_write_time(manifestFile, later - 2h);
    std::filesystem::last_write_time(generator, later);
    EXPECT_FALSE(fresh());
    std::filesystem::last_write_time(generator, later - 2h);
    // Confirms that both times are restored; otherwise the checks below could pass for the wrong
    // reason.
    ASSERT_TRUE(fresh());

    std::filesystem::remove(root / "data/a.wav");
    EXPECT_FALSE(fresh());
    // The file returns so that the missing stamp is tested with every listed file present.
    std::ofstream(root / "data/a.wav") << "x";
    std::filesystem::remove(Freshness::stampOf(root)); // a run that stopped half-way
    EXPECT_FALSE(fresh());
}
