// The bytes a DataStream holds, as its getBuffer hands them out: a read-only
// view of the stream's storage, valid until the stream next changes.
//
// It reads like the std::vector<char> the stream once kept (data, size,
// iteration, comparison with a vector) and turns into one where a copy is
// wanted. capacity is the room the stream has made for its data, which may
// exceed the size: writes fill it without growing the storage each time.
//
// A plain value; any thread, as long as nobody changes the stream meanwhile.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

class StreamBytes
{
public:
    using value_type = char;
    using size_type = std::size_t;
    using iterator = const char*;
    using const_iterator = const char*;

    StreamBytes() = default;
    StreamBytes(const char* bytes, std::size_t size, std::size_t capacity) : bytes(bytes), length(size), room(capacity)
    {
    }

    const char* data() const { return bytes; }
    std::size_t size() const { return length; }
    std::size_t capacity() const { return room; }
    bool empty() const { return length == 0; }

    const char* begin() const { return bytes; }
    const char* end() const { return bytes + length; }
    char operator[](std::size_t index) const { return bytes[index]; }

    operator std::vector<char>() const { return std::vector<char>(begin(), end()); }

    friend bool operator==(const StreamBytes& a, const StreamBytes& b)
    {
        return a.length == b.length && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const StreamBytes& a, const std::vector<char>& b)
    {
        return a.length == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    const char* bytes = nullptr;
    std::size_t length = 0;
    std::size_t room = 0;
};
