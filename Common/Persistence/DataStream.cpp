/*
 * Keeps a growable block of bytes with separate read and write positions, behind the inline access
 * of its base classes. appendEnd marks where the data ends and capacity where the block ends; code
 * that moves either must finish with refreshWindows, since the bases work on copies of those
 * pointers and limits. Writes at the end append directly, other writes go through writeInside, and
 * both get their room from growFor, which may move the block. Reading is checked against
 * appendEnd, so spare capacity does not count as data.
 */
#include "DataStream.h"

#include "ValueEncoding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{

// The first storage a stream takes; doubling from there.
constexpr uint32_t smallestCapacity = 64;

} // namespace

// The size bytes count as data at once and are zero from calloc. With both positions at 0, later
// writes overwrite them from the front instead of appending.
DataStream::DataStream(uint32_t size)
{
    if (size > maximumSize)
        throw std::length_error("DataStream size limit exceeded: " + std::to_string(size));
    if (size > 0)
    {
        storage.reset(static_cast<char*>(std::calloc(size, 1)));
        if (storage == nullptr)
            throw std::bad_alloc();
        capacity = size;
        appendEnd = size;
    }
    refreshWindows();
}

DataStream::DataStream(const DataStream& other)
    : IInDataStream(other.readPosition), IOutDataStream(other.writePosition), Serializable(other)
{
    if (other.appendEnd > 0)
    {
        reallocate(other.appendEnd);
        std::memcpy(storage.get(), other.storage.get(), other.appendEnd);
        appendEnd = other.appendEnd;
    }
    refreshWindows();
}

DataStream& DataStream::operator=(const DataStream& other)
{
    // Built aside and then moved in, so an allocation that fails leaves this stream unchanged.
    if (this != &other)
        *this = DataStream(other);
    return *this;
}

DataStream::DataStream(DataStream&& other) noexcept
    : IInDataStream(other.readPosition), IOutDataStream(other.writePosition), Serializable(other),
      storage(std::move(other.storage)), capacity(std::exchange(other.capacity, 0))
{
    appendEnd = std::exchange(other.appendEnd, 0);
    refreshWindows();
    // Without this the source would still point its windows at the block that now belongs to this
    // stream.
    other.refreshWindows();
}

DataStream& DataStream::operator=(DataStream&& other) noexcept
{
    if (this != &other)
    {
        readPosition = other.readPosition;
        writePosition = other.writePosition;
        storage = std::move(other.storage);
        capacity = std::exchange(other.capacity, 0);
        appendEnd = std::exchange(other.appendEnd, 0);
        refreshWindows();
        other.refreshWindows();
    }
    return *this;
}

void DataStream::read(void* destination, uint32_t size)
{
    // Bytes written since the last refresh join the window here.
    refreshWindows();
    // The sum is taken in 64 bits so that a large size cannot wrap past the check. With 12 bytes
    // and readPosition 10, size 2 passes, while size 4 gives 14 and throws.
    if (readPosition < 0 || uint64_t(readPosition) + size > appendEnd)
        throwAccessError(size);
    if (size > 0)
        std::memcpy(destination, storage.get() + readPosition, size);
    readPosition += int32_t(size);
}

uint64_t DataStream::getBytesLeft() const
{
    if (readPosition < 0 || uint32_t(readPosition) > appendEnd)
        return 0;
    return appendEnd - uint32_t(readPosition);
}

void DataStream::throwAccessError(uint32_t size) const
{
    throw std::out_of_range("DataStream access error: Accessed data exceeds buffer size: " + std::to_string(appendEnd) +
                            ", offset: " + std::to_string(readPosition) + ", access size: " + std::to_string(size) +
                            "\n");
}

void DataStream::write(const void* source, uint32_t size)
{
    // Only a write exactly at the end that stays within the limit continues below; writeInside
    // takes the rest and raises the errors.
    if (writePosition < 0 || uint32_t(writePosition) != appendEnd || size > maximumSize - appendEnd)
    {
        writeInside(source, size);
        return;
    }
    source = growFor(uint64_t(appendEnd) + size, source);
    if (size > 0)
        std::memcpy(storage.get() + appendEnd, source, size);
    appendEnd += size;
    writePosition = int32_t(appendEnd);
    refreshWindows();
}

