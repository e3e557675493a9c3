// The one byte encoding of every plain value type, shared by all streams.
//
// Values follow each other with no tags, names or alignment; the reader must
// apply the writer's sequence of types. Numbers are their little-endian memory
// image (two's complement, IEEE 754), vectors their components in memory order,
// a text a uint32 byte count and the bytes (no closing zero, no conversion), a
// Serializable whatever its own serialize writes.
//
// Reads fail as IInDataStream::read fails (std::out_of_range for a DataStream)
// and leave a number or vector unchanged then; a text keeps what was read of it.
// The operators keep no state and may run on any thread, one stream per thread.
#pragma once

#include "IInDataStream.h"
#include "IOutDataStream.h"
#include "Serializable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

static_assert(std::endian::native == std::endian::little, "the byte encodings copy little-endian memory images");

// The memory image of a value, written or read in one piece (inline while
// the stream's window allows).
template <typename T> void writeRaw(IOutDataStream& stream, const T& value)
{
    stream.put(&value, sizeof(T));
}

template <typename T> void readRaw(IInDataStream& stream, T& value)
{
    stream.take(&value, sizeof(T));
}

// Reads length bytes into target (a std::string or std::vector<char>), replacing
// its content. Bytes in the stream's window are assigned straight from it;
// otherwise what the stream still holds is taken in one piece; a stream that
// holds less then fails on its next byte, as a byte-by-byte read would, and the
// bytes before stay in target. A damaged length therefore never reserves more
// memory than the stream could fill.
template <typename Bytes> void readBytes(IInDataStream& stream, Bytes& target, uint32_t length)
{
    if (const char* bytes = stream.takeInPlace(length))
    {
        target.assign(bytes, bytes + length);
        return;
    }
    const auto available = uint32_t(std::min<uint64_t>(length, stream.getBytesLeft()));
    target.resize(available);
    if (available > 0)
        stream.read(target.data(), available);
    for (uint32_t i = available; i < length; ++i)
    {
        char byte = 0;
        stream.read(&byte, 1);
        target.push_back(byte);
    }
}

// bool: the byte 1 or 0; any non-zero byte reads as true.
inline IOutDataStream& operator<<(IOutDataStream& stream, bool value)
{
    writeRaw(stream, char(value ? 1 : 0));
    return stream;
}

inline IInDataStream& operator>>(IInDataStream& stream, bool& value)
{
    char byte = 0;
    readRaw(stream, byte);
    value = byte != 0;
    return stream;
}

// Numbers and vectors: the memory image. long has the width of the platform
// (8 bytes here, 4 on Windows) and encodes like the integer of that width.
#define VANTREL_RAW_ENCODING(Type, Parameter)                                                                          \
    inline IOutDataStream& operator<<(IOutDataStream& stream, Parameter value)                                         \
    {                                                                                                                  \
        writeRaw(stream, value);                                                                                       \
        return stream;                                                                                                 \
    }                                                                                                                  \
    inline IInDataStream& operator>>(IInDataStream& stream, Type& value)                                               \
    {                                                                                                                  \
        readRaw(stream, value);                                                                                        \
        return stream;                                                                                                 \
    }

VANTREL_RAW_ENCODING(char, char)
VANTREL_RAW_ENCODING(signed char, signed char)
VANTREL_RAW_ENCODING(unsigned char, unsigned char)
VANTREL_RAW_ENCODING(short, short)
VANTREL_RAW_ENCODING(unsigned short, unsigned short)
VANTREL_RAW_ENCODING(int, int)
VANTREL_RAW_ENCODING(unsigned int, unsigned int)
VANTREL_RAW_ENCODING(long, long)
VANTREL_RAW_ENCODING(unsigned long, unsigned long)
VANTREL_RAW_ENCODING(long long, long long)
VANTREL_RAW_ENCODING(unsigned long long, unsigned long long)
VANTREL_RAW_ENCODING(float, float)
VANTREL_RAW_ENCODING(double, double)
VANTREL_RAW_ENCODING(glm::ivec2, const glm::ivec2&)
VANTREL_RAW_ENCODING(glm::ivec3, const glm::ivec3&)
VANTREL_RAW_ENCODING(glm::ivec4, const glm::ivec4&)
VANTREL_RAW_ENCODING(glm::vec2, const glm::vec2&)
VANTREL_RAW_ENCODING(glm::vec3, const glm::vec3&)
VANTREL_RAW_ENCODING(glm::vec4, const glm::vec4&)
VANTREL_RAW_ENCODING(glm::dvec2, const glm::dvec2&)
VANTREL_RAW_ENCODING(glm::dvec3, const glm::dvec3&)
VANTREL_RAW_ENCODING(glm::dvec4, const glm::dvec4&)

#undef VANTREL_RAW_ENCODING

static_assert(sizeof(glm::vec3) == 12 && sizeof(glm::dvec3) == 24 && sizeof(glm::ivec3) == 12,
              "vectors are encoded as their packed components");

namespace encoding
{

// The fewest bytes one value of T takes in a stream, for the types whose byte
// form is neither their memory image nor a text. Readers of counts divide the
// bytes left by it, so that a damaged count never reserves more values than
// the stream could still fill. Types with a fixed byte form specialise it
// beside their operators; the rest count as one byte.
template <typename T> struct EncodedSize
{
    static constexpr uint64_t smallest = 1;
};

template <> struct EncodedSize<glm::quat>
{
    static constexpr uint64_t smallest = 16;
};

} // namespace encoding

// A quaternion: x, y, z, w, whatever order glm keeps them in; never normalised.
IOutDataStream& operator<<(IOutDataStream& stream, const glm::quat& value);
IInDataStream& operator>>(IInDataStream& stream, glm::quat& value);

// A text: uint32 byte count, then the bytes.
inline IOutDataStream& operator<<(IOutDataStream& stream, const std::string& value)
{
    writeRaw(stream, uint32_t(value.size()));
    stream.put(value.data(), uint32_t(value.size()));
    return stream;
}
// Without this a literal would convert to bool and be written as one byte.
IOutDataStream& operator<<(IOutDataStream& stream, const char* value);
// Any other pointer would do the same; pointers have no byte form.
template <typename T> IOutDataStream& operator<<(IOutDataStream& stream, const T* value) = delete;
inline IInDataStream& operator>>(IInDataStream& stream, std::string& value)
{
    uint32_t length = 0;
    readRaw(stream, length);
    value.clear();
    readBytes(stream, value, length);
    return stream;
}

// Any Serializable: its own fields, no length and no tag.
inline IOutDataStream& operator<<(IOutDataStream& stream, const Serializable& value)
{
    value.serialize(stream);
    return stream;
}

inline IInDataStream& operator>>(IInDataStream& stream, Serializable& value)
{
    value.deserialize(stream);
    return stream;
}
