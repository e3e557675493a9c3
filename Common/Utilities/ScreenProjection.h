// From world space to the screen and back. The viewport is (x0, y0, width,
// height) in pixels; screen y is measured downward from the top and depth
// runs 0..1. Pure functions, single precision.
#pragma once

#include "Matrix.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// The window point (x, y, depth) of a world point seen through the model-view
// and projection transforms. A clip w of 0 gives non-finite values.
glm::vec3 project(const glm::vec3& point, const Matrix& modelView, const Matrix& projection, const glm::vec4& viewport);
// The world point of a window point; undoes project up to rounding. A singular
// model * projection gives non-finite values.
glm::vec3 unProject(const glm::vec3& windowPoint, const Matrix& model, const Matrix& projection,
                    const glm::vec4& viewport);
