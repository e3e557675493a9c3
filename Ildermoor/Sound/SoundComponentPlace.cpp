/*
 * Reads the sibling Position of a component for its current translation or transform.
 */
#include "SoundComponentPlace.h"

#include "Components/Position.h"
#include "Components/SiblingLookup.h"

namespace cp
{

glm::vec3 soundPlaceOf(const BaseComponent& component)
{
    return glm::vec3(requireSibling<Position>(component).getCurrent().getTranslation());
}

// The result is a reference, not a copy, so use it at once rather than storing it.
const Matrix& soundFrameOf(const BaseComponent& component)
{
    return requireSibling<Position>(component).getCurrent().getTransform();
}

} // namespace cp
