// Writing to a set of streams at once, as the script layer writes to the log
// sinks (standard output and the log file): every operator writes the value to
// each stream of the set in the set's order and returns the set, so that the
// writes chain:
//
//     using Scripting::operator<<; // outside namespace Scripting
//     Scripting::logSinks() << "script " << name << std::endl;
//
// The streams are not locked; a stream's failure state stays with that stream.
#pragma once

#include <ostream>
#include <set>
#include <string>

namespace Scripting
{

using StreamSet = std::set<std::ostream*>;

// The current log sinks (Logger's getLogSinks) as a set.
StreamSet logSinks();

// A null pointer writes nothing and sets badbit on each stream instead.
StreamSet& operator<<(StreamSet& streams, const char* text);
StreamSet& operator<<(StreamSet& streams, const std::string& text);
// Applies the manipulator (std::endl, std::flush ...) to each stream.
StreamSet& operator<<(StreamSet& streams, std::ostream& (*manipulator)(std::ostream&));

// The same for a set made on the spot, such as the result of logSinks().
inline StreamSet& operator<<(StreamSet&& streams, const char* text)
{
    return streams << text;
}

inline StreamSet& operator<<(StreamSet&& streams, const std::string& text)
{
    return streams << text;
}

inline StreamSet& operator<<(StreamSet&& streams, std::ostream& (*manipulator)(std::ostream&))
{
    return streams << manipulator;
}

} // namespace Scripting
