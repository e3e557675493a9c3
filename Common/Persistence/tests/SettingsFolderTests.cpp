/*
 * Checks how the settings folder is found: the environment gives a list of candidates, a write
 * probe picks the first usable one, and setSettingsFolder bypasses both. The fixture points HOME
 * and XDG_DATA_HOME into a temporary folder and captures the log there. The chosen folder is kept
 * for the whole process and outlives a test, so the test that needs an unset one runs in a child
 * process, while others hand their candidates straight to findSettingsFolderAmong or
 * isWritableFolder.
 */
#include "HostileEntries.h"
#include "LogCapture.h"
#include "Persistence/PlatformFolders.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace fs = boost::filesystem;
using ::testing::ElementsAre;

namespace
{

// Sets an environment variable (or unsets it for nullopt) and puts the old value back at the end.
class ScopedEnvironment
{
public:
    // The old value is copied into a string before set runs, because the pointer from getenv may
    // no longer be valid once the variable is changed.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name(name)
    {
        if (const char* old = std::getenv(name))
            saved = old;
        set(value);
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~ScopedEnvironment() { set(saved); }

    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void set(const std::optional<std::string>& value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    // Only the pointer is kept, so the name must outlive the object, as string literals do.
    const char* name;
    std::optional<std::string> saved;
};

// Works in a temporary folder so that "./save" lands there.
class ScopedWorkingDirectory
{
public:
    // The initialiser stores the old directory before the body changes it; the reverse order would
    // lose it.
    explicit ScopedWorkingDirectory(const fs::path& path) : saved(fs::current_path()) { fs::current_path(path); }
    ~ScopedWorkingDirectory() { fs::current_path(saved); }

    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    fs::path saved;
};

class SettingsFolderTest : public ::testing::Test
{
protected:
    SettingsFolderTest() { fs::create_directories(userData); }

    // The order of these members matters: the paths are built from folder and the variables from
    // the paths. Destruction runs backwards, so the environment is restored before the temporary
    // folder goes.
    TemporaryFolder folder;
    LogCapture log{folder / "test.log"};
    fs::path home = folder / "home";
    fs::path userData = folder / "xdg";
    ScopedEnvironment homeVariable{"HOME", home.string()};
    ScopedEnvironment dataHomeVariable{"XDG_DATA_HOME", userData.string()};
    // A path below a regular file can be neither created nor written to, whoever runs the test.
    fs::path blocker = folder / "blocker";
    // This holds only after a test has written blocker as a file; until then both could be made as
    // folders.
    fs::path unwritable = blocker / "folder";
};

} // namespace

TEST_F(SettingsFolderTest, CandidatesAreTheUsersDataFolderThenTheSharedOneThenSave)
{
    struct Case
    {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::vector<fs::path> candidates;
    };
    // An empty XDG_DATA_HOME counts as unset, and without HOME as well the user's own folder drops
    // out of the list.
    const std::vector<Case> cases = {
        {"/x/data", "/x/home", {"/x/data", "/var/lib", "./save"}},
        {std::nullopt, "/x/home", {"/x/home/.local/share", "/var/lib", "./save"}},
        {"", "/x/home", {"/x/home/.local/share", "/var/lib", "./save"}},
        {std::nullopt, std::nullopt, {"/var/lib", "./save"}},
    };
    for (const Case& c : cases)
    {
        // These cover the fixture's values for one pass and give them back at its end.
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnvironment homeFolder("HOME", c.home);
        EXPECT_EQ(getSettingsFolderCandidates(), c.candidates);
    }
}

TEST_F(SettingsFolderTest, TheDatapathFolderIsUsedUnchangedAndNothingIsProbed)
{
    // A relative folder stays relative: it is resolved whenever it is used.
    ScopedWorkingDirectory workingDirectory(folder.getPath());
    const fs::path datapath = "data";
    setSettingsFolder(datapath);

    EXPECT_EQ(findSettingsFolder(), datapath);
    EXPECT_EQ(gut::getSettingsFolder(), datapath / "Vantrel");
    EXPECT_TRUE(fs::is_directory(folder / "data" / "Vantrel"));
    EXPECT_EQ(gut::getGalaxiesFolder(), datapath / "Vantrel" / "galaxies");
    EXPECT_TRUE(fs::is_directory(folder / "data" / "Vantrel" / "galaxies"));

    // The settings line is expected twice although the folder can be made only once, so it does
    // not prove that a folder was new. The log gives absolute paths, while the returned ones stay
    // relative.
    const std::string settingsLine = "Creating folder: " + quotedPath(fs::absolute(datapath / "Vantrel"));
    EXPECT_THAT(log.lines(),
                ElementsAre("using settings folder: " + quotedPath(fs::absolute(datapath)), settingsLine, settingsLine,
                            "Creating folder: " + quotedPath(fs::absolute(datapath / "Vantrel" / "galaxies"))));
    // The probe also logs a "Creating folder" line for the candidate itself, which the exact list
    // above rules out for data.
    for (const fs::path& entry : fs::recursive_directory_iterator(folder.getPath()))
        EXPECT_NE(entry.filename(), "vantreltestfile") << entry;
}

TEST_F(SettingsFolderTest, AnEmptyDatapathIsNoFolder)
{
    // A valid folder is stored first, to show that the refused call leaves it in place.
    setSettingsFolder(folder.getPath());
    EXPECT_THROW(setSettingsFolder(""), std::invalid_argument);
    EXPECT_EQ(findSettingsFolder(), folder.getPath());
}

TEST_F(SettingsFolderTest, WithoutDatapathTheUsersDataFolderIsProbedAndChosen)
{
    // The stored folder is process-wide, so the search runs in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the test program is started again and runs this test up to here, so
    // the child has a fixture of its own. std::exit skips the destructors of that fixture, hence
    // the remove_all, which must come after the checks because they need the folder and the log.
    // Only the exit code brings the result back.
    EXPECT_EXIT(
        {
            const bool chosen = findSettingsFolder() == userData && gut::getSettingsFolder() == userData / "Vantrel" &&
                                !fs::exists(userData / "vantreltestfile") && fs::is_directory(userData / "Vantrel");
            const bool searchedOnce = findSettingsFolder() == userData &&
                                      log.lines().front() == "Creating folder: " + quotedPath(userData) &&
                                      log.lines().at(1) == "using settings folder: " + quotedPath(userData);
            fs::remove_all(folder.getPath());
            std::exit(chosen && searchedOnce ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SettingsFolderTest, SaveBelowTheWorkingDirectoryIsTheLastResort)
{
    ScopedWorkingDirectory workingDirectory(folder.getPath());
    std::ofstream(blocker.string()) << "a file, not a folder";

    EXPECT_EQ(findSettingsFolderAmong({unwritable, blocker / "other", "./save"}), "./save");
    EXPECT_FALSE(fs::exists(folder / "save" / "vantreltestfile"));
    // Tried paths are listed only when every candidate has failed, so a search that ends well must
    // not mention them.
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("tried path"), std::string::npos) << line;
}

TEST_F(SettingsFolderTest, NoWritableCandidateListsTheTriedPathsAndThrows)
{
    std::ofstream(blocker.string()) << "a file, not a folder";
    // The name contains both characters that quotedPath has to escape.
    const fs::path other = blocker / "a&b\"c";
    try
    {
        findSettingsFolderAmong({unwritable, other});
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Could not find a suitable folder for saving files.");
    }
    // All candidates are probed before the list of tried paths is written, so the lines come in
    // two groups, each in the order of the candidates.
    EXPECT_THAT(log.lines(),
                ElementsAre("Creating folder: " + quotedPath(unwritable), "Creating folder: " + quotedPath(other),
                            "tried path " + quotedPath(unwritable), "tried path " + quotedPath(other)));
    // The escape character is &, set before a quote and before another &: a&b"c becomes a&&b&"c.
    EXPECT_EQ(quotedPath(other), "\"" + blocker.string() + "/a&&b&\"c\"");
}

TEST_F(SettingsFolderTest, TheProbeCreatesTheFolderAndRemovesItsFile)
{
    // Neither level exists yet, so the probe has to make the parent too.
    const fs::path candidate = folder / "a" / "b";
    EXPECT_TRUE(isWritableFolder(candidate));
    EXPECT_TRUE(fs::is_directory(candidate));
    EXPECT_FALSE(fs::exists(candidate / "vantreltestfile"));

    std::ofstream(blocker.string()) << "a file, not a folder";
    EXPECT_FALSE(isWritableFolder(unwritable));
}

// The probe opened whatever had its name and removed it after: a FIFO held
// the start until a writer came, and a file or link of the player's named so
// was gone.
TEST_F(SettingsFolderTest, TheProbeNeitherOpensNorRemovesAnEntryThatHasItsName)
{
    struct Case
    {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const fs::path outside = folder / "outside.txt";
    std::ofstream(outside.string()) << "kept";
    const Case cases[] = {
        {"a FIFO", [](const fs::path& path) { mkfifo(path.c_str(), 0600); }},
        {"a link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
        {"a link to a file outside", [&](const fs::path& path) { fs::create_symlink(outside, path); }},
        {"a file", [](const fs::path& path) { std::ofstream(path.string()) << "the player's"; }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        const TemporaryFolder candidate;
        const fs::path probe = candidate / "vantreltestfile";
        test.make(probe);
        const std::string before = describeEntry(probe);
        // Opening the FIFO for writing would wait for a reader without end; the limit turns that
        // into a failure.
        const Watchdog watchdog(std::string("the probe beside ") + test.what, std::chrono::seconds(10));
        // A taken probe name says nothing about the folder, which must still be found writable.
        EXPECT_TRUE(isWritableFolder(candidate.getPath()));
        EXPECT_EQ(describeEntry(probe), before);
    }
    // Writing through the link would change this file while the link itself stayed the same, so
    // its content is checked separately.
    std::ifstream kept(outside.string());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}
