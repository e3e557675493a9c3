/*
 * Measures intervals as the difference of two readings from a replaceable clock function, kept in
 * an atomic pointer that all timers share. start takes the first reading and stop stores the
 * difference. The getters convert what elapsedNanoseconds returns: the live difference while
 * running, else the stored one.
 */
#include "Timer.h"

#include <atomic>
#include <chrono>
#include <sstream>

namespace
{

int64_t steadyClockNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<Timer::TimeSource> timerTimeSource{&steadyClockNanoseconds};

} // namespace

Timer::TimeSource Timer::setTimeSource(TimeSource source)
{
    return timerTimeSource.exchange(source != nullptr ? source : &steadyClockNanoseconds);
}

int64_t Timer::now()
{
    return timerTimeSource.load(std::memory_order_relaxed)();
}

void Timer::start()
{
    // Only start sets running, and it sets startTime too, so the optional holds a value wherever a
    // running timer dereferences it.
    running = true;
    startTime = now();
}

void Timer::stop()
{
    if (!running)
        return;
    running = false;
    storedNanoseconds = now() - *startTime;
}

void Timer::reset()
{
    startTime = now();
    storedNanoseconds = 0;
}

void Timer::restart()
{
    // stop stores an interval, which reset then clears; in the opposite order a small remainder
    // could stay stored.
    stop();
    reset();
    start();
}

int64_t Timer::elapsedNanoseconds() const
{
    if (running)
        return now() - *startTime;
    return storedNanoseconds;
}

double Timer::getSeconds() const
{
    return double(elapsedNanoseconds()) * 1e-9;
}

int32_t Timer::getMilliseconds() const
{
    return int32_t(double(elapsedNanoseconds()) * 1e-9 * 1000.0);
}

int32_t Timer::getMicroseconds() const
{
    // The result fits 32 bits for about 2147 seconds, or 35 minutes.
    return int32_t(double(elapsedNanoseconds()) * 1e-9 * 1000000.0);
}

std::string Timer::toString() const
{
    return toString(getSeconds());
}

std::string Timer::toString(double s)
{
    // Minutes, hours and days are totals taken before the loops wrap them. 3725 seconds give m =
    // 62 and h = 1, then s = 5 and m = 2: "000:01:02:05:".
    int64_t m = int64_t(s * 0.016666666666666666);
    int64_t h = int64_t(double(m) * 0.016666666666666666);
    const int64_t d = int64_t(double(h) * 0.041666666666666664);

    while (s >= 60)
        s -= 60;
    while (m > 59)
        m -= 60;
    while (h > 23)
        h -= 24;

    std::ostringstream text;
    text << (d <= 99 ? "0" : "") << (d <= 9 ? "0" : "") << d << ":";
    text << (h <= 9 ? "0" : "") << h << ":";
    text << (m <= 9 ? "0" : "") << m << ":";
    text << (s < 10 ? "0" : "") << s << ":";
    return text.str();
}
