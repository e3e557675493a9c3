// Sequences (std::vector) and ordered maps (std::map) in one layout: a uint32
// count, then the elements in order (a map's entries in ascending key order,
// each its key then its value). Pairs are their first, then their second value.
//
// Each element goes through its own operator<< / operator>> (ValueEncoding.h
// or its owner's header, found by argument-dependent lookup), so a container of
// any streamable type streams. Reading replaces the target's content; when an
// element fails, the target keeps the elements completed before it. A map
// keeps the first of two equal keys; the second pair is still read in full.
//
// A count read from a stream is never trusted for memory: a sequence reserves
// at most as many elements as the remaining bytes could encode, so a damaged or
// hostile count runs into the stream's std::out_of_range instead of a huge
// allocation.
//
// Elements whose encoding is their memory image (numbers and glm vectors, not
// bool) are copied in one piece; the bytes are the same as element by element.
#pragma once

#include "ValueEncoding.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace encoding
{

template <typename T, typename... Types> inline constexpr bool isOneOf = (std::is_same_v<T, Types> || ...);

// The types whose scalar encoding (ValueEncoding.h) is their memory image.
template <typename T>
inline constexpr bool isMemoryImage =
    isOneOf<T, char, signed char, unsigned char, short, unsigned short, int, unsigned int, long, unsigned long,
            long long, unsigned long long, float, double, glm::ivec2, glm::ivec3, glm::ivec4, glm::vec2, glm::vec3,
            glm::vec4, glm::dvec2, glm::dvec3, glm::dvec4>;

// The fewest bytes one element can take in a stream: the bound that turns the
// bytes left into a largest believable element count.
template <typename T> constexpr uint64_t smallestEncodedSize()
{
    if constexpr (isMemoryImage<T>)
        return sizeof(T);
    else if constexpr (std::is_same_v<T, std::string>)
        return sizeof(uint32_t);
    else
        return EncodedSize<T>::smallest;
}

// Also small enough that the bytes of that many memory images fit one read.
template <typename T> uint64_t believableCount(const IInDataStream& stream, uint32_t count)
{
    const uint64_t bytesLeft = std::min<uint64_t>(stream.getBytesLeft(), UINT32_MAX);
    return std::min<uint64_t>(count, bytesLeft / smallestEncodedSize<T>());
}

template <typename T, typename Allocator>
void readElementWise(IInDataStream& stream, std::vector<T, Allocator>& target, uint64_t count)
{
    for (uint64_t i = 0; i < count; ++i)
    {
        T element{};
        stream >> element;
        target.push_back(std::move(element));
    }
}

} // namespace encoding

template <typename First, typename Second>
IOutDataStream& operator<<(IOutDataStream& stream, const std::pair<First, Second>& value)
{
    return stream << value.first << value.second;
}

template <typename First, typename Second>
IInDataStream& operator>>(IInDataStream& stream, std::pair<First, Second>& value)
{
    return stream >> value.first >> value.second;
}

template <typename T, typename Allocator>
IOutDataStream& operator<<(IOutDataStream& stream, const std::vector<T, Allocator>& sequence)
{
    stream << uint32_t(sequence.size());
    if constexpr (encoding::isMemoryImage<T>)
    {
        stream.write(sequence.data(), uint32_t(sequence.size() * sizeof(T)));
    }
    else
    {
        for (const T& element : sequence)
            stream << element;
    }
    return stream;
}

template <typename T, typename Allocator>
IInDataStream& operator>>(IInDataStream& stream, std::vector<T, Allocator>& sequence)
{
    sequence.clear();
    uint32_t count = 0;
    stream >> count;
    const uint64_t believable = encoding::believableCount<T>(stream, count);
    if constexpr (encoding::isMemoryImage<T>)
    {
        // Whole elements the stream holds come in one piece; a shorter stream
        // then fails on the next element like an element-wise read.
        sequence.resize(believable);
        stream.read(sequence.data(), uint32_t(believable * sizeof(T)));
        encoding::readElementWise(stream, sequence, count - believable);
    }
    else
    {
        sequence.reserve(believable);
        encoding::readElementWise(stream, sequence, count);
    }
    return stream;
}

template <typename Key, typename Value, typename Compare, typename Allocator>
IOutDataStream& operator<<(IOutDataStream& stream, const std::map<Key, Value, Compare, Allocator>& map)
{
    stream << uint32_t(map.size());
    for (const auto& [key, value] : map)
        stream << key << value;
    return stream;
}

template <typename Key, typename Value, typename Compare, typename Allocator>
IInDataStream& operator>>(IInDataStream& stream, std::map<Key, Value, Compare, Allocator>& map)
{
    map.clear();
    uint32_t count = 0;
    stream >> count;
    for (uint32_t i = 0; i < count; ++i)
    {
        Key key{};
        Value value{};
        stream >> key >> value;
        map.emplace(std::move(key), std::move(value));
    }
    return stream;
}
