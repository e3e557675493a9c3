/*
 * The tests write through the process-wide Logger, its trace streams, consoleLog and the
 * redirected standard streams, then read back what arrived in the file or on the console. The
 * fixture starts the logger on a file in a temporary folder before each test and restores the
 * standard streams afterwards, because the logger outlives the single test. Lines are compared
 * with their time stamps removed, and for a file the logger is flushed before reading. The last
 * tests cover log files that cannot be opened or whose name is already taken.
 */
#include "NameTakers.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"

#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"
#include "Utilities/NewFile.h"
#include "Utilities/ScopedLogLine.h"

#include <boost/algorithm/string/split.hpp>
#include <chrono>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{

// Weekday, month, day, time and year, closed by a bar and a space. The day needs two digits; one
// padded with a space would not match.
const std::string stampPattern =
    R"((Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d\d \d\d:\d\d:\d\d \d{4}\| )";

// The text's lines without their time stamps; fails on a line without one.
std::vector<std::string> unstampedLines(const std::string& content)
{
    std::vector<std::string> lines;
    std::istringstream stream(content);
    // Tied to the start of the line, so a line stamped twice keeps its second stamp and fails the
    // comparison.
    const std::regex stamp("^" + stampPattern);
    for (std::string line; std::getline(stream, line);)
    {
        // A missing stamp fails the test but does not stop it; the line is then returned as it is.
        EXPECT_TRUE(std::regex_search(line, stamp)) << "no time stamp: " << line;
        lines.push_back(std::regex_replace(line, stamp, ""));
    }
    return lines;
}

// The same of the log file.
std::vector<std::string> unstampedLines(const boost::filesystem::path& path)
{
    // Lines still held in a buffer would be missing from the file without this.
    Logger::getInstance().flush();
    return unstampedLines(readWholeFile(path));
}

class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override { Logger::getInstance().initialize(logPath); }
    // Otherwise std::cout and std::cerr would stay redirected for the tests that follow.
    void TearDown() override { Logger::getInstance().restoreStandardStreams(); }

    // Must be declared before logPath, whose initializer uses it.
    TemporaryFolder folder;
    boost::filesystem::path logPath = folder / "test.log";
};

} // namespace

TEST(TraceTypes, NamesMapToIdsAndBack)
{
    // Blanks around the name are ignored.
    EXPECT_EQ(Logger::getTraceType(" io "), 3);
    EXPECT_EQ(Logger::getTraceType("gl"), 14);
    EXPECT_EQ(Logger::getTraceType("network"), 0);
    EXPECT_EQ(Logger::getTraceTypeName(13), "sound");
    // The ids run from 0 to 14, which makes 15 the first unknown one in the next test.
    EXPECT_EQ(Logger::getTraceTypeNames().size(), 15u);
}

