/*
 * Turns fed format objects into text and integers into fixed-width hexadecimal: 255 gives
 * "000000ff".
 */
#include "Format.h"

#include <iomanip>
#include <sstream>

std::string formatToString(const boost::format& format)
{
    return format.str();
}

std::string toHexString(int32_t value)
{
    std::ostringstream text;
    text << std::hex << std::setw(8) << std::setfill('0') << std::right << uint32_t(value);
    return text.str();
}
