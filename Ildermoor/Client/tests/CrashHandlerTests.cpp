#include "ChildProgram.h"
#include "Ildermoor/Client/CrashHandler.h"
#include "Utilities/Logger.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem.hpp>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// What one crash of the crash handler's test program left behind.
struct CrashRun
{
    int exitCode = -1;
    int endingSignal = 0;
    std::string output; // standard output and error
    std::string log;
    // The log after it was moved away from its name (CRASH_CHILD_PUT_AT_LOG).
    std::string movedLog;
    // Each addr2line run's argument vector.
    std::vector<std::vector<std::string>> lookups;
    // Where the faulting function lies, relative to the executable's load base.
    uintptr_t faultOffset = 0;
};

std::vector<std::vector<std::string>> recordedLookups(const std::string& record)
{
    std::vector<std::vector<std::string>> lookups(1);
    std::istringstream lines(record);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.empty())
            lookups.emplace_back();
        else
            lookups.back().push_back(line);
    }
    lookups.pop_back();
    return lookups;
}

std::vector<std::string> execLines(const std::string& log)
{
    std::vector<std::string> lines;
    std::istringstream text(log);
    for (std::string line; std::getline(text, line);)
    {
        if (line.rfind("exec ", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// Runs the test program with a recording addr2line first on PATH and the
// sanitizers' own fault handling off, so the crash handler sees the fault.
// Without a log file the program logs to the console, as a start does that
// can have no log name.
CrashRun runCrash(const std::string& fault, const std::map<std::string, std::string>& moreEnvironment = {},
                  bool withLogFile = true)
{
    const TemporaryFolder folder;
    boost::filesystem::create_directory(folder / "bin");
    boost::filesystem::create_symlink(builtProgramPath("FakeAddr2line"), folder / "bin" / "addr2line");
    const boost::filesystem::path log = folder / "crash.log";
    std::map<std::string, std::string> environment = {
        {"PATH", (folder / "bin").string() + ":/usr/bin:/bin"},
        {"FAKE_ADDR2LINE_RECORD", (folder / "lookups.txt").string()},
        {"ASAN_OPTIONS", "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:detect_leaks=0"},
    };
    for (const auto& [name, value] : moreEnvironment)
        environment[name] = value;

    CrashRun run;
    ChildProgram child(builtProgramPath("CrashChild"), {fault, withLogFile ? log.string() : "-"}, environment,
                       folder / "output.txt");
    EXPECT_TRUE(child.started());
    EXPECT_TRUE(child.waitForEnd(120.0));
    run.exitCode = child.exitCode();
    run.endingSignal = child.endingSignal();
    run.output = readChildOutput(folder / "output.txt");
    run.log = readChildOutput(log);
    run.movedLog = readChildOutput(log.string() + ".moved");
    run.lookups = recordedLookups(readChildOutput(folder / "lookups.txt"));
    const size_t offsetAt = run.output.find("fault offset ");
    if (offsetAt != std::string::npos)
        run.faultOffset = std::stoull(run.output.substr(offsetAt + 13), nullptr, 16);
    return run;
}

// The address given to addr2line lies in the faulting function.
void expectLookupInFaultingFunction(const CrashRun& run, const std::vector<std::string>& lookup)
{
    ASSERT_EQ(lookup.size(), 5u);
    const std::vector<std::string> expected = {"addr2line", "-i", "-e", builtProgramPath("CrashChild"), lookup[4]};
    EXPECT_EQ(lookup, expected);
    const uintptr_t address = std::stoull(lookup[4], nullptr, 16);
    EXPECT_EQ(lookup[4].rfind("0x", 0), 0u);
    EXPECT_GE(address, run.faultOffset);
    EXPECT_LT(address, run.faultOffset + 0x400);
}

} // namespace

TEST(CrashHandler, NamesTheFaultBySignalAndCode)
{
    struct Case
    {
        int signal;
        int code;
        bool inStackGuard;
        const char* text;
    };
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, false, "Error: EXCEPTION_ACCESS_VIOLATION\n"},
        {SIGSEGV, SEGV_ACCERR, false, "Error: EXCEPTION_ACCESS_VIOLATION\n"},
        {SIGSEGV, SEGV_MAPERR, true, "Error: EXCEPTION_STACK_OVERFLOW\n"},
        {SIGBUS, BUS_ADRALN, false, "Error: EXCEPTION_DATATYPE_MISALIGNMENT\n"},
        {SIGBUS, BUS_ADRERR, false, "Error: EXCEPTION_IN_PAGE_ERROR\n"},
        {SIGBUS, BUS_OBJERR, false, "Error: EXCEPTION_IN_PAGE_ERROR\n"},
        {SIGILL, ILL_PRVOPC, false, "Error: EXCEPTION_PRIV_INSTRUCTION\n"},
        {SIGILL, ILL_ILLOPC, false, "Error: EXCEPTION_ILLEGAL_INSTRUCTION\n"},
        {SIGILL, ILL_PRVREG, false, "Error: EXCEPTION_ILLEGAL_INSTRUCTION\n"},
        {SIGFPE, FPE_INTDIV, false, "Error: EXCEPTION_INT_DIVIDE_BY_ZERO\n"},
        {SIGFPE, FPE_INTOVF, false, "Error: EXCEPTION_INT_OVERFLOW\n"},
        {SIGFPE, FPE_FLTDIV, false, "Error: EXCEPTION_FLT_DIVIDE_BY_ZERO\n"},
        {SIGFPE, FPE_FLTOVF, false, "Error: EXCEPTION_FLT_OVERFLOW\n"},
        {SIGFPE, FPE_FLTUND, false, "Error: EXCEPTION_FLT_UNDERFLOW\n"},
        {SIGFPE, FPE_FLTRES, false, "Error: EXCEPTION_FLT_INEXACT_RESULT\n"},
        {SIGFPE, FPE_FLTINV, false, "Error: EXCEPTION_FLT_INVALID_OPERATION\n"},
        {SIGFPE, FPE_FLTSUB, false, "Error: EXCEPTION_ARRAY_BOUNDS_EXCEEDED\n"},
        {SIGFPE, SI_USER, false, "Error: Unrecognized exception\n"}, // sent, not a fault
        {SIGTRAP, TRAP_TRACE, false, "Error: EXCEPTION_SINGLE_STEP\n"},
        {SIGTRAP, TRAP_BRKPT, false, "Error: EXCEPTION_BREAKPOINT\n"},
        {SIGABRT, SI_TKILL, false, "Error: Unrecognized exception\n"},
        // Only an access can overflow the stack.
        {SIGBUS, BUS_ADRERR, true, "Error: EXCEPTION_IN_PAGE_ERROR\n"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "signal " << test.signal << ", code " << test.code);
        EXPECT_STREQ(crashReportText(test.signal, test.code, test.inStackGuard), test.text);
    }
}

TEST(CrashHandler, AnAccessViolationIsReportedWithTheStackThenEndsTheProcessBySignal)
{
    const CrashRun run = runCrash("access");

    EXPECT_EQ(run.endingSignal, SIGSEGV);
    EXPECT_EQ(run.log.rfind("Error: EXCEPTION_ACCESS_VIOLATION\n", 0), 0u) << run.log;
    EXPECT_NE(run.output.find("Error: EXCEPTION_ACCESS_VIOLATION\n"), std::string::npos);

    // One lookup a frame, from the faulting function outward (into main at least).
    const std::vector<std::string> lines = execLines(run.log);
    ASSERT_GE(lines.size(), 2u) << run.log;
    ASSERT_EQ(run.lookups.size(), lines.size());
    for (size_t index = 0; index < lines.size(); ++index)
    {
        SCOPED_TRACE(lines[index]);
        EXPECT_EQ(lines[index], "exec addr2line -i -e " + quotedPath(builtProgramPath("CrashChild")) + " " +
                                    run.lookups[index].back() + " 2>&1");
    }
    expectLookupInFaultingFunction(run, run.lookups.front());
}

TEST(CrashHandler, AStackOverflowLooksUpOnlyTheFaultingInstruction)
{
    const CrashRun run = runCrash("overflow");

    EXPECT_EQ(run.endingSignal, SIGSEGV);
    EXPECT_EQ(run.log.rfind("Error: EXCEPTION_STACK_OVERFLOW\n", 0), 0u) << run.log;
    ASSERT_EQ(run.lookups.size(), 1u);
    // The path stands unquoted.
    const std::vector<std::string> expected = {"exec addr2line -i -e " + builtProgramPath("CrashChild") + " " +
                                               run.lookups[0].back() + " 2>&1"};
    EXPECT_EQ(execLines(run.log), expected);
    expectLookupInFaultingFunction(run, run.lookups[0]);
}

TEST(CrashHandler, AnIntegerDivisionByZeroIsReported)
{
    const CrashRun run = runCrash("divide");

    EXPECT_EQ(run.endingSignal, SIGFPE);
    EXPECT_EQ(run.log.rfind("Error: EXCEPTION_INT_DIVIDE_BY_ZERO\n", 0), 0u) << run.log;
    ASSERT_FALSE(run.lookups.empty());
    expectLookupInFaultingFunction(run, run.lookups.front());
}

TEST(CrashHandler, AFaultDuringTheReportEndsTheProcessWithCodeOne)
{
    // The stand-in addr2line faults its caller while the report waits for it.
    const CrashRun run = runCrash("access", {{"FAKE_ADDR2LINE_SIGNAL", std::to_string(SIGSEGV)}});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.endingSignal, 0);
    EXPECT_EQ(execLines(run.log).size(), 1u) << run.log;
}

