/*
 * Runs setFileAside on real files and compares the folder and the log with what is expected. Each
 * test builds a temporary folder with the captured log inside it, puts an entry and its obstacles
 * there, makes the call and then looks at the returned path, the entries left and the logged text.
 * Where whole folders are compared, setAsideFolderContent turns them into maps, so that one
 * comparison shows a lost entry as well as an unexpected one.
 */
#include "ChildProcess.h"
#include "LogCapture.h"
#include "Persistence/SetAsideFile.h"
#include "SetAsideTesting.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace
{

// Every entry of the folder but the log, with the bytes of the regular files
// and "link to <target>" for links.
std::map<std::string, std::string> setAsideFolderContent(const fs::path& folder)
{
    std::map<std::string, std::string> content;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        // The call under test adds to the log, so counting it would make the content before and
        // after differ.
        if (name == "test.log")
            continue;
        // Links are asked for first because is_regular_file follows them: a link to a file would
        // otherwise be listed with the bytes of its target, and a link to nothing as "other".
        if (fs::is_symlink(entry.path()))
            content[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(entry.path()))
            content[name] = readWholeFile(entry.path());
        else
            content[name] = "other";
    }
    return content;
}

} // namespace

TEST(SetAsideFile, TheFileIsRenamedToTheFirstFreeNameAndNothingIsReplaced)
{
    // A cut file with zeros after it: every byte must come along.
    const std::string damaged = std::string("<Controls>\n<binding name=\"Br") + std::string(3, '\0');
    struct Case
    {
        const char* description;
        // Maps names to contents; the contents "link" and "folder" are markers that make a link to
        // nothing or an empty folder instead of a file with those bytes.
        std::map<std::string, std::string> before; // beside the file
        const char* copy;
    };
    // The plain .broken name counts as the first, so the numbers in names start at 2. The lowest
    // free name is taken even when a higher one exists.
    const Case cases[] = {
        {"the first", {}, "controls.xml.broken"},
        {"after one", {{"controls.xml.broken", "first"}}, "controls.xml.broken2"},
        {"after two", {{"controls.xml.broken", "first"}, {"controls.xml.broken2", "second"}}, "controls.xml.broken3"},
        {"a gap is filled", {{"controls.xml.broken2", "second"}}, "controls.xml.broken"},
        // Neither a link to nothing nor a folder is written over.
        {"a link to nothing", {{"controls.xml.broken", "link"}}, "controls.xml.broken2"},
        {"a folder", {{"controls.xml.broken", "folder"}}, "controls.xml.broken2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        const TemporaryFolder folder;
        const LogCapture log(folder / "test.log");
        const fs::path file = folder / "controls.xml";
        // The unnamed stream closes at the end of the statement, so all bytes are in the file
        // before it is set aside.
        std::ofstream(file.string(), std::ios::binary) << damaged;
        for (const auto& [name, content] : c.before)
        {
            if (content == "link")
                fs::create_symlink("nothing", folder / name);
            else if (content == "folder")
                fs::create_directory(folder / name);
            else
                std::ofstream((folder / name).string(), std::ios::binary) << content;
        }
        // Read after the setup, so every obstacle made above must survive unchanged. In "after
        // one" this leaves controls.xml.broken with "first" and adds controls.xml.broken2 with the
        // damaged bytes.
        std::map<std::string, std::string> expected = setAsideFolderContent(folder.getPath());
        expected.erase("controls.xml");
        expected[c.copy] = damaged;

        const std::optional<fs::path> copy = setFileAside(file, "Could not read the key bindings");

        EXPECT_EQ(copy, folder / c.copy);
        EXPECT_EQ(setAsideFolderContent(folder.getPath()), expected);
        EXPECT_THAT(log.lines(), ::testing::ElementsAre("Could not read the key bindings; the file is kept as " +
                                                        quotedPath(folder / c.copy)));
    }
}

TEST(SetAsideFile, WhatIsNoRegularFileStaysAndOnlyTheReasonIsLogged)
{
    struct Case
    {
        const char* description;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}},
        {"a folder", [](const fs::path& path) { fs::create_directory(path); }},
        {"a FIFO", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to a device", [](const fs::path& path) { fs::create_symlink("/dev/null", path); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        const TemporaryFolder folder;
        const LogCapture log(folder / "test.log");
        const fs::path file = folder / "settings.ini";
        c.make(file);
        // A folder or FIFO is listed as "other" without being opened, so a FIFO that has no writer
        // cannot block the comparison.
        const std::map<std::string, std::string> before = setAsideFolderContent(folder.getPath());

        EXPECT_EQ(setFileAside(file, "Not read"), std::nullopt);
        EXPECT_EQ(setAsideFolderContent(folder.getPath()), before);
        EXPECT_THAT(log.lines(), ::testing::ElementsAre("Not read"));
    }
}

