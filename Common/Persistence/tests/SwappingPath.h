// A path that a thread of its own turns, over and over, from a link to a
// regular file into a link to a FIFO and back, each turn one atomic rename:
// a reader that looks at the path and opens it afterwards meets, sooner or
// later, a FIFO where it saw a file. The path always names one of the two.
//
// Threads: one of its own while it lives; the destructor stops and joins it.
#pragma once

#include <atomic>
#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <cstdio>
#include <thread>
#include <unistd.h>

class SwappingPath
{
public:
    SwappingPath(const boost::filesystem::path& path, const boost::filesystem::path& file,
                 const boost::filesystem::path& fifo)
        : path(path), file(file), fifo(fifo), thread([this] { swapUntilStopped(); })
    {
    }
    ~SwappingPath()
    {
        stopping = true;
        thread.join();
    }
    SwappingPath(const SwappingPath&) = delete;
    SwappingPath& operator=(const SwappingPath&) = delete;

    int swapsMade() const { return swaps; }

    // How many times a test's reader meets each of the two, the file and the
    // FIFO, before it stops: a count, not a span of time, so that its looks
    // and opens fall around as many turns on a loaded machine as on a fast
    // one (about a second of loads on an idle machine).
    static constexpr int meetingsOfEach = 2000;

private:
    boost::filesystem::path path;
    boost::filesystem::path file;
    boost::filesystem::path fifo;
    std::atomic<bool> stopping = false;
    std::atomic<int> swaps = 0;
    std::thread thread;

    void swapUntilStopped()
    {
        const boost::filesystem::path next = path.string() + ".next";
        for (bool toFifo = true; !stopping; toFifo = !toFifo, ++swaps)
        {
            ::unlink(next.c_str());
            ::symlink((toFifo ? fifo : file).c_str(), next.c_str());
            std::rename(next.c_str(), path.c_str());
        }
    }
};
