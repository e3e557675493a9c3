// A process that forks saving children one after the other, each calling
// save with one version after the other until the test kills it with
// SIGKILL, for tests that kill hundreds of saves and check the files after
// each kill.
//
// The server forks instead of the test's process because of what a fork
// costs. After a fork every page of the forking process is shared
// copy-on-write with the child, and the first write to each page copies it:
// a test that forked each child itself copied the pages of its checks anew
// after every fork, and the memory its checks left in the address
// sanitizer's quarantine made each fork slower than the last. The server
// writes next to nothing between its forks.
//
// rehearse saves in the server through the same code as its children. The
// sanitizer records the call stack of every allocation in a table that the
// children share; each stack a child recorded anew copied a page of it, which
// made a child's first save several times slower than its next ones.
//
// Threads: the constructor forks, so the test's process must have no other
// thread then; a server belongs to the thread that made it.
#pragma once

#include "SavingChild.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class SavingChildServer
{
public:
    // Forks the server, which saves as save does in this process now (into
    // the current settings folder, for one).
    explicit SavingChildServer(const std::function<void(int32_t version)>& save)
    {
        Pipe commands;
        Pipe replies;
        Pipe ends;
        Pipe announced;
        server = fork();
        if (server < 0)
            throw std::runtime_error("no server process");
        if (server == 0)
        {
            // Without the other servers' ends, each server sees the end of
            // its own commands when its object closes them.
            for (const int descriptor : testSideDescriptors())
                close(descriptor);
            close(commands.ends[1]);
            close(replies.ends[0]);
            close(ends.ends[0]);
            close(announced.ends[0]);
            serve(save, commands.ends[0], replies.ends[1], ends.ends[1], announced.ends[1]);
        }
        close(commands.ends[0]);
        close(replies.ends[1]);
        close(ends.ends[1]);
        close(announced.ends[1]);
        commandPipe = commands.ends[1];
        replyPipe = replies.ends[0];
        endingPipe = ends.ends[0];
        announcements = announced.ends[0];
        testSideDescriptors().insert(testSideDescriptors().end(), {commandPipe, replyPipe, endingPipe, announcements});
    }

    // Kills a child still saving (a test that failed early), then ends the
    // server and waits for it.
    ~SavingChildServer()
    {
        try
        {
            if (running)
            {
                sendKill();
                static_cast<void>(awaitEndStatus());
            }
        }
        catch (const std::runtime_error&)
        {
            // The server is gone already.
        }
        for (const int descriptor : {commandPipe, replyPipe, endingPipe, announcements})
        {
            close(descriptor);
            std::erase(testSideDescriptors(), descriptor);
        }
        waitpid(server, nullptr, 0);
    }

    SavingChildServer(const SavingChildServer&) = delete;
    SavingChildServer& operator=(const SavingChildServer&) = delete;

    // Saves count versions from first in the server. Throws
    // std::runtime_error when a save failed.
    void rehearse(int32_t first, int32_t count)
    {
        send(commandPipe, Command{first, count});
        if (receive<int32_t>(replyPipe) != 0)
            throw std::runtime_error("a rehearsed save failed");
    }

    // Has the server fork a child that saves first, first + 1, ... until it
    // is killed; returns at once.
    void start(int32_t first)
    {
        send(commandPipe, Command{first, 0});
        running = true;
        child = 0;
    }

    // The pipe on which the child announces each version before it saves
    // it, and the one on which the server tells the child's end: for poll.
    int announcementPipe() const { return announcements; }
    int endPipe() const { return endingPipe; }

    // Reads one announcement (it blocks until there is one) and returns the
    // last version begun.
    int32_t takeAnnouncement()
    {
        lastBegun = receive<int32_t>(announcements);
        return lastBegun;
    }

    // Waits until the child has begun to save the version.
    void awaitSaving(int32_t version)
    {
        while (lastBegun < version)
            takeAnnouncement();
    }

    // Sends SIGKILL to the child without waiting for its end.
    void sendKill() { ::kill(childId(), SIGKILL); }

    // Waits for the end of the killed child and returns the last version it
    // had begun to save. Throws std::runtime_error when the child ended
    // otherwise (a save failed).
    int32_t awaitEnd()
    {
        if (awaitEndStatus() != -SIGKILL)
            throw std::runtime_error("the child stopped saving");
        int unread = 0;
        ioctl(announcements, FIONREAD, &unread);
        for (; unread >= int(sizeof lastBegun); unread -= int(sizeof lastBegun))
            takeAnnouncement();
        return lastBegun;
    }

private:
    // A version to begin with and the number of versions to rehearse; 0 asks
    // for a child that saves until it is killed.
    struct Command
    {
        int32_t first;
        int32_t count;
    };

    struct Pipe
    {
        Pipe()
        {
            if (pipe(ends) != 0)
                throw std::runtime_error("no pipe");
        }
        int ends[2];
    };

    // The ends that the test's process keeps of every server's pipes.
    static std::vector<int>& testSideDescriptors()
    {
        static std::vector<int> descriptors;
        return descriptors;
    }

    template <typename Value> static void send(int pipe, const Value& value)
    {
        if (write(pipe, &value, sizeof value) != sizeof value)
            throw std::runtime_error("the saving server is gone");
    }

    template <typename Value> static Value receive(int pipe)
    {
        Value value{};
        if (read(pipe, &value, sizeof value) != sizeof value)
            throw std::runtime_error("the saving server is gone");
        return value;
    }

    // Runs the commands until the test closes their pipe; the server never
    // returns into the test's code.
    [[noreturn]] static void serve(const std::function<void(int32_t)>& save, int commands, int replies, int ends,
                                   int announcements)
    {
        try
        {
            runCommands(save, commands, replies, ends, announcements);
        }
        catch (...)
        {
            _exit(98);
        }
        _exit(0);
    }

    // A child's end is told as its exit code, or minus the signal that
    // killed it; it is reaped only on the next command, so that its process
    // id stays its own for as long as the test may send it a signal.
    static void runCommands(const std::function<void(int32_t)>& save, int commands, int replies, int ends,
                            int announcements)
    {
        pid_t last = 0;
        for (Command command; read(commands, &command, sizeof command) == sizeof command;)
        {
            if (last > 0)
                waitpid(last, nullptr, 0);
            const bool rehearsal = command.count > 0;
            last = rehearsal ? 0 : fork();
            if (last == 0)
            {
                // Children and rehearsals save through this one call, so that
                // their allocations have the same call stacks.
                const bool failed = SavingChild::saveVersions(save, command.first, rehearsal ? command.count : 100000,
                                                              rehearsal ? -1 : announcements) != nullptr;
                if (!rehearsal)
                    _exit(failed ? 99 : 0);
                send(replies, int32_t(failed));
                continue;
            }
            send(replies, last);
            siginfo_t end{};
            waitid(P_PID, id_t(last), &end, WEXITED | WNOWAIT);
            send(ends, int32_t(end.si_code == CLD_EXITED ? end.si_status : -end.si_status));
        }
        if (last > 0)
            waitpid(last, nullptr, 0);
    }

    pid_t childId()
    {
        if (child == 0)
            child = receive<pid_t>(replyPipe);
        return child;
    }

    int32_t awaitEndStatus()
    {
        static_cast<void>(childId());
        running = false;
        return receive<int32_t>(endingPipe);
    }

    pid_t server = 0;
    pid_t child = 0;
    bool running = false;
    int commandPipe = -1;
    int replyPipe = -1;
    int endingPipe = -1;
    int announcements = -1;
    int32_t lastBegun = 0;
};
