/*
 * Gathers the log sinks into a set and repeats each write on its streams one after another. As the
 * set is ordered by pointer, a sink listed twice is written once, and the order does not follow
 * the logger's list.
 */
#include "LogSinkOutput.h"

#include "Utilities/Logger.h"

namespace Scripting
{

StreamSet logSinks()
{
    const std::vector<std::ostream*> sinks = getLogSinks();
    return StreamSet(sinks.begin(), sinks.end());
}

StreamSet& operator<<(StreamSet& streams, const char* text)
{
    for (std::ostream* stream : streams)
    {
        // Inserting a null char pointer is undefined in the standard library.
        if (text == nullptr)
            stream->setstate(std::ios::badbit);
        else
            *stream << text;
    }
    return streams;
}

StreamSet& operator<<(StreamSet& streams, const std::string& text)
{
    for (std::ostream* stream : streams)
        *stream << text;
    return streams;
}

StreamSet& operator<<(StreamSet& streams, std::ostream& (*manipulator)(std::ostream&))
{
    for (std::ostream* stream : streams)
        *stream << manipulator;
    return streams;
}

} // namespace Scripting
