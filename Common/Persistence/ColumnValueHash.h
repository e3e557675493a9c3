// A hash of every column element type that agrees with its operator==, so
// that a hash set finds exactly the values a linear search with == finds.
// Floats hash through std::hash, which gives 0.0 and -0.0 the same hash;
// vectors, quaternions and matrices combine the hashes of their components.
#pragma once

#include "ColumnElementTypes.h"

#include <cstddef>
#include <functional>
#include <type_traits>

template <typename T> struct ColumnValueHash
{
    size_t operator()(const T& value) const
    {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
            return std::hash<T>()(value);
        else if constexpr (std::is_same_v<T, Color>)
            return std::hash<uint32_t>()(value.toInt());
        else
            return combinedHash(value); // a Matrix by its four columns
    }

private:
    static size_t combinedHash(const T& value)
    {
        size_t hash = 0;
        for (typename T::length_type i = 0; i < T::length(); ++i)
        {
            using Component = std::decay_t<decltype(value[i])>;
            const size_t part = ColumnValueHash<Component>()(value[i]);
            hash ^= part + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
        }
        return hash;
    }
};