TEST(SetAsideFile, AFolderThatCannotBeWrittenKeepsTheFileWhereItIs)
{
    const TemporaryFolder folder;
    const LogCapture log(folder / "test.log");
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    std::ofstream((locked / "templates.xml").string()) << "<templates>";
    // Gives its verdict as a number instead of through EXPECT, because the root branch can only
    // take an int back from runInChild. 0 means that no path was returned and the file still has
    // its content.
    const auto setAside = [&]
    {
        const bool kept = !setFileAside(locked / "templates.xml", "Unreadable") &&
                          readWholeFile(locked / "templates.xml") == "<templates>";
        // Writes the log line out before returning, so that the check of log.lines() below also
        // finds what was logged inside runInChild.
        Logger::getInstance().flush();
        return kept ? 0 : 1;
    };

    // Root renames in a folder without write permission: it gets a
    // read-only file system there instead.
    std::string cause = "Permission denied";
    int result = 0;
    if (geteuid() == 0)
    {
        cause = "Read-only file system";
        result = runInChild(
            [&]
            {
                // The order matters. The process first leaves the shared mount namespace, then
                // makes all mounts private so that the next ones don't spread to the rest of the
                // system. Binding the folder onto itself makes it a mount of its own, which the
                // last call can turn read-only without touching the file system around it;
                // test.log lies outside and stays writable.
                if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    mount(locked.c_str(), locked.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                    mount(nullptr, locked.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                    return noFileSystemMounted;
                return setAside();
            });
        if (result == noFileSystemMounted)
            GTEST_SKIP() << "needs a mount namespace of its own";
    }
    else
    {
        // Without write permission the rename fails, while read and execute still let the test
        // read the file.
        fs::permissions(locked, fs::owner_read | fs::owner_exe);
        result = setAside();
        // Permission comes back before any check, since the file could not be deleted from a
        // locked folder at cleanup.
        fs::permissions(locked, fs::owner_all);
    }

    EXPECT_EQ(result, 0);
    EXPECT_FALSE(fs::exists(locked / "templates.xml.broken"));
    EXPECT_THAT(log.lines(), ::testing::ElementsAre("Unreadable; the file could not be set aside in the folder " +
                                                    quotedPath(locked) + ": " + cause));
}

TEST(SetAsideFile, WithEveryNameTakenTheLineNamesTheFolderAndTheLastName)
{
    // The line ended "the file could not be set aside: File exists", which
    // named neither the folder nor the names that were taken.
    const char* const shared = "/dev/shm";
    // /dev/shm is held in memory, which suits the many links made below. Creating entries needs
    // both write and search permission, hence the two flags; otherwise the system's temporary
    // folder serves.
    const TemporaryFolder folder(::access(shared, W_OK | X_OK) == 0 ? fs::path(shared) : fs::temp_directory_path());
    const LogCapture log(folder / "test.log");
    const fs::path file = folder / "controls.xml";
    std::ofstream(file.string()) << "<controls";
    takeEverySetAsideName(file);

    // Counting stops at the last number instead of going on, and the file stays under its own
    // name.
    EXPECT_EQ(setFileAside(file, "Not read"), std::nullopt);
    EXPECT_EQ(readWholeFile(file), "<controls");
    EXPECT_THAT(log.lines(), ::testing::ElementsAre("Not read; the file could not be set aside: the folder " +
                                                    quotedPath(folder.getPath()) +
                                                    " has no free name up to controls.xml.broken99999"));
}
