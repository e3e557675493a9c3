/*
 * Checks the functions that test, create, copy, read, name, list and prune files and folders by
 * running them on real entries in a temporary folder. The fixture supplies that folder and a
 * capture of the log, and tests that care about messages compare captured lines or the text of a
 * caught runtime error with an expected string. Two styles of failure appear: existence checks,
 * folder creation, removal and copying answer false, while reading a file throws. The tables of
 * cases reuse one subfolder, so each round clears and rebuilds it before calling the function.
 * FIFOs, symbolic links and /proc tie the tests to Linux.
 */
#include "LogCapture.h"
#include "Persistence/FileHelpers.h"
#include "Persistence/FileListing.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <ctime>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace fs = boost::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace
{

class FileHelpersTest : public ::testing::Test
{
protected:
    // Takes a name relative to the temporary folder, which may contain subfolders: "tree/s/t/d"
    // first gets its missing parents, since writing a file does not create them.
    fs::path makeFile(const std::string& name, const std::string& content = "")
    {
        const fs::path path = folder / name;
        fs::create_directories(path.parent_path());
        writeFile(path, content);
        return path;
    }

    // Expects the text of the runtime error that call throws.
    static void expectError(const std::function<void()>& call, const std::string& message)
    {
        try
        {
            call();
            // Reached when call returns normally. It records a failure without throwing, so the
            // handler below does not see it. An exception of another type passes through and fails
            // the test in GoogleTest itself.
            ADD_FAILURE() << "no error, expected " << message;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(), message);
        }
    }

    // Must stay declared before log, whose initializer uses it. Members are destroyed in reverse
    // order, so the capture also ends before its folder goes.
    TemporaryFolder folder;
    LogCapture log{folder / "test.log"};
};

} // namespace

TEST_F(FileHelpersTest, ExistenceFolderCreationAndRemovalReportFailureAsFalse)
{
    const fs::path file = makeFile("file");
    EXPECT_TRUE(fileExists(file));
    EXPECT_TRUE(fileExists(folder.getPath()));
    EXPECT_FALSE(fileExists(folder / "missing"));
    // A path that runs through a regular file is an error to the system, not a plain absence; it
    // must still come out as false, not as an exception.
    EXPECT_FALSE(fileExists(file / "below a file"));

    EXPECT_TRUE(createFolder(folder / "a" / "b"));
    // The folder exists by now, and that counts as success: the result tells whether the folder is
    // there, not whether this call made it.
    EXPECT_TRUE(createFolder(folder / "a" / "b"));
    EXPECT_TRUE(fs::is_directory(folder / "a" / "b"));
    EXPECT_FALSE(createFolder(file / "c"));

    // Nothing to remove counts as success, because the wanted state already holds. The next line
    // must fail, since "a" still contains "b".
    EXPECT_TRUE(removeFile(folder / "missing"));
    EXPECT_FALSE(removeFile(folder / "a"));
    EXPECT_TRUE(removeFile(file));
    EXPECT_FALSE(fs::exists(file));

    const std::string created = "Creating folder: " + quotedPath(folder / "a" / "b");
    // Three calls give three lines: the attempt is logged even where the folder already exists or
    // cannot be made. The removals and existence checks above add none.
    EXPECT_THAT(log.lines(), ElementsAre(created, created, "Creating folder: " + quotedPath(file / "c")));
}

TEST_F(FileHelpersTest, CopiesReplaceTheTargetUnlessTheyMustNotOverwrite)
{
    const fs::path source = makeFile("source", "new");
    // Longer than the source on purpose. A copy that overwrote the bytes without truncating would
    // leave "new content" and not "new".
    const fs::path target = makeFile("target", "old content");

    EXPECT_FALSE(copyFileNoOverwrite(source, target));
    EXPECT_EQ(readWholeFile(target), "old content");
    EXPECT_TRUE(copyFile(source, target));
    EXPECT_EQ(readWholeFile(target), "new");
    EXPECT_TRUE(copyFileNoOverwrite(source, folder / "fresh"));
    EXPECT_EQ(readWholeFile(folder / "fresh"), "new");
    EXPECT_FALSE(copyFile(folder / "missing", target));
}

