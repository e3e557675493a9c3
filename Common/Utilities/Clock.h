// Local wall-clock helpers: the log's time stamp and the time of day.
//
// The time-of-day values restart at 0 at local midnight; they are not
// monotonic clocks. Any thread may call them.
#pragma once

#include <cstdint>
#include <string>

// "Sun Dec 06 09:05:03 2026": weekday, month, two-digit day, time, year.
std::string getTimeString();

// Seconds since local midnight, in [0, 86400).
double getCurrentTime();
// Milliseconds since local midnight, below 86400000.
int32_t getCurrentTimeMilliseconds();
// Microseconds since local midnight, reduced to the low 32 bits.
uint32_t getCurrentTimeMicroseconds();

// The same texts and values for a given moment (seconds since the epoch
// and microseconds within that second); the functions above use them.
std::string formatTimeString(int64_t secondsSinceEpoch);
uint64_t getLocalMicrosecondsOfDay(int64_t secondsSinceEpoch, int64_t microseconds);
