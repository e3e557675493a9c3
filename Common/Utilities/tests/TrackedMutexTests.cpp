/*
 * Checks that a TrackedMutex holds the given mutex from construction to the end of its scope, for
 * plain and recursive mutexes, and that it describes where and what it locked. Whether the mutex
 * is held is asked from a second thread.
 */
#include "Utilities/TrackedMutex.h"

#include <future>
#include <gtest/gtest.h>
#include <mutex>

TEST(TrackedMutex, DescribesTheLockSiteAndTheMutex)
{
    std::mutex mutex;
    TrackedMutex lock(mutex, "Common/Game/Faction.cpp: 42", "accessMutex");
    EXPECT_EQ(lock.getDescription(), "Common/Game/Faction.cpp: 42, accessMutex");
    EXPECT_TRUE(lock.ownsLock());

    // Only the file name and the colon are compared, since the path in front may depend on the
    // build and the line number moves with edits.
    const std::string site = TRACKED_LOCK_SITE;
    EXPECT_NE(site.find("TrackedMutexTests.cpp: "), std::string::npos);
}

TEST(TrackedMutex, HoldsAPlainMutexForItsLifetime)
{
    std::mutex mutex;
    {
        TrackedMutex lock(mutex, TRACKED_LOCK_SITE, "mutex");
        // std::mutex forbids try_lock on the thread that already owns it, so another thread has to
        // ask.
        EXPECT_FALSE(std::async(std::launch::async, [&] { return mutex.try_lock(); }).get());
    }
    EXPECT_TRUE(mutex.try_lock());
    mutex.unlock();
}

TEST(TrackedMutex, NestsOnARecursiveMutex)
{
    std::recursive_mutex mutex;
    {
        TrackedMutex outer(mutex, TRACKED_LOCK_SITE, "accessMutex");
        TrackedMutex inner(mutex, TRACKED_LOCK_SITE, "accessMutex");
        // This thread could lock a recursive mutex again at any time; only a different thread sees
        // that it is taken.
        EXPECT_FALSE(std::async(std::launch::async, [&] { return mutex.try_lock(); }).get());
    }
    EXPECT_TRUE(std::async(std::launch::async, [&] {
                    const bool locked = mutex.try_lock();
                    // The thread that locked must also unlock, so the task does it before it ends.
                    if (locked)
                        mutex.unlock();
                    return locked;
                }).get());
}
