/*
 * Builds the address of the bug report page from the machine's data. The context entries, either
 * passed in or read from a fresh ContextInformation, go into a map together with version, system
 * and hardware values, and each value is percent-encoded as it is appended. Keys are appended as
 * they stand, so they must consist of unreserved characters.
 */
#include "BugReport.h"

#include "Persistence/Version.h"
#include "Utilities/Platform.h"
#include "Utilities/ValueText.h"

#include <map>

namespace
{

const char* const bugReportPage = "/bugtracker/report.php?";

// The entry of that name; empty when the context has none.
std::string contextEntry(const ContextInformation::Entries& context, const std::string& name)
{
    // The first entry of that name wins if the name occurs twice.
    for (const auto& [entryName, value] : context)
        if (entryName == name)
            return value;
    return std::string();
}

// Ordered by key, as the query lists them.
std::map<std::string, std::string> bugReportValues(const ContextInformation::Entries& context)
{
    // The gpu value joins two entries with a blank, which the encoding turns into a plus sign:
    // vendor "A" and renderer "B" give "A+B".
    return {
        {"version", ut::toString(gameVersion())},
        {"os", getOSName()},
        {"cpu", getCPUDescription()},
        {"ram", getInstalledMemory() + "GB"},
        {"gpu", contextEntry(context, "Vendor") + " " + contextEntry(context, "Renderer")},
        {"glversion", contextEntry(context, "Version")},
        {"gametype", "editor"},
        {"material", "Iron"},
    };
}

// Spelled out as ASCII ranges instead of isalnum, whose answer depends on the locale.
bool isUnreservedQueryByte(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

} // namespace

std::string buildBugReportUrl()
{
    return buildBugReportUrl(ContextInformation().getInformation());
}

std::string buildBugReportUrl(const ContextInformation::Entries& context)
{
    std::string address = std::string(VANTREL_BUG_TRACKER) + bugReportPage;
    for (const auto& [key, value] : bugReportValues(context))
        address += "&" + key + "=" + encodeBugReportValue(value);
    return address;
}

std::string encodeBugReportValue(const std::string& value)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    // Unsigned, because a negative char would give a negative index into hexDigits below.
    for (const unsigned char byte : value)
    {
        if (isUnreservedQueryByte(byte))
            encoded += char(byte);
        else if (byte == ' ')
            encoded += '+';
        else
        {
            encoded += '%';
            // High half first: the byte 0xC3 gives 12 and 3, so "%C3".
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0x0F];
        }
    }
    return encoded;
}
