// Message texts from a format text and arguments.
//
// Both kinds of directive work: positional ("%1%") and printf-like ("%s",
// "%i"); "%%" is a percent sign. The type letter does not convert: "%i" with a
// double prints the double. Errors of the format library reach the caller:
// boost::io::bad_format_string, too_many_args, too_few_args.
// Include this only where a message is built: boost.format is heavy.
#pragma once

#include <boost/format.hpp>
#include <cstdint>
#include <string>

// The finished text of a format object the caller has fed.
std::string formatToString(const boost::format& format);

// Exactly eight lowercase hexadecimal digits; negative values as two's complement.
std::string toHexString(int32_t value);

namespace ut
{

template <typename... Args>
std::string format(const std::string& formatText, const Args&... args)
{
    boost::format message(formatText);
    ((void)(message % args), ...);
    return formatToString(message);
}

template <typename... Args>
std::string format(boost::format message, const Args&... args)
{
    ((void)(message % args), ...);
    return formatToString(message);
}

} // namespace ut
