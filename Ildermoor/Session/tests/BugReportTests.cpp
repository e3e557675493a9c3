/*
 * Checks the bug report address as text: which pairs it holds, how their values are encoded, and
 * how the finished address reaches the system's opener. The graphics entries are passed in as
 * plain key and value pairs, so the expected text can be written out by hand. Parts that differ
 * between machines are captured and compared with the results of the program's own description
 * functions.
 */
#include "Ildermoor/Session/BugReport.h"

#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Rendering/GL/ContextInformation.h"
#include "Utilities/Platform.h"
#include "Utilities/tests/RecordingOpener.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

TEST(BugReport, TheAddressListsItsEightPairsInKeyOrder)
{
    const ContextInformation::Entries context = {
        {"Version", "3.3"},
        {"VersionString", "3.3 (Core Profile) Mesa 22.3.6"},
        {"Vendor", "Mesa"},
        {"Renderer", "llvmpipe (LLVM 15.0.6, 256 bits)"},
    };
    const std::string address = buildBugReportUrl(context);

    // The keys stand in alphabetical order, and the first pair too begins with '&'. The three
    // groups capture cpu, os and ram.
    const std::regex form("https://[^/?#&]+/bugtracker/report\\.php\\?"
                          "&cpu=([^&]*)&gametype=editor&glversion=3\\.3"
                          "&gpu=Mesa\\+llvmpipe\\+%28LLVM\\+15\\.0\\.6%2C\\+256\\+bits%29&material=Iron"
                          "&os=([^&]*)&ram=([0-9]+)GB&version=Beta\\+0\\.8\\.6\\+r4847");
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(address, parts, form)) << address;
    EXPECT_EQ(parts[1], encodeBugReportValue(getCPUDescription()));
    EXPECT_EQ(parts[2], encodeBugReportValue(getOSName()));
    EXPECT_EQ(parts[3], getInstalledMemory());

    // Empty entries give empty values; the GPU keeps its blank.
    EXPECT_NE(buildBugReportUrl({}).find("&glversion=&gpu=+&material=Iron&"), std::string::npos);
    // The plain form asks the current context.
    testClient();
    EXPECT_EQ(buildBugReportUrl(), buildBugReportUrl(ContextInformation().getInformation()));
}

TEST(BugReport, ValuesCannotBreakTheQuery)
{
    struct Case
    {
        std::string value;
        std::string encoded;
    };
    const Case cases[] = {
        {"X+ &#", "X%2B+%26%23"},
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a=b%c?d/e;f", "a%3Db%25c%3Fd%2Fe%3Bf"},
        // Control bytes and UTF-8 (an e with acute accent) byte by byte.
        {"\n\x7f\xc3\xa9", "%0A%7F%C3%A9"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(encodeBugReportValue(c.value), c.encoded);
    }
    // Vendor, a blank and renderer are joined and then encoded, so the '&' inside the value cannot
    // begin another pair.
    const std::string address = buildBugReportUrl({{"Vendor", "X+"}, {"Renderer", "&#"}});
    EXPECT_NE(address.find("&gpu=X%2B+%26%23&material="), std::string::npos) << address;
}

TEST(BugReport, TheShellOpensTheAddressAsOneArgument)
{
    const std::string address = buildBugReportUrl({{"Vendor", "A & B"}, {"Renderer", "$(id); x"}});
    RecordingOpener opener;
    openInShell(address);
    // The '&' between the pairs stays unencoded, so a shell reading the address unquoted would end
    // the command there; the record must hold it whole.
    EXPECT_EQ(opener.waitForRecord(), "1\n" + address + "\n");
}
