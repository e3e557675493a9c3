// Trace channels of the process log.
//
// A channel is a 32-bit id; ids 0 to 14 have names (see Logger). Code that
// writes to a channel passes one of these values to Logger::getTraceStream.
#pragma once

#include <cstdint>

enum class TraceType : int32_t
{
    Network = 0,
    Scripting = 1,
    Threading = 2,
    IO = 3,
    Database = 4,
    Input = 5,
    Error = 6,
    Warning = 7,
    Exception = 8,
    User = 9,
    Game = 10,
    System = 11,
    Debug = 12,
    Sound = 13,
    GL = 14,
};

constexpr int32_t traceTypeCount = 15;