TEST(TraceTypes, UnknownNamesAndIdsThrowWithTheirText)
{
    struct Case
    {
        std::function<void()> call;
        std::string message;
    };
    // The lookup minds upper and lower case, so "IO" is unknown while "io" is not. The message
    // shows the name without the blanks around it.
    const std::vector<Case> cases = {
        {[] { Logger::getTraceType("IO"); }, "unknown trace type: IO"},
        {[] { Logger::getTraceType(" All "); }, "unknown trace type: All"},
        {[] { Logger::getTraceTypeName(15); }, "unknown trace type: 15"},
        {[] { Logger::getTraceTypeName(-1); }, "unknown trace type: -1"},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.call();
            // Reached only if the call returns. An exception that is no std::runtime_error passes
            // the catch below and fails the test in GoogleTest.
            ADD_FAILURE() << "no exception for " << c.message;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST_F(LoggerTest, AllEndsTheChannelListButAnEarlierUnknownNameThrows)
{
    Logger& logger = Logger::getInstance();
    // The names are read in order and "all" ends the reading, so the unknown "xyz" behind it is
    // not noticed.
    logger.initialize(logPath, {"all", "xyz"});
    for (int32_t id = 0; id < traceTypeCount; ++id)
        EXPECT_TRUE(logger.isTraceEnabled(id)) << id;

    const boost::filesystem::path other = folder / "other.log";
    // Here "xyz" comes first and throws. The file must not exist afterwards, so the names have to
    // be checked before it is opened.
    EXPECT_THROW(logger.initialize(other, {"xyz", "all"}), std::runtime_error);
    EXPECT_FALSE(boost::filesystem::exists(other));
}

TEST_F(LoggerTest, EveryLineIsStamped)
{
    // One chain of output makes three lines, and the empty one gets a stamp of its own too.
    Logger::getInstance().getStream() << "first\n\nthird" << std::endl;
    EXPECT_THAT(unstampedLines(logPath), ::testing::ElementsAre("first", "", "third"));
}

TEST_F(LoggerTest, OnlyEnabledChannelsReachTheFile)
{
    Logger& logger = Logger::getInstance();
    logger.openLogFile(logPath, {int32_t(TraceType::Scripting)});

    logger.getTraceStream(TraceType::Scripting) << "enabled" << std::endl;
    logger.getTraceStream(TraceType::Debug) << "disabled" << std::endl;
    // An id without a trace type yields a stream in the bad state, which drops whatever is written
    // to it.
    std::ostream& unnamed = logger.getTraceStream(99);
    unnamed << "unnamed" << std::endl;

    EXPECT_TRUE(unnamed.bad());
    EXPECT_FALSE(logger.isTraceEnabled(99));
    EXPECT_THAT(unstampedLines(logPath), ::testing::ElementsAre("enabled"));
}

TEST_F(LoggerTest, NestedScopedLogLinesRepeatTheOuterMessage)
{
    {
        // The inner object is destroyed first and completes the shared line "A...B... ok". The
        // outer one can no longer end its own line, so it repeats its message as "A ok".
        ScopedLogLine outer("A", " ok");
        ScopedLogLine inner("B", " ok");
    }
    {
        ScopedLogLine single("C", " done");
    }
    // The temporary dies at the semicolon, which ends the line at once with the default " ok". The
    // doubled percent sign comes out as one.
    ScopedLogLine{"Loading 100%%"};
    EXPECT_THAT(unstampedLines(logPath), ::testing::ElementsAre("A...B... ok", "A ok", "C... done", "Loading 100%... ok"));
}

TEST_F(LoggerTest, ConsoleLogReachesTheFileOnceAfterRedirection)
{
    consoleLog << "before" << std::endl;
    Logger::getInstance().redirectCerr();
    Logger::getInstance().redirectCout();
    // std::cout now leads to the file as well, so a line sent both to the log and to std::cout
    // would arrive twice. One "after" and a single remaining sink are expected.
    consoleLog << "after" << std::endl;
    std::cerr << "error stream" << std::endl;

    EXPECT_THAT(unstampedLines(logPath), ::testing::ElementsAre("before", "after", "error stream"));
    EXPECT_EQ(getLogSinks().size(), 1u);
}

TEST_F(LoggerTest, AConsoleLogStampsEachLineOnTheStandardOutputOnceUntilAFileTakesOver)
{
    std::ostringstream console;
    // Replaced before the console log opens, so that the logger meets this buffer as the standard
    // output.
    std::streambuf* const standardOutput = std::cout.rdbuf(console.rdbuf());
    Logger& logger = Logger::getInstance();
    logger.openConsoleLog({int32_t(TraceType::IO)});
    logger.redirectCerr();
    logger.redirectCout();
    consoleLog << "console line" << std::endl;
    logger.getTraceStream(TraceType::IO) << "io line" << std::endl;
    // Only the IO channel is enabled, so this line is missing from the four expected below.
    logger.getTraceStream(TraceType::Debug) << "debug line" << std::endl;
    std::cerr << "error line" << std::endl;
    logger.getStream() << "log line" << std::endl;
    // The logger undoes its redirection first, then the test its own, in reverse order of setting
    // them up. std::cout must not keep the buffer of the local console beyond the test.
    logger.restoreStandardStreams();
    std::cout.rdbuf(standardOutput);
    EXPECT_THAT(unstampedLines(console.str()),
                ::testing::ElementsAre("console line", "io line", "error line", "log line"));

    logger.openLogFile(logPath, {});
    // No channel is enabled, yet the line is written: getStream does not depend on channels. The
    // console stays at its four lines.
    logger.getStream() << "file line" << std::endl;
    EXPECT_THAT(unstampedLines(logPath), ::testing::ElementsAre("file line"));
    EXPECT_EQ(unstampedLines(console.str()).size(), 4u);
}

TEST_F(LoggerTest, PathsAndErrorCodesHaveTheirLogForm)
{
    consoleLog << boost::filesystem::path("a\"b&c") << " " << std::make_error_code(std::errc::invalid_argument)
               << std::endl;
    // Within the quotes an ampersand escapes both the quote and the ampersand itself. The error
    // code prints as category and value, 22 being EINVAL.
    EXPECT_THAT(unstampedLines(logPath), ::testing::ElementsAre("\"a&\"b&&c\" generic:22"));
}

TEST_F(LoggerTest, ConcurrentWritersKeepEveryLine)
{
    Logger::getInstance().redirectCout();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
    {
        writers.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                consoleLog << "thread " << t << " line " << i << "\n";
        });
    }
    for (std::thread& writer : writers)
        writer.join();

    // Lines of different threads may interleave, but no character is lost.
    std::string all;
    for (const std::string& line : unstampedLines(logPath))
        all += line;
    // Each message holds exactly one 'l', the one in "line", so the count equals the number of
    // messages however they interleave.
    EXPECT_EQ(std::count(all.begin(), all.end(), 'l'), 4 * 200);
}

