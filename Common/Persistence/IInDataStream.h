// Something that bytes can be read from, in order.
//
// readPosition is public on purpose: a reader that must look ahead saves it,
// reads, and stores the saved value back. Implementations treat whatever
// readPosition holds as the place of their next read.
//
// Values of fixed size are read through take, which copies straight out of
// the stream's window of readable bytes while that window holds them and
// calls read only when it does not (at the end of the data, at a position
// outside it, or for a stream without a window). Both give the same bytes,
// positions and errors.
//
// Not thread-safe: one user at a time.
#pragma once

#include <cstdint>
#include <cstring>

class IInDataStream
{
public:
    IInDataStream() = default;
    explicit IInDataStream(int32_t position) : readPosition(position) {}

    // Copies size bytes to destination and advances readPosition by size.
    // Throws std::out_of_range when fewer than size bytes are left; then nothing
    // is copied and readPosition is unchanged.
    virtual void read(void* destination, uint32_t size) = 0;

    // How many bytes a read from readPosition can still take (0 when the
    // position lies outside the data). Readers of counts and lengths use it so
    // that a damaged or hostile count never reserves more memory than the
    // remaining bytes could fill.
    virtual uint64_t getBytesLeft() const = 0;

    // Does what read does, without the call while the window holds the bytes.
    void take(void* destination, uint32_t size)
    {
        if (const char* bytes = takeInPlace(size))
            std::memcpy(destination, bytes, size);
        else
            read(destination, size);
    }

    // The size bytes at readPosition, which then moves past them, when the
    // window holds them (and size is not 0); null otherwise, and nothing
    // moves. The bytes stay valid until the stream next changes.
    const char* takeInPlace(uint32_t size)
    {
        const auto position = uint32_t(readPosition);
        if (size == 0 || position > readWindowSize || readWindowSize - position < size)
            return nullptr;
        readPosition = int32_t(position + size);
        return readWindow + position;
    }

    int32_t readPosition = 0;

protected:
    // Streams are never deleted through this interface.
    ~IInDataStream() = default;
    IInDataStream(const IInDataStream&) = default;
    IInDataStream& operator=(const IInDataStream&) = default;

    // The readable bytes at positions 0 to readWindowSize - 1. A stream may
    // keep it shorter than its data or empty (reads then go through read),
    // but never longer, never past 2^31 - 1 bytes, and never pointing at
    // storage it has let go of.
    const char* readWindow = nullptr;
    uint32_t readWindowSize = 0;
};
