// Where the sound components of an entity play: the translation of the
// entity's cp::Position in single precision, and its world transform. Both
// need the position ("Component Position not found" on the standard output
// and as std::runtime_error without it). Threads: the scene's thread only.
#pragma once

#include <glm/vec3.hpp>

class Matrix;

namespace cp
{

class BaseComponent;

glm::vec3 soundPlaceOf(const BaseComponent& component);
const Matrix& soundFrameOf(const BaseComponent& component);

} // namespace cp
