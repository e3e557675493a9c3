// Starting other programs, always with an argument vector and never through a
// shell, so that text from outside cannot change what runs.
#pragma once

#include <string>
#include <vector>

// Opens a web address (http or https) or an existing local file with the
// desktop's opener program; other targets are refused and logged. Does not wait.
void openInShell(const std::string& target);

// The program that openInShell starts with the target as its only argument
// ("xdg-open" unless changed; tests point it at a recorder).
void setShellOpener(const std::string& program);
std::string getShellOpener();

// Runs the program (found on PATH) with the arguments, waits for it and
// returns its standard output as written; "ERROR" when it cannot be started.
std::string getCommandOutput(const std::vector<std::string>& programAndArguments);
// The whole text names the program; it is never split or interpreted.
std::string getCommandOutput(const std::string& program);

// Runs the program (found on PATH) with the arguments, sharing this process's
// standard streams, waits for it and returns its exit code; -1 when it cannot
// be started or ends by a signal.
int runProgram(const std::vector<std::string>& programAndArguments);

// Starts the program with the arguments without waiting; false if it cannot start.
bool startDetached(const std::vector<std::string>& programAndArguments);