TEST_F(FileHelpersTest, WholeFilesAreWrittenAndReadByteForByte)
{
    // The explicit length of 6 is needed: without it the string would end at the zero byte and
    // hold just "a". The line ending would show a translation in text mode, and 0xff a byte
    // mistaken for the end of the file.
    const std::string bytes("a\0b\r\n\xff", 6);
    const fs::path file = makeFile("data.bin", bytes);
    EXPECT_EQ(readWholeFile(file), bytes);
    EXPECT_EQ(readFile(file), std::vector<char>(bytes.begin(), bytes.end()));
    EXPECT_EQ(readFileToString(file), bytes);
    EXPECT_THAT(readFile(makeFile("empty")), IsEmpty());
    EXPECT_EQ(log.lines().front(), "Reading content of file: " + quotedPath(file));
}

TEST_F(FileHelpersTest, ReadingAMissingOrUnopenableFileThrows)
{
    const fs::path missing = folder / "missing";
    expectError([&] { readFile(missing); }, "File does not exist: " + quotedPath(missing));
    expectError([&] { readFileToString(missing); }, "File does not exist: " + quotedPath(missing));
    // A folder passes the check for existence and fails at the next stage, so the message differs
    // from that of a missing path.
    expectError([&] { readFile(folder.getPath()); }, "Could not open file: " + quotedPath(folder.getPath()));
    // Each failed read leaves two lines: the attempt, then the same text that the exception
    // carries. Three reads therefore give six lines in this order.
    EXPECT_THAT(log.lines(), ElementsAre("Reading content of file: " + quotedPath(missing),
                                         "File does not exist: " + quotedPath(missing),
                                         "Reading content of file: " + quotedPath(missing),
                                         "File does not exist: " + quotedPath(missing),
                                         "Reading content of file: " + quotedPath(folder.getPath()),
                                         "Could not open file: " + quotedPath(folder.getPath())));
}

TEST_F(FileHelpersTest, AFifoOrADeviceIsNeverRead)
{
    // A FIFO waited for a writer, and "/dev/zero", which tells no size, was
    // read byte by byte for ever.
    const fs::path fifo = folder / "fifo";
    // An assertion that ends the test, because without the FIFO the first round would meet a
    // missing file and its different message.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& path : {fifo, fs::path("/dev/zero")})
    {
        SCOPED_TRACE(path.string());
        // Declared inside the loop, so each path has a watchdog of its own. A read that blocks
        // would otherwise hang the whole test run.
        const Watchdog watchdog("reading " + path.string(), std::chrono::seconds(5));
        expectError([&] { readFile(path); }, "Could not open file: " + quotedPath(path));
    }
}

TEST_F(FileHelpersTest, RelativePathsAreLoggedAbsolute)
{
    const fs::path relative = "missing-file-of-the-test";
    // The call gets the relative path, but the expected text holds the path joined to the current
    // folder. What is compared here is the text of the exception, not the captured log.
    expectError([&] { readFile(relative); }, "File does not exist: " + quotedPath(fs::current_path() / relative));
}

TEST_F(FileHelpersTest, FreeFileNamesCountUpFromZero)
{
    const fs::path base = folder / "shot";
    EXPECT_EQ(findFreeFileName(base, ".png"), folder / "shot0.png");
    makeFile("shot1.png");
    // The search takes the first gap and does not continue after the highest number: with shot1
    // taken, shot0 is still the answer.
    EXPECT_EQ(findFreeFileName(base, ".png"), folder / "shot0.png");
    // Fills 0 to 4 without a gap, writing shot1 a second time, so that the first free number is 5.
    for (int i = 0; i < 5; ++i)
        makeFile("shot" + std::to_string(i) + ".png");
    EXPECT_EQ(findFreeFileName(base, ".png"), folder / "shot5.png");
}

