// Something that bytes can be appended to.
//
// writePosition is public like IInDataStream::readPosition; a writer that has
// only appended finds it at the end of the data.
//
// Values of fixed size are written through put, which copies straight into
// the stream's room for appends while writePosition is at the end of the data
// and the room holds the bytes, and calls write otherwise (the room full, a
// position inside the data, or a stream without such room). Both give the
// same bytes, positions and errors.
//
// Not thread-safe: one user at a time.
#pragma once

#include <cstdint>
#include <cstring>

class IOutDataStream
{
public:
    IOutDataStream() = default;
    explicit IOutDataStream(int32_t position) : writePosition(position) {}

    // Puts size bytes from source at writePosition and advances it by size.
    virtual void write(const void* source, uint32_t size) = 0;

    // Does what write does, without the call while the room holds the bytes.
    void put(const void* source, uint32_t size)
    {
        const auto position = uint32_t(writePosition);
        if (size != 0 && position == appendEnd && appendLimit - position >= size)
        {
            std::memcpy(appendRoom + position, source, size);
            appendEnd = position + size;
            writePosition = int32_t(appendEnd);
        }
        else
            write(source, size);
    }

    int32_t writePosition = 0;

protected:
    // Streams are never deleted through this interface.
    ~IOutDataStream() = default;
    IOutDataStream(const IOutDataStream&) = default;
    IOutDataStream& operator=(const IOutDataStream&) = default;

    // Room for appends: the data ends at appendEnd, and appendRoom[appendEnd]
    // to appendRoom[appendLimit - 1] may take the next bytes; put moves
    // appendEnd along, so a stream with room keeps the end of its data here.
    // A stream without room leaves appendLimit at 0. appendLimit never
    // exceeds 2^31 - 1.
    char* appendRoom = nullptr;
    uint32_t appendEnd = 0;
    uint32_t appendLimit = 0;
};
