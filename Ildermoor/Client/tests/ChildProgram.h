// A program of the build run as a child process by the client's tests: the
// game itself, or the crash handler's test programs. It inherits this
// process's environment with the given changes, writes its standard output
// and error into one file, and is killed if a test lets it go running.
#pragma once

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// A program of this build by file name, with its absolute path.
inline std::string builtProgramPath(const std::string& name)
{
    return boost::filesystem::absolute(boost::filesystem::path(VANTREL_PROGRAM_FOLDER) / name).string();
}

inline std::string readChildOutput(const boost::filesystem::path& path)
{
    std::ifstream file(path.string(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Waits until the file holds the text; false after the seconds.
inline bool waitForChildText(const boost::filesystem::path& file, const std::string& text, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        if (readChildOutput(file).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class ChildProgram
{
public:
    // Starts the program with the arguments; an empty value in the changes
    // removes that variable.
    ChildProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environmentChanges, const boost::filesystem::path& output)
    {
        std::vector<std::string> argumentTexts = {program};
        argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environmentTexts;
        for (char** entry = environ; *entry != nullptr; ++entry)
        {
            const std::string text = *entry;
            if (environmentChanges.count(text.substr(0, text.find('='))) == 0)
                environmentTexts.push_back(text);
        }
        for (const auto& [name, value] : environmentChanges)
        {
            if (!value.empty())
                environmentTexts.push_back(name + "=" + value);
        }

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const std::vector<char*> argv = pointersTo(argumentTexts);
        const std::vector<char*> envp = pointersTo(environmentTexts);
        if (posix_spawn(&id, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            id = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~ChildProgram()
    {
        if (running())
        {
            kill(id, SIGKILL);
            waitpid(id, &status, 0);
        }
    }

    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool started() const { return id > 0; }
    pid_t processId() const { return id; }
    void sendSignal(int signal) const
    {
        if (id > 0)
            kill(id, signal);
    }

    // Waits for the end; false when the program still runs after the seconds.
    bool waitForEnd(double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (running())
        {
            if (waitpid(id, &status, WNOHANG) == id)
            {
                ended = true;
                break;
            }
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return ended;
    }

    // The exit code, or -1 when it did not exit (a signal ended it).
    int exitCode() const { return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    // The signal that ended it, 0 when none did.
    int endingSignal() const { return ended && WIFSIGNALED(status) ? WTERMSIG(status) : 0; }

private:
    pid_t id = -1;
    int status = 0;
    bool ended = false;

    bool running() const { return id > 0 && !ended; }

    static std::vector<char*> pointersTo(std::vector<std::string>& texts)
    {
        std::vector<char*> pointers;
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }
};