TEST_F(FileHelpersTest, ANameThatAnyEntryHasIsNotFreeEvenALinkThatLeadsNowhere)
{
    // Links were followed: two that point at each other were taken as free
    // and the save failed on them, and one that leads nowhere made the save
    // write through it, outside the folder.
    struct Case
    {
        const char* description;
        std::vector<std::pair<std::string, std::string>> links; // name, target
        const char* free;
    };
    // The last column follows from which names have an entry, whatever the links lead to: with
    // ship0 and ship1 taken the answer is ship2, and with just ship1 taken it is ship0.
    const Case cases[] = {
        {"two links to each other", {{"ship0.xml", "ship1.xml"}, {"ship1.xml", "ship0.xml"}}, "ship2.xml"},
        {"a link to itself", {{"ship0.xml", "ship0.xml"}}, "ship1.xml"},
        {"a link to a missing file outside the folder", {{"ship0.xml", "../outside.xml"}}, "ship1.xml"},
        {"a link into a missing folder", {{"ship0.xml", "missing/ship.xml"}}, "ship1.xml"},
        {"a gap after a link", {{"ship1.xml", "ship1.xml"}}, "ship0.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        const fs::path ships = folder / "ships";
        fs::remove_all(ships);
        fs::create_directory(ships);
        // The target is stored as text and need not exist, which is what allows loops. A relative
        // one is resolved from the folder of the link, so "../outside.xml" means a file beside
        // ships, not inside it.
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target, ships / name);

        EXPECT_EQ(findFreeFileName(ships / "ship", ".xml"), ships / c.free);
    }
}

// A new file made through links lies at their end, which the canonical path
// cannot name while nothing stands there yet.
TEST_F(FileHelpersTest, TheEndOfLinksIsFoundByHandAlsoWhereNothingStandsYet)
{
    const fs::path links = folder / "links";
    struct Case
    {
        const char* description;
        std::vector<std::pair<std::string, std::string>> links; // name, target
        std::string end;                                        // below the folder; "" for none
        std::string cause;
    };
    // An absolute target depends on where the temporary folder lies, so it is built at run time,
    // unlike the relative ones in the table.
    const std::string absolute = (links / "elsewhere" / "file").string();
    // In the case of relative links, start leads to links/sub/inner, whose target
    // "../elsewhere/file" counts from links/sub and so gives links/elsewhere/file. Resolved from
    // links it would wrongly leave that folder. A missing end is a valid result without a cause;
    // loops and a path through a regular file give an empty path and a cause.
    const Case cases[] = {
        {"a name where nothing stands", {}, "start", ""},
        {"a file", {}, "file", ""},
        {"relative links, each against its own folder",
         {{"start", "sub/inner"}, {"sub/inner", "../elsewhere/file"}},
         "elsewhere/file",
         ""},
        {"an absolute link", {{"start", absolute}}, "elsewhere/file", ""},
        {"a link into a missing folder", {{"start", "missing/new"}}, "missing/new", ""},
        {"a link to itself", {{"start", "start"}}, "", "Too many levels of symbolic links"},
        {"two links to each other", {{"start", "other"}, {"other", "start"}}, "", "Too many levels of symbolic links"},
        {"a link through a file", {{"start", "file/new"}}, "", "Not a directory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        fs::remove_all(links);
        fs::create_directories(links / "sub");
        fs::create_directories(links / "elsewhere");
        writeFile(links / "file", "");
        writeFile(links / "elsewhere" / "file", "");
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target, links / name);
        // Without links the start is its own end, so the expected end doubles as the start.
        const fs::path start = c.links.empty() ? links / c.end : links / "start";

        std::error_code cause;
        const fs::path end = endOfLinks(start, cause);

        // Following links by hand may leave steps such as "sub/../elsewhere/file" in the result.
        // Normalizing the text makes it comparable and needs no file to exist there.
        EXPECT_EQ(end.lexically_normal(), c.end.empty() ? fs::path() : links / c.end);
        // An error code that is not set still has a message text, so it is mapped to "" by hand.
        EXPECT_EQ(cause ? cause.message() : "", c.cause);
    }
}

TEST_F(FileHelpersTest, TheExecutablePathIsThatOfThisProgram)
{
    const fs::path executable(getExecutablePath());
    EXPECT_TRUE(executable.is_absolute());
    // Ties the test to the name of the test program: renaming that build target means changing
    // this string.
    EXPECT_EQ(executable.filename(), "PersistenceTests");
    // Compares the identity of the files, not their paths. On Linux /proc/self/exe leads to the
    // program that is running.
    EXPECT_TRUE(fs::equivalent(executable, "/proc/self/exe"));
}

