/*
 * Reads the system wall clock and turns it into local-time text or a count since local midnight.
 * The functions without arguments take one reading and hand it to the two that accept a moment;
 * both convert through toLocalTime, so its std::runtime_error can reach every public caller.
 */
#include "Clock.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <sys/time.h>

namespace
{

std::tm toLocalTime(int64_t secondsSinceEpoch)
{
    std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    // Fills the caller's own buffer, where localtime would share one between threads.
    if (!localtime_r(&time, &local))
        throw std::runtime_error("could not convert calendar time to local time");
    return local;
}

timeval now()
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return tv;
}

} // namespace

std::string formatTimeString(int64_t secondsSinceEpoch)
{
    // English names regardless of the locale; the day keeps a leading zero.
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm local = toLocalTime(secondsSinceEpoch);

    char text[64];
    std::snprintf(text, sizeof(text), "%s %s %02d %02d:%02d:%02d %d", weekdays[local.tm_wday % 7],
                  months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_year + 1900);
    return text;
}

uint64_t getLocalMicrosecondsOfDay(int64_t secondsSinceEpoch, int64_t microseconds)
{
    const std::tm local = toLocalTime(secondsSinceEpoch);
    // Built from the clock's fields, so 09:05:03 gives 32703 even on a day when daylight saving
    // shifts the clock.
    const uint64_t seconds = uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 + uint64_t(local.tm_sec);
    return seconds * 1000000 + uint64_t(microseconds);
}

std::string getTimeString()
{
    return formatTimeString(now().tv_sec);
}

double getCurrentTime()
{
    // Seconds and microseconds must come from one reading; two could straddle a second boundary.
    const timeval tv = now();
    return double(getLocalMicrosecondsOfDay(tv.tv_sec, tv.tv_usec)) * 1e-6;
}

int32_t getCurrentTimeMilliseconds()
{
    const timeval tv = now();
    return int32_t(double(getLocalMicrosecondsOfDay(tv.tv_sec, tv.tv_usec)) * 0.001);
}

uint32_t getCurrentTimeMicroseconds()
{
    const timeval tv = now();
    // A day's 86400000000 microseconds exceed 32 bits, so the result wraps to 0 about every 71.6
    // minutes.
    return uint32_t(getLocalMicrosecondsOfDay(tv.tv_sec, tv.tv_usec));
}
