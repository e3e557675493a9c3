// Helpers of the stream tests: bytes as unsigned values for comparison with
// byte tables, and the message of an expected overrun.
#pragma once

#include "Persistence/DataStream.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

inline std::vector<uint8_t> bytesOf(const DataStream& stream)
{
    const std::vector<char>& buffer = stream.getBuffer();
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

inline DataStream streamOf(const std::vector<uint8_t>& bytes)
{
    DataStream stream;
    stream.write(bytes.data(), uint32_t(bytes.size()));
    return stream;
}

// The message of the Exception that call throws, or "" when it throws none.
// Other exceptions pass through and fail the test.
template <typename Exception = std::exception, typename Call> std::string errorOf(Call call)
{
    try
    {
        call();
    }
    catch (const Exception& error)
    {
        return error.what();
    }
    return "";
}

// The message of the std::out_of_range that call throws, or "" when it throws none.
template <typename Call> std::string accessErrorOf(Call call)
{
    return errorOf<std::out_of_range>(call);
}
