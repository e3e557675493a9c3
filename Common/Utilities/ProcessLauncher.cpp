/*
 * Starts child processes through one helper, spawn, which the public functions share; they differ
 * in what happens afterwards. startDetached leaves the waiting to a thread of its own, runProgram
 * waits for the exit code, and getCommandOutput collects the child's output through a pipe before
 * it waits. openInShell checks its target and then goes through startDetached. The only state kept
 * between calls is the opener's name, guarded by a mutex.
 */
#include "ProcessLauncher.h"

#include "ConsoleLog.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{

std::mutex openerMutex;
std::string shellOpener = "xdg-open";

// The pointers borrow the strings' own storage, so arguments must outlive the result and stay
// unchanged. The closing null pointer marks the end of the list for the spawn call.
std::vector<char*> toArgv(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

bool isOpenableTarget(const std::string& target)
{
    if (boost::algorithm::istarts_with(target, "http://") || boost::algorithm::istarts_with(target, "https://"))
        return true;
    // With an error code, exists reports a failed lookup as false instead of throwing.
    boost::system::error_code error;
    return !target.empty() && boost::filesystem::exists(target, error);
}

int waitFor(pid_t pid)
{
    int status = 0;
    // A signal handled in this thread can interrupt the wait; the child is then still unreaped, so
    // the call is repeated.
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR)
    {
    }
    return status;
}

pid_t spawn(const std::vector<std::string>& arguments, const posix_spawn_file_actions_t* actions)
{
    std::vector<char*> argv = toArgv(arguments);
    pid_t pid = 0;
    // posix_spawnp returns an error number rather than setting errno, so anything but 0 is a
    // failure.
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

} // namespace

void setShellOpener(const std::string& program)
{
    std::lock_guard lock(openerMutex);
    shellOpener = program;
}

std::string getShellOpener()
{
    std::lock_guard lock(openerMutex);
    return shellOpener;
}

void openInShell(const std::string& target)
{
    if (!isOpenableTarget(target))
    {
        consoleLog << "Refusing to open \"" << target << "\": neither a web address nor an existing file" << std::endl;
        return;
    }
    if (!startDetached({getShellOpener(), target}))
        consoleLog << "Could not open \"" << target << "\"" << std::endl;
}

bool startDetached(const std::vector<std::string>& programAndArguments)
{
    if (programAndArguments.empty())
        return false;
    const pid_t pid = spawn(programAndArguments, nullptr);
    if (pid < 0)
        return false;
    // Reap the child whenever it ends so that no zombie stays behind.
    std::thread([pid] { waitFor(pid); }).detach();
    return true;
}

std::string getCommandOutput(const std::vector<std::string>& programAndArguments)
{
    if (programAndArguments.empty())
        return "ERROR";

    int pipeEnds[2];
    // Close-on-exec keeps both ends out of programs that other threads start meanwhile; an
    // inherited write end would hold back the end of the output. The copy made on the child's
    // standard output does not carry the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return "ERROR";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    const pid_t pid = spawn(programAndArguments, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go before the reading starts, or read would never report the end
    // of the output.
    close(pipeEnds[1]);

    if (pid < 0)
    {
        close(pipeEnds[0]);
        return "ERROR";
    }

    std::string output;
    char buffer[128];
    for (;;)
    {
        const ssize_t count = read(pipeEnds[0], buffer, sizeof(buffer));
        if (count > 0)
            output.append(buffer, size_t(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    // Waiting comes after reading to the end: a child that fills the pipe blocks until somebody
    // reads, so waiting first could hang both.
    waitFor(pid);
    return output;
}

int runProgram(const std::vector<std::string>& programAndArguments)
{
    if (programAndArguments.empty())
        return -1;
    const pid_t pid = spawn(programAndArguments, nullptr);
    if (pid < 0)
        return -1;
    const int status = waitFor(pid);
    // The exit code is only defined after a normal exit; a child killed by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string getCommandOutput(const std::string& program)
{
    return getCommandOutput(std::vector<std::string>{program});
}
