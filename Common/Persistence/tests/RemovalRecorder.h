// Watches the removals of files by the code under test: the test program puts
// its own unlink in front of the C library's (boost.filesystem removes files
// with it). While a recorder is active, each unlink that succeeded calls its
// observer with the removed path, right after the removal, so that a test can
// put something at that name at the moment the code under test takes it for
// free. Without an active recorder unlink behaves as usual.
#pragma once

#include <boost/filesystem/path.hpp>
#include <functional>

class RemovalRecorder
{
public:
    using Observer = std::function<void(const boost::filesystem::path& removed)>;

    explicit RemovalRecorder(Observer observer);
    ~RemovalRecorder();

    RemovalRecorder(const RemovalRecorder&) = delete;
    RemovalRecorder& operator=(const RemovalRecorder&) = delete;

    // Called by the test program's unlink. Removals made by the observer
    // itself are not reported to it again.
    static void observe(const boost::filesystem::path& removed);

private:
    Observer observer;
    bool observing = false;
};
