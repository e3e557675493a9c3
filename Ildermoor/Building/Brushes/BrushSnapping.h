// Snapping of a point picked on a block face, as the placing brushes do it by
// the state's snap mode: to the global grid of the plan, to a grid through
// the hit block's centre, or to the hit block's middle. Only the two
// coordinates across the face move; the one along the face normal stays.
// Faces are Direction values 0 to 5 (-x, x, -y, y, -z, z); a face above 5
// gives the point back unchanged.
//
// Grid rounding rounds half away from zero (q = v / grid, 0.5 -> 1,
// -0.5 -> -1) in single precision, only the floor and ceil taken in double.
#pragma once

#include "Plans/Direction.h"

#include <glm/vec3.hpp>

glm::vec3 snapToGlobalGrid(const glm::vec3& point, Direction face, float grid);
// The grid runs through origin.
glm::vec3 snapToLocalGrid(const glm::vec3& origin, const glm::vec3& point, Direction face, float grid);
glm::vec3 snapToBlockMiddle(const glm::vec3& point, Direction face, const glm::vec3& blockCentre);
// By the state's snap mode: 1 the global grid, 2 the grid through the hit
// block's centre, 3 the hit block's middle; any other mode (0) leaves the
// point as it is.
glm::vec3 snapBySnapMode(int snapMode, const glm::vec3& point, Direction face, const glm::vec3& blockCentre,
                         float grid);
