// The process-wide provider of file contents by path: a file is read once and
// its bytes kept until released, and resources registered in memory ("fixed"
// resources) are served in place of files.
//
// Threads: getResourceData, getResourceString, releaseResource and clear may
// be called from any thread; they exclude each other through one recursive
// mutex, and a file is read under it, so two threads asking for the same new
// path read it once. The bytes are shared: what getResourceData returned stays
// valid while the caller holds it, even when another thread releases the
// entry or clears the cache meanwhile. Register fixed resources while no other
// thread uses the manager.
#pragma once

#include <boost/filesystem/path.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

class ResourceManager
{
public:
    using Bytes = std::vector<char>;
    using SharedBytes = std::shared_ptr<const Bytes>;

    static ResourceManager& getInstance();

    // filesAllowed false: only fixed resources are served. cacheEnabled false:
    // getResourceString reads the file every time, past fixed resources and cache.
    explicit ResourceManager(bool filesAllowed = true, bool cacheEnabled = true);

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // A fixed resource, else the cached bytes, else the file, read now and
    // cached. Throws std::runtime_error "Fixed resource not found: " with the
    // quoted path when files are not allowed, or readFile's error.
    SharedBytes getResourceData(const boost::filesystem::path& path);
    // A copy of the same bytes as text, every byte kept.
    std::string getResourceString(const boost::filesystem::path& path);
    // Drops the path's cached bytes; the next request reads the file again.
    void releaseResource(const boost::filesystem::path& path);
    // Drops every cached file. Fixed resources stay.
    void clear();

    // Registers or replaces bytes served for the path instead of a file. A
    // narrow text converts to the path implicitly.
    void addFixedResource(const boost::filesystem::path& path, const Bytes& bytes);

    // The whole file, read past the cache.
    static Bytes loadFile(const boost::filesystem::path& path);

    // The path of every cached file, one per line, in path order.
    void print(std::ostream& stream);

private:
    const bool filesAllowed;
    const bool cacheEnabled;
    std::map<boost::filesystem::path, SharedBytes> fixed;
    std::map<boost::filesystem::path, SharedBytes> cache;
    std::recursive_mutex mutex;
};
