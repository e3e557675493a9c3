// Small helpers for double vectors and for integer lists held by shared pointers.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

// The unit vector in the same direction, or the zero vector when the length is
// 0 or not a number (normalising never fails).
glm::dvec2 normalizeOrZero(const glm::dvec2& vector);
glm::dvec4 normalizeOrZero(const glm::dvec4& vector);

// The list the pointer holds; an empty pointer first gets a new empty list,
// so later calls return that same list. Not locked: the caller guards the pointer.
std::vector<int32_t>& getOrCreateShared(std::shared_ptr<std::vector<int32_t>>& list);