TEST_F(FileHelpersTest, ListingsSeparateFilesAndFoldersAndGoBreadthFirst)
{
    makeFile("tree/a");
    makeFile("tree/b");
    makeFile("tree/s/c");
    makeFile("tree/s/t/d");
    makeFile("tree/u/e");
    const fs::path tree = folder / "tree";

    // The system gives the entries of a folder in no set order, so the order must not be part of
    // the expectation.
    EXPECT_THAT(listDirectory(tree), UnorderedElementsAre(tree / "a", tree / "b", tree / "s", tree / "u"));
    EXPECT_THAT(listFolders(tree), UnorderedElementsAre(tree / "s", tree / "u"));
    EXPECT_THAT(listFiles(tree, false), UnorderedElementsAre(tree / "a", tree / "b"));
    EXPECT_THAT(listFiles(folder / "missing", true), IsEmpty());
    // Results are built on the path as it was passed: the ".." stays in them and is not resolved.
    EXPECT_THAT(listFiles(tree / "s" / "..", false),
                UnorderedElementsAre(tree / "s" / ".." / "a", tree / "s" / ".." / "b"));

    const std::vector<fs::path> all = listFiles(tree, true);
    // Must end the test when it fails, since the iterators and the index below assume five
    // entries.
    ASSERT_EQ(all.size(), 5u);
    // Breadth first means by depth: two files at the top, then s/c and u/e, then s/t/d. The order
    // within one depth is open, so each depth is compared as a block.
    EXPECT_THAT(std::vector(all.begin(), all.begin() + 2), UnorderedElementsAre(tree / "a", tree / "b"));
    EXPECT_THAT(std::vector(all.begin() + 2, all.begin() + 4),
                UnorderedElementsAre(tree / "s" / "c", tree / "u" / "e"));
    EXPECT_EQ(all[4], tree / "s" / "t" / "d");

    fs::remove_all(tree / "s");
    fs::remove(tree / "a");
    fs::remove(tree / "b");
    EXPECT_THAT(listFiles(tree, false), IsEmpty()) << "only a subfolder left";
}

