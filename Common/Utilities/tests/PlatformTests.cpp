/*
 * Runs real programs and compares machine details with the system's own figures, so it needs a
 * Unix system with sh, printf and true. The launcher tests pass texts full of shell syntax and
 * check that these arrive as plain arguments. Those for openInShell put a RecordingOpener in place
 * first and then read what it recorded. The platform tests compare with sysconf or check only the
 * form of a text, since the values differ between machines.
 */
#include "RecordingOpener.h"
#include "TemporaryFolder.h"

#include "Utilities/Platform.h"
#include "Utilities/ProcessLauncher.h"

#include <boost/algorithm/string/predicate.hpp>
#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <thread>
#include <unistd.h>

TEST(ProcessLauncher, CommandOutputComesFromAnArgumentVector)
{
    // The semicolon and $(id) come back unchanged because no shell sees them. An empty result
    // means a program that printed nothing; a program that cannot start and an empty command both
    // give "ERROR".
    EXPECT_EQ(getCommandOutput(std::vector<std::string>{"printf", "%s|", "a b; $(id)"}), "a b; $(id)|");
    EXPECT_EQ(getCommandOutput(std::vector<std::string>{"true"}), "");
    EXPECT_EQ(getCommandOutput(std::vector<std::string>{"/nonexistent/program"}), "ERROR");
    EXPECT_EQ(getCommandOutput(std::vector<std::string>{}), "ERROR");

    // Builds 40 lines of 51 bytes, 2040 in all, to show that longer output comes back whole with
    // its line breaks.
    std::string longLines;
    for (int i = 0; i < 40; ++i)
        longLines += std::string(50, char('a' + i % 26)) + "\n";
    EXPECT_EQ(getCommandOutput(std::vector<std::string>{"printf", "%s", longLines}), longLines);
}

TEST(ProcessLauncher, RunProgramWaitsAndReturnsTheExitCode)
{
    struct Case
    {
        std::vector<std::string> command;
        int exitCode;
    };
    // Only a normal exit passes on its code; a signal, a missing program and an empty command all
    // give -1.
    const Case cases[] = {
        {{"true"}, 0},
        {{"sh", "-c", "exit 7"}, 7},
        {{"sh", "-c", "kill -9 $$"}, -1}, // ended by a signal
        {{"/nonexistent/program"}, -1},
        {{}, -1},
    };
    for (const Case& c : cases)
    {
        // back() on an empty vector is undefined, so the empty command needs a label of its own.
        SCOPED_TRACE(c.command.empty() ? std::string("(empty)") : c.command.back());
        EXPECT_EQ(runProgram(c.command), c.exitCode);
    }

    TemporaryFolder folder;
    const boost::filesystem::path marker = folder / "marker";
    // With sh -c the first argument after the script becomes $0, here the marker's path. The short
    // sleep makes a call that does not wait return before the marker exists.
    ASSERT_EQ(runProgram({"sh", "-c", "sleep 0.1; touch \"$0\"", marker.string()}), 0);
    EXPECT_TRUE(boost::filesystem::exists(marker)); // written before the call returned
}

TEST(ProcessLauncher, ACommandTextIsNeverInterpretedByAShell)
{
    TemporaryFolder folder;
    const boost::filesystem::path marker = folder / "marker";
    // A shell would print "hi" and create the marker in two ways; neither may happen.
    const std::string text = "echo hi; touch " + marker.string() + " $(touch " + marker.string() + ")";
    EXPECT_EQ(getCommandOutput(text), "ERROR");
    EXPECT_FALSE(boost::filesystem::exists(marker));
}

TEST(ProcessLauncher, OpenerGetsTheTargetAsOneArgument)
{
    RecordingOpener opener;
    const boost::filesystem::path document = opener.folder / "notes; $(touch pwned) a b.txt";
    // The file has to exist, since openInShell accepts only web addresses and existing files.
    std::ofstream(document.string()) << "x";

    openInShell(document.string());
    // The path stands whole on one line after the 1, so neither its spaces nor its semicolon split
    // it.
    EXPECT_EQ(opener.waitForRecord(), "1\n" + document.string() + "\n");
    EXPECT_FALSE(boost::filesystem::exists(opener.folder / "pwned"));
}

TEST(ProcessLauncher, OpenerTakesWebAddressesAndRefusesAnythingElse)
{
    {
        RecordingOpener opener;
        openInShell("https://example.invalid/report.php?os=a b;$(id)");
        EXPECT_EQ(opener.waitForRecord(), "1\nhttps://example.invalid/report.php?os=a b;$(id)\n");
    }
    // The refusal is decided before anything starts: the console says so
    // when openInShell returns, and the opener never ran.
    for (const std::string refused : {"rm -rf /tmp/x", "file:///etc/passwd", "javascript:alert(1)", ""})
    {
        RecordingOpener opener;
        std::ostringstream console;
        // Sends std::cout into a string for the length of the call. The old buffer has to go back
        // before console is destroyed, or std::cout would keep a dangling pointer.
        std::streambuf* const standardOutput = std::cout.rdbuf(console.rdbuf());
        openInShell(refused);
        std::cout.rdbuf(standardOutput);
        EXPECT_EQ(console.str(), "Refusing to open \"" + refused + "\": neither a web address nor an existing file\n");
        EXPECT_FALSE(opener.ran()) << refused;
    }
}

TEST(Platform, DescribesTheMachine)
{
    EXPECT_TRUE(boost::algorithm::ends_with(getCPUDescription(), " Cores"));
    EXPECT_TRUE(boost::algorithm::starts_with(getCPUDescription(), getCPUVendor() + " "));
    // The system's own figure, in kibibytes and in whole gibibytes.
    const uint64_t bytes = uint64_t(sysconf(_SC_PHYS_PAGES)) * uint64_t(sysconf(_SC_PAGESIZE));
    EXPECT_EQ(getInstalledMemoryKilobytes(), bytes / 1024);
    // Integer division drops the fraction, so a machine with 15.6 GiB reports "15".
    EXPECT_EQ(getInstalledMemory(), std::to_string(bytes / (1024 * 1024 * 1024)));
    EXPECT_TRUE(boost::algorithm::starts_with(getOSName(), "Linux "));
    EXPECT_FALSE(getUserName().empty());
}

TEST(Platform, ClipboardIsEmptyWithoutAWindowSystem)
{
    EXPECT_EQ(getClipboardText(), "");
}
