#include "FileListing.h"

#include "FileHelpers.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Logger.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <ctime>
#include <deque>
#include <optional>
#include <ostream>
#include <utility>

namespace fs = boost::filesystem;

namespace
{

// One entry whose status cannot be read (a link that leads round in a loop)
// must not cost the others: it is passed over with one log line. A link to
// nothing is simply no file and no folder.
std::vector<fs::path> listEntriesOfType(const fs::path& folder, fs::file_type type)
{
    std::vector<fs::path> result;
    for (const fs::path& entry : listDirectory(folder))
    {
        boost::system::error_code error;
        const fs::file_status status = fs::status(entry, error);
        if (status.type() == fs::status_error)
            consoleLog << "Skipped " << quotedPath(entry) << " in the listing of its folder: " << error.message()
                       << std::endl;
        else if (status.type() == type)
            result.push_back(entry);
    }
    return result;
}

// The file's last write time; nothing for a file that went after it was
// listed (another start pruning the same folder, a player tidying up), which
// has nothing left to prune, or whose time cannot be read, which is passed
// over with one log line: neither may end the start that prunes.
std::optional<std::time_t> lastWriteTimeOfListedFile(const fs::path& file)
{
    boost::system::error_code error;
    const std::time_t time = fs::last_write_time(file, error);
    if (!error)
        return time;
    if (error != boost::system::errc::no_such_file_or_directory)
        consoleLog << "Skipped " << quotedPath(file) << " in the pruning of its folder: " << error.message()
                   << std::endl;
    return std::nullopt;
}

} // namespace

std::vector<fs::path> listDirectory(const fs::path& folder)
{
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        entries.push_back(entry.path());
    return entries;
}

std::vector<fs::path> listFolders(const fs::path& folder)
{
    return listEntriesOfType(folder, fs::directory_file);
}

std::vector<fs::path> listFiles(const fs::path& folder, bool recursive)
{
    if (!fileExists(folder))
        return {};
    if (!recursive)
        return listEntriesOfType(folder, fs::regular_file);

    std::vector<fs::path> files;
    std::deque<fs::path> pending = {folder};
    while (!pending.empty())
    {
        const fs::path current = pending.front();
        pending.pop_front();
        const std::vector<fs::path> own = listFiles(current, false);
        files.insert(files.end(), own.begin(), own.end());
        const std::vector<fs::path> subfolders = listFolders(current);
        pending.insert(pending.end(), subfolders.begin(), subfolders.end());
    }
    return files;
}

void pruneOldFiles(const fs::path& folder, uint32_t keep, const std::function<bool(const fs::path&)>& matches,
                   const std::function<bool(const fs::path&, const fs::path&)>& newerOnTie)
{
    std::vector<std::pair<std::time_t, fs::path>> candidates;
    for (const fs::path& file : listFiles(folder, false))
    {
        if (!matches(file))
            continue;
        if (const std::optional<std::time_t> time = lastWriteTimeOfListedFile(file))
            candidates.emplace_back(*time, file);
    }
    if (candidates.size() <= keep)
        return;

    std::sort(candidates.begin(), candidates.end(),
              [&](const auto& a, const auto& b)
              {
                  if (a.first != b.first)
                      return a.first > b.first;
                  return newerOnTie && newerOnTie(a.second, b.second);
              });
    for (size_t i = keep; i < candidates.size(); ++i)
        removeFile(candidates[i].second);
}
