/*
 * Runs the free-name searches against real temporary folders and checks the path they return or
 * the failure text they give. Each test first brings a folder into a certain state, then lets a
 * name function turn a counter into a candidate path, and compares the outcome with the expected
 * FreeName fields. For findFreeFileName the same text is expected in a runtime_error, behind "no
 * name found: ". Counting the trials tells a search that stops at its first error from one that
 * runs on through the numbers.
 */
#include "Persistence/FileHelpers.h"
#include "Persistence/FreeNameSearch.h"
#include "UnusableFolders.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = boost::filesystem;

namespace
{

fs::path shotName(const fs::path& folder, int number)
{
    return folder / ("shot" + std::to_string(number) + ".png");
}

// The plain trial, counted.
struct CountedTrial
{
    int trials = 0;
    // The lambda holds the address of this object, so use a CountedTrial where it was made: a
    // copy's trial would still count in the original.
    NameTrial trial = [this](const fs::path& candidate)
    {
        ++trials;
        return tryFreeName(candidate);
    };
};

} // namespace

TEST(FreeNameSearch, AFolderThatCannotBeSearchedEndsTheSearchAtOnceWithItsCause)
{
    // Every name of such a folder was taken and the search counted on for
    // ever (100000 failed looks in findFreeFileName, no end at all for the
    // screenshots and the log).
    forEachUnusableFolder("shots",
                          [](const UnusableFolder& unusable, const fs::path& folder)
                          {
                              const std::string failure = "the folder " + quotedPath(folder) +
                                                          " cannot be searched: " + unusable.cannotBeSearched;
                              CountedTrial counted;
                              const FreeName name =
                                  findFreeName([&](int n) { return shotName(folder, n); }, 0, 99999, counted.trial);
                              EXPECT_FALSE(name);
                              EXPECT_EQ(name.failure, failure);
                              // One trial out of 100000 possible ones shows that the first error
                              // ended the search; a larger count would mean that the error was
                              // taken for a used name.
                              EXPECT_EQ(counted.trials, 1);
                              try
                              {
                                  findFreeFileName(folder / "shot", ".png");
                                  // Without this line a search that returned normally would skip
                                  // the catch block and the test would pass unnoticed.
                                  ADD_FAILURE() << "a name was found";
                              }
                              catch (const std::runtime_error& error)
                              {
                                  EXPECT_EQ(error.what(), "no name found: " + failure);
                              }
                          });
}

TEST(FreeNameSearch, AFolderThatMayNotBeSearchedEndsTheSearchAtOnce)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may search any folder; run this program as another user (setpriv --reuid 65534) to "
                        "check it";
    const TemporaryFolder base;
    const fs::path folder = base / "shots";
    fs::create_directory(folder);
    // Read and write without execute: the folder can be listed, but looking up a name such as
    // shot0.png in it fails with "Permission denied".
    fs::permissions(folder, fs::owner_read | fs::owner_write);
    const Watchdog watchdog("a search in a folder without search permission", std::chrono::seconds(30));
    CountedTrial counted;
    const FreeName name = findFreeName([&](int n) { return shotName(folder, n); }, 0, 99999, counted.trial);
    // Given back right after the search, before any check, so that the rest of the test and the
    // cleanup meet an ordinary folder.
    fs::permissions(folder, fs::owner_all);
    EXPECT_FALSE(name);
    EXPECT_EQ(name.failure, "the folder " + quotedPath(folder) + " cannot be searched: Permission denied");
    EXPECT_EQ(counted.trials, 1);
}

TEST(FreeNameSearch, AnyEntryTakesItsNameAndTheLastNumberEndsTheSearch)
{
    const TemporaryFolder base;
    const fs::path folder = base.getPath();
    writeFile(shotName(folder, 0), "a file");
    fs::create_directory(shotName(folder, 1));
    // A check that follows links would find nothing behind shot2.png and call the name free, and
    // would fail on shot3.png with a loop error. Both must count as taken, so the entry itself has
    // to be looked at.
    fs::create_symlink("nowhere", shotName(folder, 2));
    fs::create_symlink("shot3.png", shotName(folder, 3)); // a loop of its own
    // An ASSERT, because without the FIFO shot4.png would be free and the checks below would fail
    // for a misleading reason.
    ASSERT_EQ(::mkfifo(shotName(folder, 4).c_str(), 0600), 0);
    const auto nameOf = [&](int n) { return shotName(folder, n); };

    CountedTrial counted;
    // The last number is included: 0 to 4 makes five trials, so shot4.png itself was tried before
    // the search gave up.
    const FreeName none = findFreeName(nameOf, 0, 4, counted.trial);
    EXPECT_FALSE(none);
    // 0 is a valid number, so a failed search is marked by -1.
    EXPECT_EQ(none.number, -1);
    EXPECT_EQ(none.cause, std::errc::file_exists);
    EXPECT_EQ(none.failure, "the folder " + quotedPath(folder) + " has no free name up to shot4.png");
    EXPECT_EQ(counted.trials, 5);

    // The same folder with one more number allowed: 0 to 4 are still taken and shot5.png is free.
    const FreeName next = findFreeName(nameOf, 0, 5);
    EXPECT_EQ(next.path, shotName(folder, 5));
    EXPECT_EQ(next.number, 5);
    EXPECT_TRUE(next.failure.empty());
    EXPECT_FALSE(next.cause);
}

