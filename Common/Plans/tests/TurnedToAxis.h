// For tables of rays written along x that are checked along every axis: the
// vector with x turned to the given axis (0, 1 or 2), keeping the cyclic order
// of the others.
#pragma once

#include <glm/vec3.hpp>

inline glm::vec3 turnedToAxis(const glm::vec3& v, int axis)
{
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        out[(i + axis) % 3] = v[i];
    return out;
}
