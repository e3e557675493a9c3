// A child process that saves one version after the other until the test
// kills it with SIGKILL, for tests of saves interrupted at random moments.
#pragma once

#include <csignal>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

class SavingChild
{
public:
    // The child calls save with first, first + 1, ... until it is killed.
    SavingChild(const std::function<void(int32_t version)>& save, int32_t first)
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        pid = fork();
        if (pid == 0)
        {
            close(ends[0]);
            // A failing save ends the child, which the parent then notices.
            _exit(saveVersions(save, first, 100000, ends[1]) ? 99 : 0);
        }
        close(ends[1]);
        announcements = ends[0];
    }

    ~SavingChild() { close(announcements); }

    SavingChild(const SavingChild&) = delete;
    SavingChild& operator=(const SavingChild&) = delete;

    // Waits until the child has begun to save the version. Kill moments count
    // from there, so that they fall on every save whatever the machine's speed.
    void awaitSaving(int32_t version)
    {
        while (lastBegun < version)
        {
            if (read(announcements, &lastBegun, sizeof lastBegun) != sizeof lastBegun)
                throw std::runtime_error("the child stopped saving");
        }
    }

    // Kills the child and returns the last version it had begun to save.
    int32_t kill()
    {
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        for (int32_t version; read(announcements, &version, sizeof version) == sizeof version;)
            lastBegun = version;
        return lastBegun;
    }

    // Calls save with first, first + 1, ... for count versions, announcing
    // each on the pipe (when there is one, pipe >= 0) before saving it; the
    // pipe's small writes are atomic. Stops early when the pipe is closed.
    // Returns the failure of a save, or null.
    static std::exception_ptr saveVersions(const std::function<void(int32_t)>& save, int32_t first, int32_t count,
                                           int pipe)
    {
        try
        {
            for (int32_t version = first; version < first + count; ++version)
            {
                if (pipe >= 0 && write(pipe, &version, sizeof version) != sizeof version)
                    break;
                save(version);
            }
        }
        catch (...)
        {
            return std::current_exception();
        }
        return nullptr;
    }

private:
    pid_t pid = 0;
    int announcements = -1;
    int32_t lastBegun = 0;
};
