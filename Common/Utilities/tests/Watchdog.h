// Ends the test program, with a message naming the step, when the step it
// guards runs past its time: a reader that opens a FIFO waits for a writer
// for ever, and one of "/dev/zero" never ends, so a test of their refusal
// fails at once instead of hanging the whole run.
//
// Threads: one thread of its own while it lives; the step runs on the
// caller's thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog
{
public:
    Watchdog(std::string step, std::chrono::seconds limit)
        : step(std::move(step)), thread([this, limit] { watch(limit); })
    {
    }

    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        woken.notify_one();
        thread.join();
    }

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string step;
    std::mutex mutex;
    std::condition_variable woken;
    bool done = false;
    std::thread thread;

    void watch(std::chrono::seconds limit)
    {
        std::unique_lock lock(mutex);
        if (woken.wait_for(lock, limit, [this] { return done; }))
            return;
        std::fprintf(stderr, "Watchdog: \"%s\" still runs after %lld s; it blocks\n", step.c_str(),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }
};
