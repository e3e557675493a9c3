// The in-memory byte stream that every serialised form passes through:
// a growable buffer with a read position and a write position.
//
// Writing appends at the write position; reading copies from the read
// position and throws std::out_of_range at the end of the data. Positions are
// int32 byte offsets, so a stream holds at most 2^31 - 1 bytes. A whole stream
// is itself Serializable (a uint32 length, then its bytes), so streams nest.
//
// Not thread-safe: one user at a time; a caller that shares a stream locks it.
#pragma once

#include "IInDataStream.h"
#include "IOutDataStream.h"
#include "Serializable.h"

#include <cstdint>
#include <cstring>
#include <vector>

class DataStream final : public IInDataStream, public IOutDataStream, public Serializable
{
public:
    DataStream() = default;
    // A stream of size zero bytes, both positions 0.
    explicit DataStream(uint32_t size);

    DataStream(const DataStream&) = default;
    DataStream& operator=(const DataStream&) = default;
    // The source keeps its positions and is left with an empty buffer.
    DataStream(DataStream&& other) noexcept;
    DataStream& operator=(DataStream&& other) noexcept;
    ~DataStream() override = default;

    // Throws std::out_of_range when the read would pass the end of the buffer
    // or readPosition is negative; nothing is copied then.
    void read(void* destination, uint32_t size) override
    {
        if (readPosition < 0 || uint64_t(readPosition) + size > buffer.size())
            throwAccessError(size);
        if (size > 0)
            std::memcpy(destination, buffer.data() + readPosition, size);
        readPosition += int32_t(size);
    }

    uint64_t getBytesLeft() const override;

    // Writes at the write position: at the end this appends; below the end it
    // overwrites and lengthens the buffer only as far as the bytes reach.
    // Throws std::out_of_range when writePosition lies outside the buffer and
    // std::length_error when the stream would pass 2^31 - 1 bytes.
    void write(const void* source, uint32_t size) override
    {
        if (writePosition >= 0 && size_t(writePosition) == buffer.size() && size <= maximumSize - buffer.size())
        {
            buffer.insert(buffer.end(), static_cast<const char*>(source), static_cast<const char*>(source) + size);
            writePosition += int32_t(size);
            return;
        }
        writeInside(source, size);
    }

    // The position must be smaller than the buffer size, else
    // std::invalid_argument; an empty stream refuses every position.
    void setReadPosition(uint32_t position);
    void setWritePosition(uint32_t position);
    // Rewinds a stream that has just been written so that it can be read.
    void resetPositions();

    // uint32 length, then the bytes; the positions are not written.
    void serialize(IOutDataStream& stream) const override;
    // Replaces the content by one embedded stream and sets both positions to 0.
    // A source that ends early keeps its error; the bytes read so far stay.
    void deserialize(IInDataStream& stream) override;

    const std::vector<char>& getBuffer() const { return buffer; }

    // Same bytes; the positions are not compared.
    friend bool operator==(const DataStream& a, const DataStream& b) { return a.buffer == b.buffer; }
    friend bool operator!=(const DataStream& a, const DataStream& b) { return !(a == b); }

private:
    static constexpr size_t maximumSize = INT32_MAX;

    [[noreturn]] void throwAccessError(uint32_t size) const;
    void writeInside(const void* source, uint32_t size);

    std::vector<char> buffer;
};
