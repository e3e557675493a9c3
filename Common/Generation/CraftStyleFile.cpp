// Loading style files by path, through a cache of every style that loaded and
// validated. Scripts grow many craft from the same few style files, so each
// file is read and validated once per process; a file changed on disk while
// the program runs is therefore not read again. Failures are not cached, so a
// mended file is read on the next attempt.

#include "Generation/CraftStyle.h"

#include "Utilities/ConsoleLog.h"

#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace
{

// Paths compare element by element as given: a relative and an absolute path
// of one file are two entries. Created on first use. Craft are grown on worker
// threads too, so every use holds styleFileCacheLock; a file is read and
// validated outside it, and two threads that miss together both read it.
std::map<boost::filesystem::path, CraftStyle>& styleFileCache()
{
    static std::map<boost::filesystem::path, CraftStyle> cache;
    return cache;
}

std::mutex styleFileCacheLock;

void logInvalidStyle(const boost::filesystem::path& file, const std::string& report)
{
    consoleLog << "CraftStyle: error: style " << file.string() << " is not valid" << std::endl;
    consoleLog << report << std::endl;
}

} // namespace

CraftStyle::CraftStyle(const boost::filesystem::path& file)
{
    std::string report;
    if (loadFromFile(file, &report, true) != 0)
    {
        nodes.clear();
        throw std::runtime_error(report);
    }
}

CraftStyle::CraftStyle(const std::string& file) : CraftStyle(boost::filesystem::path(file))
{
}

int CraftStyle::loadFromFile(const boost::filesystem::path& file, std::string* report, bool useCache)
{
    if (useCache)
    {
        const std::lock_guard<std::mutex> guard(styleFileCacheLock);
        auto& cache = styleFileCache();
        const auto cached = cache.find(file);
        if (cached != cache.end())
        {
            nodes = cached->second.nodes;
            createEngines = cached->second.createEngines;
            createDocks = cached->second.createDocks;
            return 0;
        }
    }

    // A missing file leaves the style empty, which validation reports.
    load(file);
    std::ostringstream problems;
    const int problemCount = validate(problems);
    if (problemCount != 0)
    {
        logInvalidStyle(file, problems.str());
        if (report)
            *report = problems.str();
        return problemCount;
    }
    if (useCache)
    {
        const std::lock_guard<std::mutex> guard(styleFileCacheLock);
        styleFileCache().insert_or_assign(file, *this);
    }
    return 0;
}
