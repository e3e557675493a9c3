/*
 * Keeps file contents in two maps of shared, read-only buffers. getResourceData looks in the fixed
 * map, then in the cache, and only then reads the disk; getResourceString builds on it unless
 * caching is off. Paths are compared as given, not resolved, so "a" and "./a" are separate
 * entries.
 */
#include "ResourceManager.h"

#include "FileHelpers.h"

#include "Utilities/Logger.h"
#include "Utilities/TrackedMutex.h"

#include <stdexcept>

ResourceManager& ResourceManager::getInstance()
{
    static ResourceManager instance;
    return instance;
}

ResourceManager::ResourceManager(bool filesAllowed, bool cacheEnabled)
    : filesAllowed(filesAllowed), cacheEnabled(cacheEnabled)
{
}

ResourceManager::SharedBytes ResourceManager::getResourceData(const boost::filesystem::path& path)
{
    TrackedMutex lock(mutex, "ResourceManager::getResourceData", "mutex");

    // Looked up before the filesAllowed check, so fixed resources are served in either mode and
    // hide a cached file of the same path.
    if (const auto found = fixed.find(path); found != fixed.end())
        return found->second;
    if (!filesAllowed)
        throw std::runtime_error("Fixed resource not found: " + quotedPath(path));
    if (const auto found = cache.find(path); found != cache.end())
        return found->second;

    // When readFile throws, nothing has been cached yet, so the next request tries the file again.
    SharedBytes bytes = std::make_shared<const Bytes>(readFile(path));
    cache.emplace(path, bytes);
    return bytes;
}

std::string ResourceManager::getResourceString(const boost::filesystem::path& path)
{
    if (!cacheEnabled)
        return readFileToString(path);

    // getResourceData locks this mutex again on the same thread, which would deadlock if it were
    // not recursive.
    TrackedMutex lock(mutex, "ResourceManager::getResourceString", "mutex");
    const SharedBytes bytes = getResourceData(path);
    return std::string(bytes->begin(), bytes->end());
}

void ResourceManager::releaseResource(const boost::filesystem::path& path)
{
    TrackedMutex lock(mutex, "ResourceManager::releaseResource", "mutex");
    cache.erase(path);
}

void ResourceManager::clear()
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    cache.clear();
}

void ResourceManager::addFixedResource(const boost::filesystem::path& path, const Bytes& bytes)
{
    // Replacing an entry makes a new buffer; callers holding the old one keep its bytes unchanged.
    fixed[path] = std::make_shared<const Bytes>(bytes);
}

ResourceManager::Bytes ResourceManager::loadFile(const boost::filesystem::path& path)
{
    return readFile(path);
}

void ResourceManager::print(std::ostream& stream)
{
    TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
    for (const auto& [path, bytes] : cache)
        stream << path.string() << std::endl;
}
