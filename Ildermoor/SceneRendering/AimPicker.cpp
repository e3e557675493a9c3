/*
 * Holds one replaceable pick function for the whole process and forwards queries to it, using the
 * entity's position while it is empty.
 */
#include "AimPicker.h"

#include "Components/Entity.h"
#include "Components/Position.h"

#include <utility>

namespace
{

AimPicker::Pick& installedAimPick()
{
    // Built on first use, so it is ready even for an install during static initialisation.
    static AimPicker::Pick installed;
    return installed;
}

// Without hull or shield tests nothing is hit; the entity itself is the aim.
bool aimAtEntityPosition(glm::vec3& hitPoint, const Entity& entity)
{
    if (const auto* position = entity.tryGet<cp::Position>())
        hitPoint = glm::vec3(position->getCurrent().getTranslation());
    return false;
}

} // namespace

AimPicker::Pick AimPicker::install(Pick pick)
{
    return std::exchange(installedAimPick(), std::move(pick));
}

bool AimPicker::pickShieldOrEntityPoint(glm::vec3& hitPoint, const glm::vec2& screenPoint, const Entity& entity,
                                        const Camera& camera, const glm::vec2& screenSize)
{
    // A reference, not a copy: a pick must not call install while it runs.
    const Pick& pick = installedAimPick();
    if (!pick)
        return aimAtEntityPosition(hitPoint, entity);
    return pick(hitPoint, screenPoint, entity, camera, screenSize);
}
