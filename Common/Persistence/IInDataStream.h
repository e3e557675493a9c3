// Something that bytes can be read from, in order.
//
// readPosition is public on purpose: a reader that must look ahead saves it,
// reads, and stores the saved value back. Implementations treat whatever
// readPosition holds as the place of their next read.
//
// Not thread-safe: one user at a time.
#pragma once

#include <cstdint>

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

    int32_t readPosition = 0;

protected:
    // Streams are never deleted through this interface.
    ~IInDataStream() = default;
    IInDataStream(const IInDataStream&) = default;
    IInDataStream& operator=(const IInDataStream&) = default;
};
