// Something that bytes can be appended to.
//
// writePosition is public like IInDataStream::readPosition; a writer that has
// only appended finds it at the end of the data.
//
// Not thread-safe: one user at a time.
#pragma once

#include <cstdint>

class IOutDataStream
{
public:
    IOutDataStream() = default;
    explicit IOutDataStream(int32_t position) : writePosition(position) {}

    // Puts size bytes from source at writePosition and advances it by size.
    virtual void write(const void* source, uint32_t size) = 0;

    int32_t writePosition = 0;

protected:
    // Streams are never deleted through this interface.
    ~IOutDataStream() = default;
    IOutDataStream(const IOutDataStream&) = default;
    IOutDataStream& operator=(const IOutDataStream&) = default;
};
