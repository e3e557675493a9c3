// Byte helpers of the message tests: the stream form of a message (or of any
// Serializable), runs of zero bytes and the little-endian bytes of single
// values, joined with +.
#pragma once

#include "Persistence/DataStream.h"
#include "Persistence/Serializable.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes streamFormOf(const Serializable& value)
{
    DataStream stream;
    value.serialize(stream);
    return bytesOf(stream);
}

inline Bytes zeros(std::size_t count)
{
    return Bytes(count, 0);
}

// The memory image of a number: its little-endian bytes.
template <typename Number> Bytes le(Number value)
{
    Bytes bytes(sizeof(Number));
    std::memcpy(bytes.data(), &value, sizeof(Number));
    return bytes;
}

inline Bytes operator+(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A text as the streams write it: its uint32 length, then its bytes.
inline Bytes textBytes(const std::string& text)
{
    Bytes bytes = le(uint32_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}
