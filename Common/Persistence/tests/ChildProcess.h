// Runs code in a forked child process, for tests that need process limits or
// a process they can kill.
#pragma once

#include <boost/filesystem/path.hpp>
#include <csignal>
#include <cstddef>
#include <exception>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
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

// The seconds after which textFromChild ends its child. Its steps take
// milliseconds, and seconds where a loaded machine is slow to fork or to
// flush a file to disk: only a hang comes near a minute.
constexpr unsigned childHangSeconds = 60;

// What body returns, run in a child process that is ended when it runs past
// childHangSeconds: then "timed out". For code that might hang, so that a
// regression fails instead of stopping the test program. An exception gives
// "exception: " and its text.
inline std::string textFromChild(const std::function<std::string()>& body)
{
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0)
    {
        close(ends[0]);
        alarm(childHangSeconds);
        std::string text;
        try
        {
            text = body();
        }
        catch (const std::exception& error)
        {
            text = std::string("exception: ") + error.what();
        }
        for (std::size_t sent = 0; sent < text.size();)
        {
            const ssize_t written = write(ends[1], text.data() + sent, text.size() - sent);
            if (written <= 0)
                break;
            sent += std::size_t(written);
        }
        _exit(0);
    }
    close(ends[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? "timed out" : text;
}

// Limits the files of this process to the given size: a write beyond it
// fails (SIGXFSZ is ignored, so the process goes on). For a child process.
inline void limitFileSize(rlim_t bytes)
{
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// runInChild with files limited to the given size.
inline int runUnderFileSizeLimit(rlim_t bytes, const std::function<int()>& body)
{
    return runInChild(
        [&]
        {
            limitFileSize(bytes);
            return body();
        });
}

// What runOnSmallFileSystem returns when it cannot mount one (not root, or no
// right to make a mount namespace).
constexpr int noFileSystemMounted = 77;

// runInChild with a file system of its own on the folder: a tmpfs of the given
// size in a private mount namespace, so that the child can fill it without
// touching the machine's disks. The parent never sees it: the mount ends with
// the child, together with everything written into it.
inline int runOnSmallFileSystem(const boost::filesystem::path& folder, std::size_t bytes,
                                const std::function<int()>& body)
{
    return runInChild(
        [&]
        {
            const std::string options = "size=" + std::to_string(bytes);
            if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
                mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
                return noFileSystemMounted;
            return body();
        });
}
