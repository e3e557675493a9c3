// The in-memory byte stream that every serialised form passes through:
// a growable buffer with a read position and a write position.
//
// Writing appends at the write position; reading copies from the read
// position and throws std::out_of_range at the end of the data. Positions are
// int32 byte offsets, so a stream holds at most 2^31 - 1 bytes. A whole stream
// is itself Serializable (a uint32 length, then its bytes), so streams nest.
//
// The storage grows geometrically, in place where the allocator can, and
// keeps its capacity apart from the size of the data; new room is not filled,
// and the values of ValueEncoding.h are copied into it and out of it inline
// (IOutDataStream::put, IInDataStream::take). reserve makes the room for a
// known size at once.
//
// Not thread-safe: one user at a time; a caller that shares a stream locks it.
#pragma once

#include "IInDataStream.h"
#include "IOutDataStream.h"
#include "Serializable.h"
#include "StreamBytes.h"

#include <cstdint>
#include <memory>

class DataStream final : public IInDataStream, public IOutDataStream, public Serializable
{
public:
    DataStream() = default;
    // A stream of size zero bytes, both positions 0.
    explicit DataStream(uint32_t size);

    // A copy has the positions and the bytes of its source, and room for just those bytes.
    DataStream(const DataStream& other);
    DataStream& operator=(const DataStream& other);
    // The source keeps its positions and is left with an empty buffer.
    DataStream(DataStream&& other) noexcept;
    DataStream& operator=(DataStream&& other) noexcept;
    ~DataStream() override = default;

    // Throws std::out_of_range when the read would pass the end of the buffer
    // or readPosition is negative; nothing is copied then.
    void read(void* destination, uint32_t size) override;

    uint64_t getBytesLeft() const override;

    // Writes at the write position: at the end this appends; below the end it
    // overwrites and lengthens the buffer only as far as the bytes reach.
    // Throws std::out_of_range when writePosition lies outside the buffer and
    // std::length_error when the stream would pass 2^31 - 1 bytes.
    void write(const void* source, uint32_t size) override;

    // Makes room for capacity bytes in all, so that the stream takes that
    // much without growing again; the data and positions stay. Throws
    // std::length_error beyond 2^31 - 1 bytes.
    void reserve(uint32_t capacity);

    // The position must be smaller than the buffer size, else
    // std::invalid_argument; an empty stream refuses every position.
    void setReadPosition(uint32_t position);
    void setWritePosition(uint32_t position);
    // Rewinds a stream that has just been written so that it can be read.
    void resetPositions();
    // Drops the data and keeps the room: both positions 0, no byte left to
    // read. A stream reused for one short record after another allocates once.
    void clear();

    // uint32 length, then the bytes; the positions are not written.
    void serialize(IOutDataStream& stream) const override;
    // Replaces the content by one embedded stream and sets both positions to 0.
    // A source that ends early keeps its error; the bytes read so far stay.
    void deserialize(IInDataStream& stream) override;

    // The bytes written so far; the view lasts until the stream next changes.
    StreamBytes getBuffer() const { return StreamBytes(storage.get(), appendEnd, capacity); }

    // Same bytes; the positions are not compared.
    friend bool operator==(const DataStream& a, const DataStream& b) { return a.getBuffer() == b.getBuffer(); }
    friend bool operator!=(const DataStream& a, const DataStream& b) { return !(a == b); }

private:
    static constexpr uint32_t maximumSize = INT32_MAX;

    struct FreeStorage
    {
        void operator()(char* bytes) const;
    };

    [[noreturn]] void throwAccessError(uint32_t size) const;
    void writeInside(const void* source, uint32_t size);
    // Capacity for at least size bytes, growing geometrically. Returns where
    // the source of a write now lies: it may lie in the storage, which moves.
    const void* growFor(uint64_t size, const void* source);
    void reallocate(uint32_t newCapacity);
    // Points both windows at the storage and the data as they are now.
    void refreshWindows();

    // The data is storage[0] to storage[appendEnd - 1] (IOutDataStream).
    std::unique_ptr<char[], FreeStorage> storage;
    uint32_t capacity = 0;
};