TEST(LoggerFailure, AFileThatCannotBeOpenedEndsTheProcess)
{
    // The statement runs in a child process, so neither the exit nor the changed environment
    // touches the other tests.
    EXPECT_EXIT(
        {
            setenv("VANTREL_NO_DIALOGS", "1", 1);
            Logger::getInstance().initialize("/nonexistent-folder/x/test.log");
        },
        ::testing::ExitedWithCode(1),
        "Failed to init logging in file: \"/nonexistent-folder/x/test.log\": No such file or directory");
}

TEST_F(LoggerTest, ANewLogFileIsMadeNewAndWhatTookItsNameMeanwhileIsLeftAlone)
{
    // The run's log name was found free, then opened by name and truncated:
    // a link put there meanwhile made the log overwrite the file it led to,
    // and a FIFO held the start until a reader came.
    Logger& logger = Logger::getInstance();
    for (const NameTaker& c : nameTakers())
    {
        SCOPED_TRACE(c.description);
        const TakenName taken(c, "clientlog Sat Jun 18 14-03-07 2016.txt", "[Game]");

        // Opening a FIFO for writing can block until a reader comes, hence the time limit for each
        // case.
        const Watchdog watchdog(std::string("a new log over ") + c.description, std::chrono::seconds(30));
        const std::string failure = logger.openNewLogFile(NewFile::make(taken.name), taken.name, {});
        // Written although the opening failed, so that a log which still held the taken name would
        // be caught changing it.
        logger.getStream() << "a line for the log" << std::endl;
        logger.flush();

        EXPECT_EQ(failure, "the file " + quotedPath(taken.name) + " cannot be made: File exists");
        taken.expectLeftAlone();
    }
}

TEST_F(LoggerTest, ANewLogFileOnAFreeNameTakesTheLines)
{
    Logger& logger = Logger::getInstance();
    const boost::filesystem::path name = folder / "clientlog 2.txt";
    // An empty string means success; a failure is returned as text, as in the test above.
    EXPECT_EQ(logger.openNewLogFile(NewFile::make(name), name, {int32_t(TraceType::IO)}), "");
    logger.getTraceStream(TraceType::IO) << "io line" << std::endl;
    logger.getStream() << "log line" << std::endl;
    EXPECT_THAT(unstampedLines(name), ::testing::ElementsAre("io line", "log line"));
}
