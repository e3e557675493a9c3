// Watches the flushes to disk of the code under test: the test program puts
// its own fsync in front of the C library's. While a recorder is active, each
// fsync calls its observer with the flushed path; the observer may let the
// flush fail. Without an active recorder fsync behaves as usual.
#pragma once

#include <boost/filesystem/path.hpp>
#include <functional>

class FsyncRecorder
{
public:
    // Returns false to make that fsync fail with EIO.
    using Observer = std::function<bool(const boost::filesystem::path& flushed)>;

    explicit FsyncRecorder(Observer observer);
    ~FsyncRecorder();

    FsyncRecorder(const FsyncRecorder&) = delete;
    FsyncRecorder& operator=(const FsyncRecorder&) = delete;

    // Called by the test program's fsync.
    static bool observe(const boost::filesystem::path& flushed);

private:
    Observer observer;
};