TEST(FreeNameSearch, TheFolderIsMadeFirstOrNamedWithTheCauseWhyNot)
{
    const auto search = [](const fs::path& folder)
    {
        return findFreeNameInNewFolder(
            folder, [&](int n) { return shotName(folder, n); }, 0, 99999);
    };
    {
        const TemporaryFolder base;
        const fs::path folder = base / "shots";
        // The folder does not exist yet, so this passes only if the search makes it before trying
        // the first name.
        EXPECT_EQ(search(folder).path, shotName(folder, 0));
        EXPECT_TRUE(fs::is_directory(folder));
    }
    // A local list, so that the case added below applies to this test alone.
    std::vector<UnusableFolder> cases = unusableFolders();
    // Not followed to make folders wherever it points.
    cases.push_back({"a link that leads nowhere", [](const fs::path& folder) { fs::create_symlink("a/b", folder); },
                     "File exists", ""});
    for (const UnusableFolder& unusable : cases)
    {
        SCOPED_TRACE(unusable.description);
        const TemporaryFolder base;
        const fs::path folder = base / "shots";
        // Puts the obstacle at the very path where the search has to make its folder.
        unusable.make(folder);
        const FreeName name = search(folder);
        EXPECT_FALSE(name);
        EXPECT_EQ(name.failure, "the folder " + quotedPath(folder) + " cannot be made: " + unusable.cannotBeMade);
        // The link's target a/b is relative to base, so making folders through the link would
        // leave base/a behind.
        EXPECT_FALSE(fs::exists(base / "a"));
    }
}

TEST(FreeNameSearch, ANameTooLongForTheFileSystemIsNamedRatherThanTheFolder)
{
    // The folder can be searched; "cannot be searched" sent the reader
    // after the wrong thing.
    const TemporaryFolder base;
    const fs::path folder = base.getPath();
    // Linux file systems commonly allow 255 bytes for a name. The first candidate has 300 + 5 =
    // 305, and higher numbers never make it shorter, so trying on is pointless and one trial has
    // to do.
    const std::string longStem(300, 'x');
    const auto nameOf = [&](int n) { return folder / (longStem + std::to_string(n) + ".png"); };
    const std::string failure =
        "the name " + quotedPath(folder / (longStem + "0.png")) + " cannot be had: File name too long";

    CountedTrial counted;
    const FreeName name = findFreeName(nameOf, 0, 99999, counted.trial);
    EXPECT_FALSE(name);
    EXPECT_EQ(name.cause, std::errc::filename_too_long);
    EXPECT_EQ(name.failure, failure);
    EXPECT_EQ(counted.trials, 1);
    try
    {
        // Takes the stem and the extension apart and adds the number itself; the same failure text
        // as above shows that it also begins with 0.
        findFreeFileName(folder / longStem, ".png");
        ADD_FAILURE() << "a name was found";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(error.what(), "no name found: " + failure);
    }
}

TEST(FreeNameSearch, WithEveryNumberTakenTheFreeFileNameSearchNamesTheFolderAndTheLastName)
{
    // The ship and style saves logged "no name found" alone, naming no folder.
    const char* const shared = "/dev/shm";
    // The test makes about a hundred thousand entries, which is quicker in memory-backed /dev/shm.
    // Adding entries needs both write and search permission there; otherwise the usual temporary
    // folder serves.
    const TemporaryFolder folder(::access(shared, W_OK | X_OK) == 0 ? fs::path(shared) : fs::temp_directory_path());
    // Dangling links are enough, since any entry takes its name. A link that could not be made
    // needs no check here: its name would be free, and the search would end in the ADD_FAILURE
    // below.
    for (int number = 0; number <= lastFreeFileNumber; ++number)
        (void)::symlink("nowhere", (folder / ("ship" + std::to_string(number) + ".xml")).c_str());
    try
    {
        findFreeFileName(folder / "ship", ".xml");
        ADD_FAILURE() << "a name was found";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(error.what(), "no name found: the folder " + quotedPath(folder.getPath()) +
                                    " has no free name up to ship99999.xml");
    }
}
