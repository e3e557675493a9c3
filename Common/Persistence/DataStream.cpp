#include "DataStream.h"

#include "ValueEncoding.h"

#include <stdexcept>
#include <string>

DataStream::DataStream(uint32_t size)
{
    if (size > maximumSize)
        throw std::length_error("DataStream size limit exceeded: " + std::to_string(size));
    buffer.resize(size);
}

DataStream::DataStream(DataStream&& other) noexcept
    : IInDataStream(other.readPosition), IOutDataStream(other.writePosition), buffer(std::move(other.buffer))
{
    other.buffer.clear();
}

DataStream& DataStream::operator=(DataStream&& other) noexcept
{
    if (this != &other)
    {
        readPosition = other.readPosition;
        writePosition = other.writePosition;
        buffer = std::move(other.buffer);
        other.buffer.clear();
    }
    return *this;
}

uint64_t DataStream::getBytesLeft() const
{
    if (readPosition < 0 || size_t(readPosition) > buffer.size())
        return 0;
    return buffer.size() - size_t(readPosition);
}

void DataStream::throwAccessError(uint32_t size) const
{
    throw std::out_of_range(
        "DataStream access error: Accessed data exceeds buffer size: " + std::to_string(buffer.size()) +
        ", offset: " + std::to_string(readPosition) + ", access size: " + std::to_string(size) + "\n");
}

void DataStream::writeInside(const void* source, uint32_t size)
{
    if (writePosition < 0 || size_t(writePosition) > buffer.size())
        throw std::out_of_range(
            "DataStream access error: Write position lies outside the buffer: " + std::to_string(buffer.size()) +
            ", offset: " + std::to_string(writePosition) + ", access size: " + std::to_string(size) + "\n");
    const uint64_t end = uint64_t(writePosition) + size;
    if (end > maximumSize)
        throw std::length_error("DataStream size limit exceeded: " + std::to_string(end));
    if (end > buffer.size())
        buffer.resize(end);
    if (size > 0)
        std::memcpy(buffer.data() + writePosition, source, size);
    writePosition = int32_t(end);
}

void DataStream::setReadPosition(uint32_t position)
{
    if (position >= buffer.size())
        throw std::invalid_argument("Read Position must be smaller than the buffer size");
    readPosition = int32_t(position);
}

void DataStream::setWritePosition(uint32_t position)
{
    if (position >= buffer.size())
        throw std::invalid_argument("Write Position must be smaller than the buffer size");
    writePosition = int32_t(position);
}

void DataStream::resetPositions()
{
    readPosition = 0;
    writePosition = 0;
}

void DataStream::serialize(IOutDataStream& stream) const
{
    stream << uint32_t(buffer.size());
    stream.write(buffer.data(), uint32_t(buffer.size()));
}

void DataStream::deserialize(IInDataStream& stream)
{
    resetPositions();
    buffer.clear();
    uint32_t length = 0;
    stream >> length;
    readBytes(stream, buffer, length);
}
