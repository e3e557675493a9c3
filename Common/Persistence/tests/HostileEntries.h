// What a player's folder may hold in the place of one of the program's files
// that no reader may wait on or read to its end: a FIFO (opening it waits for
// a writer), a link to "/dev/zero" (its read never ends) and a sparse file of
// 3 GiB without a line end (read as one "line" it fills the memory; sparse,
// it costs no disk space). describeEntry tells afterwards whether the entry
// was left as it was.
#pragma once

#include <boost/filesystem/operations.hpp>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

struct HostileEntry
{
    const char* name;
    std::function<void(const boost::filesystem::path&)> make;
    // Only the large file: a reader may look at its start, and a save may
    // set it aside.
    bool isRegularFile;
};

constexpr std::uintmax_t hostileFileSize = std::uintmax_t(3) << 30;

// Its start is the text given: to the program, the beginning of a file of its own kind.
inline void makeHostileLargeFile(const boost::filesystem::path& path, const std::string& start = "<")
{
    std::ofstream(path.string(), std::ios::binary) << start;
    boost::filesystem::resize_file(path, hostileFileSize);
}

inline const std::vector<HostileEntry>& hostileEntries()
{
    static const std::vector<HostileEntry> entries = {
        {"a FIFO", [](const boost::filesystem::path& path) { mkfifo(path.c_str(), 0600); }, false},
        {"a link to /dev/zero",
         [](const boost::filesystem::path& path) { boost::filesystem::create_symlink("/dev/zero", path); }, false},
        {"a file of 3 GiB without a line end", [](const boost::filesystem::path& path) { makeHostileLargeFile(path); },
         true},
    };
    return entries;
}

// "FIFO", "link to <target>", "<n> bytes" for a regular file, "nothing".
inline std::string describeEntry(const boost::filesystem::path& path)
{
    const boost::filesystem::file_status status = boost::filesystem::symlink_status(path);
    if (boost::filesystem::is_symlink(status))
        return "link to " + boost::filesystem::read_symlink(path).string();
    if (status.type() == boost::filesystem::fifo_file)
        return "FIFO";
    if (boost::filesystem::is_regular_file(status))
        return std::to_string(boost::filesystem::file_size(path)) + " bytes";
    return boost::filesystem::exists(status) ? "other" : "nothing";
}