TEST(CrashHandler, WithoutAddr2lineTheReportKeepsItsExecLines)
{
    const CrashRun run = runCrash("access", {{"PATH", "/nonexistent"}});

    EXPECT_EQ(run.endingSignal, SIGSEGV);
    EXPECT_TRUE(run.lookups.empty());
    EXPECT_GE(execLines(run.log).size(), 2u) << run.log;
}

TEST(CrashHandler, WithoutALogFileTheExecLinesGoToTheStandardError)
{
    // A start without a log name opened no crash log, and the report's
    // "exec " lines were written nowhere.
    const CrashRun run = runCrash("access", {}, false);

    EXPECT_EQ(run.endingSignal, SIGSEGV);
    EXPECT_EQ(run.log, "");
    const size_t report = run.output.find("Error: EXCEPTION_ACCESS_VIOLATION\n");
    ASSERT_NE(report, std::string::npos) << run.output;
    const std::vector<std::string> lines = execLines(run.output.substr(report));
    ASSERT_GE(lines.size(), 2u) << run.output;
    ASSERT_EQ(run.lookups.size(), lines.size());
    for (size_t index = 0; index < lines.size(); ++index)
    {
        SCOPED_TRACE(lines[index]);
        EXPECT_EQ(lines[index], "exec addr2line -i -e " + quotedPath(builtProgramPath("CrashChild")) + " " +
                                    run.lookups[index].back() + " 2>&1");
    }
}

