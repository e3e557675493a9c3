/*
 * Checks how a client start gets a log file of its own and how older logs are cleared away. The
 * start time gives the name, the first free number is added when that name is taken, and the file
 * is created in the same call, so simultaneous starts cannot share one. When this fails, the
 * result carries a reason in place of a path and an open file. Pruning then picks logs by name and
 * file type and keeps the three newest, with the running client's log always among them. The tests
 * work in temporary folders with file times set by hand, so the outcome does not depend on the
 * real clock.
 */
#include "Ildermoor/Client/ClientLogFiles.h"
#include "Persistence/tests/HostileEntries.h"
#include "Persistence/tests/UnusableFolders.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <atomic>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

// Takes the date as people write it, while std::tm counts years from 1900 and months from 0: June
// 2016 is stored as 116 and 5.
std::tm clientLogLocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm time = {};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    // Leaves it to mktime to find out whether summer time applies; a fixed value could make it
    // shift the hour while normalising.
    time.tm_isdst = -1;
    // Called for its side effect on the argument: 18 June 2016 gets its weekday, the "Sat" in the
    // expected names.
    std::mktime(&time); // fills in the weekday
    return time;
}

// The stream is a temporary and closed at the end of its statement. The time has to be set after
// that, since writing would set it to the present again.
void writeClientLogFixture(const boost::filesystem::path& path, std::time_t lastWrite)
{
    std::ofstream(path.string()) << "log";
    boost::filesystem::last_write_time(path, lastWrite);
}