TEST_F(FileHelpersTest, AnEntryWhoseStatusCannotBeReadCostsOnlyItself)
{
    // A link in a loop made the status query throw "Too many levels of
    // symbolic links", which ended the whole listing: every start, through
    // the pruning of the logs, and the list of saved ships.
    struct Case
    {
        const char* description;
        std::vector<std::pair<std::string, std::string>> links; // name, target
    };
    const Case cases[] = {
        {"a link to itself", {{"loop", "loop"}}},
        {"two links to each other", {{"a.xml", "b.xml"}, {"b.xml", "a.xml"}}},
        {"a loop named like a log", {{"clientlog loop.txt", "clientlog loop.txt"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        const fs::path tree = folder / "tree";
        fs::remove_all(tree);
        makeFile("tree/clientlog 1.txt");
        makeFile("tree/clientlog 2.txt");
        makeFile("tree/s/c");
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target, tree / name);
        // Puts an hour between the two logs. Both were made in the same moment, and with equal
        // times it would be open which one the pruning removes.
        fs::last_write_time(tree / "clientlog 1.txt", std::time(nullptr) - 3600);
        // The capture spans the whole table, so the lines of earlier cases are cut off by this
        // count.
        const size_t before = log.lines().size();

        EXPECT_THAT(listFiles(tree, false), UnorderedElementsAre(tree / "clientlog 1.txt", tree / "clientlog 2.txt"));
        EXPECT_THAT(listFolders(tree), ElementsAre(tree / "s"));
        EXPECT_THAT(listFiles(tree, true),
                    UnorderedElementsAre(tree / "clientlog 1.txt", tree / "clientlog 2.txt", tree / "s" / "c"));
        // Keeps one match. Searching backwards from position 0 can match at the start alone, so
        // this is a test for a prefix. The loop named like a log has that prefix too, yet must
        // neither take the one place nor be removed.
        pruneOldFiles(tree, 1,
                      [](const fs::path& path) { return path.filename().string().rfind("clientlog", 0) == 0; });
        EXPECT_FALSE(fs::exists(tree / "clientlog 1.txt"));
        EXPECT_TRUE(fs::exists(tree / "clientlog 2.txt"));

        // One line each time a listing passes the link: five (the recursive
        // listing passes the folder twice, for its files and its folders).
        const std::vector<std::string> lines = log.lines();
        std::vector<std::string> expected;
        // The five are one for the flat listing, one for the folders, two for the recursive
        // listing and one inside the pruning. With two links in a case that makes ten lines.
        for (int listing = 0; listing < 5; ++listing)
            for (const auto& [name, target] : c.links)
                expected.push_back("Skipped " + quotedPath(tree / name) +
                                   " in the listing of its folder: Too many levels of symbolic links");
        std::vector<std::string> skipped(lines.begin() + std::ptrdiff_t(before), lines.end());
        // Both sides are sorted because the order in which a listing meets the links is open.
        std::sort(expected.begin(), expected.end());
        std::sort(skipped.begin(), skipped.end());
        EXPECT_EQ(skipped, expected);
        for (const auto& [name, target] : c.links)
            EXPECT_TRUE(fs::is_symlink(tree / name)) << name;
    }
}

TEST_F(FileHelpersTest, PruningPassesOverAFileThatGoesAfterTheListing)
{
    // Another start pruning the same folder removed a log between the listing
    // and the look at its time: the time's error ended the start with code 1.
    const std::time_t now = std::time(nullptr);
    for (int age = 1; age <= 5; ++age)
        fs::last_write_time(makeFile("logs/clientlog " + std::to_string(age) + ".txt"), now - age * 3600);
    const fs::path vanishing = folder / "logs" / "clientlog 2.txt";
    // The pruning calls this filter on the paths it has listed, which makes it the place to remove
    // a file between the listing and the look at its time. It still answers true for the removed
    // file, so that file stays a candidate for the pruning.
    const auto isLogRemovingOne = [&](const fs::path& path)
    {
        if (path == vanishing)
            fs::remove(path);
        return path.filename().string().rfind("clientlog", 0) == 0;
    };
    const size_t before = log.lines().size();

    EXPECT_NO_THROW(pruneOldFiles(folder / "logs", 2, isLogRemovingOne));

    std::vector<std::string> left;
    for (const fs::path& file : listFiles(folder / "logs", false))
        left.push_back(file.filename().string());
    // Of the logs aged 1, 3, 4 and 5 hours the two newest stay. Had the vanished one, aged 2
    // hours, counted towards the two, clientlog 1 would be left alone.
    EXPECT_THAT(left, UnorderedElementsAre("clientlog 1.txt", "clientlog 3.txt"));
    EXPECT_EQ(log.lines().size(), before) << "a file that went has nothing to say";
}

TEST_F(FileHelpersTest, PruningKeepsTheNewestMatchingFiles)
{
    const std::time_t now = std::time(nullptr);
    auto makeLog = [&](const std::string& name, int ageInHours)
    {
        const fs::path file = makeFile("logs/" + name);
        fs::last_write_time(file, now - ageInHours * 3600);
        return file;
    };
    const fs::path oldest = makeLog("clientlog 1.txt", 40);
    makeLog("clientlog 2.txt", 30);
    makeLog("clientlog 3.txt", 20);
    makeLog("clientlog 4.txt", 10);
    // Older than any of the logs, so it would be the first to go if files that the filter rejects
    // were considered.
    const fs::path other = makeLog("settings.ini", 50);
    const auto isLog = [](const fs::path& path) { return path.filename().string().rfind("clientlog", 0) == 0; };

    pruneOldFiles(folder / "logs", 3, isLog);
    EXPECT_FALSE(fs::exists(oldest));
    EXPECT_TRUE(fs::exists(other));
    // Three logs and the settings file: the limit of three applies to matching files, not to the
    // folder.
    EXPECT_EQ(listFiles(folder / "logs", false).size(), 4u);

    // Repeated at exactly the limit, where nothing may be removed.
    pruneOldFiles(folder / "logs", 3, isLog);
    EXPECT_EQ(listFiles(folder / "logs", false).size(), 4u) << "exactly three logs stay";
}
