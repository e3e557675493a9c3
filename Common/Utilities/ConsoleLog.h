// Sinks that write a value to standard output and, unless standard output is
// already redirected into the log file, to the log file as well.
//
// Each insertion holds the log lock, so it reaches both streams whole even
// when worker threads write at the same time.
#pragma once

#include <boost/filesystem/path.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>

class ConsoleLog
{
};

class ConsoleTextLog
{
};

extern ConsoleLog consoleLog;
extern ConsoleTextLog consoleTextLog;

ConsoleLog& operator<<(ConsoleLog& log, const char* text);
ConsoleLog& operator<<(ConsoleLog& log, const std::string& text);
// The path between double quotes, "&" before every inner '"' and '&'.
ConsoleLog& operator<<(ConsoleLog& log, const boost::filesystem::path& path);
// "<category>:<value>".
ConsoleLog& operator<<(ConsoleLog& log, const std::error_code& error);
ConsoleLog& operator<<(ConsoleLog& log, std::ostream& (*manipulator)(std::ostream&));

// Numbers are written as a default text stream writes them.
template <typename T>
    requires(std::is_arithmetic_v<T>)
ConsoleLog& operator<<(ConsoleLog& log, T value)
{
    std::ostringstream text;
    text << value;
    return log << text.str();
}

ConsoleTextLog& operator<<(ConsoleTextLog& log, const std::string& text);