void DataStream::writeInside(const void* source, uint32_t size)
{
    if (writePosition < 0 || uint32_t(writePosition) > appendEnd)
        throw std::out_of_range(
            "DataStream access error: Write position lies outside the buffer: " + std::to_string(appendEnd) +
            ", offset: " + std::to_string(writePosition) + ", access size: " + std::to_string(size) + "\n");
    const uint64_t end = uint64_t(writePosition) + size;
    if (end > maximumSize)
        throw std::length_error("DataStream size limit exceeded: " + std::to_string(end));
    source = growFor(end, source);
    // memmove, because source may be a part of this same buffer that overlaps the target.
    if (size > 0)
        std::memmove(storage.get() + writePosition, source, size);
    // With 10 bytes of data, 4 written at position 8 move the end to 12, while 4 written at
    // position 2 leave it at 10.
    appendEnd = std::max(appendEnd, uint32_t(end));
    writePosition = int32_t(end);
    refreshWindows();
}

const void* DataStream::growFor(uint64_t size, const void* source)
{
    if (size <= capacity)
        return source;
    if (size > maximumSize)
        throw std::length_error("DataStream size limit exceeded: " + std::to_string(size));
    const auto* bytes = static_cast<const char*>(source);
    // std::less orders pointers into unrelated blocks, which the plain operator does not promise.
    // A source inside the block is remembered as an offset, because reallocate may free the old
    // address.
    const std::less<const char*> before;
    const bool inside = !before(bytes, storage.get()) && before(bytes, storage.get() + capacity);
    const std::size_t offset = inside ? std::size_t(bytes - storage.get()) : 0;
    // From capacity 0, a size of 5 gives 64; from 64, a size of 65 gives 128 and a size of 200
    // gives exactly 200.
    const uint64_t doubled = std::max<uint64_t>(uint64_t(capacity) * 2, smallestCapacity);
    reallocate(uint32_t(std::min<uint64_t>(std::max(size, doubled), maximumSize)));
    return inside ? storage.get() + offset : source;
}

// In place where the allocator can extend the block: no copy, and a stream
// that grows and dies again and again keeps reusing the same memory.
void DataStream::reallocate(uint32_t newCapacity)
{
    // realloc leaves the old block alone when it fails, so storage still owns it at the throw. On
    // success the old pointer is already given up, hence the release before reset, which would
    // otherwise free it again. The callers never pass 0.
    auto* larger = static_cast<char*>(std::realloc(storage.get(), newCapacity));
    if (larger == nullptr)
        throw std::bad_alloc();
    (void)storage.release();
    storage.reset(larger);
    capacity = newCapacity;
    refreshWindows();
}

void DataStream::FreeStorage::operator()(char* bytes) const
{
    std::free(bytes);
}

void DataStream::reserve(uint32_t newCapacity)
{
    if (newCapacity > maximumSize)
        throw std::length_error("DataStream size limit exceeded: " + std::to_string(newCapacity));
    if (newCapacity > capacity)
        reallocate(newCapacity);
}

void DataStream::refreshWindows()
{
    readWindow = storage.get();
    readWindowSize = appendEnd;
    appendRoom = storage.get();
    appendLimit = capacity;
}

void DataStream::setReadPosition(uint32_t position)
{
    if (position >= appendEnd)
        throw std::invalid_argument("Read Position must be smaller than the buffer size");
    readPosition = int32_t(position);
}

void DataStream::setWritePosition(uint32_t position)
{
    if (position >= appendEnd)
        throw std::invalid_argument("Write Position must be smaller than the buffer size");
    writePosition = int32_t(position);
}

void DataStream::resetPositions()
{
    readPosition = 0;
    writePosition = 0;
}

void DataStream::clear()
{
    resetPositions();
    appendEnd = 0;
    refreshWindows();
}

void DataStream::serialize(IOutDataStream& stream) const
{
    const uint32_t length = appendEnd;
    stream << length;
    stream.write(storage.get(), length);
}

void DataStream::deserialize(IInDataStream& stream)
{
    clear();
    uint32_t length = 0;
    stream >> length;
    // What the source still holds comes in one piece; a source that holds
    // less then fails on its next byte, and a damaged length never reserves
    // more than the source could fill.
    const auto available = uint32_t(std::min<uint64_t>(length, stream.getBytesLeft()));
    reserve(available);
    // The bytes become data only when appendEnd is set, so a read that throws here leaves the
    // stream empty.
    if (available > 0)
        stream.read(storage.get(), available);
    appendEnd = available;
    refreshWindows();
    // Runs only when the source held less than length. With length 100 and 30 bytes left, 30 come
    // at once and the next single read throws in a DataStream source, leaving those 30.
    for (uint32_t i = available; i < length; ++i)
    {
        char byte = 0;
        stream.read(&byte, 1);
        growFor(uint64_t(appendEnd) + 1, nullptr);
        storage[appendEnd++] = byte;
        refreshWindows();
    }
}
