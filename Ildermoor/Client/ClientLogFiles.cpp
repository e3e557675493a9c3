#include "ClientLogFiles.h"

#include "Persistence/FileListing.h"
#include "Utilities/StringUtilities.h"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <time.h>
#include <utility>

namespace
{

const char* const clientLogPrefix = "clientlog ";
const char* const clientLogSuffix = ".txt";
constexpr uint32_t clientLogsKept = 3;

// The start time that a log's name gives, and its number among the logs of
// that second (1 for the first); the earliest time when the name gives none.
std::pair<std::time_t, int> clientLogStart(const boost::filesystem::path& path)
{
    const std::string name = path.filename().string();
    std::tm time = {};
    const char* rest = strptime(name.c_str() + std::string(clientLogPrefix).size(), "%a %b %d %H-%M-%S %Y", &time);
    if (rest == nullptr)
        return {std::numeric_limits<std::time_t>::min(), 0};
    time.tm_isdst = -1;
    const int number = std::atoi(rest); // " 2.txt" gives 2, ".txt" gives 0
    return {std::mktime(&time), std::max(number, 1)};
}

} // namespace

std::string clientLogFileName(const std::tm& localTime)
{
    char text[64] = {};
    asctime_r(&localTime, text);
    std::string time = boost::algorithm::trim_copy(std::string(text));
    std::replace(time.begin(), time.end(), ':', '-');
    return clientLogPrefix + time + clientLogSuffix;
}

ClientLogFile makeClientLogFile(const boost::filesystem::path& folder, const std::tm& localTime, int last)
{
    const std::string name = clientLogFileName(localTime);
    const std::string stem = name.substr(0, name.size() - std::string(clientLogSuffix).size());
    const auto nameOf = [&](int number)
    { return folder / (number == 1 ? name : stem + " " + std::to_string(number) + clientLogSuffix); };
    // The file is made as its name is tried, so a name taken after the look
    // ("File exists") sends the search on like one taken before it.
    ClientLogFile log;
    const auto makeIfFree = [&log](const boost::filesystem::path& candidate)
    {
        if (const std::error_code taken = tryFreeName(candidate))
            return taken;
        log.file = NewFile::make(candidate);
        return log.file->getCause();
    };
    log.name = findFreeName(nameOf, 1, last, makeIfFree);
    if (log.name)
        return log;
    // Where the making failed for a cause of its own (the folder may be
    // searched but not written), its text says so better than the search's.
    if (log.file && log.file->getCause() != std::errc::file_exists)
        log.name.failure = log.file->getFailure();
    log.file.reset();
    return log;
}

bool isClientLogFile(const boost::filesystem::path& path)
{
    const std::string name = path.filename().string();
    return startsWith(name, clientLogPrefix) && endsWith(name, clientLogSuffix);
}

void pruneClientLogs(const boost::filesystem::path& folder, const boost::filesystem::path& current)
{
    const auto isOtherLog = [&](const boost::filesystem::path& file)
    { return isClientLogFile(file) && file.filename() != current.filename(); };
    const auto startedLater = [](const boost::filesystem::path& a, const boost::filesystem::path& b)
    { return clientLogStart(a) > clientLogStart(b); };
    pruneOldFiles(folder, clientLogsKept - 1, isOtherLog, startedLater);
}
