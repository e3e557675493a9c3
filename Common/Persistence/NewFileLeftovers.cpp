#include "NewFileLeftovers.h"

#include "FileListing.h"
#include "FileSecurer.h"

#include <boost/filesystem/exception.hpp>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace fs = boost::filesystem;

namespace
{

// The new files of a folder's files, by the file's name.
using LeftoversByName = std::map<fs::path, std::vector<fs::path>>;

// What the listings of this process found, by folder.
struct Listings
{
    std::mutex mutex;
    std::map<fs::path, LeftoversByName> folders;
};

Listings& listings()
{
    static Listings known;
    return known;
}

// The folder of an entry, as a listing names it: "ships/" and "ships" are
// one folder, and a bare name lies in ".".
fs::path folderOf(const fs::path& entry)
{
    return entry.has_parent_path() ? entry.parent_path() : fs::path(".");
}

LeftoversByName leftoversAmong(const std::vector<fs::path>& entries)
{
    LeftoversByName leftovers;
    for (const fs::path& entry : entries)
    {
        const fs::path file = FileSecurer::fileOfNewFile(entry);
        if (!file.empty())
            leftovers[file.filename()].push_back(entry);
    }
    return leftovers;
}

std::optional<LeftoversByName> listLeftovers(const fs::path& folder)
{
    try
    {
        return leftoversAmong(listDirectory(folder));
    }
    catch (const fs::filesystem_error&)
    {
        return std::nullopt;
    }
}

std::vector<fs::path> takeFrom(LeftoversByName& leftovers, const fs::path& name)
{
    const auto found = leftovers.find(name);
    if (found == leftovers.end())
        return {};
    std::vector<fs::path> taken = std::move(found->second);
    leftovers.erase(found);
    return taken;
}

} // namespace

std::vector<fs::path> NewFileLeftovers::take(const fs::path& end)
{
    const fs::path folder = folderOf(end);
    Listings& known = listings();
    {
        const std::lock_guard lock(known.mutex);
        const auto listed = known.folders.find(folder);
        if (listed != known.folders.end())
            return takeFrom(listed->second, end.filename());
    }
    // Listed without the lock, so that a large folder holds up no repair in
    // another one.
    std::optional<LeftoversByName> found = listLeftovers(folder);
    if (!found)
        return {};
    const std::lock_guard lock(known.mutex);
    // Where another thread listed the folder meanwhile, its listing stands:
    // what it handed out already is not handed out again.
    const auto listed = known.folders.try_emplace(folder, std::move(*found)).first;
    return takeFrom(listed->second, end.filename());
}

void NewFileLeftovers::learn(const fs::path& folder, const std::vector<fs::path>& entries)
{
    LeftoversByName found = leftoversAmong(entries);
    Listings& known = listings();
    const std::lock_guard lock(known.mutex);
    // Keyed as the folder's entries name it, as take finds it.
    known.folders.insert_or_assign(folderOf(folder / "."), std::move(found));
}

void NewFileLeftovers::forgetAll()
{
    Listings& known = listings();
    const std::lock_guard lock(known.mutex);
    known.folders.clear();
}
