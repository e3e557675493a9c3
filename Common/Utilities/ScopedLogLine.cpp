/*
 * Prints progress lines and detects interruptions by comparing a shared count of completed lines
 * with its value at construction.
 */
#include "ScopedLogLine.h"

#include "ConsoleLog.h"
#include "Format.h"
#include "LogLock.h"

#include <atomic>

namespace
{
std::atomic<int32_t> completedLines{0};
}

ScopedLogLine::ScopedLogLine(std::string message, std::string suffix)
    : message(std::move(message)), suffix(std::move(suffix)), startCount(completedLines.load())
{
    std::lock_guard lock(getLogMutex());
    consoleLog << this->message << "...";
}

ScopedLogLine::ScopedLogLine(const std::string& formatText) : ScopedLogLine(ut::format(formatText), " ok")
{
}

ScopedLogLine::~ScopedLogLine()
{
    std::lock_guard lock(getLogMutex());
    // With B nested in A, both start at 0; B's end raises the count to 1, so A repeats its
    // message.
    if (completedLines.load() != startCount)
        consoleLog << message;
    consoleLog << suffix << std::endl;
    ++completedLines;
}
