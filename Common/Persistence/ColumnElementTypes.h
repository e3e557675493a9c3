// The 24 element types a table column can hold, and what each one needs to
// know about itself: its type id, the value a new cell gets, and whether rows
// can be sorted by it.
//
// The type id of an element type is its place in ColumnElementTypes. Files
// store these ids in front of every column, so the list is never reordered;
// a new type can only be appended.
#pragma once

#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <tuple>
#include <type_traits>

using ColumnElementTypes =
    std::tuple<bool, char, unsigned char, short, unsigned short, int, unsigned int, long long, unsigned long long,
               float, double, std::string, glm::vec2, glm::vec3, glm::vec4, glm::dvec2, glm::dvec3, glm::dvec4,
               glm::quat, Matrix, Color, glm::ivec2, glm::ivec3, glm::ivec4>;

static_assert(std::is_signed_v<char>, "column type 1 holds signed bytes");

inline constexpr int32_t columnTypeCount = int32_t(std::tuple_size_v<ColumnElementTypes>);

template <int32_t TypeId> using ColumnElementType = std::tuple_element_t<size_t(TypeId), ColumnElementTypes>;

namespace column
{

template <typename T, typename Types> struct TypeIdOf;

template <typename T, typename... Types> struct TypeIdOf<T, std::tuple<Types...>>
{
    static constexpr int32_t find()
    {
        constexpr bool matches[] = {std::is_same_v<T, Types>...};
        for (int32_t id = 0; id < int32_t(sizeof...(Types)); ++id)
        {
            if (matches[id])
                return id;
        }
        return -1;
    }
};

} // namespace column

// -1 for a type that no column holds.
template <typename T> inline constexpr int32_t columnTypeId = column::TypeIdOf<T, ColumnElementTypes>::find();

template <typename T> inline constexpr bool isColumnElementType = columnTypeId<T> >= 0;

// The numbers and the string (ids 1 to 11) sort their rows by value; the
// others keep their rows in storage order.
template <typename T> inline constexpr bool hasColumnOrder = columnTypeId<T> >= 1 && columnTypeId<T> <= 11;

// What a new cell holds: zero, false or an empty text; the identity rotation
// for a quaternion, the identity for a Matrix and opaque black for a Color.
template <typename T> T defaultColumnValue()
{
    if constexpr (std::is_same_v<T, glm::quat>)
    {
        // By name: glm's constructor order depends on its configuration.
        glm::quat identity;
        identity.x = identity.y = identity.z = 0.0f;
        identity.w = 1.0f;
        return identity;
    }
    else
    {
        return T();
    }
}