TEST(CrashHandler, TheReportGoesIntoTheLogsOwnFileWhateverTookItsNameSince)
{
    // The crash log opened the log's name once more: a link put there
    // meanwhile led the report into another file, and so did a regular file
    // or a hard link put in the log's place.
    const char* const takers[] = {"link:", "hardlink:", "file"};
    for (const std::string taker : takers)
    {
        SCOPED_TRACE(taker);
        const TemporaryFolder folder;
        const boost::filesystem::path victim = folder / "settings.ini";
        std::ofstream(victim.string()) << "[Game]\n";
        const std::string placed = taker == "file" ? taker : taker + victim.string();
        const CrashRun run = runCrash("access", {{"CRASH_CHILD_PUT_AT_LOG", placed}});

        EXPECT_EQ(run.endingSignal, SIGSEGV);
        EXPECT_NE(run.output.find("Error: EXCEPTION_ACCESS_VIOLATION\n"), std::string::npos) << run.output;
        EXPECT_EQ(readChildOutput(victim), "[Game]\n");
        EXPECT_EQ(run.log, taker == "file" ? "" : "[Game]\n");
        EXPECT_NE(run.movedLog.find("Error: EXCEPTION_ACCESS_VIOLATION\n"), std::string::npos) << run.movedLog;
        EXPECT_FALSE(execLines(run.movedLog).empty()) << run.movedLog;
    }
}
