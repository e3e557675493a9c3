// Lock guard of every named lock. It holds a plain or recursive mutex for its
// lifetime and records where and what it locked, for diagnosis:
// "<source file>: <line>, <mutex name>".
//
//     TrackedMutex lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
//
// A failing lock throws std::system_error with the lock's error code.
#pragma once

#include <string>

// The lock site as "<source file>: <line>".
#define TRACKED_LOCK_SITE (std::string(__FILE__) + ": " + std::to_string(__LINE__))

template <typename Mutex>
class TrackedMutex
{
public:
    TrackedMutex(Mutex& mutex, const std::string& location, const std::string& name)
        : mutex(&mutex), description(location + ", " + name)
    {
        mutex.lock();
        owns = true;
    }

    ~TrackedMutex()
    {
        if (owns)
            mutex->unlock();
    }

    TrackedMutex(const TrackedMutex&) = delete;
    TrackedMutex& operator=(const TrackedMutex&) = delete;

    const std::string& getDescription() const { return description; }
    bool ownsLock() const { return owns; }

private:
    bool owns = false;
    Mutex* mutex;
    std::string description;
};