// Lists the direct entries, not those of subfolders. A set is used because a directory is read in
// no particular order, and the expected names can then be compared as a whole.
std::set<std::string> clientLogFolderEntries(const boost::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : boost::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(ClientLogFiles, NamesTheFileAfterTheStartTimeInAsctimeForm)
{
    // The colons of the asctime form are hyphens in the name, and the weekday comes from the date.
    EXPECT_EQ(clientLogFileName(clientLogLocalTime(2016, 6, 18, 14, 3, 7)), "clientlog Sat Jun 18 14-03-07 2016.txt");
    // A day below 10 is right-aligned in two columns.
    EXPECT_EQ(clientLogFileName(clientLogLocalTime(2016, 6, 4, 9, 5, 1)), "clientlog Sat Jun  4 09-05-01 2016.txt");
}

TEST(ClientLogFiles, ASecondStartInTheSameSecondKeepsTheFirstLog)
{
    const TemporaryFolder folder;
    const std::tm start = clientLogLocalTime(2016, 6, 18, 14, 3, 7);
    // The result also holds the opened file, so this log is still in use while the next starts
    // look for their names.
    const ClientLogFile first = makeClientLogFile(folder.getPath(), start);
    EXPECT_EQ(first.name.path.filename().string(), "clientlog Sat Jun 18 14-03-07 2016.txt");
    EXPECT_TRUE(first.file.has_value());
    EXPECT_TRUE(boost::filesystem::is_regular_file(first.name.path));

    // The first file has no number and the second gets 2, so the number tells which start of that
    // second it was.
    const boost::filesystem::path second = makeClientLogFile(folder.getPath(), start).name.path;
    EXPECT_EQ(second.filename().string(), "clientlog Sat Jun 18 14-03-07 2016 2.txt");
    EXPECT_EQ(makeClientLogFile(folder.getPath(), start).name.path.filename().string(),
              "clientlog Sat Jun 18 14-03-07 2016 3.txt");
    // A link that leads nowhere takes its name: the log is not written through it.
    boost::filesystem::create_symlink("../elsewhere.txt", folder / "clientlog Sat Jun 18 14-03-07 2016 4.txt");
    // Number 4 is passed over although the link's target is missing. A plain test for existence
    // follows links and would have called the name free.
    EXPECT_EQ(makeClientLogFile(folder.getPath(), start).name.path.filename().string(),
              "clientlog Sat Jun 18 14-03-07 2016 5.txt");
    EXPECT_FALSE(boost::filesystem::exists(folder / "elsewhere.txt"));
    // The numbered names are pruned like the others.
    EXPECT_TRUE(isClientLogFile(second));
}

TEST(ClientLogFiles, StartsAtTheSameMomentEachGetALogOfTheirOwn)
{
    // A name found free and taken by another start before this one made its
    // file ("File exists") sent this start's log to the console, though the
    // next number was free.
    constexpr int starts = 8;
    // The collision depends on timing, so it is given many chances: 40 rounds of 8 starts.
    constexpr int rounds = 40;
    const TemporaryFolder folder;
    for (int round = 0; round < rounds; ++round)
    {
        // Each round has a second of its own, so the names of earlier rounds are not in its way.
        const std::tm start = clientLogLocalTime(2016, 6, 18, 14, round / 60, round % 60);
        // Sized before the threads start: each thread writes to its own element, and the elements
        // must not move while references to them are held.
        std::vector<ClientLogFile> logs(starts);
        std::atomic<int> waiting = starts;
        std::vector<std::thread> threads;
        for (ClientLogFile& log : logs)
            threads.emplace_back(
                [&]
                {
                    // The counter acts as a starting gate. Each thread takes itself off and waits
                    // for the rest, so the calls below begin as close together as possible and not
                    // in the order the threads were created.
                    --waiting;
                    while (waiting > 0)
                        std::this_thread::yield();
                    log = makeClientLogFile(folder.getPath(), start);
                });
        for (std::thread& thread : threads)
            thread.join();

        std::set<boost::filesystem::path> names;
        for (const ClientLogFile& log : logs)
        {
            EXPECT_TRUE(log.file.has_value()) << "round " << round << ": " << log.name.failure;
            names.insert(log.name.path);
        }
        // Two starts with the same path would collapse into one entry of the set and leave fewer
        // than 8.
        EXPECT_EQ(names.size(), std::size_t(starts)) << "round " << round;
    }
}

TEST(ClientLogFiles, AFolderWithoutAFreeLogNameGivesNoPathButTheReason)
{
    // The search counted on for ever: the game hung before its window.
    const std::tm start = clientLogLocalTime(2016, 6, 18, 14, 3, 7);
    forEachUnusableFolder("Vantrel",
                          [&start](const UnusableFolder& unusable, const boost::filesystem::path& folder)
                          {
                              const ClientLogFile log = makeClientLogFile(folder, start);
                              EXPECT_TRUE(log.name.path.empty());
                              EXPECT_FALSE(log.file.has_value());
                              // The message joins the folder with the system's own reason, which
                              // differs from one kind of unusable folder to the next.
                              EXPECT_EQ(log.name.failure, "the folder " + quotedPath(folder) +
                                                              " cannot be searched: " + unusable.cannotBeSearched);
                          });

    const TemporaryFolder folder;
    // Dangling links occupy the unnumbered name and the numbers 2 and 3, which is every name
    // within the limit used below.
    for (const char* name : {"clientlog Sat Jun 18 14-03-07 2016.txt", "clientlog Sat Jun 18 14-03-07 2016 2.txt",
                             "clientlog Sat Jun 18 14-03-07 2016 3.txt"})
        boost::filesystem::create_symlink("nowhere", folder / name);
    // The last argument is the highest number to try. It lets the test reach the end of the search
    // with three entries.
    const ClientLogFile log = makeClientLogFile(folder.getPath(), start, 3);
    EXPECT_TRUE(log.name.path.empty());
    EXPECT_FALSE(log.file.has_value());
    EXPECT_EQ(log.name.failure, "the folder " + quotedPath(folder.getPath()) +
                                    " has no free name up to clientlog Sat Jun 18 14-03-07 2016 3.txt");
}

TEST(ClientLogFiles, RecognisesOnlyClientLogNames)
{
    struct Case
    {
        const char* name;
        bool isLog;
    };
    // A log name needs the prefix with its blank and the ending .txt, in exactly this case. What
    // lies between is not examined, and may even be empty.
    const Case cases[] = {
        {"clientlog Sat Jun 18 14-03-07 2016.txt", true},
        {"clientlog .txt", true},
        {"clientlog.txt", false}, // no blank after the prefix
        {"clientlog Sat Jun 18 14-03-07 2016.log", false},
        {"Clientlog Sat.txt", false},
        {"old clientlog Sat.txt", false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Just the last part of the path counts, and no such file has to exist.
        EXPECT_EQ(isClientLogFile(boost::filesystem::path("/some/folder") / test.name), test.isLog);
    }
}

TEST(ClientLogFiles, PruningKeepsTheThreeNewestLogsAndEverythingElse)
{
    const TemporaryFolder folder;
    const std::time_t now = std::time(nullptr);
    // The letters are deliberately not in the order of age. By time the logs rank new, b, d, c, a,
    // so c and a are the two to go.
    writeClientLogFixture(folder / "clientlog a.txt", now - 4000);
    writeClientLogFixture(folder / "clientlog b.txt", now - 1000);
    writeClientLogFixture(folder / "clientlog c.txt", now - 3000);
    writeClientLogFixture(folder / "clientlog d.txt", now - 2000);
    writeClientLogFixture(folder / "clientlog new.txt", now);
    // Older than all the logs, but without the blank after the prefix it is none; the next one has
    // the wrong ending.
    writeClientLogFixture(folder / "clientlog.txt", now - 9000);
    writeClientLogFixture(folder / "clientlog e.log", now - 9000);
    // The name fits, yet a folder is not a log: it must stay together with what is inside it.
    boost::filesystem::create_directory(folder / "clientlog folder.txt");
    boost::filesystem::last_write_time(folder / "clientlog folder.txt", now - 9000);
    writeClientLogFixture(folder / "clientlog folder.txt" / "clientlog inner.txt", now - 9000);

    // The second argument names the log being written, which counts as one of the three.
    pruneClientLogs(folder.getPath(), folder / "clientlog new.txt");

    const std::set<std::string> expected = {"clientlog new.txt", "clientlog b.txt", "clientlog d.txt",
                                            "clientlog.txt",     "clientlog e.log", "clientlog folder.txt"};
    EXPECT_EQ(clientLogFolderEntries(folder.getPath()), expected);
    EXPECT_TRUE(boost::filesystem::exists(folder / "clientlog folder.txt" / "clientlog inner.txt"));
}

TEST(ClientLogFiles, TheRunningClientsLogIsNeverPrunedAndTheNamesTimeBreaksTies)
{
    // Modification times count whole seconds and follow the clock: set back,
    // restored from a copy, or several starts in one second, the log being
    // written ranked among the oldest and was removed while open.
    const TemporaryFolder folder;
    const std::time_t now = std::time(nullptr);
    const std::string current = "clientlog Sat Jun 18 14-03-07 2016 3.txt";
    // By time alone this would be the first to go, although it is the log being written.
    writeClientLogFixture(folder / current, now - 100000); // the clock was set back
    // These five share one modification time, so the ranking among them rests on their names.
    for (const char* name :
         {"clientlog Sat Jun 18 14-03-07 2016.txt", "clientlog Sat Jun 18 14-03-07 2016 2.txt",
          "clientlog Fri Jun 17 10-00-00 2016.txt", "clientlog Sat Jun 18 09-00-00 2016.txt", "clientlog odd.txt"})
        writeClientLogFixture(folder / name, now);
    // Newer than the rest by its file time, so it takes the second place without a look at its
    // name.
    writeClientLogFixture(folder / "clientlog Mon Jun 20 10-00-00 2016.txt", now + 5);

    pruneClientLogs(folder.getPath(), folder / current);

    // Beside the running one, the newest by time, then by the name's start
    // time and number.
    const std::set<std::string> expected = {current, "clientlog Mon Jun 20 10-00-00 2016.txt",
                                            "clientlog Sat Jun 18 14-03-07 2016 2.txt"};
    EXPECT_EQ(clientLogFolderEntries(folder.getPath()), expected);
}

TEST(ClientLogFiles, ALinkInALoopCostsNoPruningAndStays)
{
    // "boost::filesystem::status: Too many levels of symbolic links" from the
    // pruning ended every start with exit code 1.
    struct Case
    {
        const char* description;
        std::vector<std::pair<std::string, std::string>> links; // name, target
    };
    const Case cases[] = {
        {"a link to itself", {{"loop", "loop"}}},
        {"two links to each other", {{"a", "b"}, {"b", "a"}}},
        {"a loop named like a log", {{"clientlog loop.txt", "clientlog loop.txt"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        const TemporaryFolder folder;
        const std::time_t now = std::time(nullptr);
        writeClientLogFixture(folder / "clientlog a.txt", now - 3000);
        writeClientLogFixture(folder / "clientlog b.txt", now - 2000);
        writeClientLogFixture(folder / "clientlog c.txt", now - 1000);
        writeClientLogFixture(folder / "clientlog new.txt", now);
        // Log a is the fourth by age and must still go: the links may neither stop the pruning nor
        // take one of the three places.
        std::set<std::string> expected = {"clientlog new.txt", "clientlog b.txt", "clientlog c.txt"};
        for (const auto& [name, target] : c.links)
        {
            // The targets are relative, so the loop closes inside the folder. Creating a link does
            // not look at its target, which may therefore be missing or the link itself.
            boost::filesystem::create_symlink(target, folder / name);
            expected.insert(name);
        }

        EXPECT_NO_THROW(pruneClientLogs(folder.getPath(), folder / "clientlog new.txt"));
        EXPECT_EQ(clientLogFolderEntries(folder.getPath()), expected);
    }
}

TEST(ClientLogFiles, PruningOpensNothingAndLeavesAFifoOrADeviceNamedLikeALog)
{
    const TemporaryFolder folder;
    const std::time_t now = std::time(nullptr);
    writeClientLogFixture(folder / "clientlog b.txt", now - 2000);
    writeClientLogFixture(folder / "clientlog c.txt", now - 1000);
    writeClientLogFixture(folder / "clientlog new.txt", now);
    std::set<std::string> expected = {"clientlog new.txt", "clientlog b.txt", "clientlog c.txt"};
    // Matched by position with the first three hostile entries: a FIFO, a link to a device and a
    // large file. A change of order there has to be followed here.
    const std::vector<std::string> names = {"clientlog fifo.txt", "clientlog zero.txt", "clientlog large.txt"};
    for (std::size_t k = 0; k < names.size(); ++k)
    {
        const HostileEntry& entry = hostileEntries()[k];
        entry.make(folder / names[k]);
        // A large log is the program's own, and the oldest: it goes, unread.
        if (entry.isRegularFile)
            boost::filesystem::last_write_time(folder / names[k], now - 9000);
        else
            expected.insert(names[k]);
    }
    {
        // Opening a FIFO to read waits for a writer, and /dev/zero has no end, so a pruning that
        // opened either could hang; the time limit turns that into a failure.
        const Watchdog watchdog("pruning beside a FIFO and a device", std::chrono::seconds(10));
        pruneClientLogs(folder.getPath(), folder / "clientlog new.txt");
    }
    EXPECT_EQ(clientLogFolderEntries(folder.getPath()), expected);
    // The names alone would not show an entry replaced by an ordinary file, so the kinds are
    // checked as well.
    EXPECT_EQ(describeEntry(folder / names[0]), "FIFO");
    EXPECT_EQ(describeEntry(folder / names[1]), "link to /dev/zero");
}
