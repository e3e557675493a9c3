// A progress line: "message..." when made, the suffix and a line end when destroyed.
//
// When another ScopedLogLine completes meanwhile (which ends the current
// line), the destructor repeats the message before the suffix, so nested lines
// read "A...B... ok" then "A ok".
#pragma once

#include <cstdint>
#include <string>

class ScopedLogLine
{
public:
    ScopedLogLine(std::string message, std::string suffix);
    // The message is the format text with its "%%" escapes resolved; suffix " ok".
    explicit ScopedLogLine(const std::string& formatText);
    ~ScopedLogLine();

    ScopedLogLine(const ScopedLogLine&) = delete;
    ScopedLogLine& operator=(const ScopedLogLine&) = delete;

private:
    std::string message;
    std::string suffix;
    int32_t startCount;
};
