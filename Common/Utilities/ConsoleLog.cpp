/*
 * Sends each inserted value to std::cout and, when that would not already reach the log, to the
 * logger's stream too. Paths and error codes are turned into a string first and go through the
 * string overload, so each makes one locked write.
 */
#include "ConsoleLog.h"

#include "LogLock.h"
#include "Logger.h"

#include <iostream>

ConsoleLog consoleLog;
ConsoleTextLog consoleTextLog;

namespace
{

// Applies one write to standard output and, unless redirected, the log file.
template <typename Write>
void writeToConsoleAndLog(Write&& write)
{
    // The lock covers the redirection check and both writes. With standard output redirected,
    // std::cout already feeds the log's buffer, and a second write would log the text twice.
    std::lock_guard lock(getLogMutex());
    write(std::cout);
    Logger& logger = Logger::getInstance();
    if (!logger.isCoutRedirected())
        write(logger.getStream());
}

} // namespace

ConsoleLog& operator<<(ConsoleLog& log, const char* text)
{
    writeToConsoleAndLog([text](std::ostream& stream) { stream << text; });
    return log;
}

ConsoleLog& operator<<(ConsoleLog& log, const std::string& text)
{
    writeToConsoleAndLog([&text](std::ostream& stream) { stream << text; });
    return log;
}

ConsoleLog& operator<<(ConsoleLog& log, const boost::filesystem::path& path)
{
    return log << quotedPath(path);
}

ConsoleLog& operator<<(ConsoleLog& log, const std::error_code& error)
{
    // Value 2 in the generic category gives "generic:2".
    return log << (std::string(error.category().name()) + ":" + std::to_string(error.value()));
}

ConsoleLog& operator<<(ConsoleLog& log, std::ostream& (*manipulator)(std::ostream&))
{
    writeToConsoleAndLog([manipulator](std::ostream& stream) { stream << manipulator; });
    return log;
}

ConsoleTextLog& operator<<(ConsoleTextLog& log, const std::string& text)
{
    consoleLog << text;
    return log;
}
