// Runs code in a forked child process, for tests that need process limits or
// a process they can kill.
#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The child runs body and ends with its result as exit code (an exception
// gives 99); the parent returns that code, or minus the signal that ended the
// child. Expectations inside body do not reach the parent: return a code.
inline int runInChild(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0)
    {
        int code = 99;
        try
        {
            code = body();
        }
        catch (...)
        {
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// runInChild with files limited to the given size: a write beyond it fails
// (SIGXFSZ is ignored, so the process goes on).
inline int runUnderFileSizeLimit(rlim_t bytes, const std::function<int()>& body)
{
    return runInChild(
        [&]
        {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit = {bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &limit);
            return body();
        });
}
