// Every test program works in a data folder of its own (cmake/OwnDataFolder.cpp):
// the settings search starts there, never in the player's folder.

#include "Persistence/PlatformFolders.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem/operations.hpp>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace
{

boost::filesystem::path ownDataFolder()
{
    const char* folder = std::getenv("XDG_DATA_HOME");
    return folder == nullptr ? boost::filesystem::path() : boost::filesystem::path(folder);
}

} // namespace

TEST(OwnDataFolder, TheSettingsSearchStartsInAFolderOfTheProgramsOwn)
{
    const boost::filesystem::path folder = ownDataFolder();
    ASSERT_FALSE(folder.empty()) << "XDG_DATA_HOME is not set";
    EXPECT_EQ(folder.parent_path(), boost::filesystem::temp_directory_path());
    EXPECT_EQ(folder.filename().string().rfind("vantrel-data-", 0), 0u) << folder;
    EXPECT_TRUE(boost::filesystem::is_directory(folder));
    EXPECT_EQ(getSettingsFolderCandidates().front(), folder);
}

TEST(OwnDataFolderDeathTest, AnotherRunOfTheProgramMakesAFolderOfItsOwnInsideItsParentsAndRemovesItAtItsEnd)
{
    const boost::filesystem::path own = ownDataFolder();
    ASSERT_FALSE(own.empty());
    // The new run inherits both variables; it keeps the parent's folder
    // variable and tells its own data folder there.
    setenv("VANTREL_PARENT_DATA_FOLDER", own.string().c_str(), 0);
    const boost::filesystem::path note =
        boost::filesystem::path(std::getenv("VANTREL_PARENT_DATA_FOLDER")) / "child.txt";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::ofstream(note.string()) << ownDataFolder().string();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("VANTREL_PARENT_DATA_FOLDER");
    const boost::filesystem::path childFolder = readWholeFile(note);
    boost::filesystem::remove(note);
    ASSERT_FALSE(childFolder.empty());
    // Inside the parent's, which would take it along had the run not ended normally.
    EXPECT_EQ(childFolder.parent_path(), own);
    EXPECT_FALSE(boost::filesystem::exists(childFolder)) << childFolder;
    EXPECT_TRUE(boost::filesystem::is_directory(own));
}

TEST(OwnDataFolderDeathTest, AForkedChildLeavesItsParentsFolderAtItsEnd)
{
    const boost::filesystem::path own = ownDataFolder();
    ASSERT_FALSE(own.empty());
    // A child forked without a new program ends with exit(), which ends the
    // static objects it copied from its parent.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(std::exit(0), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(boost::filesystem::is_directory(own));
}
