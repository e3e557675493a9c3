#include "ClientLogFiles.h"

#include "Persistence/FileHelpers.h"
#include "Persistence/FileListing.h"
#include "Utilities/StringUtilities.h"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <cstdint>

namespace
{

const char* const clientLogPrefix = "clientlog ";
const char* const clientLogSuffix = ".txt";
constexpr uint32_t clientLogsKept = 3;

} // namespace

std::string clientLogFileName(const std::tm& localTime)
{
    char text[64] = {};
    asctime_r(&localTime, text);
    std::string time = boost::algorithm::trim_copy(std::string(text));
    std::replace(time.begin(), time.end(), ':', '-');
    return clientLogPrefix + time + clientLogSuffix;
}

boost::filesystem::path freeClientLogPath(const boost::filesystem::path& folder, const std::tm& localTime)
{
    const std::string name = clientLogFileName(localTime);
    boost::filesystem::path path = folder / name;
    const std::string stem = name.substr(0, name.size() - std::string(clientLogSuffix).size());
    for (int number = 2; fileExists(path); ++number)
        path = folder / (stem + " " + std::to_string(number) + clientLogSuffix);
    return path;
}

bool isClientLogFile(const boost::filesystem::path& path)
{
    const std::string name = path.filename().string();
    return startsWith(name, clientLogPrefix) && endsWith(name, clientLogSuffix);
}

void pruneClientLogs(const boost::filesystem::path& folder)
{
    pruneOldFiles(folder, clientLogsKept, &isClientLogFile);
}
